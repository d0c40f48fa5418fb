// libFuzzer target: the command line's standard input, any bytes, handed to the line reader in
// blocks of sizes the input chooses. Checks that the reader answers exactly the lines that the
// input holds, in order, each as a press of that line alone would be answered: the values on
// standard output, the messages with their line numbers on standard error, and the overall
// verdict. Inputs that draw a random number are skipped, since two presses differ.
#include "calc/Calc.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

namespace {

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

bool DrawsRandomNumber(std::string_view text) {
    for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
        if ((text[i] | 0x20) == 'r' && (text[i + 1] | 0x20) == 'n' && (text[i + 2] | 0x20) == 'd') {
            return true;
        }
    }
    return false;
}

// What was written to a file in memory, which is then emptied.
std::string Drain(int fd) {
    std::string text(static_cast<std::size_t>(lseek(fd, 0, SEEK_END)), '\0');
    Require(pread(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()));
    Require(ftruncate(fd, 0) == 0 && lseek(fd, 0, SEEK_SET) == 0);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const int out = memfd_create("out", 0);
    static const int err = memfd_create("err", 0);
    Require(out >= 0 && err >= 0);
    if (size == 0) {
        return 0;
    }
    // The first byte sets the block size; the rest is the input.
    const std::size_t block = 1 + data[0] % 64;
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    if (DrawsRandomNumber(input)) {
        return 0;
    }
    tallywick::calc::LineReader reader(".", out, err);
    for (std::size_t at = 0; at < input.size(); at += block) {
        reader.Take(input.substr(at, block));
        if (at % (3 * block) == 0) {
            reader.Flush();
        }
    }
    reader.Finish();

    std::string expectedOut;
    std::string expectedErr;
    bool allValues = true;
    std::size_t line = 0;
    for (std::size_t start = 0; start < input.size();) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) {
            end = input.size();
        }
        std::string_view text = input.substr(start, end - start);
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
        }
        allValues &= tallywick::calc::PressOne(text, ".", ++line, expectedOut, expectedErr);
        start = end + 1;
    }
    Require(Drain(out) == expectedOut);
    Require(Drain(err) == expectedErr);
    Require(reader.AllGaveValues() == allValues);
    return 0;
}
