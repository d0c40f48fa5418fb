#include "ui/PastedText.h"

#include <QMimeData>
#include <QStringConverter>
#include <QStringDecoder>
#include <QUrl>
#include <algorithm>
#include <array>
#include <string_view>

namespace tallywick {
namespace {

enum class Kind { UriList, Plain, Html, Other };

// A format such as `text/plain; charset="utf-16"`: its type and the charset it names, if any.
struct Format {
    Kind kind = Kind::Other;
    QString charset;
};

QStringView Unquoted(QStringView value) {
    value = value.trimmed();
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front()) {
        value = value.sliced(1, value.size() - 2).trimmed();
    }
    return value;
}

Format Parse(const QString& format) {
    const QStringView whole(format);
    const qsizetype semicolon = whole.indexOf(u';');
    const QStringView type = (semicolon < 0 ? whole : whole.first(semicolon)).trimmed();
    constexpr std::array kKinds{
        std::pair{u"text/uri-list", Kind::UriList},
        std::pair{u"text/plain", Kind::Plain},
        std::pair{u"text/html", Kind::Html},
    };
    Format parsed;
    for (const auto& [name, kind] : kKinds) {
        if (type.compare(QStringView(name), Qt::CaseInsensitive) == 0) {
            parsed.kind = kind;
        }
    }
    if (semicolon < 0) {
        return parsed;
    }
    for (const QStringView parameter : whole.sliced(semicolon + 1).split(u';')) {
        const qsizetype equals = parameter.indexOf(u'=');
        if (equals > 0 &&
            parameter.first(equals).trimmed().compare(u"charset", Qt::CaseInsensitive) == 0) {
            parsed.charset = Unquoted(parameter.sliced(equals + 1)).toString();
        }
    }
    return parsed;
}

// The name as the message shows it: the offer is any program's, so only a short printable word.
QString PrintableName(const QString& charset) {
    QString name;
    for (const QChar c : charset) {
        if (name.size() == 40) {
            break;
        }
        if (c.unicode() < 0x80 && (c.isLetterOrNumber() || QStringView(u"._:+-").contains(c))) {
            name += c;
        }
    }
    return name.isEmpty() ? QStringLiteral("?") : name;
}

struct Reading {
    QString text;
    bool unreadable = false;
};

Reading Decode(const QByteArray& bytes, const QString& charset) {
    // Stateless: a character cut short at the end shows as a replacement character.
    QStringDecoder decoder(charset.toLatin1().constData(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid()) {
        return {{}, true};
    }
    return {decoder.decode(bytes), false};
}

Reading ReadPlain(const QMimeData& source, const QString& format, const Format& parsed) {
    if (!parsed.charset.isEmpty()) {
        return Decode(source.data(format), parsed.charset);
    }
    if (format == QLatin1String("text/plain")) {
        return {source.text()};
    }
    return {QString::fromUtf8(source.data(format))};
}

Reading ReadHtml(const QMimeData& source, const QString& format, const Format& parsed) {
    Reading reading;
    if (!parsed.charset.isEmpty()) {
        reading = Decode(source.data(format), parsed.charset);
    } else if (format == QLatin1String("text/html")) {
        reading.text = source.html(); // which finds a byte-order mark or a meta charset
    } else {
        reading.text = QString::fromUtf8(source.data(format));
    }
    reading.text = HtmlWords(reading.text);
    return reading;
}

// A file as its path, anything else as its address; one a line. Comment lines are left out.
Reading ReadUris(const QMimeData& source, const QString& format, const Format& /*parsed*/) {
    const QByteArray bytes = source.data(format);
    QStringList lines;
    for (const QByteArray& line : bytes.split('\n')) {
        const QByteArray uri = line.trimmed();
        if (uri.isEmpty() || uri.front() == '#') {
            continue;
        }
        const QUrl url = QUrl::fromEncoded(uri);
        if (url.isValid()) {
            lines << url.toDisplayString(QUrl::PreferLocalFile);
        }
    }
    return {lines.join(QLatin1Char('\n'))};
}

using Reader = Reading (*)(const QMimeData&, const QString&, const Format&);

struct TextKind {
    Kind kind;
    Reader read;
};

// The forms of text the box takes, the most faithful first. A list of files comes before plain
// text: a file manager's drag offers the files' addresses as plain text too, and a drop and a
// paste give the same paths. An image or other data is no text.
constexpr std::array kTextKinds{
    TextKind{Kind::UriList, ReadUris},
    TextKind{Kind::Plain, ReadPlain},
    TextKind{Kind::Html, ReadHtml},
};

// Collects the words of HTML: blanks collapse into one, and breaks between blocks wait until
// more text follows, so that the text neither starts nor ends with either.
class WordWriter {
public:
    void Character(QChar c) {
        if (!text_.isEmpty()) {
            if (breaks_ > 0) {
                text_.append(QString(breaks_, QLatin1Char('\n')));
            } else if (blank_) {
                text_.append(QLatin1Char(' '));
            }
        }
        breaks_ = 0;
        blank_ = false;
        text_.append(c);
    }
    void Characters(QStringView characters) {
        for (const QChar c : characters) {
            Character(c);
        }
    }
    void Blank() { blank_ = true; }
    void LineBreak() { ++breaks_; }
    void BlockBreak() { breaks_ = std::max(breaks_, 1); }
    QString Take() { return std::move(text_); }

private:
    QString text_;
    int breaks_ = 0;
    bool blank_ = false;
};

bool IsHtmlBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool IsAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsAsciiAlnum(QChar c) {
    return IsAsciiLetter(c) || (c >= u'0' && c <= u'9');
}

// A tag's name: ASCII letters and digits in lower case, cut at the longest name looked for,
// so that telling it apart costs a few byte compares per tag.
class TagName {
public:
    explicit TagName(QStringView name) {
        size_ = name.size() <= static_cast<qsizetype>(kLongest)
                    ? static_cast<std::size_t>(name.size())
                    : 0;
        for (std::size_t i = 0; i < size_; ++i) {
            const char16_t c = name[static_cast<qsizetype>(i)].unicode();
            letters_[i] = static_cast<char>(c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c);
        }
    }
    bool OneOf(std::initializer_list<std::string_view> names) const {
        const std::string_view name(letters_.data(), size_);
        return !name.empty() && std::find(names.begin(), names.end(), name) != names.end();
    }

private:
    static constexpr std::size_t kLongest = 10; // "blockquote"
    std::array<char, kLongest> letters_{};
    std::size_t size_ = 0;
};

// The elements whose content is no text a reader sees.
bool IsHiddenContent(const TagName& name) {
    return name.OneOf({"script", "style", "title", "head"});
}

bool IsBlock(const TagName& name) {
    return name.OneOf({"p",   "div",     "li",      "ul",      "ol",       "dl",
                       "dt",  "dd",      "tr",      "table",   "h1",       "h2",
                       "h3",  "h4",      "h5",      "h6",      "pre",      "blockquote",
                       "hr",  "address", "section", "article", "header",   "footer",
                       "nav", "aside",   "figure",  "form",    "fieldset", "body"});
}

// The position after the markup that starts at html[at] == '<', its end included; html.size()
// when it never ends. A quoted attribute may hold '>'.
qsizetype EndOfTag(QStringView html, qsizetype at) {
    for (qsizetype i = at + 1; i < html.size(); ++i) {
        const QChar c = html[i];
        if (c == u'"' || c == u'\'') {
            const qsizetype close = html.indexOf(c, i + 1);
            if (close < 0) {
                return html.size();
            }
            i = close;
        } else if (c == u'>') {
            return i + 1;
        }
    }
    return html.size();
}

// Reads the tag at html[at] == '<' into writer and returns the position after it, or after the
// content of an element that shows none.
qsizetype ReadTag(QStringView html, qsizetype at, WordWriter& writer) {
    if (html.sliced(at).startsWith(u"<!--")) {
        const qsizetype close = html.indexOf(u"-->", at + 4);
        return close < 0 ? html.size() : close + 3;
    }
    const bool closing = at + 1 < html.size() && html[at + 1] == u'/';
    qsizetype nameEnd = at + (closing ? 2 : 1);
    while (nameEnd < html.size() && IsAsciiAlnum(html[nameEnd])) {
        ++nameEnd;
    }
    const QStringView name =
        html.sliced(at + (closing ? 2 : 1)).first(nameEnd - at - (closing ? 2 : 1));
    const TagName tag(name);
    const qsizetype end = EndOfTag(html, at);
    if (tag.OneOf({"br"})) {
        writer.LineBreak();
    } else if (IsBlock(tag)) {
        writer.BlockBreak();
    } else if (!closing && IsHiddenContent(tag)) {
        const QString closeTag = QStringLiteral("</") + name.toString();
        const qsizetype close = html.indexOf(closeTag, end, Qt::CaseInsensitive);
        return close < 0 ? html.size() : close;
    }
    return end;
}

bool StartsTag(QStringView html, qsizetype at) {
    if (at + 1 >= html.size()) {
        return false;
    }
    const QChar next = html[at + 1];
    return IsAsciiLetter(next) || next == u'/' || next == u'!' || next == u'?';
}

struct NamedEntity {
    std::u16string_view name;
    char16_t character;
};

constexpr std::array kEntities{
    NamedEntity{u"amp", u'&'},  NamedEntity{u"lt", u'<'},    NamedEntity{u"gt", u'>'},
    NamedEntity{u"quot", u'"'}, NamedEntity{u"apos", u'\''}, NamedEntity{u"nbsp", u' '},
};

// The digit's value in base 10 or 16, -1 for no digit of it.
int DigitValue(QChar c, int base) {
    const char16_t u = c.unicode();
    const int value = u >= u'0' && u <= u'9'   ? u - u'0'
                      : u >= u'a' && u <= u'f' ? u - u'a' + 10
                      : u >= u'A' && u <= u'F' ? u - u'A' + 10
                                               : -1;
    return value < base ? value : -1;
}

// A numeric reference's code point, U+FFFD for none that a text may hold.
char32_t Checked(char32_t code) {
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code == 0 || surrogate || code > 0x10FFFF ? char32_t{0xFFFD} : code;
}

// Reads the reference at html[at] == '&' into writer and returns the position after it; a lone
// '&' stands for itself.
qsizetype ReadReference(QStringView html, qsizetype at, WordWriter& writer) {
    qsizetype i = at + 1;
    if (i < html.size() && html[i] == u'#') {
        ++i;
        const bool hex = i < html.size() && (html[i] == u'x' || html[i] == u'X');
        i += hex ? 1 : 0;
        const qsizetype digitsStart = i;
        char32_t code = 0;
        for (; i < html.size(); ++i) {
            const int digit = DigitValue(html[i], hex ? 16 : 10);
            if (digit < 0) {
                break;
            }
            // Past the last code point the value stays out of range rather than wrapping.
            code =
                std::min<char32_t>(code * (hex ? 16 : 10) + static_cast<char32_t>(digit), 0x110000);
        }
        if (i == digitsStart) {
            writer.Character(u'&');
            return at + 1;
        }
        writer.Characters(QStringView(QChar::fromUcs4(Checked(code))));
        return i < html.size() && html[i] == u';' ? i + 1 : i;
    }
    while (i < html.size() && i - at <= 8 && IsAsciiAlnum(html[i])) {
        ++i;
    }
    const QStringView name = html.sliced(at + 1, i - at - 1);
    for (const NamedEntity& entity : kEntities) {
        if (name == QStringView(entity.name)) {
            writer.Character(entity.character);
            return i < html.size() && html[i] == u';' ? i + 1 : i;
        }
    }
    writer.Character(u'&');
    return at + 1;
}

// A surrogate without its partner, which a UTF-16 offer may hold, becomes U+FFFD: the box
// then holds only well-formed text.
QString WellFormed(QString text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool paired =
            c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (paired) {
            ++i;
        } else if (c.isSurrogate()) {
            text[i] = QChar::ReplacementCharacter;
        }
    }
    return text;
}

} // namespace

QString HtmlWords(QStringView html) {
    WordWriter writer;
    qsizetype i = 0;
    while (i < html.size()) {
        const QChar c = html[i];
        if (c == u'<' && StartsTag(html, i)) {
            i = ReadTag(html, i, writer);
        } else if (c == u'&') {
            i = ReadReference(html, i, writer);
        } else {
            if (IsHtmlBlank(c)) {
                writer.Blank();
            } else {
                // A no-break space reads as a blank that does not collapse.
                writer.Character(c == QChar::Nbsp ? QChar(u' ') : c);
            }
            ++i;
        }
    }
    return writer.Take();
}

bool OffersText(const QStringList& formats) {
    return std::any_of(formats.begin(), formats.end(),
                       [](const QString& format) { return Parse(format).kind != Kind::Other; });
}

PastedText ReadOfferedText(const QMimeData& source) {
    const QStringList formats = source.formats();
    PastedText pasted;
    for (const TextKind& kind : kTextKinds) {
        for (const QString& format : formats) {
            const Format parsed = Parse(format);
            if (parsed.kind != kind.kind) {
                continue;
            }
            Reading reading = kind.read(source, format, parsed);
            if (!reading.text.isEmpty()) {
                return {WellFormed(std::move(reading.text)), {}};
            }
            if (reading.unreadable && pasted.unreadableCharset.isEmpty()) {
                pasted.unreadableCharset = PrintableName(parsed.charset);
            }
        }
    }
    return pasted;
}

} // namespace tallywick
