#pragma once
// The verdict on a prime candidate that the built-ins show: proven wherever a proof comes
// within a couple of seconds, probable (Baillie-PSW) only beyond that.
#include <gmp.h>

#include <cstddef>

namespace vorlan {

enum class PrimeVerdict {
    COMPOSITE,       // not a prime (0 and 1 included)
    PROVEN_PRIME,    // a prime, proven
    PROBABLE_PRIME,  // passes Baillie-PSW, too long for a proof within seconds
};

// Primes of at most this many digits get a proof: deterministic Miller-Rabin below
// 3.3*10^24, FLINT's fmpz_is_prime (Pocklington-Lehmer where n-1 factors far enough,
// APR-CL otherwise) above. APR-CL takes some 0.1 s at 100 digits and 2 to 4 s at 300;
// it grows with about the fourth power of the length, so longer numbers keep the
// probable-prime verdict.
inline constexpr std::size_t PRIME_PROOF_DIGITS = 300;

// The verdict for n >= 0.
PrimeVerdict primeVerdict(mpz_srcptr n);

// The same for a number that has already passed Baillie-PSW (n above the deterministic
// bound): only the proof is left to run.
PrimeVerdict proveProbablePrime(mpz_srcptr n);

}  // namespace vorlan
