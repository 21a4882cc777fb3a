#pragma once
// e^x and the natural logarithm of number texts, to a number of decimals, rounded half
// up like the division: the digits are those of the true value (MPFR with an error bound
// and more bits whenever the bound leaves the rounding open).
#include <cstdint>
#include <string>

namespace vorlan {

// e^x for a number text x (an optional sign, digits, at most one point, at least one
// digit), rounded half up to `decimals` decimals; RESULT_TOO_LARGE_TEXT when the result
// would have more than MAX_RESULT_DIGITS digits.
std::string exponentialText(const std::string& x, std::uint64_t decimals);

// ln x for a positive number text x, rounded half up to `decimals` decimals.
std::string logarithmText(const std::string& x, std::uint64_t decimals);

// The exact value of the partial sum u - u^2/2 + u^3/3 - ... of `terms` terms for a number
// text u, as a reduced fraction text "p|q" ("p" when q is 1, "-p|q" when negative);
// RESULT_TOO_LARGE_TEXT when its parts would be longer than MAX_RESULT_DIGITS digits.
std::string logSeriesFraction(const std::string& u, std::uint32_t terms);

}  // namespace vorlan
