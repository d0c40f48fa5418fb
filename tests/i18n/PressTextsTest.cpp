/*
 * Checks the functions that word the window's texts, BoxText, ResultText and SyntaxFaultText,
 * against real Press outcomes. With no translator installed they must give the engine's English
 * exactly. With the German file from kTranslationsFolder installed by the fixture, they give
 * German worded from the fault. main makes the QCoreApplication that the fixture installs its
 * translator into and removes it from around each German test.
 */
#include "i18n/PressTexts.h"

#include "engine/SyntaxFault.h"
#include "i18n/Language.h"
#include "press/Press.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

using tallywick::PressOutcome;

// Entries that end in each box and each result text the press has.
const char* const kEntries[] = {"*2",  "2+*3",  "sin 30", "(2+3", "2)",    "1..2",
                                "2 3", "foo+1", "sin2",   "1/0",  "10^39", "2_3",
                                "1+1", "x(",    "2..",    "5e",   "",      "   "};

// Converts to std::string so gtest compares it directly with the engine's std::string texts and
// prints both readably.
std::string Std(const QString& text) {
    return text.toStdString();
}

// With no translation the window's texts are exactly the press's own.
TEST(PressTexts, InEnglishAreThePressesOwn) {
    // Entries without a box check only the result, and an outcome with no result must word as an
    // empty text.
    for (const char* entry : kEntries) {
        const PressOutcome outcome = tallywick::Press(entry, ".");
        if (outcome.box) {
            const tallywick::TranslatedBox box = tallywick::BoxText(outcome);
            EXPECT_EQ(Std(box.text), outcome.box->text) << entry;
            EXPECT_EQ(Std(box.title), outcome.box->title) << entry;
        }
        EXPECT_EQ(Std(tallywick::ResultText(outcome)), outcome.result.value_or("")) << entry;
    }
}

TEST(PressTexts, InEnglishWordEveryFaultAsTheEngine) {
    // Walks every fault by casting each index below kSyntaxFaultCount. The mark 3 plays no part
    // here: the text must match the engine's message built from the fault and the symbol alone.
    for (std::size_t i = 0; i < tallywick::kSyntaxFaultCount; ++i) {
        const auto fault = static_cast<tallywick::SyntaxFault>(i);
        const tallywick::SyntaxFaultReport report{fault, 3, "abc"};
        EXPECT_EQ(Std(tallywick::SyntaxFaultText(report)),
                  tallywick::SyntaxFaultMessage(fault, "abc"));
    }
}

// In German the same outcomes read in German, worded from the fault, not from the English.
class InGerman : public testing::Test {
protected:
    // An ASSERT stops the test if the file fails to load, so the German rows are never compared
    // with English text.
    void SetUp() override {
        ASSERT_TRUE(translator_.load(QStringLiteral("tallywick_de"),
                                     QString::fromLatin1(tallywick::kTranslationsFolder)));
        QCoreApplication::installTranslator(&translator_);
    }
    // Removing the translator keeps German out of the English tests that run later in the same
    // process.
    void TearDown() override { QCoreApplication::removeTranslator(&translator_); }

    QTranslator translator_;
};

TEST_F(InGerman, BoxesAndResults) {
    struct Case {
        const char* entry;
        const char* text;
        const char* title;
        const char* result;
    };
    // 1,5*2 gives 3 even with a '.' separator, because the cleaner turns the comma into a point.
    const Case cases[] = {
        {"*2", "Zeichen 1:  Operand erwartet", "Syntaxfehler", ""},
        {"foo+1", "Zeichen 1:  Unbekanntes Symbol: „foo“", "Syntaxfehler", ""},
        {"(2+3", "Zeichen 4:  Schließende Klammer erwartet", "Syntaxfehler", ""},
        {"2_3", "Der Ausdruck ist ungültig.", "Fehler", ""},
        {"1/0", "", "", "Der Ausdruck kann nicht berechnet werden"},
        {"10^39", "", "", "Der Ausdruck kann nicht berechnet werden"},
        {"1,5*2", "", "", "3"},
    };
    for (const Case& c : cases) {
        const PressOutcome outcome = tallywick::Press(c.entry, ".");
        // An empty expected text means no box, as for 1/0, which has only a result.
        ASSERT_EQ(outcome.box.has_value(), *c.text != '\0') << c.entry;
        if (outcome.box) {
            const tallywick::TranslatedBox box = tallywick::BoxText(outcome);
            EXPECT_EQ(Std(box.text), c.text);
            EXPECT_EQ(Std(box.title), c.title);
        }
        EXPECT_EQ(Std(tallywick::ResultText(outcome)), c.result) << c.entry;
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
