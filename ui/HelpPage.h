#pragma once

#include "engine/MessageBox.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace tallywick {

// The places where the Help command looks for a page, in order: beside the program, so that a
// build folder works, then the installed data folder, so that an install keeps HTML out of bin/.
struct HelpPagePlaces {
    QString beside;
    QString installed;
};

// The places of the page in a language ("de", "pt_BR": help_de.htm), or of the English
// help.htm for the empty name.
HelpPagePlaces HelpPageCandidates(const QString& programFolder, const QString& language = {});

// The page in the first of the user's languages (most wanted first, as QLocale::uiLanguages
// gives them) that has one, each tried from its most specific form to its language alone
// (pt_BR, then pt) before the next; else the English page. The first place that holds it as a
// file, or the empty string when not even the English page is there.
QString FindHelpPage(const QString& programFolder, const QStringList& uiLanguages = {});

// Hands the help page in the desktop's language to the desktop's opener, xdg-open where the PATH
// has it, or else to QDesktopServices. A missing page, or an opener that could not open the page,
// is shown in a warning box titled "Help" rather than passed over; an opener's failure comes once
// it has ended, so messageBox must stay valid while owner, which the run belongs to, takes events.
void OpenHelpPage(const QString& programFolder, MessageBox& messageBox, QObject& owner);

} // namespace tallywick
