#include "numtheory/prime_proof.h"

#include <flint/fmpz.h>

#include "numtheory/miller_rabin.h"

namespace vorlan {

namespace {

// Whether n has at most PRIME_PROOF_DIGITS decimal digits. mpz_sizeinbase counts from the
// bit length and may say one digit too many (every number from 2^996 up to 10^300 counts
// 301 digits there), so the power of ten decides.
bool withinProofDigits(mpz_srcptr n)
{
    const std::size_t estimate = mpz_sizeinbase(n, 10);
    if (estimate <= PRIME_PROOF_DIGITS)
        return true;
    if (estimate > PRIME_PROOF_DIGITS + 1)
        return false;
    mpz_t limit;
    mpz_init(limit);
    mpz_ui_pow_ui(limit, 10, PRIME_PROOF_DIGITS);
    const bool within = mpz_cmp(n, limit) < 0;
    mpz_clear(limit);
    return within;
}

}  // namespace

PrimeVerdict proveProbablePrime(mpz_srcptr n)
{
    if (!withinProofDigits(n))
        return PrimeVerdict::PROBABLE_PRIME;
    fmpz_t value;
    fmpz_init(value);
    fmpz_set_mpz(value, n);
    const int proof = fmpz_is_prime(value);
    fmpz_clear(value);
    // fmpz_is_prime answers -1 when it could neither prove nor refute.
    if (proof == 0)
        return PrimeVerdict::COMPOSITE;
    return proof > 0 ? PrimeVerdict::PROVEN_PRIME : PrimeVerdict::PROBABLE_PRIME;
}

PrimeVerdict primeVerdict(mpz_srcptr n)
{
    if (mpz_cmp_ui(n, 2) < 0)
        return PrimeVerdict::COMPOSITE;
    if (belowDeterministicBound(n))
        return isPrimeBelowBound(n) ? PrimeVerdict::PROVEN_PRIME : PrimeVerdict::COMPOSITE;
    if (!bailliePswProbablePrime(n))
        return PrimeVerdict::COMPOSITE;
    return proveProbablePrime(n);
}

}  // namespace vorlan
