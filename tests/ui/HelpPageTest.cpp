#include "engine/FunctionNames.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// The languages of the listing, one a line: every one of them has a help page of its own.
QStringList Languages() {
    QFile file(QStringLiteral(TALLYWICK_LANGUAGES_FILE));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList languages;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1Char('#'))) {
            languages << line.trimmed();
        }
    }
    return languages;
}

// The page of a language, or the English help.htm for the empty name; empty when it is missing.
QString ReadPage(const QString& language) {
    QFile file(language.isEmpty()
                   ? QStringLiteral(TALLYWICK_HELP_PAGE)
                   : QStringLiteral(TALLYWICK_HELP_FOLDER "/help_%1.htm").arg(language));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every text of an element, in the page's order, blanks and line breaks made one blank.
QStringList Contents(const QString& page, const QString& element) {
    const QRegularExpression pattern(QStringLiteral("<%1>(.*?)</%1>").arg(element),
                                     QRegularExpression::DotMatchesEverythingOption);
    QStringList texts;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(page)) {
        texts << match.captured(1).simplified();
    }
    return texts;
}

QStringList AllPages() {
    return QStringList{QString()} + Languages();
}

TEST(HelpPage, EveryLanguageHasAPage) {
    const QStringList languages = Languages();
    ASSERT_FALSE(languages.isEmpty());
    for (const QString& language : AllPages()) {
        EXPECT_FALSE(ReadPage(language).isEmpty()) << "no help page for " << language.toStdString();
    }
}

TEST(HelpPage, EveryPageNamesEveryFunction) {
    for (const QString& language : AllPages()) {
        const QString page = ReadPage(language);
        const QString codes = QLatin1Char(' ') +
                              Contents(page, QStringLiteral("code")).join(QLatin1Char(' ')) +
                              QLatin1Char(' ');
        for (int i = 0; i < tallywick::kFunctionCount; ++i) {
            const QString name =
                QString::fromLatin1(tallywick::FunctionName(static_cast<tallywick::FunctionId>(i)))
                    .toLower();
            // Named alone among the page's code, or written as a call there.
            const bool named = codes.contains(QLatin1Char(' ') + name + QLatin1Char(' ')) ||
                               codes.contains(QLatin1Char(' ') + name + QLatin1Char('('));
            EXPECT_TRUE(named) << name.toStdString() << " in the page of '"
                               << language.toStdString() << "'";
        }
    }
}

TEST(HelpPage, EnglishPageNamesTheMessagesAndTheUnits) {
    const QString page = ReadPage(QString());
    ASSERT_FALSE(page.isEmpty());
    for (const char* text : {"The expression is illegal.", "Syntax Error",
                             "Can not calculate the expression", "degrees", "radians"}) {
        EXPECT_TRUE(page.contains(QLatin1String(text))) << text;
    }
}

// A translation says the same things: its sections, list items, table rows and key caps stand
// where the English page has them, and its expressions are the English page's, character for
// character, as the calculator reads them in every language.
TEST(HelpPage, TranslationsKeepTheEnglishExpressionsAndLayout) {
    const QString english = ReadPage(QString());
    const QStringList englishCodes = Contents(english, QStringLiteral("code"));
    ASSERT_FALSE(englishCodes.isEmpty());
    for (const QString& language : Languages()) {
        const QString page = ReadPage(language);
        EXPECT_EQ(Contents(page, QStringLiteral("code")), englishCodes) << language.toStdString();
        for (const char* tag : {"<h1>", "<h2>", "<li>", "<tr>", "<th>", "<kbd>", "<sup>"}) {
            EXPECT_EQ(page.count(QLatin1String(tag)), english.count(QLatin1String(tag)))
                << tag << " in " << language.toStdString();
        }
    }
}

// Each page says which language it is in, and reads right to left where its language does,
// with expressions and keys kept left to right.
TEST(HelpPage, TranslationsNameTheirLanguageAndDirection) {
    const QString ltrExpressions =
        QStringLiteral("code, kbd, .expression { direction: ltr; unicode-bidi: isolate; }");
    for (const QString& language : Languages()) {
        const QString page = ReadPage(language);
        const QString tag = QString(language).replace(QLatin1Char('_'), QLatin1Char('-'));
        const bool rightToLeft = QLocale(language).textDirection() == Qt::RightToLeft;
        const QString html =
            QStringLiteral("<html lang=\"%1\"%2>")
                .arg(tag, rightToLeft ? QStringLiteral(" dir=\"rtl\"") : QString());
        EXPECT_TRUE(page.contains(html)) << html.toStdString();
        EXPECT_EQ(page.contains(ltrExpressions), rightToLeft) << language.toStdString();
    }
}

// The window's texts in a language, from its .ts file: each by its context and English source.
using WindowTexts = QHash<QPair<QString, QString>, QString>;

WindowTexts ReadWindowTexts(const QString& language) {
    QFile file(QStringLiteral(TALLYWICK_TS_FOLDER "/tallywick_%1.ts").arg(language));
    WindowTexts texts;
    if (!file.open(QIODevice::ReadOnly)) {
        return texts;
    }
    QXmlStreamReader ts(&file);
    QString context;
    QString source;
    while (!ts.atEnd()) {
        if (ts.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (ts.name() == u"name") {
            context = ts.readElementText();
        } else if (ts.name() == u"source") {
            source = ts.readElementText();
        } else if (ts.name() == u"translation") {
            texts.insert({context, source},
                         ts.readElementText(QXmlStreamReader::IncludeChildElements));
        }
    }
    return texts;
}

// A text as a reader sees it: entities and no-break spaces as blanks, runs of blanks as one.
QString Plain(QString text) {
    text.replace(QLatin1String("&nbsp;"), QLatin1String(" "))
        .replace(QChar(0x00A0), QLatin1Char(' '))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text.simplified();
}

// A translation quotes the messages as the window shows them in its language (the illegal
// expression's box, the syntax error's title and a position with its reason, the result's text)
// and names the window's controls by their captions there.
TEST(HelpPage, TranslationsQuoteTheWindowsOwnTexts) {
    const QRegularExpression message(QStringLiteral("<span class=\"message\">(.*?)</span>"));
    for (const QString& language : Languages()) {
        const WindowTexts texts = ReadWindowTexts(language);
        ASSERT_FALSE(texts.isEmpty()) << "no window texts in " << language.toStdString();
        const auto text = [&texts](const char* context, const char* source) {
            return texts.value({QLatin1String(context), QLatin1String(source)});
        };
        const QStringList expected{
            Plain(text("Press", "The expression is illegal.")),
            Plain(text("Press", "Syntax Error")),
            Plain(text("Press", "Character %1:  %2")
                      .arg(QStringLiteral("2"), text("Press", "Operand expected"))),
            Plain(text("Press", "Can not calculate the expression"))};
        const QString page = ReadPage(language);
        QStringList quoted;
        for (const QRegularExpressionMatch& match : message.globalMatch(page)) {
            quoted << Plain(match.captured(1));
        }
        EXPECT_EQ(quoted, expected) << language.toStdString();
        const QStringList bold = Contents(page, QStringLiteral("b"));
        for (const char* caption : {"Calculate", "Clear", "Help", "About", "Insert", "Expression",
                                    "Result", "Function", "B"}) {
            EXPECT_TRUE(bold.contains(text("frmFunCal", caption)))
                << caption << " in " << language.toStdString();
        }
    }
}

} // namespace
