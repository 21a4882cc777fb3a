#pragma once
// The primality verdict for the factors that the factorisations show: exact wherever a
// proof is within reach, so that a composite number never stands as a prime factor.
#include <gmp.h>

#include <cstddef>

namespace vorlan {

// Up to this many digits a probable prime is proved prime (FLINT's fmpz_is_prime:
// Pocklington or Morrison where n-1 or n+1 factors far enough, APR-CL otherwise). A proof
// costs some 0.1 ms at 25 digits, 0.1 s at 100 and a few seconds at 300.
inline constexpr std::size_t PRIME_PROOF_DIGITS = 300;

// True when n is prime. Below 3.3*10^24 the deterministic Miller-Rabin bases decide; up
// to PRIME_PROOF_DIGITS digits a proof; beyond that Baillie-PSW with a strong round, for
// which no composite is known.
bool isProvenPrime(mpz_srcptr n);

}  // namespace vorlan
