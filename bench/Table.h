#pragma once

// Every round's figures of each input, their medians, and the table printed from them.

#include "bench/Engines.h"
#include "bench/FirstPress.h"
#include "bench/Inputs.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tallywick::bench {

// Every round's figures of one input, and what is known once the rounds are done.
struct Row {
    std::vector<double> ours, floor, first, peers[kPeerCount];
    std::vector<double> faults, firstFaults, firstPeak;
    std::vector<double> firstPerChar; // against the warm 10^2 case in the same process
    std::vector<double> floorSideBySide, muParserSideBySide; // the ratios to ours, side by side
    Cell oursCell, floorCell, peerCells[kPeerCount];
    std::optional<FirstPressCost> firstPress; // medians
};

// The medians of the rounds into the row's cells.
void Summarise(Row& row);

// Cost per character of the 10^2 case of each family, in the timed loop.
std::map<Family, double> PerCharAt100(const std::vector<Input>& inputs,
                                      const std::vector<Row>& rows);

void PrintHeader();
void PrintRow(const Input& input, const Row& row, std::optional<double> perCharAt100);

// A refusal message of muParser is long; the table keeps its first words.
std::string Short(const std::string& note);

} // namespace tallywick::bench
