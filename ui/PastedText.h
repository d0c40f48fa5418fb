#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

class QMimeData;

namespace tallywick {

// What a paste or a drop offers, read as text. Each reading takes time and memory in
// proportion to the offered data: any program may hold the clipboard or start a drag.
struct PastedText {
    QString text;
    // Set when no text could be read and a charset named in the offer is one the program
    // cannot read: its name, cut to a printable ASCII word.
    QString unreadableCharset;
};

// Whether any of the offered formats is text, judged by the list alone, without the data.
bool OffersText(const QStringList& formats);

// The offered text in the most faithful form that gives any: a list of files or addresses,
// then plain text (in any charset it names), then the words of HTML.
PastedText ReadOfferedText(const QMimeData& source);

// The words of an HTML text without its markup, as a reader sees them: blanks collapsed, a
// line break between blocks, the common entities and numeric references decoded; script,
// style and title left out. One pass, whatever the nesting.
QString HtmlWords(QStringView html);

} // namespace tallywick
