/*
 * Converts a GMP integer to and from decimal text and 64-bit words; assignDigits lets only plain
 * digit texts reach GMP.
 */
#include "numtheory/big_natural.h"

#include <algorithm>

#include "arith/gmp_text.h"

namespace vorlan {

bool isDigitString(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool BigNatural::assignDigits(const std::string& digits)
{
    if (!isDigitString(digits)) {
        mpz_set_ui(m_value, 0);
        return false;
    }
    return mpz_set_str(m_value, digits.c_str(), 10) == 0;
}

std::string BigNatural::toString() const
{
    return mpzText(m_value);
}

std::uint64_t BigNatural::toUint64() const
{
    // mpz_export writes no word for zero, so this 0 is then the result. fitsUint64 must hold,
    // since there is room for one word.
    std::uint64_t value = 0;
    mpz_export(&value, nullptr, -1, sizeof value, 0, 0, m_value);
    return value;
}

void BigNatural::assignUint64(std::uint64_t value)
{
    mpz_import(m_value, 1, -1, sizeof value, 0, 0, &value);
}

}  // namespace vorlan
