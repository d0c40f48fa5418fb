#pragma once

// Trigonometry in degrees or radians, its inverses in radians, and the other elementary
// functions. Each returns nothing where its argument lies outside its domain.

#include "engine/TaggedValue.h"

#include <optional>

namespace tallywick::elementary {

double Sine(double x, bool degree);
double Cosine(double x, bool degree);
std::optional<double> Tangent(double x, bool degree);
std::optional<double> Secant(double x, bool degree);
std::optional<double> Cosecant(double x, bool degree);
std::optional<double> Cotangent(double x, bool degree);

double ArcTangent(double x);
std::optional<TaggedValue> ArcSine(double x);
std::optional<TaggedValue> ArcCosine(double x);
std::optional<double> ArcSecant(double x);
std::optional<double> ArcCosecant(double x);
double ArcCotangent(double x);

std::optional<double> Logarithm(double x);
double Exponential(double x);
double Absolute(double x);
double IntegerPart(double x);
float Random();
std::optional<double> SquareRoot(double x);

} // namespace tallywick::elementary
