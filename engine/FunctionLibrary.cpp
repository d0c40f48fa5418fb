// The one dispatch from a function's id to its mathematics.

#include "FunctionLibrary.h"

#include "ElementaryFunctions.h"
#include "Errors.h"
#include "HyperbolicFunctions.h"

#include <string>

namespace tallywick {
namespace {

// Lifts a function's optional result into the value to push. An empty optional marks a domain
// failure and stays empty, so the evaluator's Function returns false and the run ends with the
// failure sentinel. A present value is wrapped as a TaggedValue.
template <typename T> std::optional<TaggedValue> Value(std::optional<T> v) {
    if (!v) {
        return std::nullopt;
    }
    return TaggedValue(*v);
}

} // namespace

std::optional<TaggedValue> ApplyFunction(FunctionId id, double X, bool bolDegree) {
    using namespace elementary;
    using namespace hyperbolic;
    // Each case returns at once, so control falls past the switch only for an id that no case
    // names.
    switch (id) {
    case FunctionId::Sin:
        // Functions that always give a value, such as Sine, return a plain number that becomes the
        // pushed TaggedValue directly.
        return Sine(X, bolDegree);
    case FunctionId::Cos:
        return Cosine(X, bolDegree);
    case FunctionId::Log:
        // Functions with a domain, such as Logarithm, give an optional number and go through
        // Value.
        return Value(Logarithm(X));
    case FunctionId::Exp:
        return Exponential(X);
    case FunctionId::Abs:
        return Absolute(X);
    case FunctionId::Atan:
        return ArcTangent(X);
    case FunctionId::Int:
        return IntegerPart(X);
    case FunctionId::Rnd:
        // Rnd ignores X, yet the evaluator has already popped one operand for it.
        return Random();
    case FunctionId::Sqr:
        return Value(SquareRoot(X));
    case FunctionId::Tan:
        return Value(Tangent(X, bolDegree));
    case FunctionId::Sec:
        return Value(Secant(X, bolDegree));
    case FunctionId::Csec:
        return Value(Cosecant(X, bolDegree));
    case FunctionId::Ctan:
        return Value(Cotangent(X, bolDegree));
    case FunctionId::Asin:
        // ArcSine and ArcCosine already give an optional TaggedValue, so they need no Value.
        return ArcSine(X);
    case FunctionId::Acos:
        return ArcCosine(X);
    case FunctionId::Asec:
        return Value(ArcSecant(X));
    case FunctionId::Acsec:
        return Value(ArcCosecant(X));
    case FunctionId::Actan:
        return ArcCotangent(X);
    case FunctionId::Sinh:
        return Sinh(X);
    case FunctionId::Cosh:
        return Cosh(X);
    case FunctionId::Tanh:
        return Tanh(X);
    case FunctionId::Ctanh:
        return Value(Ctanh(X));
    case FunctionId::Sech:
        return Sech(X);
    case FunctionId::Csech:
        return Value(Csech(X));
    case FunctionId::Asinh:
        return Value(Asinh(X));
    case FunctionId::Acosh:
        return Value(Acosh(X));
    case FunctionId::Atanh:
        return Value(Atanh(X));
    case FunctionId::Asech:
        return Value(Asech(X));
    case FunctionId::Acsech:
        return Value(Acsech(X));
    case FunctionId::Actanh:
        return Value(Actanh(X));
    }
    // Only a programming error can name a function outside the table; it must never pass for
    // a domain failure of the user's expression.
    throw ProgramError(kErrBadToken,
                       "Bad function id in Evaluate: " + std::to_string(static_cast<int>(id)));
}

} // namespace tallywick
