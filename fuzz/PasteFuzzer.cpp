// libFuzzer target: the reading of what a paste or a drop offers, as any program that holds the
// clipboard or starts a drag may offer it. The input is one or more records separated by "|";
// a record's first byte picks its format from kFormats (plain text in several charsets, quoted
// and not, one nobody reads, HTML, a list of addresses, an image) and the rest is its data.
// Checks that the reading ends in time and memory in proportion to the data, that an offer
// without a text format gives nothing, that an unreadable charset is named as a short printable
// word, that the text is well-formed UTF-16, and that HTML's words are never longer than the HTML
// and leave plain words as they are.

#include "ui/PastedText.h"

#include <QByteArray>
#include <QMimeData>
#include <QString>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

constexpr std::array kFormats{
    "text/plain",
    "text/plain;charset=utf-8",
    "text/plain;charset=\"utf-16\"",
    "text/plain; charset=UTF-16BE",
    "text/plain;charset='utf-32'",
    "text/plain;charset=iso-8859-1",
    "text/plain;charset=x-no-such-set",
    "TEXT/PLAIN;CHARSET=UTF-16LE",
    "text/html",
    "text/html;charset=utf-16le",
    "text/uri-list",
    "image/png",
    "text/plain; format=flowed",
    "text/html;x=1",
};

bool IsText(const char* format) {
    return QByteArray(format).toLower().startsWith("text/");
}

// The longest text a record of this many bytes can give: a percent-escaped byte of an address
// is shown as three characters, a line break between addresses adds one.
qsizetype MostCharacters(qsizetype bytes) {
    return 3 * bytes + 1;
}

void CheckHtml(const QByteArray& data) {
    // The same bytes as UTF-16, with odd lengths and lone surrogates as they come.
    const QString html(reinterpret_cast<const QChar*>(data.constData()), data.size() / 2);
    const QString words = tallywick::HtmlWords(html);
    Require(words.size() <= html.size());
    // Words without markup, references or blanks are their own words.
    const QString latin = QString::fromLatin1(data);
    bool plain = !latin.isEmpty();
    for (const QChar c : latin) {
        plain = plain && c != u'<' && c != u'&' && c != QChar::Nbsp && !c.isSpace();
    }
    if (plain) {
        Require(tallywick::HtmlWords(latin) == latin);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
    QMimeData offer;
    QStringList formats;
    qsizetype total = 0;
    for (const QByteArray& record : input.split('|')) {
        if (record.isEmpty()) {
            continue;
        }
        const char* const format = kFormats[static_cast<std::uint8_t>(record[0]) % kFormats.size()];
        const QByteArray data = record.mid(1);
        offer.setData(QString::fromLatin1(format), data);
        formats << QString::fromLatin1(format);
        total += data.size();
        CheckHtml(data);
    }
    const bool anyText = std::any_of(formats.begin(), formats.end(),
                                     [](const QString& f) { return IsText(qPrintable(f)); });
    Require(tallywick::OffersText(offer.formats()) == anyText);

    const tallywick::PastedText pasted = tallywick::ReadOfferedText(offer);
    Require(anyText || (pasted.text.isEmpty() && pasted.unreadableCharset.isEmpty()));
    Require(pasted.text.size() <= MostCharacters(total) + formats.size());
    Require(pasted.text.isEmpty() || pasted.unreadableCharset.isEmpty());
    Require(pasted.unreadableCharset.size() <= 40);
    // Well-formed: every surrogate stands in a pair.
    for (qsizetype i = 0; i < pasted.text.size(); ++i) {
        if (pasted.text[i].isHighSurrogate()) {
            Require(i + 1 < pasted.text.size() && pasted.text[++i].isLowSurrogate());
        } else {
            Require(!pasted.text[i].isLowSurrogate());
        }
    }
    for (const QChar c : pasted.unreadableCharset) {
        Require(c.unicode() > 0x20 && c.unicode() < 0x7f);
    }
    return 0;
}
