// The reading of what a paste or a drop offers: which format wins, each charset, broken UTF-16,
// lists of files, and the words of HTML however it is nested.
#include "ui/PastedText.h"

#include <QMimeData>
#include <gtest/gtest.h>
#include <ostream>
#include <utility>
#include <vector>

namespace {

using tallywick::HtmlWords;
using tallywick::OffersText;
using tallywick::ReadOfferedText;

using Offer = std::vector<std::pair<const char*, QByteArray>>;

// One row of the reading test: the formats offered, in order, with their bytes; the text expected;
// and the charset name the reader should report as unreadable. All but two rows leave that name
// empty, and those two expect no text, since nothing else in their offer can be read.
struct OfferCase {
    const char* name;
    Offer offer;
    QString text;
    QString unreadableCharset;
};

// Lets googletest name a failing parameter by its row name rather than by a dump of the struct's
// bytes.
void PrintTo(const OfferCase& c, std::ostream* os) {
    *os << c.name;
}

// Writes each UTF-16 code unit low byte first, after an optional FF FE byte-order mark; u"7"
// without the mark gives the two bytes '7', 0. Every char16_t is written as it stands, so lone
// surrogates such as 0xD800 pass through and let rows build broken UTF-16. The loop stops at the
// first zero unit, so this helper cannot encode a NUL.
QByteArray Utf16Le(const char16_t* text, bool bom = true) {
    QByteArray bytes = bom ? QByteArray("\xff\xfe", 2) : QByteArray();
    for (const char16_t* c = text; *c; ++c) {
        bytes += static_cast<char>(*c & 0xff);
        bytes += static_cast<char>(*c >> 8);
    }
    return bytes;
}

// depth opening tags, the inner text, then depth closing tags; a depth of 100000 adds 300000 +
// 400000 bytes of markup around the inner text.
QByteArray NestedBold(int depth, const char* inner) {
    return QByteArray("<b>").repeated(depth) + inner + QByteArray("</b>").repeated(depth);
}

// The rows imply an order among formats that does not follow the order of the offer: plain text
// beats html, a uri list with an address beats plain text, and a format that is empty, has no
// address or has an unknown charset gives way to the next readable one.
const OfferCase kOffers[] = {
    {"plain text", {{"text/plain", "1+2"}}, "1+2", {}},
    {"plain text before html, in whatever order offered",
     {{"text/html", "<b>9</b>"}, {"text/plain", "1+2"}},
     "1+2",
     {}},
    {"an empty first format gives way to the next",
     {{"text/plain", ""}, {"text/html", "<b>3</b>"}},
     "3",
     {}},
    {"several files, one a line",
     {{"text/uri-list", "file:///a\r\nfile:///b/c\r\n"}},
     "/a\n/b/c",
     {}},
    {"an address stays an address; comments are left out",
     {{"text/uri-list", "# from a browser\r\nhttps://tallywick.example/x?y=1\r\n"}},
     "https://tallywick.example/x?y=1",
     {}},
    {"a list with no address gives way to plain text",
     {{"text/uri-list", "\r\n# nothing\r\n"}, {"text/plain", "4"}},
     "4",
     {}},
    {"a charset with blanks and capitals",
     {{"text/plain ; Charset = 'UTF-16BE'", QByteArray("\0"
                                                       "5\0"
                                                       "*",
                                                       4)}},
     "5*",
     {}},
    {"parameters other than the charset leave utf-8",
     {{"text/plain; format=flowed", "1\xc2\xb7"
                                    "2"},
      {"text/html;x=1", "<b>9</b>"}},
     QStringLiteral("1\u00b72"),
     {}},
    {"html with a parameter", {{"text/html; x=1", "<b>9</b>"}}, "9", {}},
    {"utf-16 without a byte-order mark",
     {{"text/plain;charset=utf-16le", Utf16Le(u"7", false)}},
     "7",
     {}},
    {"latin-1", {{"text/plain;charset=ISO-8859-1", "2\xb2"}}, QStringLiteral("2\u00b2"), {}},
    {"utf-8 named",
     {{"text/plain;charset=utf-8", "3\xc2\xb7"
                                   "4"}},
     QStringLiteral("3\u00b74"),
     {}},
    {"a lone high surrogate",
     {{"text/plain;charset=utf-16", Utf16Le(u"\xd800"
                                            "1")}},
     QStringLiteral("\ufffd1"),
     {}},
    {"a lone low surrogate at the end",
     {{"text/plain;charset=utf-16", Utf16Le(u"1\xdc00")}},
     QStringLiteral("1\ufffd"),
     {}},
    {"utf-16 of an odd length ends in a replacement character",
     {{"text/plain;charset=utf-16", Utf16Le(u"1+") + '2'}},
     QStringLiteral("1+\ufffd"),
     {}},
    {"NUL bytes are kept for the cleaner to refuse",
     {{"text/plain", QByteArray("1\0+2", 4)}},
     QString::fromUtf8("1\0+2", 4),
     {}},
    {"invalid utf-8 becomes replacement characters",
     {{"text/plain", "1\xff"}},
     QStringLiteral("1\ufffd"),
     {}},
    {"an unknown charset's name is cut to a printable word",
     {{"text/plain;charset=\"bad\x01<name>\"", "1"}},
     {},
     "badname"},
    {"an unknown charset's long name is cut to forty characters",
     {{"text/plain;charset=x-"
       "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
       "1"}},
     {},
     "x-" + QString(38, u'a')},
    {"a character outside the basic plane stays whole",
     {{"text/plain;charset=utf-16", Utf16Le(u"1\xd835\xdfd9")}},
     QStringLiteral("1\U0001D7D9"),
     {}},
    {"an unknown charset gives way to readable html",
     {{"text/plain;charset=x-no-such-set", "1"}, {"text/html", "<i>2</i>"}},
     "2",
     {}},
    {"html in utf-16 with its byte-order mark", {{"text/html", Utf16Le(u"<b>6</b>")}}, "6", {}},
    {"html in a named charset",
     {{"text/html;charset=utf-16be", QByteArray("\0"
                                                "8",
                                                2)}},
     "8",
     {}},
    {"an image is no text", {{"image/png", QByteArray("\x89PNG\r\n\x1a\n", 8)}}, {}, {}},
};

// Faults once found by review and by hostile clipboards, each named by the reason it is here.
const OfferCase kFormerBugs[] = {
    {"a dropped list of files gave file:// addresses where a paste gave paths",
     {{"text/plain", "file:///tmp/a%20b"}, {"text/uri-list", "file:///tmp/a%20b\r\n"}},
     "/tmp/a b",
     {}},
    {"a charset in quotes (utf-16) pasted three wrong characters",
     {{"text/plain;charset=\"utf-16\"", Utf16Le(u"1+2")}},
     "1+2",
     {}},
    {"a text offered only in an unknown charset pasted nothing without a word",
     {{"text/plain;charset=x-no-such-set", "1+2"}},
     {},
     "x-no-such-set"},
    {"html nested 100,000 deep froze the window for 88 s: its reading was quadratic in the depth",
     {{"text/html", NestedBold(100000, "1+2")}},
     "1+2",
     {}},
    {"an empty offer crashed the insertion of Qt, which took the first of no formats", {}, {}, {}},
};

// Holds no state; each parameter is one OfferCase row.
class OfferedText : public testing::TestWithParam<OfferCase> {};

// Formats are set in the order the row lists them; no row repeats a format, which would replace
// the earlier bytes. Both fields are compared, so a row that expects text must also expect no
// unreadable charset.
TEST_P(OfferedText, IsReadFromTheMostFaithfulFormat) {
    const OfferCase& c = GetParam();
    QMimeData data;
    for (const auto& [format, bytes] : c.offer) {
        data.setData(QString::fromLatin1(format), bytes);
    }
    const tallywick::PastedText pasted = ReadOfferedText(data);
    EXPECT_EQ(pasted.text, c.text);
    EXPECT_EQ(pasted.unreadableCharset, c.unreadableCharset);
}

// Both tables run through the same test body, each under its own instance prefix.
INSTANTIATE_TEST_SUITE_P(EveryFormat, OfferedText, testing::ValuesIn(kOffers));
INSTANTIATE_TEST_SUITE_P(FormerBugs, OfferedText, testing::ValuesIn(kFormerBugs));

// OffersText sees only the names of the formats, never their bytes, so it answers yes for an offer
// it will later fail to read. The rows show the type is matched without regard to case, and a mere
// prefix such as "text/plainish" or a bare "text/" does not count.
TEST(OffersText, JudgesTheListOfFormatsAlone) {
    const std::pair<QStringList, bool> cases[] = {
        {{}, false},
        {{"image/png", "application/x-qt-image"}, false},
        {{"image/png", "text/plain"}, true},
        {{"TEXT/HTML"}, true},
        {{"text/uri-list"}, true},
        // Offered, though unreadable: the paste then says why nothing came.
        {{"text/plain;charset=x-no-such-set"}, true},
        {{"text/plainish", "text/"}, false},
    };
    // The joined list names the failing row in the message.
    for (const auto& [formats, offers] : cases) {
        EXPECT_EQ(OffersText(formats), offers) << formats.join(", ").toStdString();
    }
}

// html is given as UTF-8 bytes, and the expected words as UTF-16 literals, so U+FFFD and
// characters outside the basic plane can be written directly.
struct HtmlCase {
    const char* html;
    const char16_t* words;
};

// The rows show that ends of blocks and br become newlines, runs of blanks shrink to one space and
// are trimmed, and no-break spaces stay as spaces. Script, style and head are dropped in any case
// of letters. Entities are read with or without a semicolon. Numeric entities for zero, surrogates
// or numbers too large become U+FFFD, and unknown ones stay literal. A tag, comment or script that
// is never closed drops the rest of the text.
TEST(HtmlWords, AreWhatAReaderSees) {
    const HtmlCase cases[] = {
        {"<p><b>+3</b>&nbsp;</p>", u"+3 "},
        {"<p>1</p><p>2</p>", u"1\n2"},
        {"<div><p>1</p></div>", u"1"},
        {"1<br>2<br/><br >3", u"1\n2\n\n3"},
        {"  1 \n\t+ 2  ", u"1 + 2"},
        {"1&nbsp;&nbsp;2", u"1  2"},
        {"<script>9</script>1<style>p{}</style>", u"1"},
        {"<head><title>9</title><meta charset='utf-8'></head><body>1</body>", u"1"},
        {"<SCRIPT>9</Script>2", u"2"},
        {"<!-- 9 -->3<!-- -->", u"3"},
        {"<b title='a > b' class=\"c>\">4</b>", u"4"},
        {"&lt;&amp;&gt;&quot;&apos;", u"<&>\"'"},
        {"&amp &lt;x", u"& <x"},
        {"&#43;&#x2b;&#X2B;&#043", u"++++"},
        {"&#x1D7D9;", u"\U0001D7D9"},
        {"&#0;&#xD800;&#99999999999999;", u"\ufffd\ufffd\ufffd"},
        {"&bogus; &# &#x;", u"&bogus; &# &#x;"},
        {"1 < 2 <3", u"1 < 2 <3"},
        {"5<b", u"5"},
        {"6<b title='", u"6"},
        {"7<!-- never closed", u"7"},
        {"8<script>never closed", u"8"},
        {"\xc2\xa0"
         "9",
         u" 9"},
    };
    // fromUtf8 turns the bytes C2 A0 into U+00A0 before HtmlWords sees them. Streaming the html
    // names the failing row.
    for (const HtmlCase& c : cases) {
        EXPECT_EQ(HtmlWords(QString::fromUtf8(c.html)), QString::fromUtf16(c.words)) << c.html;
    }
}

} // namespace
