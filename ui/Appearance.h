#pragma once

#include <QColor>
#include <QFont>

class QPushButton;

namespace tallywick {

inline constexpr QColor kWhite{255, 255, 255};
inline constexpr QColor kKeyGreen{192, 255, 192};
inline constexpr QColor kButtonOrange{255, 224, 192};

// Draws the button in its back colour: a flat face of exactly that colour with a raised edge.
void SetColouredStyle(QPushButton* button, const QColor& backColour);

// Gives the application a fixed style, palette and font substitutes, so that it looks the same
// on every desktop. Call it once, right after the QApplication is made and before any widget.
void ApplyLook();

// Arial, or its metric-compatible substitute, at the given size in points.
QFont ArialFont(qreal pointSize = 8.25);
// The entry box's font: MS Sans Serif, which resolves to a substitute where it is missing.
QFont EntryFont();
// Times New Roman bold, for the About dialog's title.
QFont TitleFont();

} // namespace tallywick
