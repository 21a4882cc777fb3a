#pragma once
// Trial division by the primes below 2^16, kept in one table built on first use.
#include <gmp.h>

#include <cstdint>
#include <vector>

namespace vorlan {

// The table's limit: every prime below it is in the table. Cofactors that remain after
// dividing out all of them and lie below its square are therefore prime.
inline constexpr std::uint32_t TRIAL_DIVISION_LIMIT = 65536;

// The primes below TRIAL_DIVISION_LIMIT in ascending order (sieve of Eratosthenes).
const std::vector<std::uint32_t>& smallPrimes();

// The smallest prime p with from <= p < to (to at most TRIAL_DIVISION_LIMIT) that divides
// n, or 0 when there is none.
std::uint32_t smallestPrimeDivisorInRange(mpz_srcptr n, std::uint32_t from, std::uint32_t to);

}  // namespace vorlan
