// Each function from its definition, in long double. The bounds are first-order: how far the
// 64-bit steps of the function's formula can stray from the true value at this argument.

#include "tests/reference/FunctionOracle.h"

#include <cfloat>
#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace tallywick::oracle {
namespace {

using Kind = Expected::Kind;
using L = long double;

constexpr L kU = 0x1p-53L; // a 64-bit step's unit roundoff
const L kPi = std::acos(-1.0L);
const L kDoubleMax = static_cast<L>(DBL_MAX);
const L kLnDoubleMax = std::log(kDoubleMax);
const L kRootDoubleMax = std::sqrt(kDoubleMax);

Expected Value(L value, L bound) {
    return {Kind::Value, value, bound, false};
}
Expected Exact(L value) {
    return {Kind::Value, value, 0, true};
}
Expected Failure() {
    return {Kind::Failure};
}
Expected Error() {
    return {Kind::Error};
}
Expected Either(L value, L bound) {
    return {Kind::Either, value, bound, false};
}

// --- Trigonometry: an angle in degrees is reduced exactly, and right angles are exact.

struct Angle {
    L radians;
    L bound;        // of the 64-bit radians: the conversion's three roundings
    int rightAngle; // the multiple of 90 degrees mod 4, or -1
};

Angle AngleOf(double x, bool degree) {
    if (!degree) {
        return {static_cast<L>(x), 0, -1};
    }
    const L turn = std::fmod(static_cast<L>(x), 360.0L); // exact
    if (std::fmod(turn, 90.0L) == 0) {
        const int quarters = static_cast<int>(turn / 90.0L);
        return {0, 0, (quarters % 4 + 4) % 4};
    }
    const L radians = turn * kPi / 180.0L;
    return {radians, 3 * kU * std::fabs(radians), -1};
}

// sin, cos or tan with the bound from the angle's error and the platform function's own.
Expected Wave(double x, bool degree, L (*wave)(L), L (*slope)(L), const int (&exact)[4]) {
    if (!std::isfinite(x)) {
        return Error();
    }
    const Angle a = AngleOf(x, degree);
    if (a.rightAngle >= 0) {
        return exact[a.rightAngle] == 2 ? Failure() : Exact(exact[a.rightAngle]);
    }
    const L v = wave(a.radians);
    return Value(v, std::fabs(slope(a.radians)) * a.bound + 2 * kU * std::fabs(v));
}

L Sin(L r) {
    return std::sin(r);
}
L Cos(L r) {
    return std::cos(r);
}
L Tan(L r) {
    return std::tan(r);
}
L MinusSin(L r) {
    return -std::sin(r);
}
L TanSlope(L r) {
    return 1 + std::tan(r) * std::tan(r);
}

// Values at 0, 90, 180 and 270 degrees; 2 marks where the function is undefined.
constexpr int kSinAt[4] = {0, 1, 0, -1};
constexpr int kCosAt[4] = {1, 0, -1, 0};
constexpr int kTanAt[4] = {0, 2, 0, 2};
constexpr int kSecAt[4] = {1, 2, -1, 2};
constexpr int kCscAt[4] = {2, 1, 2, -1};
constexpr int kCotAt[4] = {2, 0, 2, 0};

// 1 / f: exact at right angles, a failure where f is 0, otherwise one more rounding.
Expected Reciprocal(double x, bool degree, const Expected& f, const int (&exact)[4]) {
    if (degree && std::isfinite(x)) {
        const Angle a = AngleOf(x, degree);
        if (a.rightAngle >= 0) {
            return exact[a.rightAngle] == 2 ? Failure() : Exact(exact[a.rightAngle]);
        }
    }
    if (f.kind != Kind::Value) {
        return f;
    }
    // A 64-bit f below the smallest subnormal is 0; the rule lets underflow pass.
    if (std::fabs(f.value) < 0x1p-1075L) {
        return Failure();
    }
    const L v = 1 / f.value;
    if (std::fabs(f.value) < static_cast<L>(DBL_MIN)) {
        return Either(v, std::fabs(v));
    }
    return Value(v, std::fabs(v) * (f.bound / std::fabs(f.value) + kU));
}

// --- Inverse trigonometry, in radians in both modes.

// The inverse sine or cosine, from 1 - x*x; the rule gives +-1 the constants of pi to seven
// decimals (and acos(1) the integer 0).
Expected InverseSineOrCosine(double x, bool cosine) {
    const L lx = static_cast<L>(x);
    if (!std::isfinite(x) || std::fabs(lx) > kRootDoubleMax) {
        return Error(); // x*x overflows, or is NaN
    }
    if (std::fabs(lx) > 1) {
        return Failure();
    }
    const L halfK = 3.1415926L / 2;
    if (std::fabs(lx) == 1) {
        return cosine ? Exact(lx > 0 ? 0 : 2 * halfK) : Exact(lx > 0 ? halfK : -halfK);
    }
    const L root = std::sqrt((1 - lx) * (1 + lx)); // exact factors: no cancellation here
    const L v = cosine ? std::acos(lx) : std::asin(lx);
    return Value(v, kU * std::fabs(lx) / root + 4 * kU * (std::fabs(v) + 1));
}

// The inverse secant or cosecant: the inverse cosine or sine of 1/x, for |x| >= 1.
Expected InverseOfReciprocal(double x, bool secant) {
    if (std::isnan(x)) {
        return Error();
    }
    const L lx = static_cast<L>(x);
    if (std::fabs(lx) < 1) {
        return Failure();
    }
    const L v = 1 / lx;
    const L result = secant ? std::acos(v) : std::asin(v);
    const L slope = std::fabs(v) == 1 ? 0 : kU * std::fabs(v) / std::sqrt(1 - v * v);
    return Value(result, slope + 2 * kU * std::fabs(result));
}

Expected ArcTangent(double x) {
    if (std::isnan(x)) {
        return Error();
    }
    const L v = std::atan(static_cast<L>(x));
    return Value(v, 2 * kU * std::fabs(v));
}

// The arccotangent in (0, pi): arccot(x) = pi/2 - atan(x); well conditioned everywhere.
Expected ArcCotangent(double x) {
    if (std::isnan(x)) {
        return Error();
    }
    const L lx = static_cast<L>(x);
    const L v = lx > 0 ? std::atan(1 / lx) : kPi / 2 - std::atan(lx);
    return Value(v, 4 * kU * std::fabs(v));
}

// --- The other elementary functions.

Expected Logarithm(double x) {
    if (x <= 0) {
        return Failure();
    }
    if (!std::isfinite(x)) {
        return Error();
    }
    const L v = std::log(static_cast<L>(x));
    return Value(v, 2 * kU * std::fabs(v));
}

Expected Exponential(double x) {
    if (std::isnan(x) || static_cast<L>(x) > kLnDoubleMax) {
        return Error();
    }
    const L v = std::exp(static_cast<L>(x));
    return Value(v, 2 * kU * v);
}

Expected Absolute(double x) {
    return std::isfinite(x) ? Exact(std::fabs(static_cast<L>(x))) : Error();
}

Expected IntegerPart(double x) {
    return std::isfinite(x) ? Exact(std::floor(static_cast<L>(x))) : Error();
}

Expected SquareRoot(double x) {
    if (x < 0) {
        return Failure();
    }
    if (!std::isfinite(x)) {
        return Error();
    }
    const L v = std::sqrt(static_cast<L>(x));
    return Value(v, kU * v);
}

// --- Hyperbolic functions: the textbook formulas, from exp(x) and exp(-x), both computed.

// exp(x) and exp(-x) both stay within the 64-bit range.
bool ExponentialsFit(double x) {
    return std::isfinite(x) && std::fabs(static_cast<L>(x)) <= kLnDoubleMax;
}

// The bound of exp(x) - exp(-x), relative to its value: the two terms cancel near 0.
L DifferenceBound(L x) {
    return 3 * kU / std::fabs(std::tanh(x));
}

// exp(x) - exp(-x) is 0 in 64 bits when both round to 1; between, the rounding decides.
Kind DifferenceIsZero(double x) {
    const L size = std::fabs(static_cast<L>(x));
    if (size < 0x1p-54L) {
        return Kind::Failure;
    }
    return size < 0x1p-51L ? Kind::Either : Kind::Value;
}

Expected Sinh(double x) {
    if (!ExponentialsFit(x)) {
        return Error();
    }
    const L v = std::sinh(static_cast<L>(x));
    return Value(v, 3 * kU * std::cosh(static_cast<L>(x)));
}

Expected Cosh(double x) {
    if (!ExponentialsFit(x)) {
        return Error();
    }
    const L v = std::cosh(static_cast<L>(x));
    return Value(v, 3 * kU * v);
}

Expected Tanh(double x) {
    if (!ExponentialsFit(x)) {
        return Error();
    }
    const L v = std::tanh(static_cast<L>(x));
    return Value(v, 3 * kU * (1 + std::fabs(v)));
}

Expected Sech(double x) {
    if (!ExponentialsFit(x)) {
        return Error();
    }
    const L v = 1 / std::cosh(static_cast<L>(x));
    return Value(v, 4 * kU * v);
}

// Cotangent or cosecant: a quotient over exp(x) - exp(-x).
Expected OverDifference(double x, bool cotangent) {
    if (!ExponentialsFit(x)) {
        return Error();
    }
    const L lx = static_cast<L>(x);
    const Kind zero = DifferenceIsZero(x);
    if (zero == Kind::Failure) {
        return Failure();
    }
    const L v = cotangent ? 1 / std::tanh(lx) : 1 / std::sinh(lx);
    const L bound = std::fabs(v) * (DifferenceBound(lx) + 3 * kU);
    return zero == Kind::Either ? Either(v, bound) : Value(v, bound);
}

// ln(s) where the formula's s may have cancelled to sBound: near 0 the rounding decides.
Expected LnOf(L s, L sBound, L v) {
    const L bound = sBound / s + 2 * kU * std::fabs(v);
    return s <= sBound ? Either(v, bound) : Value(v, bound);
}

Expected Asinh(double x) {
    const L lx = static_cast<L>(x);
    if (!std::isfinite(x) || std::fabs(lx) > kRootDoubleMax) {
        return Error();
    }
    const L root = std::sqrt(lx * lx + 1);
    const L s = lx >= 0 ? lx + root : 1 / (root - lx); // x + root without cancellation
    return LnOf(s, 3 * kU * (std::fabs(lx) + root), std::asinh(lx));
}

Expected Acosh(double x) {
    const L lx = static_cast<L>(x);
    if (!std::isfinite(x) || std::fabs(lx) > kRootDoubleMax) {
        return Error();
    }
    if (lx < 1) {
        return Failure(); // below -1, x + sqrt(x*x - 1) is negative
    }
    if (lx == 1) {
        return Exact(0);
    }
    const L root = std::sqrt((lx - 1) * (lx + 1));
    const L s = lx + root;
    return LnOf(s, kU * lx * lx / root + 2 * kU * s, std::acosh(lx));
}

// Half the logarithm of (x + 1) / (1 - x) or (x + 1) / (x - 1); the quotient near 1 leaves
// the result an absolute error of a few units.
Expected HalfLnOfQuotient(double x, bool inside) {
    const L lx = static_cast<L>(x);
    if (x == 1) {
        return Failure();
    }
    if (!std::isfinite(x)) {
        return Error();
    }
    if (inside ? std::fabs(lx) >= 1 : std::fabs(lx) <= 1) {
        return Failure();
    }
    const L v = inside ? std::atanh(lx) : std::atanh(1 / lx);
    return Value(v, 2 * kU + 2 * kU * std::fabs(v));
}

Expected Asech(double x) {
    const L lx = static_cast<L>(x);
    if (x == 0) {
        return Failure();
    }
    if (!std::isfinite(x) || std::fabs(lx) > kRootDoubleMax) {
        return Error();
    }
    if (lx > 1) {
        return Failure();
    }
    const L root = std::sqrt((1 - lx) * (1 + lx));
    if (std::fabs((root + 1) / lx) > kDoubleMax) {
        return Error(); // the quotient overflows before its sign is tested
    }
    if (lx < 0) {
        return Failure();
    }
    if (lx == 1) {
        return Exact(0);
    }
    const L sBound = (kU * lx * lx / root + 3 * kU * (root + 1)) / lx;
    return LnOf((root + 1) / lx, sBound, std::acosh(1 / lx));
}

Expected Acsech(double x) {
    const L lx = static_cast<L>(x);
    if (x == 0) {
        return Failure();
    }
    if (!std::isfinite(x) || std::fabs(lx) > kRootDoubleMax) {
        return Error();
    }
    const L root = std::sqrt(lx * lx + 1);
    // sgn(x) * root + 1, without cancellation: for negative x it is -x*x / (1 + root).
    const L numerator = lx > 0 ? root + 1 : -lx * lx / (1 + root);
    const L s = numerator / lx;
    if (s > kDoubleMax) {
        return Error();
    }
    return LnOf(s, 3 * kU * (root + 1) / std::fabs(lx), std::asinh(1 / lx));
}

using Rule = std::function<Expected(double, bool)>;

const std::map<std::string, Rule, std::less<>>& Rules() {
    static const std::map<std::string, Rule, std::less<>> rules = {
        {"SIN", [](double x, bool d) { return Wave(x, d, Sin, Cos, kSinAt); }},
        {"COS", [](double x, bool d) { return Wave(x, d, Cos, MinusSin, kCosAt); }},
        {"TAN", [](double x, bool d) { return Wave(x, d, Tan, TanSlope, kTanAt); }},
        {"SEC", [](double x,
                   bool d) { return Reciprocal(x, d, Wave(x, d, Cos, MinusSin, kCosAt), kSecAt); }},
        {"CSEC",
         [](double x, bool d) { return Reciprocal(x, d, Wave(x, d, Sin, Cos, kSinAt), kCscAt); }},
        {"CTAN",
         [](double x, bool d) {
             return Reciprocal(x, d, Wave(x, d, Tan, TanSlope, kTanAt), kCotAt);
         }},
        {"ATAN", [](double x, bool) { return ArcTangent(x); }},
        {"ASIN", [](double x, bool) { return InverseSineOrCosine(x, false); }},
        {"ACOS", [](double x, bool) { return InverseSineOrCosine(x, true); }},
        {"ASEC", [](double x, bool) { return InverseOfReciprocal(x, true); }},
        {"ACSEC", [](double x, bool) { return InverseOfReciprocal(x, false); }},
        {"ACTAN", [](double x, bool) { return ArcCotangent(x); }},
        {"LOG", [](double x, bool) { return Logarithm(x); }},
        {"EXP", [](double x, bool) { return Exponential(x); }},
        {"ABS", [](double x, bool) { return Absolute(x); }},
        {"INT", [](double x, bool) { return IntegerPart(x); }},
        {"RND", [](double, bool) { return Expected{Kind::Random}; }},
        {"SQR", [](double x, bool) { return SquareRoot(x); }},
        {"SINH", [](double x, bool) { return Sinh(x); }},
        {"COSH", [](double x, bool) { return Cosh(x); }},
        {"TANH", [](double x, bool) { return Tanh(x); }},
        {"CTANH", [](double x, bool) { return OverDifference(x, true); }},
        {"SECH", [](double x, bool) { return Sech(x); }},
        {"CSECH", [](double x, bool) { return OverDifference(x, false); }},
        {"ASINH", [](double x, bool) { return Asinh(x); }},
        {"ACOSH", [](double x, bool) { return Acosh(x); }},
        {"ATANH", [](double x, bool) { return HalfLnOfQuotient(x, true); }},
        {"ASECH", [](double x, bool) { return Asech(x); }},
        {"ACSECH", [](double x, bool) { return Acsech(x); }},
        {"ACTANH", [](double x, bool) { return HalfLnOfQuotient(x, false); }},
    };
    return rules;
}

// One unit in the last place of the 32-bit float nearest to v.
L UnitOfFloat(L v) {
    const L size = std::fabs(v);
    if (size < static_cast<L>(FLT_MIN)) {
        return 0x1p-149L;
    }
    int exponent = 0;
    std::frexp(size, &exponent);
    return std::ldexp(1.0L, exponent - 24);
}

bool ValueAgrees(const Expected& e, float value) {
    if (e.exact) {
        return value == static_cast<float>(e.value);
    }
    return std::fabs(static_cast<L>(value) - e.value) <= e.bound + UnitOfFloat(e.value);
}

// A value beyond the largest float overflows at the end; near it, the rounding decides.
Expected AtTheEnd(Expected e) {
    if (e.kind != Kind::Value && e.kind != Kind::Either) {
        return e;
    }
    const L size = std::fabs(e.value);
    const L largest = static_cast<L>(FLT_MAX);
    if (size - e.bound > largest) {
        return Error();
    }
    if (size + e.bound > largest && !e.exact) {
        e.kind = Kind::Either;
    }
    return e;
}

} // namespace

Expected Function(std::string_view name, double x, bool degree) {
    const auto rule = Rules().find(name);
    return rule == Rules().end() ? Error() : AtTheEnd(rule->second(x, degree));
}

bool Agrees(const Expected& expected, Kind kind, float value) {
    switch (expected.kind) {
    case Kind::Value:
        return kind == Kind::Value && ValueAgrees(expected, value);
    case Kind::Either:
        return kind != Kind::Value || ValueAgrees(expected, value);
    case Kind::Random:
        return kind == Kind::Value && value >= 0 && value < 1;
    case Kind::Failure:
    case Kind::Error:
        return kind == expected.kind;
    }
    return false;
}

} // namespace tallywick::oracle
