/*
 * Times warm presses of one text in nine batches and returns the median time per press, divided by
 * the text's length.
 */
#include "bench/Batches.h"

#include "bench/Presses.h"

namespace tallywick::bench {

double WarmNsPerChar(const std::string& text) {
    const auto press = [&text] { return PressOurs(text); };
    static_cast<void>(press()); // the first press warms the caches
    // Batches hold about 300,000 characters: a 1,000-character text gets 300 presses, and any text
    // over 300,000 gets 1.
    const auto batch = std::max<std::size_t>(1, 300'000 / std::max<std::size_t>(1, text.size()));
    std::vector<double> perPress;
    for (int b = 0; b < 9; ++b) {
        perPress.push_back(BatchNs(press, batch));
    }
    return Median(perPress) / static_cast<double>(text.size());
}

} // namespace tallywick::bench
