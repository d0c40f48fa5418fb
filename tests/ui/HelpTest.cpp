/*
 * Tests how the window finds its help page and opens it. The lookup looks beside the program, then
 * in the installed share/tallywick folder, and prefers the user's languages. The Help button and
 * F1 both open the page found, and a missing page or a failing desktop opener is reported in a
 * warning box. PageTree lays help files around a program folder and deletes them when it goes out
 * of scope. BrokenOpener and FakeOpener replace the PATH, and BrokenOpener also the file URL
 * handler, only for their own lifetime. Box builds the text a warning is expected to print as, and
 * init and cleanup give each case, data rows included, a fresh window.
 */
#include "tests/ui/UiTestSupport.h"
#include "ui/HelpPage.h"
#include "ui/Style.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace tallywick;
using namespace tallywick::test;

namespace {

// Which help files a case lays. FolderBeside makes a directory called help.htm beside the program
// and puts a real page in the installed folder.
enum class Page { None, Beside, Installed, Both, FolderBeside };
enum class Trigger { Button, F1 };

// An install tree around a program folder: <root>/bin holds the program, <root>/share/tallywick
// the installed data. It lays the help pages that a case asks for and removes them when it ends.
class PageTree {
public:
    // Both paths hang off bin_: with bin_ = R/bin, Beside is R/bin/help.htm and Installed is
    // R/share/tallywick/help.htm.
    explicit PageTree(const QString& programFolder) : bin_(programFolder) {}
    PageTree(const PageTree&) = delete;
    PageTree& operator=(const PageTree&) = delete;
    // Beside is removed both as a file and as a directory so that the FolderBeside case is undone
    // too. The whole <bin>/../share tree goes with it, and that also holds when bin_ is the real
    // program folder.
    ~PageTree() {
        QFile::remove(Beside());
        QDir(Beside()).removeRecursively();
        QDir(bin_ + "/../share").removeRecursively();
    }

    QString Beside() const { return QDir::cleanPath(bin_ + "/help.htm"); }
    QString Installed() const { return QDir::cleanPath(bin_ + "/../share/tallywick/help.htm"); }

    // Returns false when a folder or file cannot be made, so the caller's QVERIFY stops the case
    // before the lookup runs.
    bool Lay(Page page) const {
        switch (page) {
        case Page::None:
            return true;
        case Page::Beside:
            return Write(Beside());
        case Page::Installed:
            return Write(Installed());
        case Page::Both:
            return Write(Beside()) && Write(Installed());
        case Page::FolderBeside:
            return QDir().mkpath(Beside()) && Write(Installed());
        }
        // Reached only for a value outside the enumeration.
        return false;
    }

private:
    // mkpath's result is not checked here; if the folder cannot be made, the open fails and Write
    // returns false. Success means at least one byte was written.
    static bool Write(const QString& path) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("<p>help</p>") > 0;
    }

    QString bin_;
};

// An opener that cannot be called: QDesktopServices::openUrl then reports failure, as it does
// on a desktop with no program for the page. The PATH holds no xdg-open meanwhile.
class BrokenOpener {
public:
    // Cutting the PATH down to the program's folder keeps any real opener from being found. The
    // handler names a slot that receiver_ does not have, so that openUrl fails.
    BrokenOpener() : path_(qgetenv("PATH")) {
        qputenv("PATH", QCoreApplication::applicationDirPath().toLocal8Bit());
        QDesktopServices::setUrlHandler("file", &receiver_, "noSuchSlot");
    }
    BrokenOpener(const BrokenOpener&) = delete;
    BrokenOpener& operator=(const BrokenOpener&) = delete;
    // Undoes the constructor in reverse order, restoring the saved PATH last.
    ~BrokenOpener() {
        QDesktopServices::unsetUrlHandler("file");
        qputenv("PATH", path_);
    }

private:
    // Only gives the URL handler an object to point at.
    QObject receiver_;
    QByteArray path_;
};

// A fake xdg-open, alone on the PATH while it lives: it writes down the URL it is given, then
// runs the rest of its script.
class FakeOpener {
public:
    // The script appends its first argument as one line to Opened(), then runs `then`. For
    // example, "exit 3" makes it record the URL and then fail with status 3.
    explicit FakeOpener(const QByteArray& then) : path_(qgetenv("PATH")) {
        QFile script(folder_.path() + "/xdg-open");
        const bool written = script.open(QIODevice::WriteOnly) &&
                             script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >>'" +
                                          Opened().toLocal8Bit() + "'\n" + then + "\n") > 0;
        // Closed before the permissions change so that the text is on disk before the script can
        // be run.
        script.close();
        ok_ = folder_.isValid() && written &&
              script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // The PATH is replaced even when ok_ is false, and the destructor always restores it.
        // /usr/bin and /bin stay on the PATH so that the script's commands, such as sleep, still
        // resolve.
        qputenv("PATH", (folder_.path() + ":/usr/bin:/bin").toLocal8Bit());
    }
    FakeOpener(const FakeOpener&) = delete;
    FakeOpener& operator=(const FakeOpener&) = delete;
    ~FakeOpener() { qputenv("PATH", path_); }

    bool ok() const { return ok_; }
    QString Opened() const { return folder_.path() + "/opened"; }
    // One entry per call of the opener. The list is empty until the script has run once and
    // created the file.
    QStringList Urls() const {
        QFile file(Opened());
        return file.open(QIODevice::ReadOnly)
                   ? QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)
                   : QStringList();
    }

private:
    QTemporaryDir folder_;
    QByteArray path_;
    bool ok_ = false;
};

// The printed form of a warning box: title, icon and text. The text is the page path, a line
// break, then the reason.
QString Box(const QString& path, const QString& reason) {
    return "Help|warning|The help page could not be opened: " + path + "\n" + reason;
}

} // namespace

// Lets Page and Trigger be used as QTest data columns.
Q_DECLARE_METATYPE(Page)
Q_DECLARE_METATYPE(Trigger)

class HelpTest : public QObject, protected MainWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() { ApplyLook(); }
    void init();
    void cleanup();

    void lookup_tries_beside_program_then_installed_folder_data();
    void lookup_tries_beside_program_then_installed_folder();
    void lookup_follows_the_users_languages_data();
    void lookup_follows_the_users_languages();
    void help_opens_the_page_it_finds_data();
    void help_opens_the_page_it_finds();
    void help_reports_a_missing_page_data();
    void help_reports_a_missing_page();
    void help_reports_an_opener_that_fails();
    void help_waits_for_the_desktop_opener_verdict_data();
    void help_waits_for_the_desktop_opener_verdict();

private:
    void Press(Trigger trigger);
};

// Runs before each test function and before each of its data rows.
void HelpTest::init() {
    SetUpWindow();
}

void HelpTest::cleanup() {
    TearDownWindow();
}

// Command25 is the Help button. F1 is sent to the entry box, so both ways of asking for help are
// tested the same way.
void HelpTest::Press(Trigger trigger) {
    if (trigger == Trigger::Button) {
        ClickButton(window_.get(), "Command25");
    } else {
        QTest::keyClick(Entry(), Qt::Key_F1);
    }
}

void HelpTest::lookup_tries_beside_program_then_installed_folder_data() {
    QTest::addColumn<Page>("page");
    QTest::addColumn<QString>("found"); // "beside", "installed" or empty

    QTest::newRow("build folder: beside the program") << Page::Beside << "beside";
    QTest::newRow("install: in share/tallywick") << Page::Installed << "installed";
    QTest::newRow("both: the one beside wins") << Page::Both << "beside";
    // A directory with the page's name does not count as the page, so the lookup falls through to
    // the installed one.
    QTest::newRow("a folder named help.htm is no page") << Page::FolderBeside << "installed";
    QTest::newRow("neither") << Page::None << "";
}

void HelpTest::lookup_tries_beside_program_then_installed_folder() {
    QFETCH(Page, page);
    QFETCH(QString, found);

    const QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString bin = root.path() + "/bin";
    // bin must exist on disk before the lookup runs, also in the Page::None row.
    QVERIFY(QDir().mkpath(bin));
    const PageTree tree(bin);
    QVERIFY(tree.Lay(page));

    // Turns the row's word into the path that FindHelpPage must return. An empty string means no
    // page was found.
    const QString expected = found == "beside"      ? tree.Beside()
                             : found == "installed" ? tree.Installed()
                                                    : QString();
    QCOMPARE(FindHelpPage(bin), expected);
}

// Each wanted language tries language_COUNTRY, then the language alone; a script part is dropped.
// For example, zh-Hant-TW tries help_zh_TW.htm. English is used only when no wanted language has a
// page.
void HelpTest::lookup_follows_the_users_languages_data() {
    QTest::addColumn<QStringList>("pages");     // laid under the tree's root
    QTest::addColumn<QStringList>("languages"); // the desktop's, most wanted first
    QTest::addColumn<QString>("found");         // under the root; empty for none

    const QString english = "bin/help.htm";
    QTest::newRow("German desktop") << QStringList{english, "bin/help_de.htm"}
                                    << QStringList{"de-DE", "de"} << "bin/help_de.htm";
    QTest::newRow("language and country before language alone")
        << QStringList{english, "bin/help_pt.htm", "bin/help_pt_BR.htm"} << QStringList{"pt-BR"}
        << "bin/help_pt_BR.htm";
    QTest::newRow("language alone when the country has no page")
        << QStringList{english, "bin/help_pt.htm"} << QStringList{"pt-BR"} << "bin/help_pt.htm";
    QTest::newRow("a language's variant for another country is not taken")
        << QStringList{english, "bin/help_pt_BR.htm"} << QStringList{"pt-PT"} << english;
    QTest::newRow("the next wanted language")
        << QStringList{english, "bin/help_de.htm"} << QStringList{"fr-FR", "fr", "de-DE"}
        << "bin/help_de.htm";
    QTest::newRow("English when no wanted language has a page")
        << QStringList{english, "bin/help_de.htm"} << QStringList{"fr-FR"} << english;
    QTest::newRow("English wanted first")
        << QStringList{english, "bin/help_de.htm"} << QStringList{"en-GB", "de-DE"} << english;
    QTest::newRow("script and country: Traditional Chinese")
        << QStringList{english, "bin/help_zh_CN.htm", "bin/help_zh_TW.htm"}
        << QStringList{"zh-Hant-TW"} << "bin/help_zh_TW.htm";
    QTest::newRow("installed translation")
        << QStringList{"share/tallywick/help.htm", "share/tallywick/help_ja.htm"}
        << QStringList{"ja-JP"} << "share/tallywick/help_ja.htm";
    // Language outranks location: a page in a wanted language in the installed folder beats the
    // English page beside the program.
    QTest::newRow("the installed language's page over English beside")
        << QStringList{english, "share/tallywick/help_he.htm"} << QStringList{"he-IL"}
        << "share/tallywick/help_he.htm";
    QTest::newRow("the page in the language without English")
        << QStringList{"bin/help_ar.htm"} << QStringList{"ar-EG"} << "bin/help_ar.htm";
    QTest::newRow("no page at all") << QStringList{} << QStringList{"de-DE"} << "";
}

void HelpTest::lookup_follows_the_users_languages() {
    QFETCH(QStringList, pages);
    QFETCH(QStringList, languages);
    QFETCH(QString, found);

    const QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(QDir().mkpath(root.path() + "/bin"));
    for (const QString& page : pages) {
        const QString path = root.path() + '/' + page;
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("<p>help</p>") > 0);
    }
    // The expected path is cleaned so that it matches the lookup's cleaned form; "" stands for no
    // page.
    QCOMPARE(FindHelpPage(root.path() + "/bin", languages),
             found.isEmpty() ? QString() : QDir::cleanPath(root.path() + '/' + found));
}

void HelpTest::help_opens_the_page_it_finds_data() {
    QTest::addColumn<Page>("page");
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<bool>("installed");

    QTest::newRow("beside, Help button") << Page::Beside << Trigger::Button << false;
    QTest::newRow("beside, F1") << Page::Beside << Trigger::F1 << false;
    QTest::newRow("installed, Help button") << Page::Installed << Trigger::Button << true;
    QTest::newRow("installed, F1") << Page::Installed << Trigger::F1 << true;
}

void HelpTest::help_opens_the_page_it_finds() {
    QFETCH(Page, page);
    QFETCH(Trigger, trigger);
    QFETCH(bool, installed);

    // The window looks for help from its own program folder, so the tree is laid there and not in
    // a temporary root.
    const PageTree tree(QCoreApplication::applicationDirPath());
    QVERIFY(tree.Lay(page));
    // Records the URLs that Help opens under these schemes, so that no real program starts.
    UrlRecorder opened({"file", "http", "https"});
    Press(trigger);

    const QUrl url = QUrl::fromLocalFile(installed ? tree.Installed() : tree.Beside());
    // Exactly one URL, the page found, and no warning box.
    QCOMPARE(opened.urls, QList<QUrl>{url});
    QCOMPARE(PrintedBoxes(boxes_), QStringList());
}

void HelpTest::help_reports_a_missing_page_data() {
    QTest::addColumn<Trigger>("trigger");
    QTest::newRow("Help button") << Trigger::Button;
    QTest::newRow("F1") << Trigger::F1;
}

void HelpTest::help_reports_a_missing_page() {
    QFETCH(Trigger, trigger);

    // Nothing is laid; the tree is still used for the expected paths and for cleanup.
    const PageTree tree(QCoreApplication::applicationDirPath());
    UrlRecorder opened({"file", "http", "https"});
    Press(trigger);

    QCOMPARE(opened.urls, QList<QUrl>());
    const QString installedFolder = QFileInfo(tree.Installed()).path();
    // The box names the path beside the program and the installed folder that was also tried.
    QCOMPARE(PrintedBoxes(boxes_),
             QStringList{Box(tree.Beside(), "There is no such file, and none in " +
                                                installedFolder + " either.")});
}

void HelpTest::help_reports_an_opener_that_fails() {
    const PageTree tree(QCoreApplication::applicationDirPath());
    QVERIFY(tree.Lay(Page::Installed));
    const BrokenOpener opener;
    // The handler's slot is missing, so Qt warns "No such method" when openUrl calls it; the test
    // expects that warning.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No such method"));
    Press(Trigger::Button);

    QCOMPARE(PrintedBoxes(boxes_),
             QStringList{Box(tree.Installed(), "The desktop has no program to show it, or that "
                                               "program could not be started.")});
}

void HelpTest::help_waits_for_the_desktop_opener_verdict_data() {
    // The reason may hold %1, which the test replaces with the page's encoded URL.
    QTest::addColumn<QByteArray>("then"); // the rest of the opener's script
    QTest::addColumn<QString>("reason");  // in the Help box; none when empty

    QTest::newRow("succeeds") << QByteArray("exit 0") << QString();
    QTest::newRow("fails at once, saying why")
        << QByteArray("echo \"xdg-open: no method available for opening '$1'\" >&2; exit 3")
        << "xdg-open failed with exit status 3: xdg-open: no method available for opening '%1'";
    QTest::newRow("fails after a second, saying nothing")
        << QByteArray("sleep 1; exit 4")
        << "xdg-open failed with exit status 4: The action failed.";
    // The shell kills itself, so the opener ends on a signal instead of with an exit status.
    QTest::newRow("is killed") << QByteArray("kill -9 $$") << "xdg-open ended abnormally.";
}

void HelpTest::help_waits_for_the_desktop_opener_verdict() {
    QFETCH(QByteArray, then);
    QFETCH(QString, reason);

    const PageTree tree(QCoreApplication::applicationDirPath());
    QVERIFY(tree.Lay(Page::Beside));
    const FakeOpener opener(then);
    QVERIFY(opener.ok());
    // Fully encoded, because that is how the URL reaches the script and how the script writes it
    // down.
    const QString url = QUrl::fromLocalFile(tree.Beside()).toString(QUrl::FullyEncoded);
    Press(Trigger::F1);

    // Help returns at once; the verdict comes later, while the window goes on taking events.
    QCOMPARE(PrintedBoxes(boxes_), QStringList());
    // The opener runs apart from the window, so the test waits up to 10 s for it to have been
    // called exactly once, with this URL.
    QTRY_COMPARE_WITH_TIMEOUT(opener.Urls(), QStringList{url}, 10000);
    if (reason.isEmpty()) {
        // Half a second is given for any late box to show up.
        QTest::qWait(500); // an opener that succeeded is not reported later either
        QCOMPARE(PrintedBoxes(boxes_), QStringList());
    } else {
        // The box appears only once the opener has ended; the "sleep 1" row shows that the window
        // waits for that.
        QTRY_COMPARE_WITH_TIMEOUT(
            PrintedBoxes(boxes_),
            QStringList{Box(tree.Beside(), QString(reason).replace("%1", url))}, 10000);
    }
}

QTEST_MAIN(HelpTest)
#include "HelpTest.moc"
