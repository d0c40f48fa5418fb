#include "calc/Calc.h"

#include "press/Press.h"

#include <cerrno>
#include <unistd.h>

namespace tallywick::calc {
namespace {

constexpr char kCannotCalculate[] = "Can not calculate the expression";

// Output is written in blocks of this size at least, so that a million short lines cost a
// few hundred writes.
constexpr std::size_t kBlock = 64 * 1024;

} // namespace

bool PressOne(std::string_view sExpression, std::string_view sDecimalSeparator, std::size_t line,
              std::string& sOut, std::string& sErr) {
    // The press reads a separator of the locale's own ("٫") back as the point.
    const PressOutcome outcome = Press(sExpression, sDecimalSeparator);
    if (outcome.ending == PressEnding::NoValue) {
        return true;
    }
    if (outcome.ending == PressEnding::Value) {
        sOut += *outcome.result;
        sOut += '\n';
        return true;
    }
    if (line > 0) {
        sErr += "line ";
        sErr += std::to_string(line);
        sErr += ": ";
    }
    if (outcome.ending == PressEnding::SyntaxError) {
        sErr += outcome.box->title;
        sErr += ": ";
        sErr += outcome.box->text;
    } else if (outcome.ending == PressEnding::Illegal) {
        sErr += outcome.box->text;
    } else {
        sErr += kCannotCalculate;
    }
    sErr += '\n';
    return false;
}

LineReader::LineReader(std::string_view sDecimalSeparator, int out, int err)
    : separator_(sDecimalSeparator), out_(out), err_(err) {}

void LineReader::Take(std::string_view block) {
    std::size_t start = 0;
    for (std::size_t end = block.find('\n'); end != block.npos; end = block.find('\n', start)) {
        if (pending_.empty()) {
            PressLine(block.substr(start, end - start));
        } else {
            pending_.append(block, start, end - start);
            PressLine(pending_);
            pending_.clear();
            pending_.shrink_to_fit();
        }
        start = end + 1;
    }
    pending_.append(block, start);
}

void LineReader::Finish() {
    if (!pending_.empty()) {
        PressLine(pending_);
        pending_.clear();
    }
    Flush();
}

void LineReader::Flush() {
    WriteAll(out_, outText_);
    WriteAll(err_, errText_);
}

void LineReader::PressLine(std::string_view line) {
    ++line_;
    // A line of a file written on another system ends in a carriage return.
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    allValues_ &= PressOne(line, separator_, line_, outText_, errText_);
    // The error's line goes out in order with the values around it.
    if (!errText_.empty()) {
        Flush();
    } else if (outText_.size() >= kBlock) {
        WriteAll(out_, outText_);
    }
}

void WriteAll(int fd, std::string& sText) {
    std::size_t written = 0;
    while (written < sText.size()) {
        const ssize_t n = write(fd, sText.data() + written, sText.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // The reader is gone (the system ends the program on a closed pipe first): what
            // is left has nowhere to go.
            _exit(1);
        }
        written += static_cast<std::size_t>(n);
    }
    sText.clear();
}

} // namespace tallywick::calc
