#pragma once
// One term of a series, a sum or a search, evaluated on the window's engine in its
// calculating mode, and the tests of what came back.
#include <string>

namespace vorlan {

class CalcEngine;

// Numerical mode (0): the whole pipeline, divisions and roots to the precision. Fraction
// mode (1): the fraction stages on the text as it stands (after the input normalisation
// when `normalise` is set), exact. Polynomial mode evaluates nothing: the empty text.
std::string evaluateTerm(CalcEngine& engine, const std::string& text, int mode, bool normalise);

// A number text with at least one digit: an optional sign, digits, at most one ".".
bool isNumberValue(const std::string& text);

// A whole number or a fraction "p|q" of whole numbers with a denominator other than 0.
bool isRationalValue(const std::string& text);

// A value of fraction mode that later arithmetic can take: a rational, or one of the
// exact texts of powers and roots ("3^2", "sqrtn(4,2)|sqrtn(1,2)"), holding digits and
// operators only. Infinities, "NaN", "undefined", messages and unevaluated names fail.
bool isFractionModeValue(const std::string& text);

}  // namespace vorlan
