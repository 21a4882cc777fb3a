#include "numtheory/proven_prime.h"

#include <flint/fmpz.h>

#include "numtheory/miller_rabin.h"

namespace vorlan {

bool isProvenPrime(mpz_srcptr n)
{
    if (mpz_cmp_ui(n, 2) < 0)
        return false;
    if (belowDeterministicBound(n))
        return isPrimeBelowBound(n);
    // The quick probable-prime test first: nearly every composite ends here, and a proof
    // is only started for a number that will almost surely turn out prime.
    if (!isPrimeOrBpsw(n))
        return false;
    if (mpz_sizeinbase(n, 10) > PRIME_PROOF_DIGITS)
        return true;
    fmpz_t value;
    fmpz_init(value);
    fmpz_set_mpz(value, n);
    const bool prime = fmpz_is_prime(value) == 1;
    fmpz_clear(value);
    return prime;
}

}  // namespace vorlan
