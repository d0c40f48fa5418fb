#pragma once

#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>

namespace tallywick {

// The program's own translations, built into it, and where they are looked for.
inline constexpr char kTranslationsFolder[] = ":/i18n";

// The first of the user's languages (most wanted first, as QLocale::uiLanguages gives them) that
// the program speaks, trying each one from its most specific form to its language alone
// (pt_BR, then pt) before the next: "de_CH" gives "de" when only "de" is there. English, which
// the program's texts are written in, ends the search: the result is then empty, as it is when
// no language matches. speaks tells whether a translation of a name ("pt_BR") exists.
QString ChooseLanguage(const QStringList& uiLanguages,
                       const std::function<bool(const QString& name)>& speaks);

// Installs the translations of the desktop's language on the application: ours, and with
// withQtDialogs Qt's own for its standard dialogs' buttons. An English desktop loads nothing.
// Returns the chosen name, or an empty string for English. Call once, after the application
// object exists; a window then keeps its layout left to right (Qt's Arabic and Hebrew would
// turn it round), and only prose follows ProseDirection.
QString LoadDesktopLanguage(bool withQtDialogs);

// Installs one language by its name ("pt_BR"), as LoadDesktopLanguage does for the one it
// chooses, in place of any installed before; false when the program does not speak it.
bool InstallLanguage(const QString& name, bool withQtDialogs);

// Back to English: removes what InstallLanguage installed.
void RemoveLanguage();

// Which way the chosen language's prose reads: labels and messages follow it, while
// expressions, the keypad and the result read left to right in every language.
Qt::LayoutDirection ProseDirection();

} // namespace tallywick
