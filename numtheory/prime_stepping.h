#pragma once
// The nearest prime above or below a number, proven where primeVerdict can prove it.
#include <gmp.h>

#include <cstddef>

#include "numtheory/prime_proof.h"

namespace vorlan {

// The longest number the stepping takes on. Past 64 bits every candidate that survives
// a sieve by the primes below about a million costs one modular power of its own length
// (some 5 ms at 1000 digits, 0.1 s at 3000), and the gap to the next prime grows with the
// length: a few seconds at this size.
inline constexpr std::size_t MAX_STEPPING_DIGITS = 3000;
inline constexpr const char* STEPPING_TOO_LARGE_TEXT =
    "The number has more than 3000 digits; it is too large to search for a prime.";

// The smallest prime above n (n >= 0) into `prime`; answers whether it is proven or probable.
PrimeVerdict nextPrimeAbove(mpz_ptr prime, mpz_srcptr n);

// The largest prime below n (precondition: n >= 3) into `prime`.
PrimeVerdict previousPrimeBelow(mpz_ptr prime, mpz_srcptr n);

}  // namespace vorlan
