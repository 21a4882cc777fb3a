#pragma once
// Long division of digit texts done the slow way, one quotient digit at a time by
// repeated subtraction, as a reference for the division to the precision.
#include <string>

namespace vorlan::test {

// The quotient of the integer texts a and b (optional "-", digits, b not zero) to
// `precision` decimals: the long division's digits, precision + 1 decimals at most, the
// last dropped and rounded half up on the magnitude; no padding.
std::string referenceDivideToPrecision(const std::string& a, const std::string& b, int precision);

}  // namespace vorlan::test
