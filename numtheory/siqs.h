#pragma once
// The self-initialising quadratic sieve (Pomerance 1982; Contini 1997, "Factoring integers
// with the self-initializing quadratic sieve"): polynomials (Ax+B)^2 - kn with A a
// product of factor-base primes and 2^(s-1) values of B per A, a sieve of logarithms over
// one interval per polynomial, relations with one large prime, Gaussian elimination over
// GF(2) and the square root by the exponents. Tuned for numbers of 30 to 66 digits.
#include <gmp.h>

namespace vorlan {

// Looks for a non-trivial factor of n. Preconditions: n odd and composite, no prime
// factor below 2^16, not a perfect power, between 2^64 and some 10^70. True with the
// factor written; false when the relations gave none (then another method should try).
bool siqsFactor(mpz_ptr factor, mpz_srcptr n);

}  // namespace vorlan
