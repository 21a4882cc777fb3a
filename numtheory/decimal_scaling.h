#pragma once
// Decimal number texts as scaled GMP integers: x = sign * digits / 10^decimals. Shared by
// the list operations (lcm, continuants) that work on whole numbers underneath.
#include <cstddef>
#include <string>

#include "arith/gmp_text.h"

namespace vorlan {

struct ScaledDecimal {
    bool negative = false;
    std::string digits;        // all digits, the point removed ("" for zero)
    std::size_t decimals = 0;  // digits after the point
};

// Splits a number text (optional sign, digits, at most one "."); the text must pass
// isNumber.
ScaledDecimal scaledDecimal(const std::string& text);

// The magnitude times 10^(scale - decimals) into `out` (scale >= decimals).
void scaledMagnitude(const ScaledDecimal& x, std::size_t scale, mpz_ptr out);

// value / 10^decimals written with exactly `decimals` decimals ("0.50", "-3", "12.0").
std::string fixedDecimalText(mpz_srcptr value, std::size_t decimals);

// value / 10^decimals in normal form: no trailing zeros after the point, no point for a
// whole number.
std::string normalDecimalText(mpz_srcptr value, std::size_t decimals);

}  // namespace vorlan
