// Presses Tallywick's engine, muParser and libqalculate on the same inputs in rounds and prints
// one table (Table.h), with a plain one-pass sum beside every sum as the floor. Our presses and
// the floor run in this process, every peer press in a child process (Engines.h), and the first
// press of a long input in a fresh process of its own, as the window's first press meets it.

#include "bench/Batches.h"
#include "bench/Engines.h"
#include "bench/FirstPress.h"
#include "bench/Floor.h"
#include "bench/Inputs.h"
#include "bench/Presses.h"
#include "bench/Table.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <map>
#include <muParser.h>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tallywick::bench {
namespace {

// An input this long also gets its first press measured in a fresh process.
constexpr std::size_t kFirstPressFrom = 10'000;

struct Options {
    int rounds = 5;
    int peerLimit = 10;
    bool peersToo = true;
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0) {
            options.rounds = std::max(1, std::atoi(argv[i] + 9));
        } else if (std::strcmp(argv[i], "--no-peers") == 0) {
            options.peersToo = false;
        } else if (std::strncmp(argv[i], "--peer-limit=", 13) == 0) {
            options.peerLimit = std::max(1, std::atoi(argv[i] + 13));
        }
    }
    return options;
}

// The child of MeasureInFreshProcess: one press of input index, and its cost on stdout; then
// warm presses of the 10^2 case of its family, to judge its cost per character by.
int FirstPressOf(std::size_t index) {
    std::vector<Input> inputs = AllInputs();
    if (index < inputs.size()) {
        const std::string text = std::move(inputs[index].ours);
        std::string small;
        for (Input& input : inputs) {
            if (input.family == inputs[index].family && input.size == 100) {
                small = std::move(input.ours);
            }
        }
        inputs.clear();
        malloc_trim(0); // so that the press cannot reuse pages that building the inputs left
        // Freeing the other inputs raised the C library's threshold for mapping a block of its
        // own; a fresh process starts at the default.
        mallopt(M_MMAP_THRESHOLD, 128 << 10);
        std::optional<FirstPressCost> cost = MeasureFirstPress([&] { PressOurs(text); });
        if (cost && !small.empty()) {
            cost->warmNsPerChar = WarmNsPerChar(small);
        }
        PrintFirstPressCost(cost);
    }
    return 0;
}

// A peer that failed a smaller size of a family is not run on the larger ones.
using GivenUp = std::map<std::pair<std::size_t, Family>, std::string>;

void PressPeers(const Options& options, int round, std::size_t i, const Input& input, Row& row,
                GivenUp& givenUp) {
    const bool longInput = input.family != Family::Fixed;
    for (std::size_t p = 0; p < kPeerCount; ++p) {
        if (!options.peersToo) {
            row.peerCells[p].note = "not run";
            continue;
        }
        if (longInput && round > 0) {
            continue; // peers on long inputs take long; one round of them is enough for a ratio
        }
        const auto key = std::make_pair(p, input.family);
        if (longInput && givenUp.count(key)) {
            row.peerCells[p].note = "not run: " + givenUp[key];
            continue;
        }
        const Cell peer = RunInChild(kPeers[p], i, options.peerLimit);
        if (peer.Ok()) {
            row.peers[p].push_back(peer.ns);
        } else {
            row.peerCells[p] = peer;
            if (longInput) {
                givenUp[key] = Short(peer.note).substr(0, 20) + " at smaller size";
            }
        }
    }
}

// Ours in the timed loop and, beside it, the floor and our first press in a fresh process.
void PressOursAndFloor(std::size_t i, const Input& input, Row& row) {
    const Cell cell = RunHere(Engine::Ours, i);
    if (cell.Ok()) {
        row.ours.push_back(cell.ns);
        row.faults.push_back(cell.faults);
    } else {
        row.oursCell = cell;
    }
    const auto ours = [&input] { return PressOurs(input.ours); };
    if (input.family == Family::Sum) {
        const Cell floor = RunHere(Engine::Floor, i);
        if (floor.Ok()) {
            row.floor.push_back(floor.ns);
        }
        row.floorSideBySide.push_back(SideBySide([&input] { return FloorSum(input.ours); }, ours));
    }
    if (input.family == Family::Fixed) {
        MuParserPress muParser;
        try {
            row.muParserSideBySide.push_back(
                SideBySide([&] { return muParser(input.peers); }, ours));
        } catch (const mu::Parser::exception_type&) {
            // the table keeps the ratio of the two loops' times
        }
    }
    if (input.ours.size() >= kFirstPressFrom) {
        if (const auto first = MeasureInFreshProcess("--first-press-of=" + std::to_string(i))) {
            row.first.push_back(first->ns);
            row.firstFaults.push_back(static_cast<double>(first->pageFaults));
            row.firstPeak.push_back(static_cast<double>(first->peakBytes));
            if (first->warmNsPerChar > 0) {
                row.firstPerChar.push_back(first->ns / static_cast<double>(input.ours.size()) /
                                           first->warmNsPerChar);
            }
        }
    }
}

// Rounds interleave the engines and the floor, so that a busy moment of the machine hits all.
std::vector<Row> PressAll(const std::vector<Input>& inputs, const Options& options) {
    std::vector<Row> rows(inputs.size());
    GivenUp givenUp;
    for (int round = 0; round < options.rounds; ++round) {
        std::fprintf(stderr, "round %d of %d\n", round + 1, options.rounds);
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            PressOursAndFloor(i, inputs[i], rows[i]);
            PressPeers(options, round, i, inputs[i], rows[i], givenUp);
        }
    }
    return rows;
}

int Main(int argc, char** argv) {
    if (argc == 2 && std::strncmp(argv[1], "--first-press-of=", 17) == 0) {
        return FirstPressOf(static_cast<std::size_t>(std::atoi(argv[1] + 17)));
    }
    benchmark::Initialize(&argc, argv);
    const Options options = ParseOptions(argc, argv);
    const std::vector<Input> inputs = AllInputs();
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        for (const Engine engine : kEngines) {
            Register(engine, i, inputs[i]);
        }
    }
    std::vector<Row> rows = PressAll(inputs, options);
    for (Row& row : rows) {
        Summarise(row);
    }
    const std::map<Family, double> perCharAt100 = PerCharAt100(inputs, rows);
    PrintHeader();
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const auto found = perCharAt100.find(inputs[i].family);
        PrintRow(inputs[i], rows[i],
                 found == perCharAt100.end() ? std::nullopt : std::optional(found->second));
    }
    benchmark::Shutdown();
    return 0;
}

} // namespace
} // namespace tallywick::bench

int main(int argc, char** argv) {
    return tallywick::bench::Main(argc, argv);
}
