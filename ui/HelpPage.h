#pragma once

#include "engine/MessageBox.h"

#include <QObject>
#include <QString>

namespace tallywick {

// The places where the Help command looks for help.htm, in order: beside the program, so that
// a build folder works, then the installed data folder, so that an install keeps HTML out of bin/.
struct HelpPagePlaces {
    QString beside;
    QString installed;
};

HelpPagePlaces HelpPageCandidates(const QString& programFolder);

// The first place that holds the page as a file, or the empty string when neither does.
QString FindHelpPage(const QString& programFolder);

// Hands the help page to the desktop's opener, xdg-open where the PATH has it, or else to
// QDesktopServices. A missing page, or an opener that could not open the page, is shown in a
// warning box titled "Help" rather than passed over; an opener's failure comes once it has
// ended, so messageBox must stay valid while owner, which the run belongs to, takes events.
void OpenHelpPage(const QString& programFolder, MessageBox& messageBox, QObject& owner);

} // namespace tallywick
