/*
 * Registers each engine's timed loop on each input with Google Benchmark under a name such as
 * e2i7, and runs one loop by an anchored filter. RunHere runs it in this process through a
 * reporter that keeps the reported run as a Cell. RunInChild forks a child that runs it the same
 * way and writes one reply line into a pipe; the parent polls that pipe for limitSeconds, kills a
 * silent child, and turns a signal, an "ok <ns>" or a "no <note>" into a Cell. Register must have
 * run for an engine and index before either can find the loop.
 */
#include "bench/Engines.h"

#include "bench/FirstPress.h"
#include "bench/Floor.h"
#include "bench/Presses.h"

#include <benchmark/benchmark.h>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <muParser.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tallywick::bench {
namespace {

// Takes what Google Benchmark measured for the one benchmark that a run selects.
class Collector final : public benchmark::BenchmarkReporter {
public:
    // Returning true lets the selected benchmarks run without printing any context.
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                // Each run overwrites cell, so the last one reported wins; an error gives NaN with
                // the message as the note, which makes Ok false.
                cell = Cell{NAN, run.error_message};
                continue;
            }
            const auto faults = run.counters.find("faults");
            // Register sets the unit to nanoseconds, so this is nanoseconds per press; faults stay
            // NaN for loops that set no "faults" counter, as the peers' loops do.
            cell = Cell{run.GetAdjustedRealTime(), "",
                        faults == run.counters.end() ? NAN : faults->second.value};
        }
    }
    // Stays "not run" when the filter matches no registered benchmark.
    Cell cell{NAN, "not run"};
};

std::string BenchmarkName(Engine engine, std::size_t input) {
    return "e" + std::to_string(static_cast<int>(engine)) + "i" + std::to_string(input);
}

// Presses text in the timed loop and counts the page faults per press beside the time.
template <typename PressOnce> void TimedPresses(benchmark::State& state, PressOnce&& press) {
    // Faults are read outside the loop, so getrusage's own cost stays out of the timed presses.
    const long before = MinorFaults();
    for (auto _ : state) {
        benchmark::DoNotOptimize(press());
    }
    // kAvgIterations divides the faults counted over the whole loop by its iterations, which gives
    // faults per press.
    state.counters["faults"] = benchmark::Counter(static_cast<double>(MinorFaults() - before),
                                                  benchmark::Counter::kAvgIterations);
}

void MuParserPresses(benchmark::State& state, const std::string& text) {
    MuParserPress press;
    for (auto _ : state) {
        // The first refusal ends the loop; the Collector turns SkipWithError's message into the
        // Cell's note.
        try {
            benchmark::DoNotOptimize(press(text));
        } catch (const mu::Parser::exception_type& error) {
            state.SkipWithError(("refuses: " + error.GetMsg()).c_str());
            break;
        }
    }
}

// text is captured by reference, so it must outlive every run of the registered benchmark.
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
        // Qalculate falls through to the loop after the switch.
        break;
    }
    return [&text](benchmark::State& state) {
        PressQalculate("1"); // loads the definitions outside the timed loop
        for (auto _ : state) {
            benchmark::DoNotOptimize(PressQalculate(text));
        }
    };
}

// Reads what the child writes until it closes the pipe; false when limitSeconds pass first.
bool ReadReply(int fd, int limitSeconds, std::string& reply) {
    // Every poll waits the full limit again, so the limit bounds each silence between chunks, not
    // the whole reply; a timeout (0) and an error (-1) both give false.
    pollfd wait{fd, POLLIN, 0};
    for (;;) {
        if (poll(&wait, 1, limitSeconds * 1000) <= 0) {
            return false;
        }
        char chunk[512];
        const ssize_t got = read(fd, chunk, sizeof chunk);
        // A read of 0 means the child closed its end, usually by exiting; an error also ends the
        // reply.
        if (got <= 0) {
            return true;
        }
        reply.append(chunk, static_cast<std::size_t>(got));
    }
}

} // namespace

void Register(Engine engine, std::size_t index, const Input& input) {
    const bool ourSyntax = engine == Engine::Ours || engine == Engine::Floor;
    const std::string& text = ourSyntax ? input.ours : input.peers;
    // Fixed expressions run for at least 0.2 s, every family of long inputs for 0.3 s.
    const double minTime = input.family == Family::Fixed ? 0.2 : 0.3;
    benchmark::RegisterBenchmark(BenchmarkName(engine, index).c_str(), BodyOf(engine, text))
        ->MinTime(minTime)
        ->Unit(benchmark::kNanosecond);
}

Cell RunHere(Engine engine, std::size_t index) {
    Collector collector;
    // The anchor and "(/|$)" keep "e2i7" from also selecting "e2i70".
    benchmark::RunSpecifiedBenchmarks(&collector, "^" + BenchmarkName(engine, index) + "(/|$)");
    return collector.cell;
}

// Runs the benchmark in a child process and gives up on it after limitSeconds.
Cell RunInChild(Engine engine, std::size_t index, int limitSeconds) {
    int fds[2];
    if (pipe(fds) != 0) {
        return {NAN, "no pipe"};
    }
    // Flushed before fork, so buffered output is not written a second time by the child's copy of
    // the buffers.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // The child keeps only the write end; the parent closes it at once, so its reads see end
        // of file when the child exits.
        close(fds[0]);
        const Cell cell = RunHere(engine, index);
        const std::string line = cell.Ok() ? "ok " + std::to_string(cell.ns) : "no " + cell.note;
        [[maybe_unused]] const auto written = write(fds[1], line.data(), line.size());
        // _exit skips exit handlers and stdio flushing in the child's copy of this process's
        // state.
        _exit(0);
    }
    close(fds[1]);
    std::string reply;
    const bool answered = ReadReply(fds[0], limitSeconds, reply);
    close(fds[0]);
    if (!answered) {
        // Killed before waitpid, so waiting on a hung child cannot block.
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!answered) {
        return {NAN, "over " + std::to_string(limitSeconds) + " s"};
    }
    // A crash closes the pipe with an empty reply, so it arrives as answered and is told apart by
    // its signal here.
    if (WIFSIGNALED(status)) {
        return {NAN, std::string("crashes (") + strsignal(WTERMSIG(status)) + ")"};
    }
    if (reply.rfind("ok ", 0) == 0) {
        // "ok 1234.500000" becomes 1234.5.
        return {std::stod(reply.substr(3)), ""};
    }
    // "no refuses: ..." keeps "refuses: ..."; a reply of three characters or fewer gives "no
    // result".
    return {NAN, reply.size() > 3 ? reply.substr(3) : "no result"};
}

} // namespace tallywick::bench
