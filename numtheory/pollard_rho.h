#pragma once
// Pollard's rho method in Brent's form (Brent 1980, "An improved Monte Carlo
// factorization algorithm"): the walk x -> x^2 + c, cycles found by Brent's power-of-two
// steps, and the gcd taken once per batch of products instead of once per step.
#include <gmp.h>

#include <cstdint>

namespace vorlan {

// A non-trivial factor of n. Precondition: n odd, composite, below 2^64. Always ends: a
// factor up to 2^32 is found after some 2^16 steps on average, and a failed walk is
// restarted with the next constant c.
std::uint64_t pollardBrentWord(std::uint64_t n);

// Looks for a non-trivial factor of n (odd, composite) with at most `maxSteps` steps of
// the walk with constant c; true with the factor written, false when none was found.
bool pollardBrent(mpz_ptr factor, mpz_srcptr n, unsigned long c, std::uint64_t maxSteps);

}  // namespace vorlan
