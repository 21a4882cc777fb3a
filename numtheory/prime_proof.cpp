#include "numtheory/prime_proof.h"

#include <flint/fmpz.h>

#include "numtheory/miller_rabin.h"

namespace vorlan {

PrimeVerdict proveProbablePrime(mpz_srcptr n)
{
    // mpz_sizeinbase may count one digit too many, which only moves the limit by one.
    if (mpz_sizeinbase(n, 10) > PRIME_PROOF_DIGITS)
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
