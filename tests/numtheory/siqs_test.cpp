#include "numtheory/proven_prime.h"
#include "numtheory/siqs.h"
#include "support/test_support.h"

#include <gmp.h>
#include <gtest/gtest.h>

#include <string>

namespace vorlan {
namespace {

// A random prime of the given number of digits, drawn from the tests' generator.
void randomPrime(mpz_ptr p, unsigned digits)
{
    const std::string text = "1" + test::randomDigits(digits - 1, true);
    mpz_set_str(p, text.c_str(), 10);
    mpz_nextprime(p, p);
}

// Products of two primes of 11 to 22 digits each, balanced and not: the sieve finds one
// of the two primes for every one of them.
TEST(Siqs, SplitsProductsOfTwoPrimes)
{
    mpz_t p, q, n, factor;
    mpz_inits(p, q, n, factor, nullptr);
    const unsigned largest = test::sanitized() ? 32 : 44;
    for (unsigned digits = 22; digits <= largest; digits += 2) {
        for (unsigned shift : {0u, 3u}) {
            randomPrime(p, digits / 2 - shift);
            randomPrime(q, digits / 2 + shift);
            mpz_mul(n, p, q);
            if (mpz_sizeinbase(n, 2) <= 64)
                continue;
            ASSERT_TRUE(siqsFactor(factor, n)) << "seed " << test::seed() << ": " << mpz_get_str(nullptr, 10, n);
            EXPECT_TRUE(mpz_cmp(factor, p) == 0 || mpz_cmp(factor, q) == 0)
                << "seed " << test::seed() << ": " << mpz_get_str(nullptr, 10, n);
        }
    }
    mpz_clears(p, q, n, factor, nullptr);
}

TEST(Siqs, ThreePrimesGiveAProperFactor)
{
    mpz_t n, factor;
    mpz_init_set_str(n, "100003", 10);
    mpz_init(factor);
    // 100003 * 1000000007 * 10000000000000000051: three primes.
    for (const char* p : {"1000000007", "10000000000000000051"}) {
        mpz_t prime;
        mpz_init_set_str(prime, p, 10);
        ASSERT_TRUE(isProvenPrime(prime)) << p;
        mpz_mul(n, n, prime);
        mpz_clear(prime);
    }
    ASSERT_TRUE(siqsFactor(factor, n));
    EXPECT_GT(mpz_cmp_ui(factor, 1), 0);
    EXPECT_LT(mpz_cmp(factor, n), 0);
    EXPECT_TRUE(mpz_divisible_p(n, factor));
    mpz_clears(n, factor, nullptr);
}

TEST(ProvenPrime, VerdictsAroundTheDeterministicBound)
{
    struct Case {
        const char* n;
        bool prime;
    };
    const Case cases[] = {
        {"0", false},
        {"1", false},
        {"2", true},
        {"3215031751", false},                        // strong pseudoprime to the bases 2, 3, 5, 7
        {"3317044064679887385961981", false},          // strong pseudoprime to the 13 first primes
        {"10000000000000000000000013", true},          // above the bound: proved
        {"100000000000000000000000000319", true},
        {"100000000000000000000000000317", false},
        // A 100-digit prime and its product with a small prime.
        {"1000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000289", true},
        {"3000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000867", false},
    };
    mpz_t n;
    mpz_init(n);
    for (const Case& c : cases) {
        mpz_set_str(n, c.n, 10);
        EXPECT_EQ(isProvenPrime(n), c.prime) << c.n;
    }
    mpz_clear(n);
}

}  // namespace
}  // namespace vorlan
