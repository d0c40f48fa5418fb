// Every function over a dense sweep of arguments, judged by the oracle of the functions, which
// shares no code with the engine: a wrong value in one function fails here.

#include "engine/FunctionTable.h"
#include "tests/reference/OracleCheck.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace tallywick {
namespace {

// The domain edges and the ends of the range, each with both signs.
std::vector<double> Arguments() {
    std::vector<double> xs;
    for (int degree = -1080; degree <= 1080; ++degree) {
        xs.push_back(degree);
    }
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    for (const double x :
         {0.0,     1.0,       0x1p-52,   1 - 0x1p-53, 1 + 0x1p-52,
          0.5,     1.5,       2.0,       1e-300,      std::numeric_limits<double>::denorm_min(),
          1e-10,   1e-8,      1e-5,      0.1,         30.5,
          45.0,    89.999999, 90.000001, 179.9999999, 709.0,
          709.78,  710.0,     1e8,       1e9,         1e10,
          1e15,    1e17,      1e20,      1e38,        1e100,
          1.3e154, 1.35e154,  1e300,     DBL_MAX,     kInfinity}) {
        xs.push_back(x);
        xs.push_back(-x);
    }
    xs.push_back(std::numeric_limits<double>::quiet_NaN());
    return xs;
}

TEST(FunctionOracle, EveryFunctionAgreesOverTheSweepInBothModes) {
    const std::vector<double> xs = Arguments();
    int checked = 0;
    std::vector<std::string> disagreements;
    for (const FunctionRow& row : kFunctions) {
        for (const bool degree : {true, false}) {
            for (const double x : xs) {
                ++checked;
                if (auto d = oracle::Disagreement(row.name, x, degree)) {
                    disagreements.push_back(std::move(*d));
                }
            }
        }
    }
    for (std::size_t i = 0; i < disagreements.size() && i < 400; ++i) {
        ADD_FAILURE() << disagreements[i];
    }
    EXPECT_EQ(disagreements.size(), 0u) << "of " << checked << " evaluations";
}

} // namespace
} // namespace tallywick
