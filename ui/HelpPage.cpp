#include "ui/HelpPage.h"

#include "i18n/Language.h"
#include "ui/DesktopOpener.h"
#include "ui/InstallSettings.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>

namespace tallywick {
namespace {

QString PageName(const QString& language) {
    return language.isEmpty() ? QStringLiteral("help.htm")
                              : QStringLiteral("help_%1.htm").arg(language);
}

// The first place that holds the page as a file, or the empty string when neither does.
QString FirstFile(const HelpPagePlaces& places) {
    for (const QString& place : {places.beside, places.installed}) {
        if (QFileInfo(place).isFile()) {
            return place;
        }
    }
    return {};
}

QString Tr(const char* text) {
    return QCoreApplication::translate("Help", text);
}

void ReportFailure(MessageBox& messageBox, const QString& path, const QString& reason) {
    //: %1 is the help page's file, %2 on the next line the reason.
    const QString text = Tr(QT_TRANSLATE_NOOP("Help", "The help page could not be opened: %1\n%2"))
                             .arg(QDir::toNativeSeparators(path), reason);
    //: The title of the box that says the help page could not be opened.
    messageBox.Show(text.toStdString(), Tr(QT_TRANSLATE_NOOP("Help", "Help")).toStdString(),
                    MessageIcon::Exclamation);
}

} // namespace

HelpPagePlaces HelpPageCandidates(const QString& programFolder, const QString& language) {
    const QString page = PageName(language);
    return {
        QDir::cleanPath(programFolder + QLatin1Char('/') + page),
        QDir::cleanPath(programFolder + QLatin1Char('/') +
                        QString::fromLatin1(install::kDataFolderFromProgram) + QLatin1Char('/') +
                        page),
    };
}

QString FindHelpPage(const QString& programFolder, const QStringList& uiLanguages) {
    const QString language = ChooseLanguage(uiLanguages, [&programFolder](const QString& name) {
        return !FirstFile(HelpPageCandidates(programFolder, name)).isEmpty();
    });
    return FirstFile(HelpPageCandidates(programFolder, language));
}

void OpenHelpPage(const QString& programFolder, MessageBox& messageBox, QObject& owner) {
    const QString page = FindHelpPage(programFolder, QLocale::system().uiLanguages());
    if (page.isEmpty()) {
        const HelpPagePlaces places = HelpPageCandidates(programFolder);
        ReportFailure(messageBox, places.beside,
                      //: %1 is the folder where the installed help page would be.
                      Tr(QT_TRANSLATE_NOOP("Help", "There is no such file, and none in %1 either."))
                          .arg(QDir::toNativeSeparators(QFileInfo(places.installed).path())));
        return;
    }
    const QUrl url = QUrl::fromLocalFile(page);
    // Qt would start the same opener, but counts a start as success whatever the opener reports.
    if (const QString opener = DesktopOpenerProgram(); !opener.isEmpty()) {
        RunDesktopOpener(opener, url, owner, [&messageBox, page](const QString& reason) {
            ReportFailure(messageBox, page, reason);
        });
        return;
    }
    // Without one, Qt looks for a program itself, and says only whether it could start it.
    if (!QDesktopServices::openUrl(url)) {
        ReportFailure(messageBox, page,
                      Tr(QT_TRANSLATE_NOOP("Help", "The desktop has no program to show it, or "
                                                   "that program could not be started.")));
    }
}

} // namespace tallywick
