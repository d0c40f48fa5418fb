/*
 * Checks each engine function by converting infix text and evaluating it, in degree and radian
 * mode, against expected outcomes. Values are compared within a relative tolerance, and arguments
 * outside a domain or at a zero denominator must take the failure exit. Results too large for a
 * float must raise an overflow error instead. Random numbers are checked for range, and a helper
 * program is run twice through a pipe to show that two processes start differently.
 */
#include "tests/engine/EvaluationOutcome.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace tallywick::test {
namespace {

struct FunctionCase {
    const char* expression;
    Outcome expected;
};

// Labels each case with its mode, so a failing check names both the text and the flag it ran
// under.
void ExpectAll(std::initializer_list<FunctionCase> cases, bool degree) {
    for (const auto& c : cases) {
        ExpectOutcome(Evaluate(c.expression, degree), c.expected,
                      std::string(c.expression) + (degree ? " in degrees" : " in radians"));
    }
}

// Shorthands for the expected outcomes, so the case tables stay one line per case.
const Outcome kFails = Outcome::Failure();
Outcome V(float v) {
    return Outcome::Value(v);
}

// 36000030 is 100000 turns of 360 plus 30, so its sine must come out as sin(30); sin(0.000001) is
// 1e-6 times pi/180, about 1.7453292e-8.
TEST(DegreeTrigonometry, IsExactAtRightAnglesAndAccurateElsewhere) {
    ExpectAll({{"sin(30)", V(0.5f)},
               {"sin(180)", V(0)},
               {"cos(90)", V(0)},
               {"sin(90)", V(1)},
               {"sin(-90)", V(-1)},
               {"cos(180)", V(-1)},
               {"cos(-720)", V(1)},
               {"cos(60)", V(0.5f)},
               {"sin(-30)", V(-0.5f)},
               {"sin(45)", V(0.70710677f)},
               {"sin(36000030)", V(0.5f)},
               {"sin(-36000030)", V(-0.5f)},
               {"sin(0.000001)", V(1.7453292e-8f)},
               {"cos(2^100)", V(0.9612617f)}, // 2^100 is 16 modulo 360
               {"tan(45)", V(1)},
               {"tan(135)", V(-1)},
               {"tan(180)", V(0)},
               {"tan(-180)", V(0)},
               {"tan(89)", V(57.28996f)},
               {"tan(90)", kFails},
               {"tan(-90)", kFails},
               {"tan(270)", kFails},
               {"tan(450)", kFails}},
              true);
}

// Secant fails where the cosine is zero (90, 270, -90), cosecant where the sine is zero (0, 180,
// -360), and cotangent where the sine is zero, while it gives 0 where the cosine is zero.
TEST(DegreeTrigonometry, ReciprocalsFailWhereTheirDenominatorIsZero) {
    ExpectAll({{"sec(0)", V(1)},
               {"sec(60)", V(2)},
               {"sec(180)", V(-1)},
               {"sec(90)", kFails},
               {"sec(270)", kFails},
               {"sec(-90)", kFails},
               {"csec(90)", V(1)},
               {"csec(30)", V(2)},
               {"csec(0)", kFails},
               {"csec(180)", kFails},
               {"csec(-360)", kFails},
               {"ctan(45)", V(1)},
               {"ctan(90)", V(0)},
               {"ctan(270)", V(0)},
               {"ctan(0)", kFails},
               {"ctan(180)", kFails}},
              true);
}

// With the flag off, sin(90) is the sine of 90 radians, about 0.894, not 1.
TEST(RadianTrigonometry, UsesTheArgumentAsGiven) {
    ExpectAll({{"sin(90)", V(0.89399666f)},
               {"sin(180)", V(-0.80115264f)},
               {"cos(0)", V(1)},
               {"tan(1)", V(1.5574077f)},
               {"tan(90)", V(-1.9952004f)},
               {"sec(0)", V(1)},
               {"csec(0)", kFails},
               {"ctan(0)", kFails},
               {"ctan(1)", V(0.64209262f)}},
              false);
}

// The inverse functions give radians whatever the degree flag says.
TEST(InverseTrigonometry, GivesRadiansInBothModes) {
    // The same expected radians serve both flag settings, so any degree conversion of the result
    // would fail here.
    for (const bool degree : {true, false}) {
        ExpectAll({{"atan(1)", V(0.78539819f)},
                   {"atan(-1)", V(-0.78539819f)},
                   {"atan(0)", V(0)},
                   {"asin(0.5)", V(0.52359879f)},
                   {"asin(0)", V(0)},
                   {"asin(2)", kFails},
                   {"asin(-1.0001)", kFails},
                   {"acos(0)", V(1.5707964f)},
                   {"acos(1)", V(0)},
                   {"acos(0.5)", V(1.0471976f)},
                   {"acos(1.5)", kFails},
                   {"asec(1)", V(0)},
                   {"asec(-1)", V(3.1415927f)},
                   {"asec(2)", V(1.0471976f)},
                   {"asec(-2)", V(2.0943951f)},
                   {"asec(10^200)", V(1.5707964f)},
                   {"asec(0.5)", kFails},
                   {"asec(0)", kFails},
                   {"acsec(2)", V(0.52359879f)},
                   {"acsec(-2)", V(-0.52359879f)},
                   {"acsec(1)", V(1.5707964f)},
                   {"acsec(-10^200)", V(0)},
                   {"acsec(0.999)", kFails},
                   {"actan(1)", V(0.78539819f)},
                   {"actan(-1)", V(2.3561945f)},
                   {"actan(0)", V(1.5707964f)},
                   // Above 1, pi/2 - atan(x) would cancel: actan(1E+15) would show 8.881784E-16.
                   {"actan(1000000000000000)", V(1e-15f)},
                   {"actan(100000000000000000000)", V(1e-20f)},
                   {"actan(-1000000000000000)", V(3.1415927f)}},
                  degree);
    }
}

// At plus and minus 1 the inverse sine and cosine give constants built on 3.1415926, which are
// not the nearest floats to pi and pi/2.
TEST(InverseTrigonometry, ConstantsAtTheEndsOfTheDomain) {
    // 3.1415926 / 2 is cast to float before comparing, and acos(-1) must equal 3.1415925f exactly,
    // one float below the nearest float to pi.
    EXPECT_EQ(Evaluate("asin(1)").value, static_cast<float>(3.1415926 / 2));
    EXPECT_EQ(Evaluate("asin(-1)").value, static_cast<float>(-3.1415926 / 2));
    EXPECT_EQ(Evaluate("acos(-1)").value, 3.1415925f);
    EXPECT_NE(Evaluate("acos(-1)").value, static_cast<float>(3.14159265358979));
    EXPECT_EQ(Evaluate("asin(10^200)").kind, Outcome::Kind::Arithmetic) << "x*x overflows";
}

// log(10) = 2.3025851 shows log is the natural logarithm, and int(-2.5) = -3 shows int rounds
// down, not toward zero. exp(-1000) gives 0 as a value while exp(1000) raises overflow.
TEST(ElementaryFunctions, DomainsAndValues) {
    for (const bool degree : {true, false}) {
        ExpectAll({{"log(1)", V(0)},
                   {"log(10)", V(2.3025851f)},
                   {"log(0)", kFails},
                   {"log(-1)", kFails},
                   {"exp(1)", V(2.7182817f)},
                   {"exp(-1000)", V(0)},
                   {"exp(1000)", Outcome::Overflow()},
                   {"abs(-2.5)", V(2.5f)},
                   {"abs(3)", V(3)},
                   {"int(2.5)", V(2)},
                   {"int(-2.5)", V(-3)},
                   {"int(7)", V(7)},
                   {"sqr(0)", V(0)},
                   {"sqr(2)", V(1.4142135f)},
                   {"sqr(-1)", kFails},
                   {"sqr(-0)", V(0)}},
                  degree);
    }
}

// Each of the four arguments is tried 2000 times; the argument, even negative or 10^30, must not
// move the result out of [0, 1).
TEST(ElementaryFunctions, RandomNumbersLieInTheHalfOpenUnitIntervalWhateverTheArgument) {
    for (int i = 0; i < 2000; ++i) {
        for (const char* expression : {"rnd(5)", "rnd(-1)", "rnd(0)", "rnd(10^30)"}) {
            const Outcome o = Evaluate(expression);
            ASSERT_EQ(o.kind, Outcome::Kind::Value) << expression;
            EXPECT_GE(o.value, 0.0f) << expression;
            EXPECT_LT(o.value, 1.0f) << expression;
        }
    }
}

// The program never seeds the generator itself, yet two runs must not repeat each other.
std::string FirstRandomOfANewProcess() {
    // Runs the command named by TALLYWICK_FIRST_RANDOM; the unique_ptr closes the pipe with pclose
    // on every return. A failed popen yields an empty string, which the caller's ASSERT rejects.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> pipe(popen(TALLYWICK_FIRST_RANDOM, "r"),
                                                               &pclose);
    std::string printed;
    if (!pipe) {
        return printed;
    }
    char chunk[64];
    // Appends 64-byte chunks until fgets reports end of input, so output of any length is kept
    // whole.
    while (std::fgets(chunk, sizeof chunk, pipe.get())) {
        printed += chunk;
    }
    return printed;
}

// The helper prints nine significant digits, enough to tell any two floats apart, so comparing the
// printed text compares the values.
TEST(ElementaryFunctions, TwoRunsOfTheProgramStartWithDifferentRandomNumbers) {
    const std::string first = FirstRandomOfANewProcess();
    const std::string second = FirstRandomOfANewProcess();
    ASSERT_FALSE(first.empty());
    for (const std::string& printed : {first, second}) {
        const double value = std::strtod(printed.c_str(), nullptr);
        EXPECT_GE(value, 0.0) << printed;
        EXPECT_LT(value, 1.0) << printed;
    }
    EXPECT_NE(first, second);
}

// cosh(89) is about 2.2448e38, still below FLT_MAX, so it is a value, while cosh(90) appears with
// the overflows. actanh(0.5) and atanh(2) fail because each lies outside its function's domain.
TEST(HyperbolicFunctions, FollowTheirFormulasInBothModes) {
    for (const bool degree : {true, false}) {
        ExpectAll({{"sinh(1)", V(1.1752012f)},
                   {"sinh(-1)", V(-1.1752012f)},
                   {"sinh(0)", V(0)},
                   {"tanh(0)", V(0)},
                   {"asinh(0)", V(0)},
                   {"atanh(0)", V(0)},
                   {"cosh(0)", V(1)},
                   {"sech(0)", V(1)},
                   {"sinh(x)", V(0)},
                   {"tanh(0.5)", V(0.46211717f)},
                   {"tanh(400)", V(1)},
                   {"ctanh(1)", V(1.3130352f)},
                   {"csech(1)", V(0.8509181f)},
                   {"sech(1)", V(0.64805427f)},
                   {"ctanh(0)", kFails},
                   {"csech(0)", kFails},
                   {"asinh(1)", V(0.8813736f)},
                   {"asinh(-1000000000)", kFails},
                   {"acosh(2)", V(1.316958f)},
                   {"acosh(1)", V(0)},
                   {"acosh(0.5)", kFails},
                   {"acosh(-2)", kFails},
                   {"atanh(0.5)", V(0.54930615f)},
                   {"atanh(1)", kFails},
                   {"atanh(-1)", kFails},
                   {"atanh(2)", kFails},
                   {"asech(0.5)", V(1.316958f)},
                   {"asech(1)", V(0)},
                   {"asech(0)", kFails},
                   {"asech(-0.5)", kFails},
                   {"asech(2)", kFails},
                   {"acsech(1)", V(0.8813736f)},
                   {"acsech(-1)", V(-0.8813736f)},
                   {"acsech(0)", kFails},
                   {"acsech(-0.000000001)", kFails},
                   {"actanh(2)", V(0.54930615f)},
                   {"actanh(1)", kFails},
                   {"actanh(-1)", kFails},
                   {"actanh(0.5)", kFails},
                   {"cosh(89)", V(2.2448064e38f)}},
                  degree);
    }
}

// cosh(90) is about 6.1e38, above FLT_MAX of about 3.4e38, and must raise overflow rather than
// take the failure exit. sinh(710) goes past the double range itself, since e^710 is beyond
// DBL_MAX.
TEST(HyperbolicFunctions, OverflowIsARaisedErrorNotAFailure) {
    for (const char* expression :
         {"sinh(710)", "cosh(-710)", "tanh(710)", "sech(-710)", "cosh(90)", "asinh(10^155)",
          "acosh(-10^155)", "asech(10^155)", "acsech(10^155)"}) {
        ExpectOutcome(Evaluate(expression), Outcome::Overflow(), expression);
    }
}

// Passes x as the float 1.0 directly, and the result must match the sinh(1) of the infix table.
TEST(HyperbolicFunctions, WidenAThirtyTwoBitVariable) {
    ExpectOutcome(EvaluatePostfix("XX SINH ", true, 1.0f), V(1.1752012f), "sinh of x = 1");
}

} // namespace
} // namespace tallywick::test
