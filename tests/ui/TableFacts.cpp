// Prints what the window's tables hold, for the tests that are not written in C++: a line
// "function<TAB>ENTRY" for each entry of the function list, in its order, and a line
// "button<TAB>NAME<TAB>DESCRIPTION" for each button, by the name a screen reader gives it.
#include "tests/ui/UiTestSupport.h"
#include "ui/ButtonTable.h"

#include <cstdio>

int main() {
    for (const QString& entry : tallywick::test::ListedFunctions()) {
        std::printf("function\t%s\n", qPrintable(entry));
    }
    for (const tallywick::ButtonRow& row : tallywick::kButtons) {
        std::printf("button\t%s\t%s\n", tallywick::SpokenName(row),
                    row.description ? row.description : "");
    }
    return 0;
}
