// Presses Tallywick's engine, muParser and libqalculate on the same inputs in one run and
// prints one table, with a plain one-pass sum beside every sum as the floor. Our presses and the
// floor run in this process; every peer press runs in a child process with a time limit, so
// that a peer that crashes or hangs on an input only costs its own cell. The first press of a
// long input runs in a fresh process of its own, as the window's first press meets it.

#include "bench/FirstPress.h"
#include "bench/Floor.h"
#include "bench/Inputs.h"
#include "bench/Presses.h"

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

enum class Engine { Ours, Floor, MuParser, Qalculate };
constexpr Engine kEngines[] = {Engine::Ours, Engine::Floor, Engine::MuParser, Engine::Qalculate};
constexpr Engine kPeers[] = {Engine::MuParser, Engine::Qalculate};
constexpr std::size_t kPeerCount = std::size(kPeers);

// An input this long also gets its first press measured in a fresh process.
constexpr std::size_t kFirstPressFrom = 10'000;

// A time per press in nanoseconds and the page faults per press, or the reason there is none.
struct Cell {
    double ns = NAN;
    std::string note;
    double faults = NAN;
    bool Ok() const { return note.empty(); }
};

// Takes what Google Benchmark measured for the one benchmark that a run selects.
class Collector final : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                cell = Cell{NAN, run.error_message};
                continue;
            }
            const auto faults = run.counters.find("faults");
            cell = Cell{run.GetAdjustedRealTime(), "",
                        faults == run.counters.end() ? NAN : faults->second.value};
        }
    }
    Cell cell{NAN, "not run"};
};

std::string BenchmarkName(Engine engine, std::size_t input) {
    return "e" + std::to_string(static_cast<int>(engine)) + "i" + std::to_string(input);
}

// Presses text in the timed loop and counts the page faults per press beside the time.
template <typename PressOnce> void TimedPresses(benchmark::State& state, PressOnce&& press) {
    const long before = MinorFaults();
    for (auto _ : state) {
        benchmark::DoNotOptimize(press());
    }
    state.counters["faults"] = benchmark::Counter(static_cast<double>(MinorFaults() - before),
                                                  benchmark::Counter::kAvgIterations);
}

void MuParserPresses(benchmark::State& state, const std::string& text) {
    MuParserPress press;
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(press(text));
        } catch (const mu::Parser::exception_type& error) {
            state.SkipWithError(("refuses: " + error.GetMsg()).c_str());
            break;
        }
    }
}

std::function<void(benchmark::State&)> BodyOf(Engine engine, const std::string& text) {
    switch (engine) {
    case Engine::Ours:
        return [&text](benchmark::State& state) {
            TimedPresses(state, [&text] { return PressOurs(text); });
        };
    case Engine::Floor:
        return [&text](benchmark::State& state) {
            TimedPresses(state, [&text] { return FloorSum(text); });
        };
    case Engine::MuParser:
        return [&text](benchmark::State& state) { MuParserPresses(state, text); };
    case Engine::Qalculate:
        break;
    }
    return [&text](benchmark::State& state) {
        PressQalculate("1"); // loads the definitions outside the timed loop
        for (auto _ : state) {
            benchmark::DoNotOptimize(PressQalculate(text));
        }
    };
}

void Register(Engine engine, std::size_t index, const Input& input) {
    const bool ourSyntax = engine == Engine::Ours || engine == Engine::Floor;
    const std::string& text = ourSyntax ? input.ours : input.peers;
    const double minTime = input.family == Family::Fixed ? 0.2 : 0.3;
    benchmark::RegisterBenchmark(BenchmarkName(engine, index).c_str(), BodyOf(engine, text))
        ->MinTime(minTime)
        ->Unit(benchmark::kNanosecond);
}

Cell RunHere(Engine engine, std::size_t index) {
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector, "^" + BenchmarkName(engine, index) + "(/|$)");
    return collector.cell;
}

// Reads what the child writes until it closes the pipe; false when limitSeconds pass first.
bool ReadReply(int fd, int limitSeconds, std::string& reply) {
    pollfd wait{fd, POLLIN, 0};
    for (;;) {
        if (poll(&wait, 1, limitSeconds * 1000) <= 0) {
            return false;
        }
        char chunk[512];
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got <= 0) {
            return true;
        }
        reply.append(chunk, static_cast<std::size_t>(got));
    }
}

// Runs the benchmark in a child process and gives up on it after limitSeconds.
Cell RunInChild(Engine engine, std::size_t index, int limitSeconds) {
    int fds[2];
    if (pipe(fds) != 0) {
        return {NAN, "no pipe"};
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const Cell cell = RunHere(engine, index);
        const std::string line = cell.Ok() ? "ok " + std::to_string(cell.ns) : "no " + cell.note;
        [[maybe_unused]] const auto written = write(fds[1], line.data(), line.size());
        _exit(0);
    }
    close(fds[1]);
    std::string reply;
    const bool answered = ReadReply(fds[0], limitSeconds, reply);
    close(fds[0]);
    if (!answered) {
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!answered) {
        return {NAN, "over " + std::to_string(limitSeconds) + " s"};
    }
    if (WIFSIGNALED(status)) {
        return {NAN, std::string("crashes (") + strsignal(WTERMSIG(status)) + ")"};
    }
    if (reply.rfind("ok ", 0) == 0) {
        return {std::stod(reply.substr(3)), ""};
    }
    return {NAN, reply.size() > 3 ? reply.substr(3) : "no result"};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? NAN : values[values.size() / 2];
}

std::string Time(double ns) {
    char text[32];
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

// A refusal message of muParser is long; the table keeps its first words.
std::string Short(const std::string& note) {
    return note.size() > 40 ? note.substr(0, 37) + "..." : note;
}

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

// The time of a batch of count presses, per press.
template <typename PressOnce> double BatchNs(const PressOnce& press, std::size_t count) {
    double sink = 0;
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < count; ++i) {
        sink += press();
    }
    const std::chrono::duration<double, std::nano> time = std::chrono::steady_clock::now() - start;
    benchmark::DoNotOptimize(sink);
    return time.count() / static_cast<double>(count);
}

// The median time of a warm press of text, per character, over batches of about a millisecond.
double WarmNsPerChar(const std::string& text) {
    const auto press = [&text] { return PressOurs(text); };
    static_cast<void>(press()); // the first press warms the caches
    const auto batch = std::max<std::size_t>(1, 300'000 / std::max<std::size_t>(1, text.size()));
    std::vector<double> perPress;
    for (int b = 0; b < 9; ++b) {
        perPress.push_back(BatchNs(press, batch));
    }
    return Median(perPress) / static_cast<double>(text.size());
}

// How many times longer a press of a takes than one of b, side by side: batches of about a
// millisecond of each in turn, and the median of the pairs' ratios. The machine's speed moves
// by up to 1.7 times from one second to the next, and two loops timed one after the other, or
// in two processes, can each meet another speed; a pair of batches meets the same one.
template <typename A, typename B> double SideBySide(A&& a, B&& b) {
    constexpr double kBatchNs = 1e6;
    const auto countFor = [](const auto& press) {
        const double once = BatchNs(press, 1); // also warms it
        return static_cast<std::size_t>(std::max(1.0, kBatchNs / std::max(once, 1.0)));
    };
    const std::size_t countA = countFor(a);
    const std::size_t countB = countFor(b);
    std::vector<double> ratios;
    for (int pair = 0; pair < 9; ++pair) {
        const double timeA = BatchNs(a, countA);
        ratios.push_back(timeA / BatchNs(b, countB));
    }
    return Median(ratios);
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

// Every round's figures of one input, and what is known once the rounds are done.
struct Row {
    std::vector<double> ours, floor, first, peers[kPeerCount];
    std::vector<double> faults, firstFaults, firstPeak;
    std::vector<double> firstPerChar; // against the warm 10^2 case in the same process
    std::vector<double> floorSideBySide, muParserSideBySide; // the ratios to ours, side by side
    Cell oursCell, floorCell, peerCells[kPeerCount];
    std::optional<FirstPressCost> firstPress; // medians
};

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

void Summarise(Row& row) {
    if (!row.ours.empty()) {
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
        row.firstPress =
            FirstPressCost{Median(row.first), static_cast<std::size_t>(Median(row.firstPeak)),
                           static_cast<long>(Median(row.firstFaults))};
    }
}

// Cost per character of the 10^2 case of each family, in the timed loop.
std::map<Family, double> PerCharAt100(const std::vector<Input>& inputs,
                                      const std::vector<Row>& rows) {
    std::map<Family, double> perChar;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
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
    std::printf("|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|\n");
}

// The first press's cell: its cost per character against the warm 10^2 case of its family in
// the same process, faults and peak.
std::string FirstPressText(const Row& row, double chars) {
    if (!row.firstPress) {
        return "";
    }
    const FirstPressCost& first = *row.firstPress;
    const auto bytes = static_cast<double>(first.peakBytes);
    const std::string ratio = row.firstPerChar.empty() ? "" : Fixed(Median(row.firstPerChar), 2);
    return ratio + ", " + std::to_string(first.pageFaults) + " faults, " + Fixed(bytes / 1e6, 1) +
           " MB (" + Fixed(bytes / chars, 1) + ")";
}

void PrintRow(const Input& input, const Row& row, std::optional<double> perCharAt100) {
    const Cell& ours = row.oursCell;
    const double chars = static_cast<double>(input.ours.size());
    const bool ok = ours.Ok();
    std::printf("| %s | %zu | %s | %s | %s | %s | %s", input.name.c_str(), input.ours.size(),
                ok ? Time(ours.ns).c_str() : Short(ours.note).c_str(),
                ok ? Fixed(chars / ours.ns * 1e3, 1).c_str() : "",
                ok ? Fixed(ours.faults, 2).c_str() : "",
                ok && perCharAt100 ? Fixed(ours.ns / chars / *perCharAt100, 2).c_str() : "",
                FirstPressText(row, chars).c_str());
    if (!std::isnan(row.floorCell.ns) && ok) {
        const double ratio =
            row.floorSideBySide.empty() ? row.floorCell.ns / ours.ns : Median(row.floorSideBySide);
        std::printf(" | %s | %s", Time(row.floorCell.ns).c_str(), Fixed(ratio, 2).c_str());
    } else {
        std::printf(" |  | ");
    }
    for (std::size_t p = 0; p < kPeerCount; ++p) {
        const Cell& peer = row.peerCells[p];
        if (peer.Ok() && ok) {
            const bool sideBySide =
                kPeers[p] == Engine::MuParser && !row.muParserSideBySide.empty();
            const double ratio = sideBySide ? Median(row.muParserSideBySide) : peer.ns / ours.ns;
            std::printf(" | %s | %s", Time(peer.ns).c_str(), Fixed(ratio, 1).c_str());
        } else {
            std::printf(" | %s | ", Short(peer.note).c_str());
        }
    }
    std::printf(" |\n");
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
