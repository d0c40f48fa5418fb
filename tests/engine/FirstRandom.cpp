// Prints the first value that rnd gives in a fresh process, as a decimal with nine digits, so
// that a test can compare two runs of the program.

#include "engine/Cls6.h"
#include "tests/support/RecordingMessageBox.h"

#include <cstdio>

int main() {
    tallywick::test::RecordingMessageBox box;
    tallywick::Cls6 engine(box);
    float value = -1.0f;
    if (!engine.DoEvaluate("0 RND ", true, value, 0.0f)) {
        return 1;
    }
    std::printf("%.9g\n", static_cast<double>(value));
    return 0;
}
