#pragma once
// The strong probable-prime test of Miller and Rabin (Rabin 1980), on GMP integers and on
// machine words, and the verdicts built on it that need no random base.
#include <gmp.h>

#include <cstdint>

namespace vorlan {

// Below this bound the first thirteen primes 2..41 as bases decide primality exactly
// (Sorenson and Webster 2015, psi_13 = 3317044064679887385961981).
inline constexpr const char* DETERMINISTIC_BASES_BOUND = "3317044064679887385961981";

// One strong round with the given base. Answers false only when the base proves n
// composite; for n below 4, for even n and for a base of 0, 1 or n-1 modulo n (which
// prove nothing) it answers whether n is 2 or 3, false for even n, and true.
bool strongProbablePrimeRound(mpz_srcptr n, unsigned long base);

// True when n is below DETERMINISTIC_BASES_BOUND.
bool belowDeterministicBound(mpz_srcptr n);

// The exact verdict for n below DETERMINISTIC_BASES_BOUND (precondition).
bool isPrimeBelowBound(mpz_srcptr n);

// The exact verdict for a machine word.
bool isPrimeWord(std::uint64_t n);

// The Baillie-PSW test (a strong round to base 2 and a strong Lucas test; Baillie and
// Wagstaff 1980), through GMP. No composite is known to pass it. Precondition: n >= 2.
bool bailliePswProbablePrime(mpz_srcptr n);

// Exact below DETERMINISTIC_BASES_BOUND; above it Baillie-PSW plus a strong round (GMP),
// for which no composite is known. Draws no base from the random generator.
bool isPrimeOrBpsw(mpz_srcptr n);

}  // namespace vorlan
