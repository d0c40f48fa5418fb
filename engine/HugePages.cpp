#include "engine/HugePages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tallywick {
namespace {

constexpr std::uintptr_t kSmallPage = 4096;

constexpr std::uintptr_t Down(std::uintptr_t at, std::uintptr_t page) noexcept {
    return at & ~(page - 1);
}

constexpr std::uintptr_t Up(std::uintptr_t at, std::uintptr_t page) noexcept {
    return Down(at + page - 1, page);
}

// Room for the C library's header of a mapped block, with a margin.
constexpr std::size_t kHeaderRoom = 64;

} // namespace

std::size_t HugePageAllocation(std::size_t bytes) noexcept {
    return Up(bytes + kHeaderRoom, kHugePage) - kHeaderRoom;
}

void AdviseHugePages([[maybe_unused]] void* data, [[maybe_unused]] std::size_t size) noexcept {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = Down(begin, kSmallPage);
    const std::uintptr_t last = Up(begin + size, kSmallPage);
    // A refusal (no transparent huge pages, an old kernel) leaves the small pages as they are.
    static_cast<void>(madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE));
#endif
}

} // namespace tallywick
