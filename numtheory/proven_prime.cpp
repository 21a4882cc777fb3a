#include "numtheory/proven_prime.h"

#include "numtheory/miller_rabin.h"
#include "numtheory/prime_proof.h"

namespace vorlan {

bool isProvenPrime(mpz_srcptr n)
{
    // The quick probable-prime test first (exact below the deterministic bound): nearly
    // every composite ends here, and a proof is only started for a number that will almost
    // surely turn out prime.
    if (!isPrimeOrBpsw(n))
        return false;
    return belowDeterministicBound(n) || proveProbablePrime(n) != PrimeVerdict::COMPOSITE;
}

}  // namespace vorlan
