/*
 * Tests how the program picks its language, in two ways. A table feeds lists of wanted languages
 * and the Speaks predicate to ChooseLanguage and checks the name it returns. A second table runs
 * this same binary again as a child process, with the environment each row sets, and compares the
 * one line it prints. main decides which role the process plays: with --report-language it runs
 * ReportLanguage, and otherwise it runs the test suites. self must be set in main before any
 * DesktopLanguage test starts a child.
 */
#include "i18n/Language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using tallywick::ChooseLanguage;

// One row of the choice table. why names the row when it fails, and an empty chosen means no
// translation is loaded, as the English rows show.
struct ChoiceCase {
    const char* why;
    QStringList wanted; // as QLocale::uiLanguages gives them, most wanted first
    QString chosen;
};

// gtest finds this overload by argument-dependent lookup, so a failing row prints as its why text
// instead of raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.why;
}

// A program that speaks German, French, Brazilian and plain Portuguese, and both Chinese.
bool Speaks(const QString& name) {
    // Built once, on the first call. The names use an underscore while the wanted lists use a
    // hyphen (pt-BR is chosen as pt_BR), so ChooseLanguage has to convert one form into the other
    // before asking.
    static const QSet<QString> spoken{QStringLiteral("de"),    QStringLiteral("fr"),
                                      QStringLiteral("pt_BR"), QStringLiteral("pt"),
                                      QStringLiteral("zh_CN"), QStringLiteral("zh_TW")};
    return spoken.contains(name);
}

class LanguageChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(LanguageChoice, TakesTheFirstSpokenFormOfTheFirstLanguagePossible) {
    EXPECT_EQ(ChooseLanguage(GetParam().wanted, Speaks), GetParam().chosen);
}

// Order decides each row: in {"de-AT", "fr"}, de-AT is not spoken, but plain de is tried before fr
// is reached, so the row gives de.
INSTANTIATE_TEST_SUITE_P(
    Table, LanguageChoice,
    testing::Values(
        ChoiceCase{"a country the files do not name falls back to the language", {"de-CH"}, "de"},
        ChoiceCase{"the country's own file first", {"pt-BR"}, "pt_BR"},
        ChoiceCase{"another country of a spoken language", {"pt-PT"}, "pt"},
        ChoiceCase{"a missing language gives way to the next", {"xx-YY", "fr-FR"}, "fr"},
        ChoiceCase{"Qt's C for an unknown language is skipped", {"xx", "C", "fr", "fr-FR"}, "fr"},
        ChoiceCase{"the language as a whole before the next language", {"de-AT", "fr"}, "de"},
        ChoiceCase{"English first stops the search", {"en-GB", "de"}, ""},
        ChoiceCase{"the C locale is English", {"C"}, ""},
        ChoiceCase{"nothing spoken is English", {"xx", "yy-ZZ"}, ""},
        ChoiceCase{"no language at all is English", {}, ""},
        ChoiceCase{"a script is named by its country", {"zh-Hant-TW"}, "zh_TW"},
        ChoiceCase{"simplified Chinese", {"zh-Hans-CN", "zh-CN"}, "zh_CN"}));

// The program that reports what the loader chose in a given environment: the language, one of
// our texts, one of Qt's own and the decimal point.
int ReportLanguage(int argc, char* argv[]) {
    // The application object exists before the loader runs and lives until the line is printed, so
    // the translate calls below see whatever translators the loader installed.
    QCoreApplication app(argc, argv);
    const QString chosen = tallywick::LoadDesktopLanguage(true);
    // The fields follow the order of EnvironmentCase::report, for example
    // de|Syntaxfehler|Abbrechen|,|ltr; an English choice is empty and leaves the line starting
    // with '|'.
    const QString line =
        QStringList{chosen, QCoreApplication::translate("Press", "Syntax Error"),
                    QCoreApplication::translate("QPlatformTheme", "Cancel"),
                    QLocale::system().decimalPoint(),
                    tallywick::ProseDirection() == Qt::RightToLeft ? QStringLiteral("rtl")
                                                                   : QStringLiteral("ltr")}
            .join(QLatin1Char('|'));
    // A single line, which the parent trims and compares whole.
    std::printf("%s\n", qPrintable(line));
    return 0;
}

// Each variable is written as NAME=value. Only these and PATH reach the child.
struct EnvironmentCase {
    const char* why;
    QStringList variables;
    QString report; // language|our text|Qt's text|decimal point|direction
};

void PrintTo(const EnvironmentCase& c, std::ostream* os) {
    *os << c.why;
}

// argv[0] of this binary, which each DesktopLanguage test runs again as its child.
const char* self = nullptr;

class DesktopLanguage : public testing::TestWithParam<EnvironmentCase> {};

TEST_P(DesktopLanguage, IsReadFromTheEnvironmentAsQtReadsIt) {
    // Starts from an empty environment so that the runner's own LANG, LC_* and LANGUAGE cannot
    // leak into the child; the row with no variables depends on this.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    // section splits at the first '=', so a value that itself holds '=' stays whole.
    for (const QString& variable : GetParam().variables) {
        environment.insert(variable.section(QLatin1Char('='), 0, 0),
                           variable.section(QLatin1Char('='), 1));
    }
    QProcess child;
    child.setProcessEnvironment(environment);
    // The flag makes main run ReportLanguage instead of the tests.
    child.start(QString::fromLocal8Bit(self), {QStringLiteral("--report-language")});
    // A child that hangs or never starts fails here, rather than being judged on empty output.
    ASSERT_TRUE(child.waitForFinished(30000));
    // The child's stderr is appended to the failure message to show why it printed something else.
    EXPECT_EQ(QString::fromUtf8(child.readAllStandardOutput()).trimmed(), GetParam().report)
        << child.readAllStandardError().toStdString();
}

// Texts come from LC_ALL, then LC_MESSAGES, then LANG, with LANGUAGE's list ahead of all three,
// while the decimal point follows LC_NUMERIC through QLocale::system. So LANG=de with
// LC_MESSAGES=fr gives French texts with German ','.
INSTANTIATE_TEST_SUITE_P(
    Table, DesktopLanguage,
    testing::Values(
        EnvironmentCase{
            "English loads nothing", {"LANG=en_US.UTF-8"}, "|Syntax Error|Cancel|.|ltr"},
        EnvironmentCase{"no variable at all is English", {}, "|Syntax Error|Cancel|.|ltr"},
        EnvironmentCase{"LANG", {"LANG=de_DE.UTF-8"}, "de|Syntaxfehler|Abbrechen|,|ltr"},
        EnvironmentCase{"LC_MESSAGES before LANG, numbers still from LANG",
                        {"LANG=de_DE.UTF-8", "LC_MESSAGES=fr_FR.UTF-8"},
                        "fr|Erreur de syntaxe|Annuler|,|ltr"},
        EnvironmentCase{"LC_ALL before both",
                        {"LANG=de_DE.UTF-8", "LC_ALL=es_ES.UTF-8"},
                        "es|Error de sintaxis|Cancelar|,|ltr"},
        EnvironmentCase{"LANGUAGE's list before the rest, a missing one skipped",
                        {"LANG=de_DE.UTF-8", "LANGUAGE=xx:fr"},
                        "fr|Erreur de syntaxe|Annuler|,|ltr"},
        EnvironmentCase{"the decimal point follows LC_NUMERIC, the texts LANG",
                        {"LANG=de_DE.UTF-8", "LC_NUMERIC=C"},
                        "de|Syntaxfehler|Abbrechen|.|ltr"},
        EnvironmentCase{"Brazilian Portuguese has its own file",
                        {"LANG=pt_BR.UTF-8"},
                        "pt_BR|Erro de sintaxe|Cancelar|,|ltr"},
        EnvironmentCase{"a missing country and language falls back to English",
                        {"LANG=pt_PT.UTF-8"},
                        "|Syntax Error|Cancel|,|ltr"},
        EnvironmentCase{
            "a language nobody has is English", {"LANG=xx_YY.UTF-8"}, "|Syntax Error|Cancel|.|ltr"},
        EnvironmentCase{"English named first in LANGUAGE wins",
                        {"LANGUAGE=en:de", "LANG=de_DE.UTF-8"},
                        "|Syntax Error|Cancel|,|ltr"},
        EnvironmentCase{"Arabic prose reads from the right",
                        {"LANG=ar_EG.UTF-8"},
                        "ar|خطأ في الصياغة|ألغِ|٫|rtl"}));

} // namespace

int main(int argc, char* argv[]) {
    self = argv[0];
    // The flag is checked before InitGoogleTest, so gtest never sees it and the child runs no
    // tests.
    if (argc > 1 && std::strcmp(argv[1], "--report-language") == 0) {
        return ReportLanguage(argc, argv);
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
