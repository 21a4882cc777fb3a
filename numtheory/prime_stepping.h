#pragma once
// The nearest prime above or below a number, proven where primeVerdict can prove it.
#include <gmp.h>

#include <cstddef>

#include "numtheory/prime_proof.h"

namespace vorlan {

// The longest number the stepping takes on. Past 64 bits every candidate that survives
// the sieve costs a modular power of its own length (some 15 ms at 1000 digits, 50 ms at
// 1500), and a search meets about ln(n)/15 survivors (some 100 at 1000 digits, 150 at
// 1500, often twice that): a few seconds at 1000 digits, ten and more at this size.
inline constexpr std::size_t MAX_STEPPING_DIGITS = 1500;
inline constexpr const char* STEPPING_TOO_LARGE_TEXT =
    "The number has more than 1500 digits; it is too large to search for a prime.";

// The smallest prime above n (n >= 0) into `prime`; answers whether it is proven or probable.
PrimeVerdict nextPrimeAbove(mpz_ptr prime, mpz_srcptr n);

// The largest prime below n (precondition: n >= 3) into `prime`.
PrimeVerdict previousPrimeBelow(mpz_ptr prime, mpz_srcptr n);

}  // namespace vorlan
