#pragma once
// Powers of a positive rational to a rational exponent, to a number of decimals, where the
// exact root of a power is out of reach: negative exponents (whose reciprocal must keep
// every digit shown) and exponents whose numerator or denominator passes 32 bits.
#include <gmp.h>

#include <cstdint>
#include <string>

namespace vorlan {

// The longest result (digits before the point plus decimals) of a power computed here;
// beyond it the logarithm and exponential take far more than a second.
inline constexpr std::uint64_t MAX_FRACTIONAL_POWER_DIGITS = 100'000;

struct RationalPower {
    std::string floorDigits;  // floor(x^r * 10^(places+1)), or empty when refused
    bool terminating = false; // x^r * 10^places is an integer (the division stops there)
    std::string exactText;    // when set: x^r written out exactly with its own decimals
};

// x^r for x > 0 and r != 0, both exact rationals: the digits of floor(x^r * 10^(places+1)),
// and whether x^r has at most `places` decimals. Exact GMP roots where the integers stay
// moderate, else MPFR bounds from below and above, refined until both give the same
// digits. Empty digits when the result would pass MAX_FRACTIONAL_POWER_DIGITS.
RationalPower rationalPower(mpq_srcptr x, mpq_srcptr r, std::uint64_t places);

// floor(v * 10^(places+1)) rounded half up on its last digit, written as the division to
// the precision writes a quotient: exactly `places` decimals, or (`terminating`) only
// the decimals the value has, with no point when it has none.
std::string quotientStyleText(const std::string& floorDigits, std::uint64_t places, bool terminating);

}  // namespace vorlan
