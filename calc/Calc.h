#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tallywick::calc {

// One press of Calculate for the command line: the value's text and a line break appended to
// sOut, or the window's own text for the failure appended to sErr: "The expression is illegal.",
// "Syntax Error: Character N: ..." or "Can not calculate the expression", after "line N: "
// when the expression is a line of the input (a line number above 0). Blanks alone give
// nothing. Returns false when an expression gave no value.
bool PressOne(std::string_view sExpression, std::string_view sDecimalSeparator, std::size_t line,
              std::string& sOut, std::string& sErr);

// Reads standard input a block at a time and presses each line, writing as it goes. Returns
// false if any line gave no value; a closed output ends the program as the system ends it.
class LineReader {
public:
    LineReader(std::string_view sDecimalSeparator, int out, int err);

    // Takes the next block of input; every whole line in it is pressed.
    void Take(std::string_view block);
    // The input has ended: its last line, if it had no line break, is pressed too.
    void Finish();
    // Writes what is waiting; called before each read, so that a line typed at a terminal or
    // sent through a pipe is answered at once.
    void Flush();

    bool AllGaveValues() const { return allValues_; }

private:
    void PressLine(std::string_view line);

    std::string separator_;
    int out_;
    int err_;
    std::string pending_;  // the start of a line whose break has not come yet
    std::size_t line_ = 0; // the number of the last line pressed
    std::string outText_;
    std::string errText_;
    bool allValues_ = true;
};

// Writes all of sText to the file descriptor, and empties it.
void WriteAll(int fd, std::string& sText);

} // namespace tallywick::calc
