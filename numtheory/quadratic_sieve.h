#pragma once
// Factor search with the quadratic sieve, the method of choice for a composite of some 20
// to 66 digits without small factors, where elliptic curves would need far more time to
// find a factor of half its length. Our own sieve (siqs.h) runs first; FLINT's
// qsieve_factor is the second opinion when it finds no factor.
#include <gmp.h>

#include <cstddef>

namespace vorlan {

// The longest number the sieve takes on: some 0.05 s at 40 digits, 0.5 s at 50, several
// seconds at 60 and half a minute or more from 66 digits on.
inline constexpr std::size_t QUADRATIC_SIEVE_MAX_DIGITS = 66;

// Looks for a non-trivial factor of n. Preconditions: n composite, above 2^64, no prime
// factor below 2^16 and not a perfect power. True with the factor written, false when the
// sieve found none or n is longer than QUADRATIC_SIEVE_MAX_DIGITS.
bool quadraticSieveFactor(mpz_ptr factor, mpz_srcptr n);

}  // namespace vorlan
