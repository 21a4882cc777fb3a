#pragma once
// e^x and the natural logarithm of number texts, to a number of decimals, rounded half
// up like the division: the digits are those of the true value (MPFR with an error bound
// and more bits whenever the bound leaves the rounding open).
#include <cstdint>
#include <string>

namespace vorlan {

// The longest results computed: MPFR's exp and log at these lengths answer in about a
// second (ln is some five times slower than exp); longer ones get the refusal instead.
inline constexpr std::uint64_t MAX_EXP_DIGITS = 1'000'000;
inline constexpr std::uint64_t MAX_LN_DECIMALS = 200'000;
inline constexpr const char* EXP_TOO_LONG_TEXT =
    "The result would have more than 1000000 digits; it is too long to compute.";
inline constexpr const char* LN_TOO_LONG_TEXT =
    "The result would have more than 200000 decimals; it is too long to compute.";

// e^x for a number text x (an optional sign, digits, at most one point, at least one
// digit), rounded half up to `decimals` decimals; RESULT_TOO_LARGE_TEXT when the result
// would have more than MAX_RESULT_DIGITS digits, EXP_TOO_LONG_TEXT beyond MAX_EXP_DIGITS.
std::string exponentialText(const std::string& x, std::uint64_t decimals);

// ln x for a positive number text x, rounded half up to `decimals` decimals;
// LN_TOO_LONG_TEXT beyond MAX_LN_DECIMALS decimals.
std::string logarithmText(const std::string& x, std::uint64_t decimals);

}  // namespace vorlan
