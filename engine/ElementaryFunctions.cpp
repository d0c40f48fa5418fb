// Trigonometry, its inverses, and the other elementary functions.

#include "engine/ElementaryFunctions.h"

#include "engine/Arithmetic.h"

#include <array>
#include <chrono>
#include <mutex>
#include <numbers>
#include <random>

namespace tallywick::elementary {
namespace {

// An angle in degrees, reduced exactly into (-360, 360). At a multiple of 90 degrees the
// quadrant (0 to 3) is known and sine and cosine are exact; elsewhere there is none.
struct DegreeAngle {
    double degrees;
    std::optional<std::size_t> quadrant;

    // Below one turn fmod gives x itself, and the only multiples of 90 are the four right
    // angles: both tests are exact and spare two fmod calls on the common small angle.
    explicit DegreeAngle(double x) : degrees(std::fabs(x) < 360.0 ? x : std::fmod(x, 360.0)) {
        const double size = std::fabs(degrees);
        if (size == 0.0 || size == 90.0 || size == 180.0 || size == 270.0) {
            quadrant = static_cast<std::size_t>((static_cast<int>(degrees / 90.0) % 4 + 4) % 4);
        }
    }

    bool IsRightAngleMultiple() const noexcept { return quadrant.has_value(); }
    bool IsOddRightAngle() const noexcept { return quadrant == 1u || quadrant == 3u; }
    // The full pi, not the seven decimals of the inverse functions' edges.
    double Radians() const { return Checked(degrees * std::numbers::pi) / 180.0; }
};

constexpr std::array<double, 4> kSineAt = {0.0, 1.0, 0.0, -1.0};
constexpr std::array<double, 4> kCosineAt = {1.0, 0.0, -1.0, 0.0};

// Sine or cosine: exact at right angles in degree mode, the platform function elsewhere.
double Wave(double x, bool degree, double (*wave)(double), const std::array<double, 4>& exact) {
    if (!degree) {
        return Checked(wave(x));
    }
    const DegreeAngle a(x);
    return a.quadrant ? exact[*a.quadrant] : Checked(wave(a.Radians()));
}

std::mt19937 SeededGenerator() {
    try {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device()};
        return std::mt19937(seed);
    } catch (const std::exception&) {
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        return std::mt19937(static_cast<std::mt19937::result_type>(now));
    }
}

// 1 / f, or nothing where f is 0.
std::optional<double> Reciprocal(double f) {
    if (f == 0) {
        return std::nullopt;
    }
    return Checked(1.0 / f);
}

// The arcsecant and arccosecant are defined for |x| >= 1; the test is made on |x| itself so
// that huge arguments work.
std::optional<double> ArcOfReciprocal(double x, double (*arc)(double)) {
    if (std::fabs(x) < 1.0) {
        return std::nullopt;
    }
    return Checked(arc(1.0 / x));
}

} // namespace

double Sine(double x, bool degree) {
    return Wave(
        x, degree, [](double v) { return std::sin(v); }, kSineAt);
}

double Cosine(double x, bool degree) {
    return Wave(
        x, degree, [](double v) { return std::cos(v); }, kCosineAt);
}

// Nothing where the tangent is undefined: at odd multiples of 90 degrees.
std::optional<double> Tangent(double x, bool degree) {
    if (!degree) {
        return Checked(std::tan(x));
    }
    const DegreeAngle a(x);
    if (a.IsOddRightAngle()) {
        return std::nullopt;
    }
    return a.IsRightAngleMultiple() ? 0.0 : Checked(std::tan(a.Radians()));
}

std::optional<double> Secant(double x, bool degree) {
    return Reciprocal(Cosine(x, degree));
}

std::optional<double> Cosecant(double x, bool degree) {
    return Reciprocal(Sine(x, degree));
}

std::optional<double> Cotangent(double x, bool degree) {
    if (degree && DegreeAngle(x).IsOddRightAngle()) {
        return 0.0;
    }
    const auto tangent = Tangent(x, degree);
    return tangent ? Reciprocal(*tangent) : std::nullopt;
}

// Radians in both modes, like the other inverse functions.
double ArcTangent(double x) {
    return Checked(std::atan(x));
}

std::optional<TaggedValue> ArcSine(double x) {
    const double d = Checked(1.0 - Checked(x * x));
    if (d == 0) {
        return x < 0 ? -kPiToSevenDecimals / 2.0 : kPiToSevenDecimals / 2.0;
    }
    if (d < 0) {
        return std::nullopt;
    }
    return std::atan(Checked(x / std::sqrt(d)));
}

std::optional<TaggedValue> ArcCosine(double x) {
    const double d = Checked(1.0 - Checked(x * x));
    if (d == 0) {
        return x < 0 ? TaggedValue(kPiToSevenDecimals) : TaggedValue(std::int16_t{0});
    }
    if (d < 0) {
        return std::nullopt;
    }
    return Checked(std::atan(Checked(-x / std::sqrt(d))) + QuarterTurn());
}

std::optional<double> ArcSecant(double x) {
    return ArcOfReciprocal(x, [](double v) { return std::acos(v); });
}

std::optional<double> ArcCosecant(double x) {
    return ArcOfReciprocal(x, [](double v) { return std::asin(v); });
}

// In (0, pi). Above 1, pi/2 - atan(x) would cancel to a few bits, or to 0 beyond 1E+16.
double ArcCotangent(double x) {
    if (x > 1) {
        return Checked(std::atan(1.0 / x));
    }
    return Checked(QuarterTurn() - std::atan(x));
}

std::optional<double> Logarithm(double x) {
    if (x <= 0) {
        return std::nullopt;
    }
    return Checked(std::log(x));
}

double Exponential(double x) {
    return Checked(std::exp(x));
}

double Absolute(double x) {
    return Checked(std::fabs(x));
}

double IntegerPart(double x) {
    return Checked(std::floor(x));
}

// A 32-bit float at least 0 and below 1, from a generator seeded once per process.
float Random() {
    static std::mutex mutex;
    static std::mt19937 generator = SeededGenerator();
    const std::lock_guard lock(mutex);
    // 24 random bits fill a float's significand exactly, so 1 is never reached.
    return static_cast<float>(generator() >> 8) * 0x1p-24f;
}

std::optional<double> SquareRoot(double x) {
    if (x < 0) {
        return std::nullopt;
    }
    return Checked(std::sqrt(x));
}

} // namespace tallywick::elementary
