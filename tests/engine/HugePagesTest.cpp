// A long postfix text asks for huge pages so that writing it costs a few faults rather than one
// per 4 KiB. The advice has to land on the whole huge pages inside an unaligned buffer.
#include "HugePages.h"

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/mman.h>

namespace tallywick {
namespace {

// True when the system grants huge pages to memory that asks for them.
bool HugePagesOnRequest() {
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string line;
    std::getline(setting, line);
    return line.find("[madvise]") != std::string::npos ||
           line.find("[always]") != std::string::npos;
}

// The KiB of huge pages in this process's mappings that overlap [data, data + size). Advice on a
// part of a mapping splits it, so the range may span several.
long HugePageKiBIn(const void* data, std::size_t size) {
    const auto first = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t last = first + size;
    std::ifstream smaps("/proc/self/smaps");
    bool overlaps = false;
    long total = 0;
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t begin = 0;
        std::uintptr_t end = 0;
        char dash = 0;
        std::istringstream fields(line);
        if (fields >> std::hex >> begin >> dash >> end && dash == '-') {
            overlaps = begin < last && first < end;
        } else if (overlaps && line.rfind("AnonHugePages:", 0) == 0) {
            total += std::stol(line.substr(std::strlen("AnonHugePages:")));
        }
    }
    return total;
}

TEST(HugePagesTest, BufferAskingForHugePagesGetsThemWhenWritten) {
    if (!HugePagesOnRequest()) {
        GTEST_SKIP() << "this system grants no huge pages on request";
    }
    // Fresh memory that no one has written yet, as a long text's buffer is, and a start
    // inside a huge page rather than on one.
    constexpr std::size_t kSize = std::size_t{24} << 20;
    void* const mapping =
        mmap(nullptr, kSize + 8192, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapping, MAP_FAILED);
    char* const data = static_cast<char*>(mapping) + 4097;
    AdviseHugePages(data, kSize);
    std::memset(data, 'x', kSize);

    EXPECT_GE(HugePageKiBIn(data, kSize), 2048) << "no huge page backs the written buffer";
    EXPECT_EQ(data[0], 'x');
    EXPECT_EQ(data[kSize - 1], 'x');
    munmap(mapping, kSize + 8192);
}

} // namespace
} // namespace tallywick
