/*
 * Turns each input's measured samples into one median cell per engine and prints the results as a
 * thirteen-column Markdown table. Summarise must run on each Row before PrintRow, and PerCharAt100
 * needs the summarised rows to give each family its per-character time at size 100. Ratios prefer
 * side-by-side medians where the row has them and otherwise divide the separately timed cells.
 */
#include "bench/Table.h"

#include "bench/Batches.h"

#include <cmath>
#include <cstdio>

namespace tallywick::bench {
namespace {

std::string Time(double ns) {
    char text[32];
    // 1,500 ns prints as "1.50 µs" and 2,500,000 ns as "2.50 ms".
    if (ns < 1e3) {
        std::snprintf(text, sizeof text, "%.0f ns", ns);
    } else if (ns < 1e6) {
        std::snprintf(text, sizeof text, "%.2f µs", ns / 1e3);
    } else if (ns < 1e9) {
        std::snprintf(text, sizeof text, "%.2f ms", ns / 1e6);
    } else {
        std::snprintf(text, sizeof text, "%.2f s", ns / 1e9);
    }
    return text;
}

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The first press's cell: its cost per character against the warm 10^2 case of its family in
// the same process, faults and peak.
std::string FirstPressText(const Row& row, double chars) {
    if (!row.firstPress) {
        return "";
    }
    const FirstPressCost& first = *row.firstPress;
    const auto bytes = static_cast<double>(first.peakBytes);
    // The ratio stays empty when the child measured no warm per-character time.
    const std::string ratio = row.firstPerChar.empty() ? "" : Fixed(Median(row.firstPerChar), 2);
    // A peak of 12,000,000 bytes for 1,000,000 characters prints "12.0 MB (12.0)", the second
    // figure being bytes per input character.
    return ratio + ", " + std::to_string(first.pageFaults) + " faults, " + Fixed(bytes / 1e6, 1) +
           " MB (" + Fixed(bytes / chars, 1) + ")";
}

} // namespace

std::string Short(const std::string& note) {
    // A note of 41 characters or more is cut to 37 plus "...", 40 in all.
    return note.size() > 40 ? note.substr(0, 37) + "..." : note;
}

void Summarise(Row& row) {
    if (!row.ours.empty()) {
        // Only a loop that ran at least once replaces the cell, so a failure's note set earlier
        // stays.
        row.oursCell = {Median(row.ours), "", Median(row.faults)};
    }
    if (!row.floor.empty()) {
        row.floorCell = {Median(row.floor), ""};
    }
    for (std::size_t p = 0; p < kPeerCount; ++p) {
        if (!row.peers[p].empty()) {
            row.peerCells[p] = {Median(row.peers[p]), ""};
        }
    }
    if (!row.first.empty()) {
        // Time, peak and faults are separate medians, so they may come from different rounds.
        row.firstPress =
            FirstPressCost{Median(row.first), static_cast<std::size_t>(Median(row.firstPeak)),
                           static_cast<long>(Median(row.firstFaults))};
    }
}

std::map<Family, double> PerCharAt100(const std::vector<Input>& inputs,
                                      const std::vector<Row>& rows) {
    std::map<Family, double> perChar;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        // Fixed expressions have size 0, so their family gets no entry, and neither does a family
        // whose 10^2 case failed.
        if (inputs[i].size == 100 && rows[i].oursCell.Ok()) {
            perChar[inputs[i].family] =
                rows[i].oursCell.ns / static_cast<double>(inputs[i].ours.size());
        }
    }
    return perChar;
}

void PrintHeader() {
    std::printf("| input | characters | Tallywick | MB/s | faults per press | per character vs "
                "10^2 | first press: per character vs 10^2 (warm, in its process), faults, peak "
                "memory (× input) | "
                "floor | Tallywick ÷ floor speed | muParser | muParser ÷ Tallywick | "
                "libqalculate | libqalculate ÷ Tallywick |\n");
    // Thirteen columns: the first seven cells in PrintRow, the floor's two, and two per peer.
    std::printf("|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|\n");
}

void PrintRow(const Input& input, const Row& row, std::optional<double> perCharAt100) {
    const Cell& ours = row.oursCell;
    const double chars = static_cast<double>(input.ours.size());
    const bool ok = ours.Ok();
    // chars / ns × 1e3 is MB/s: 1,000 characters in 2,000 ns gives "500.0".
    std::printf("| %s | %zu | %s | %s | %s | %s | %s", input.name.c_str(), input.ours.size(),
                ok ? Time(ours.ns).c_str() : Short(ours.note).c_str(),
                ok ? Fixed(chars / ours.ns * 1e3, 1).c_str() : "",
                ok ? Fixed(ours.faults, 2).c_str() : "",
                ok && perCharAt100 ? Fixed(ours.ns / chars / *perCharAt100, 2).c_str() : "",
                FirstPressText(row, chars).c_str());
    // The floor's two cells are filled only where the floor was measured and our loop ran.
    if (!std::isnan(row.floorCell.ns) && ok) {
        const double ratio =
            row.floorSideBySide.empty() ? row.floorCell.ns / ours.ns : Median(row.floorSideBySide);
        std::printf(" | %s | %s", Time(row.floorCell.ns).c_str(), Fixed(ratio, 2).c_str());
    } else {
        // Empty cells keep the columns aligned.
        std::printf(" |  | ");
    }
    for (std::size_t p = 0; p < kPeerCount; ++p) {
        const Cell& peer = row.peerCells[p];
        if (peer.Ok() && ok) {
            // muParser's ratio comes from side-by-side batches where it has them; libqalculate's
            // always divides the two cells.
            const bool sideBySide =
                kPeers[p] == Engine::MuParser && !row.muParserSideBySide.empty();
            const double ratio = sideBySide ? Median(row.muParserSideBySide) : peer.ns / ours.ns;
            std::printf(" | %s | %s", Time(peer.ns).c_str(), Fixed(ratio, 1).c_str());
        } else {
            // When our loop failed, a peer that ran has an empty note, so both of its cells stay
            // blank.
            std::printf(" | %s | ", Short(peer.note).c_str());
        }
    }
    std::printf(" |\n");
}

} // namespace tallywick::bench
