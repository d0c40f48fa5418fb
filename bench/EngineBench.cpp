// Presses Tallywick's engine, muParser and libqalculate on the same inputs in one run and
// prints one table. Our presses run in this process; every peer press runs in a child process
// with a time limit, so that a peer that crashes or hangs on an input only costs its own cell.

#include "bench/Inputs.h"
#include "bench/MemoryCost.h"
#include "bench/Presses.h"

#include <algorithm>
#include <benchmark/benchmark.h>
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

enum class Engine { Ours, MuParser, Qalculate };
constexpr Engine kEngines[] = {Engine::Ours, Engine::MuParser, Engine::Qalculate};

// A time per press in nanoseconds, or the reason there is none.
struct Cell {
    double ns = NAN;
    std::string note;
    bool Ok() const { return note.empty(); }
};

// Takes what Google Benchmark measured for the one benchmark that a run selects.
class Collector final : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            cell = run.error_occurred ? Cell{NAN, run.error_message}
                                      : Cell{run.GetAdjustedRealTime(), ""};
        }
    }
    Cell cell{NAN, "not run"};
};

std::string BenchmarkName(Engine engine, std::size_t input) {
    return "e" + std::to_string(static_cast<int>(engine)) + "i" + std::to_string(input);
}

void Register(Engine engine, std::size_t index, const Input& input) {
    const std::string& text = engine == Engine::Ours ? input.ours : input.peers;
    std::function<void(benchmark::State&)> body;
    switch (engine) {
    case Engine::Ours:
        body = [&text](benchmark::State& state) {
            for (auto _ : state) {
                benchmark::DoNotOptimize(PressOurs(text));
            }
        };
        break;
    case Engine::MuParser:
        body = [&text](benchmark::State& state) {
            MuParserPress press;
            for (auto _ : state) {
                try {
                    benchmark::DoNotOptimize(press(text));
                } catch (const mu::Parser::exception_type& error) {
                    state.SkipWithError(("refuses: " + error.GetMsg()).c_str());
                    break;
                }
            }
        };
        break;
    case Engine::Qalculate:
        body = [&text](benchmark::State& state) {
            PressQalculate("1"); // loads the definitions outside the timed loop
            for (auto _ : state) {
                benchmark::DoNotOptimize(PressQalculate(text));
            }
        };
        break;
    }
    const double minTime = input.family == Family::Fixed ? 0.2 : 0.3;
    benchmark::RegisterBenchmark(BenchmarkName(engine, index).c_str(), body)
        ->MinTime(minTime)
        ->Unit(benchmark::kNanosecond);
}

Cell RunHere(Engine engine, std::size_t index) {
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector, "^" + BenchmarkName(engine, index) + "(/|$)");
    return collector.cell;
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
    pollfd wait{fds[0], POLLIN, 0};
    const auto deadline = limitSeconds * 1000;
    bool timedOut = false;
    for (;;) {
        const int ready = poll(&wait, 1, deadline);
        if (ready <= 0) {
            timedOut = true;
            break;
        }
        char chunk[512];
        const ssize_t got = read(fds[0], chunk, sizeof chunk);
        if (got <= 0) {
            break;
        }
        reply.append(chunk, static_cast<std::size_t>(got));
    }
    close(fds[0]);
    if (timedOut) {
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (timedOut) {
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

struct Row {
    Cell ours;
    Cell peers[2];
    std::optional<MemoryCost> memory;
};

int Main(int argc, char** argv) {
    if (argc == 2 && std::strncmp(argv[1], "--memory-of=", 12) == 0) {
        std::vector<Input> inputs = AllInputs();
        const auto index = static_cast<std::size_t>(std::atoi(argv[1] + 12));
        if (index < inputs.size()) {
            const std::string text = std::move(inputs[index].ours);
            inputs.clear();
            malloc_trim(0); // so that the press cannot reuse pages that building the inputs left
            PrintMemoryCost(MeasureMemory([&] { PressOurs(text); }));
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    int rounds = 5;
    int peerLimit = 10;
    bool peersToo = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0) {
            rounds = std::max(1, std::atoi(argv[i] + 9));
        } else if (std::strcmp(argv[i], "--no-peers") == 0) {
            peersToo = false;
        } else if (std::strncmp(argv[i], "--peer-limit=", 13) == 0) {
            peerLimit = std::max(1, std::atoi(argv[i] + 13));
        }
    }
    const std::vector<Input> inputs = AllInputs();
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        for (const Engine engine : kEngines) {
            Register(engine, i, inputs[i]);
        }
    }

    // Rounds interleave the engines, so that a busy moment of the machine hits all of them.
    std::vector<std::vector<double>> ours(inputs.size());
    std::vector<std::vector<double>> peers[2] = {std::vector<std::vector<double>>(inputs.size()),
                                                 std::vector<std::vector<double>>(inputs.size())};
    std::vector<Row> rows(inputs.size());
    std::map<std::pair<int, Family>, std::string> givenUp; // a peer that failed a smaller size
    for (int round = 0; round < rounds; ++round) {
        std::fprintf(stderr, "round %d of %d\n", round + 1, rounds);
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            const Input& input = inputs[i];
            const bool longInput = input.family != Family::Fixed;
            const Cell cell = RunHere(Engine::Ours, i);
            if (cell.Ok()) {
                ours[i].push_back(cell.ns);
            } else {
                rows[i].ours = cell;
            }
            // Peers on long inputs take long; one round of them is enough for a ratio.
            for (int p = 0; p < 2; ++p) {
                if (!peersToo) {
                    rows[i].peers[p].note = "not run";
                    continue;
                }
                if (longInput && round > 0) {
                    continue;
                }
                const auto key = std::make_pair(p, input.family);
                if (longInput && givenUp.count(key)) {
                    rows[i].peers[p].note = "not run: " + givenUp[key];
                    continue;
                }
                const Cell peer =
                    RunInChild(p == 0 ? Engine::MuParser : Engine::Qalculate, i, peerLimit);
                if (peer.Ok()) {
                    peers[p][i].push_back(peer.ns);
                } else {
                    rows[i].peers[p] = peer;
                    if (longInput) {
                        givenUp[key] = Short(peer.note).substr(0, 20) + " at smaller size";
                    }
                }
            }
        }
    }
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (!ours[i].empty()) {
            rows[i].ours = {Median(ours[i]), ""};
        }
        for (int p = 0; p < 2; ++p) {
            if (!peers[p][i].empty()) {
                rows[i].peers[p] = {Median(peers[p][i]), ""};
            }
        }
        if (inputs[i].ours.size() >= 100000) {
            rows[i].memory = MeasureInFreshProcess("--memory-of=" + std::to_string(i));
        }
    }

    // Cost per character of the 10^2 case of each family.
    std::map<Family, double> perCharAt100;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (inputs[i].size == 100 && rows[i].ours.Ok()) {
            perCharAt100[inputs[i].family] =
                rows[i].ours.ns / static_cast<double>(inputs[i].ours.size());
        }
    }

    std::printf(
        "| input | characters | Tallywick | MB/s | per character vs 10^2 | peak memory "
        "(× input), page faults | muParser | muParser ÷ Tallywick | libqalculate | libqalculate "
        "÷ Tallywick |\n");
    std::printf("|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|\n");
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const Input& input = inputs[i];
        const Row& row = rows[i];
        const double chars = static_cast<double>(input.ours.size());
        std::string perChar = "";
        std::string peak = "";
        std::string speed = "";
        std::string time = row.ours.Ok() ? Time(row.ours.ns) : Short(row.ours.note);
        if (row.ours.Ok()) {
            speed = Fixed(chars / row.ours.ns * 1e3, 1);
            if (perCharAt100.count(input.family)) {
                perChar = Fixed(row.ours.ns / chars / perCharAt100[input.family], 2);
            }
        }
        if (row.memory) {
            const auto bytes = static_cast<double>(row.memory->peakBytes);
            peak = Fixed(bytes / 1e6, 1) + " MB (" + Fixed(bytes / chars, 1) + "), " +
                   std::to_string(row.memory->pageFaults) + " faults";
        }
        std::printf("| %s | %zu | %s | %s | %s | %s", input.name.c_str(), input.ours.size(),
                    time.c_str(), speed.c_str(), perChar.c_str(), peak.c_str());
        for (const Cell& peer : row.peers) {
            if (peer.Ok() && row.ours.Ok()) {
                std::printf(" | %s | %s", Time(peer.ns).c_str(),
                            Fixed(peer.ns / row.ours.ns, 1).c_str());
            } else {
                std::printf(" | %s | ", Short(peer.note).c_str());
            }
        }
        std::printf(" |\n");
    }
    benchmark::Shutdown();
    return 0;
}

} // namespace
} // namespace tallywick::bench

int main(int argc, char** argv) {
    return tallywick::bench::Main(argc, argv);
}
