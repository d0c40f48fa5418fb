// What the entry box holds per pasted character, beside a bare QPlainTextEdit that pastes the
// same text through Qt's own path and wraps anywhere, as one long word needs: the floor that
// Qt's document and layout set. One box a run,
// so that each peak is its own:
//   tallywick_paste_memory_bench entry|bare MEBIBYTES
// prints the bytes per character that the box holds once the paste is shown, and at the peak.
#include "tests/support/PeakMemory.h"
#include "tests/support/RecordingMessageBox.h"
#include "ui/HeapReuse.h"
#include "ui/frmFunCal.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

namespace {

std::size_t Resident() {
    std::ifstream status("/proc/self/status");
    std::string name;
    while (status >> name) {
        if (name == "VmRSS:") {
            std::size_t kibibytes = 0;
            status >> kibibytes;
            return kibibytes * 1024;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

// 1+1+... of the given length, in the clipboard as plain text only.
void PutOnClipboard(qsizetype length) {
    QString text;
    text.reserve(length);
    while (text.size() + 2 <= length) {
        text += QLatin1String("1+");
    }
    auto* const data = new QMimeData; // the clipboard owns it
    data->setText(text);
    QGuiApplication::clipboard()->setMimeData(data);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3 || (std::strcmp(argv[1], "entry") != 0 && std::strcmp(argv[1], "bare") != 0)) {
        std::fprintf(stderr, "usage: %s entry|bare MEBIBYTES\n", argv[0]);
        return 64;
    }
    const bool entry = std::strcmp(argv[1], "entry") == 0;
    const qsizetype length = std::stoll(argv[2]) * 1024 * 1024;
    if (entry) {
        tallywick::ReuseFreedLargeBlocks(); // as the program's main does
    }
    QApplication app(argc, argv);
    tallywick::test::RecordingMessageBox boxes;
    std::unique_ptr<QWidget> window;
    if (entry) {
        window = std::make_unique<tallywick::frmFunCal>(&boxes);
    } else {
        auto bare = std::make_unique<QPlainTextEdit>();
        // Wrapping one long word at word boundaries costs time quadratic in its length.
        bare->setWordWrapMode(QTextOption::WrapAnywhere);
        window = std::move(bare);
    }
    auto* const box = entry ? window->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))
                            : static_cast<QPlainTextEdit*>(window.get());
    if (!entry) {
        window->resize(280, 35); // the entry box's size
    }
    window->show();
    QTest::qWait(200);
    PutOnClipboard(length);
    QTest::qWait(50);
    tallywick::PeakMemory::Reset();
    const std::size_t before = Resident();

    box->setFocus();
    box->paste();
    QTest::qWait(200); // the repaint
    const std::size_t after = Resident();
    const std::size_t peak = tallywick::PeakMemory::Peak().value_or(0);
    if (box->document()->characterCount() < length || !boxes.shown.empty()) {
        std::fprintf(stderr, "the paste did not arrive\n");
        return 1;
    }
    const double characters = static_cast<double>(length);
    std::printf("%-5s %lld MiB: %6.1f bytes a character held, %6.1f at the peak\n", argv[1],
                static_cast<long long>(length >> 20),
                static_cast<double>(after - before) / characters,
                static_cast<double>(peak - before) / characters);
    return 0;
}
