#pragma once

// The engines that the benchmark presses, each case registered with Google Benchmark and run in
// this process or, for a peer, in a child process with a time limit, so that a peer that crashes
// or hangs on an input only costs its own cell.

#include "bench/Inputs.h"

#include <cmath>
#include <cstddef>
#include <string>

namespace tallywick::bench {

enum class Engine { Ours, Floor, MuParser, Qalculate };
inline constexpr Engine kEngines[] = {Engine::Ours, Engine::Floor, Engine::MuParser,
                                      Engine::Qalculate};
inline constexpr Engine kPeers[] = {Engine::MuParser, Engine::Qalculate};
inline constexpr std::size_t kPeerCount = std::size(kPeers);

// A time per press in nanoseconds and the page faults per press, or the reason there is none.
struct Cell {
    double ns = NAN;
    std::string note;
    double faults = NAN;
    bool Ok() const { return note.empty(); }
};

// Registers the timed loop of engine on input index.
void Register(Engine engine, std::size_t index, const Input& input);

// Runs a registered loop here, or in a child process that is given up after limitSeconds.
Cell RunHere(Engine engine, std::size_t index);
Cell RunInChild(Engine engine, std::size_t index, int limitSeconds);

} // namespace tallywick::bench
