#pragma once

#include <QFont>

namespace tallywick {

// Puts the metric-compatible faces first among the substitutes of the window's three families,
// so that texts take the room they were laid out for. Call it before the first font below.
void InsertFontSubstitutes();

// Arial, or its metric-compatible substitute, at the given size in points.
QFont ArialFont(qreal pointSize = 8.25);
// The entry box's font: MS Sans Serif, or its first installed substitute where it is missing.
QFont EntryFont();
// Times New Roman bold, for the About dialog's title.
QFont TitleFont();

} // namespace tallywick
