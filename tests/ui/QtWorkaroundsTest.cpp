#include "ui/QtWorkarounds.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace tallywick::qt_workarounds;

namespace {

// The workarounds, one per line, for a failure's message.
QByteArray Listed() {
    QByteArray list;
    for (const Workaround& workaround : kWorkarounds) {
        list += QByteArray("\n  ") + workaround.where + ": " + workaround.reliesOn;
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
