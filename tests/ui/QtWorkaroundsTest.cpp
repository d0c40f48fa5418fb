#include "ui/QtWorkarounds.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QImageReader>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

using namespace tallywick::qt_workarounds;

namespace {

// The workarounds, one per line, for a failure's message.
QByteArray Listed() {
    QByteArray list;
    for (const Workaround& workaround : kWorkarounds) {
        list += QByteArray("\n  ") + workaround.where + ": " + workaround.reliesOn + " (" +
                workaround.probe + ")";
    }
    return list;
}

// A box that counts what reaches insertFromMimeData and inserts nothing.
class CountingBox final : public QPlainTextEdit {
public:
    int pastes = 0;

protected:
    void insertFromMimeData(const QMimeData*) override { ++pastes; }
};

void Record(QAccessibleEvent*) {}

// A window with a button and a list that has entries and no current one yet.
struct ButtonAndList {
    QWidget window;
    QPushButton* button = new QPushButton(QStringLiteral("1"), &window);
    QListWidget* list = new QListWidget(&window);

    ButtonAndList() {
        auto* const layout = new QVBoxLayout(&window);
        layout->addWidget(button);
        layout->addWidget(list);
        list->addItems({QStringLiteral("sin()"), QStringLiteral("cos()")});
        list->setCurrentItem(nullptr);
        window.show();
        window.activateWindow();
    }
};

} // namespace

// Each test probes one thing that ui/QtWorkarounds.h says the window relies on.
class QtWorkaroundsTest : public QObject {
    Q_OBJECT

private slots:
    void qt_is_the_checked_version() {
        const QByteArray message = QByteArray("Qt ") + qVersion() + " is not the checked " +
                                   kCheckedQtVersion + ": check each of these again, then the " +
                                   "version in ui/QtWorkarounds.h:" + Listed();
        QVERIFY2(QByteArray(qVersion()) == kCheckedQtVersion, message.constData());
        QVERIFY2(QByteArray(QT_VERSION_STR) == kCheckedQtVersion, message.constData());
    }

    void fusion_group_box_image_reads_as_png() {
        QImageReader reader(QString::fromLatin1(kFusionGroupBoxImage), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        // Room for the 6-pixel margins on each side that the style lays it out with.
        QVERIFY(image.width() > 12 && image.height() > 12);
    }

    void insert_from_mime_data_receives_a_paste() {
        CountingBox box;
        QApplication::clipboard()->setText(QStringLiteral("1+2"));
        box.paste();
        QCOMPARE(box.pastes, 1);
        QCOMPARE(box.toPlainText(), QString());
    }

    // The handler's dispatch itself needs the platform's bridge, which the offscreen platform
    // lacks: ui.atspi checks what reaches a screen reader through it.
    void installing_an_update_handler_hands_back_the_one_in_place() {
        const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(&Record);
        QVERIFY(QAccessible::installUpdateHandler(nullptr) == &Record);
        QVERIFY(QAccessible::installUpdateHandler(before) == nullptr);
    }

    void list_makes_its_entry_current_before_focus_changed() {
        ButtonAndList shown;
        QVERIFY(QTest::qWaitForWindowActive(&shown.window));
        shown.button->setFocus(Qt::OtherFocusReason);
        int currentWhenReported = -2;
        QObject::connect(qApp, &QApplication::focusChanged, shown.list,
                         [&](QWidget*, QWidget* now) {
                             if (now == shown.list) {
                                 currentWhenReported = shown.list->currentRow();
                             }
                         });
        QTest::keyClick(shown.button, Qt::Key_Tab);
        QVERIFY(shown.list->hasFocus());
        QCOMPARE(currentWhenReported, 0);
    }

    void every_workaround_names_its_probe() {
        for (const Workaround& workaround : kWorkarounds) {
            QVERIFY2(workaround.probe && *workaround.probe, workaround.where);
            const QByteArray first = QByteArray(workaround.probe).split(';').first().trimmed();
            // A probe named by its function is one of this test's own.
            if (!first.startsWith("ui.")) {
                QVERIFY2(staticMetaObject.indexOfSlot(first + "()") >= 0, first.constData());
            }
        }
    }

    void text_box_interface_is_cached_under_its_own_id() {
        QPlainTextEdit box;
        QAccessibleInterface* const first = QAccessible::queryAccessibleInterface(&box);
        QVERIFY(first && first->textInterface());
        QCOMPARE(QAccessible::queryAccessibleInterface(&box), first);
        const QAccessible::Id id = QAccessible::uniqueId(first);
        QCOMPARE(QAccessible::accessibleInterface(id), first);
    }
};

QTEST_MAIN(QtWorkaroundsTest)
#include "QtWorkaroundsTest.moc"
