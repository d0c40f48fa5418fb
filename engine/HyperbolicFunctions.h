#pragma once

// The hyperbolic functions and their inverses, from exp, ln and sqrt term by term. Each returns
// nothing where its argument lies outside its domain; none reads the degree flag.

#include <optional>

namespace tallywick::hyperbolic {

double Sinh(double x);
double Cosh(double x);
double Tanh(double x);
std::optional<double> Ctanh(double x);
double Sech(double x);
std::optional<double> Csech(double x);
std::optional<double> Asinh(double x);
std::optional<double> Acosh(double x);
std::optional<double> Atanh(double x);
std::optional<double> Asech(double x);
std::optional<double> Acsech(double x);
std::optional<double> Actanh(double x);

} // namespace tallywick::hyperbolic
