#pragma once
// The primality verdict for the factors that the factorisations show: exact wherever a
// proof is within reach, so that a composite number never stands as a prime factor.
#include <gmp.h>

namespace vorlan {

// True when n is prime. Below 3.3*10^24 the deterministic Miller-Rabin bases decide; up
// to PRIME_PROOF_DIGITS digits (prime_proof.h) the proof of proveProbablePrime; beyond
// that Baillie-PSW with a strong round, for which no composite is known.
bool isProvenPrime(mpz_srcptr n);

}  // namespace vorlan
