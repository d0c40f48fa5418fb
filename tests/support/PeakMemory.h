#pragma once

#include <cstddef>
#include <fstream>
#include <malloc.h>
#include <optional>
#include <string>

// The tests of extreme entries and the benchmark share it.
namespace tallywick {

// The process's peak resident size (VmHWM) since the last Reset, in bytes. Reset hands freed
// heap back to the system and then clears the kernel's high-water mark, so the peak that
// follows belongs to the work done after it.
class PeakMemory {
public:
    // False when the kernel does not let the process clear its mark.
    static bool Reset() {
        malloc_trim(0);
        std::ofstream clearRefs("/proc/self/clear_refs");
        clearRefs << "5";
        clearRefs.flush();
        return static_cast<bool>(clearRefs);
    }

    static std::optional<std::size_t> Peak() { return StatusField("VmHWM:"); }

private:
    static std::optional<std::size_t> StatusField(const std::string& field) {
        std::ifstream status("/proc/self/status");
        std::string name;
        while (status >> name) {
            if (name == field) {
                std::size_t kibibytes = 0;
                status >> kibibytes;
                return kibibytes * 1024;
            }
            status.ignore(4096, '\n');
        }
        return std::nullopt;
    }
};

} // namespace tallywick
