#include "i18n/Language.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <utility>

namespace tallywick {
namespace {

Qt::LayoutDirection chosenDirection = Qt::LeftToRight;
QList<QTranslator*> installed;

// A language name as the files are named: "pt-BR" is "pt_BR", "zh-Hant-TW" is "zh_TW".
QStringList FormsOf(const QString& uiLanguage) {
    QString name = uiLanguage;
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    QStringList forms{name};
    // A script between language and country: the files name the country alone.
    if (name.count(QLatin1Char('_')) == 2) {
        forms << QLocale(uiLanguage).name();
    }
    for (qsizetype cut = name.lastIndexOf(QLatin1Char('_')); cut > 0;
         cut = name.lastIndexOf(QLatin1Char('_'), cut - 1)) {
        forms << name.left(cut);
    }
    return forms;
}

bool IsEnglish(const QString& name) {
    return name == QLatin1String("en") || name.startsWith(QLatin1String("en_"));
}

QString OwnFile(const QString& name) {
    return QLatin1String(kTranslationsFolder) + QLatin1String("/tallywick_") + name +
           QLatin1String(".qm");
}

// A translator that lives as long as the application, or until RemoveLanguage.
bool Install(const QString& file, const QString& folder) {
    auto* const translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(file, folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed.append(translator);
    return true;
}

} // namespace

QString ChooseLanguage(const QStringList& uiLanguages,
                       const std::function<bool(const QString& name)>& speaks) {
    for (const QString& uiLanguage : uiLanguages) {
        for (const QString& form : FormsOf(uiLanguage)) {
            if (IsEnglish(form)) {
                return {};
            }
            if (speaks(form)) {
                return form;
            }
        }
    }
    return {};
}

QString LoadDesktopLanguage(bool withQtDialogs) {
    const QStringList wanted = QLocale::system().uiLanguages();
    // The common case costs one comparison: an English desktop's first language is English, and
    // the C locale's is "C" (which Qt also puts in for a language it does not know).
    if (wanted.isEmpty() || wanted.front() == QLatin1String("C") ||
        IsEnglish(FormsOf(wanted.front()).back())) {
        return {};
    }
    const QString chosen = ChooseLanguage(
        wanted, [](const QString& name) { return QFileInfo::exists(OwnFile(name)); });
    return !chosen.isEmpty() && InstallLanguage(chosen, withQtDialogs) ? chosen : QString();
}

bool InstallLanguage(const QString& name, bool withQtDialogs) {
    RemoveLanguage();
    if (!Install(OwnFile(name), QString())) {
        return false;
    }
    // Qt's file for pt_BR may be missing where pt is there: the translator tries both.
    if (withQtDialogs) {
        Install(QStringLiteral("qtbase_") + name,
                QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    chosenDirection = QLocale(name).textDirection();
    return true;
}

void RemoveLanguage() {
    for (QTranslator* const translator : std::exchange(installed, {})) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    chosenDirection = Qt::LeftToRight;
}

Qt::LayoutDirection ProseDirection() {
    return chosenDirection;
}

} // namespace tallywick
