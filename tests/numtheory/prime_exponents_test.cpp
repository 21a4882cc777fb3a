/*
 * Checks totient, Moebius, decomposition and factorial results against values worked out in other
 * ways. A plain sieve supplies phi and mu, fixed texts pin how decompositions are written, and
 * GMP's own factorial confirms that the decomposition of 2000! multiplies back. The tests share a
 * fixture that gives each one a fresh engine and the same random base state. The last test depends
 * on the order of its calls, because the prime table stays in the engine from one factorial to the
 * next.
 */
#include "engine/calc_engine.h"
#include "numtheory/factorial_factorisation.h"
#include "numtheory/prime_exponents.h"
#include "numtheory/random_bases.h"
#include "support/test_support.h"

#include <gmp.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vorlan {
namespace {

class PrimeExponents : public ::testing::Test {
protected:
    void SetUp() override { setRandomBaseState(1); }
    CalcEngine engine;
};

// phi and mu of every n below the limit by their own sieve: phi(n) = n * prod (1 - 1/p),
// mu(n) = 0 for a square factor, else (-1)^(number of primes).
TEST_F(PrimeExponents, TotientAndMoebiusAgreeWithASieve)
{
    const std::uint32_t limit = test::sanitized() ? 10'000 : 100'000;
    std::vector<std::uint64_t> phi(limit);
    std::vector<int> mu(limit, 1);
    std::vector<bool> composite(limit, false);
    for (std::uint32_t i = 0; i < limit; ++i)
        phi[i] = i;
    for (std::uint64_t p = 2; p < limit; ++p) {
        if (composite[p])
            continue;
        // Starts at p rather than p * p, since every multiple, p included, needs its factor taken
        // out of phi and its sign flipped. For 12, p = 2 turns phi into 6 and p = 3 turns it into
        // 4.
        for (std::uint64_t m = p; m < limit; m += p) {
            if (m > p)
                composite[m] = true;
            phi[m] -= phi[m] / p;
            mu[m] = -mu[m];
        }
        // A zero set here survives the sign flips of later primes: mu[12] is cleared at p = 2 and
        // stays 0 at p = 3. The 64-bit p keeps p * p from wrapping near the limit.
        for (std::uint64_t m = p * p; m < limit; m += p * p)
            mu[m] = 0;
    }
    for (std::uint32_t n = 1; n < limit; ++n) {
        const std::string text = std::to_string(n);
        ASSERT_EQ(eulerVarphi(engine, text), std::to_string(phi[n])) << "n = " << n;
        ASSERT_EQ(mobiusValue(engine, text), mu[n]) << "n = " << n;
    }
}

TEST_F(PrimeExponents, DecompositionsWriteTheExponentOneOnlyForASinglePrime)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1", "1 == 1^1"},          {"2", "2 == 2^1"},       {"13", "13 == 13^1"},
        {"8", "8 == 2^3"},          {"12", "12 == 2^2*3"},   {"1024", "1024 == 2^10"},
        {"726", "726 == 2*3*11^2"}, {"30", "30 == 2*3*5"},
        // Two primes beyond 3.3*10^24 (proved), and a product the sieve splits.
        {"10000000000000000000000013", "10000000000000000000000013 == 10000000000000000000000013^1"},
        {"80000000000000000533000000000000000857643", "80000000000000000533000000000000000857643 == "
                                                      "200000000000000000789*400000000000000001087"},
    };
    for (const auto& [n, expected] : cases) {
        engine.factorSearchIncomplete = false;
        EXPECT_EQ(printFactorisation(engine, n), expected);
        EXPECT_FALSE(engine.factorSearchIncomplete) << n;
    }
}

TEST_F(PrimeExponents, FactorialsByLegendresFormula)
{
    const FactorialFactorisation ten = factorialFactorisation(engine, "10", true);
    ASSERT_TRUE(ten.ok);
    // The exponent of 2 is 5 + 2 + 1 = 8, from 10/2, 10/4 and 10/8 rounded down. Unlike in
    // printFactorisation, an exponent of one is written out here, as in 7^1.
    EXPECT_EQ(ten.decomposition, "2^8*3^4*5^2*7^1");
    EXPECT_EQ(ten.value, "3628800");
    for (const char* n : {"0", "1", "00"}) {
        const FactorialFactorisation f = factorialFactorisation(engine, n, true);
        EXPECT_TRUE(f.ok);
        EXPECT_EQ(f.decomposition, "");
        EXPECT_EQ(f.value, "1");
    }
    // The decomposition multiplies out to the value.
    const FactorialFactorisation f = factorialFactorisation(engine, "2000", true);
    ASSERT_TRUE(f.ok);
    mpz_t product, power;
    mpz_init_set_ui(product, 1);
    mpz_init(power);
    std::size_t at = 0;
    while (at < f.decomposition.size()) {
        std::size_t caret = f.decomposition.find('^', at);
        std::size_t star = f.decomposition.find('*', caret);
        // The last term has no star after it; taking the end of the text instead makes at = size +
        // 1, which ends the loop.
        if (star == std::string::npos)
            star = f.decomposition.size();
        mpz_ui_pow_ui(power, std::stoul(f.decomposition.substr(at, caret - at)),
                      std::stoul(f.decomposition.substr(caret + 1, star - caret - 1)));
        mpz_mul(product, product, power);
        at = star + 1;
    }
    mpz_fac_ui(power, 2000);
    EXPECT_EQ(mpz_cmp(product, power), 0);
    EXPECT_EQ(mpz_sizeinbase(product, 10), f.value.size());
    mpz_clear(product);
    mpz_clear(power);
}

TEST_F(PrimeExponents, FactorialsKeepTheirPrimeTableAndRefuseTooLargeResults)
{
    ASSERT_TRUE(factorialFactorisation(engine, "1000", true).ok);
    ASSERT_EQ(engine.primeTable.size(), 168u);  // the primes up to 1000
    EXPECT_EQ(engine.primeTable.back(), 997u);
    ASSERT_TRUE(factorialFactorisation(engine, "100", true).ok);
    EXPECT_EQ(engine.primeTable.size(), 168u);  // a table that reaches n stays
    // A table that does not reach n is never used for n!.
    engine.primeTable = {2, 3, 5};
    const FactorialFactorisation seven = factorialFactorisation(engine, "7", true);
    ASSERT_TRUE(seven.ok);
    EXPECT_EQ(seven.decomposition, "2^4*3^2*5^1*7^1");
    // 4294967303 is 2^32 + 7 and would pass for 7 if cut to 32 bits; 1800000 is a small number,
    // but its factorial has about 10.5 million digits.
    for (const char* n : {"2147483647", "2147483648", "4294967303", "1800000", "99999999999999999999999"}) {
        const FactorialFactorisation big = factorialFactorisation(engine, n, true);
        EXPECT_FALSE(big.ok) << n;
        EXPECT_EQ(big.value, "") << n;
    }
    // The size is still that of the table made for 7!, so the refused calls did not enlarge it.
    EXPECT_EQ(engine.primeTable.size(), 4u);
}

}  // namespace
}  // namespace vorlan
