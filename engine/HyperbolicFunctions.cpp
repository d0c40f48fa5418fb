// Hyperbolic functions and their inverses, computed from exp, ln and sqrt term by term. The
// domain tests run in order, each on values computed afresh, before the formula is evaluated.

#include "engine/HyperbolicFunctions.h"

#include "engine/Arithmetic.h"

namespace tallywick::hyperbolic {
namespace {

double Sign(double v) noexcept {
    return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0);
}

double Exp(double v) {
    return Checked(std::exp(v));
}

// exp(X) and exp(-X); both are always computed, whatever the sign of X.
struct Exponentials {
    double up;
    double down;
    // Each exponential passes through Checked, so a large |x| reports overflow even for Sech,
    // whose value would tend to zero.
    explicit Exponentials(double x) : up(Exp(x)), down(Exp(-x)) {}
    double Difference() const { return Checked(up - down); }
    double Sum() const { return Checked(up + down); }
};

double Square(double x) {
    return Checked(x * x);
}

double Ln(double positive) {
    return Checked(std::log(positive));
}

std::optional<double> LnIfPositive(double v) {
    if (v <= 0) {
        return std::nullopt;
    }
    return Ln(v);
}

std::optional<double> HalfLnIfPositive(double v) {
    const auto ln = LnIfPositive(v);
    return ln ? std::optional<double>(*ln / 2.0) : std::nullopt;
}

} // namespace

double Sinh(double x) {
    return Checked(Exponentials(x).Difference() / 2.0);
}

double Cosh(double x) {
    return Checked(Exponentials(x).Sum() / 2.0);
}

double Tanh(double x) {
    const Exponentials e(x);
    return Checked(e.Difference() / e.Sum());
}

std::optional<double> Ctanh(double x) {
    const Exponentials e(x);
    // Zero when x is 0, or when x is so small that both exponentials round to 1.
    if (e.Difference() == 0) {
        return std::nullopt;
    }
    return Checked(e.Sum() / e.Difference());
}

double Sech(double x) {
    return Checked(2.0 / Exponentials(x).Sum());
}

std::optional<double> Csech(double x) {
    const Exponentials e(x);
    if (e.Difference() == 0) {
        return std::nullopt;
    }
    return Checked(2.0 / e.Difference());
}

std::optional<double> Asinh(double x) {
    return LnIfPositive(Checked(x + std::sqrt(Checked(Square(x) + 1.0))));
}

std::optional<double> Acosh(double x) {
    // This rejects |x| below 1. For x of -1 or less the sum is not positive: x = -2 gives -2 +
    // sqrt(3), about -0.27, which LnIfPositive rejects.
    if (Checked(Square(x) - 1.0) < 0) {
        return std::nullopt;
    }
    return LnIfPositive(Checked(x + std::sqrt(Checked(Square(x) - 1.0))));
}

std::optional<double> Atanh(double x) {
    if (x == 1) {
        return std::nullopt;
    }
    // This avoids dividing by zero at x = 1. Where |x| > 1 or x = -1, the ratio is not positive
    // and gives nothing. For x = 0.5 the ratio is 3, giving half of ln 3, about 0.549.
    return HalfLnIfPositive(Checked(Checked(x + 1.0) / Checked(1.0 - x)));
}

std::optional<double> Asech(double x) {
    if (x == 0) {
        return std::nullopt;
    }
    const double d = Checked(1.0 - Square(x));
    if (d < 0) {
        return std::nullopt;
    }
    return LnIfPositive(Checked(Checked(std::sqrt(d) + 1.0) / x));
}

std::optional<double> Acsech(double x) {
    if (x == 0) {
        return std::nullopt;
    }
    const double root = std::sqrt(Checked(Square(x) + 1.0));
    // Sign(x) keeps the ratio positive for negative x: x = -1 gives (1 - sqrt(2)) / -1, about
    // 0.414, whose ln is about -0.881.
    return LnIfPositive(Checked(Checked(Checked(Sign(x) * root) + 1.0) / x));
}

std::optional<double> Actanh(double x) {
    if (x == 1) {
        return std::nullopt;
    }
    // Where |x| < 1 the ratio is negative, and x = -1 gives 0; LnIfPositive rejects both.
    return HalfLnIfPositive(Checked(Checked(x + 1.0) / Checked(x - 1.0)));
}

} // namespace tallywick::hyperbolic
