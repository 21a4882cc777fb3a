#pragma once
// Factor search with the self-initialising quadratic sieve (FLINT's qsieve_factor), the
// method of choice for a composite of some 30 to 65 digits without small factors, where
// elliptic curves would need far more time to find a factor of half its length.
#include <gmp.h>

#include <cstddef>

namespace vorlan {

// The longest number the sieve takes on: some 0.2 s at 40 digits, several seconds at
// 60 and a minute or more from 70 digits on.
inline constexpr std::size_t QUADRATIC_SIEVE_MAX_DIGITS = 66;

// Looks for a non-trivial factor of n. Preconditions: n composite, above 2^64, no prime
// factor below 2^16 and not a perfect power. True with the factor written, false when the
// sieve found none or n is longer than QUADRATIC_SIEVE_MAX_DIGITS.
bool quadraticSieveFactor(mpz_ptr factor, mpz_srcptr n);

}  // namespace vorlan
