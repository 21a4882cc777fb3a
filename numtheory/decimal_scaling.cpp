// Decimal number texts as scaled GMP integers.
#include "numtheory/decimal_scaling.h"

#include <gmp.h>

#include <string>

namespace vorlan {

// Splits a number text into sign, digits and a count of decimals, so that callers can compute on
// whole numbers and have the point put back at the end. The sign is kept apart: "-0.50" gives
// negative, digits "50" and decimals 2.
ScaledDecimal scaledDecimal(const std::string& text)
{
    ScaledDecimal x;
    std::string rest = text;
    if (!rest.empty() && (rest[0] == '-' || rest[0] == '+')) {
        x.negative = rest[0] == '-';
        rest.erase(0, 1);
    }
    const std::size_t point = rest.find('.');
    if (point != std::string::npos) {
        x.decimals = rest.size() - point - 1;
        rest.erase(point, 1);
    }
    // Without leading zeros; zero has no digits.
    x.digits = withoutLeadingZeros(rest);
    return x;
}

void scaledMagnitude(const ScaledDecimal& x, std::size_t scale, mpz_ptr out)
{
    setMpzDigits(out, x.digits);
    // The sign is not applied here; a scale below x.decimals leaves the digits unscaled.
    if (scale > x.decimals) {
        GmpInteger power;
        mpz_ui_pow_ui(power.get(), 10, scale - x.decimals);
        mpz_mul(out, out, power.get());
    }
}

std::string fixedDecimalText(mpz_srcptr value, std::size_t decimals)
{
    const bool negative = mpz_sgn(value) < 0;
    std::string digits = mpzText(value);
    if (negative)
        digits.erase(0, 1);
    if (decimals > 0) {
        // Pads so that a digit stands before the point: 5 with 2 decimals becomes "005", then
        // "0.05".
        if (digits.size() < decimals + 1)
            digits.insert(0, decimals + 1 - digits.size(), '0');
        digits.insert(digits.size() - decimals, 1, '.');
    }
    return (negative ? "-" : "") + digits;
}

std::string normalDecimalText(mpz_srcptr value, std::size_t decimals)
{
    std::string text = fixedDecimalText(value, decimals);
    // Without a point the zeros belong to the whole number, so "100" must stay.
    if (decimals > 0) {
        const std::size_t last = text.find_last_not_of('0');
        text.erase(text[last] == '.' ? last : last + 1);
    }
    return text;
}

}  // namespace vorlan
