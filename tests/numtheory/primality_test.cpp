/*
 * Pins the primality tests of CalcEngine, from the quick search for a small divisor and modular
 * powers to the verdict and trace texts of isprime. Verdicts are held against known primes,
 * composites that deceive weaker tests, and a sieve table. The random bases come from one
 * generator state outside the engine, so tests about draws set that state, run the call, save the
 * state it leaves, and replay the draws from the same start to compare. Changing how many bases a
 * call draws therefore breaks tests even where its verdict stays right.
 */
#include "engine/calc_engine.h"
#include "numtheory/primality.h"
#include "numtheory/random_bases.h"
#include "reference/prime_sieve.h"
#include "support/test_support.h"

#include <gmp.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlan {
namespace {

// Every test starts the base generator afresh, as a new process does.
class Primality : public ::testing::Test {
protected:
    void SetUp() override { setRandomBaseState(1); }
    // GoogleTest builds a new fixture object for each test, so trace, result and precision do not
    // carry over between tests, though they do between calls within one.
    CalcEngine engine;
};

// The offset is added with its sign: (127, -1) gives 2^127 - 1 and (128, 1) gives 2^128 + 1. GMP's
// _ui functions take unsigned values, hence the two branches.
std::string powerOfTwoLess(unsigned long p, long offset)
{
    mpz_t v;
    mpz_init(v);
    mpz_ui_pow_ui(v, 2, p);
    if (offset < 0)
        mpz_sub_ui(v, v, static_cast<unsigned long>(-offset));
    else
        mpz_add_ui(v, v, static_cast<unsigned long>(offset));
    char* text = mpz_get_str(nullptr, 10, v);
    std::string result(text);
    // mpz_get_str allocated the text with GMP's own allocator, so it must go back through the
    // matching free function, which also takes the block size: the length plus one for the
    // terminator.
    void (*freeFunction)(void*, size_t);
    mp_get_memory_functions(nullptr, nullptr, &freeFunction);
    freeFunction(text, result.size() + 1);
    mpz_clear(v);
    return result;
}

// Composites that fool weaker tests: Carmichael numbers pass a Fermat round for every
// base prime to them; the others are strong pseudoprimes to the first several primes.
const std::vector<std::pair<std::string, std::string>> DECEIVING_COMPOSITES = {
    // number, smallest prime factor
    {"561", "3"},
    {"1105", "5"},
    {"1729", "7"},
    {"8911", "7"},
    {"2047", "23"},
    {"4681", "31"},
    {"3215031751", "151"},
    {"221568419989801", "33301"},
    {"3825123056546413051", "149491"},
    {"318665857834031151167461", "399165290221"},
    {"3317044064679887385961981", "1287836182261"},
};

TEST_F(Primality, GeneratorRepeatsTheClassicRandSequence)
{
    // From state 1 the first step gives 214013 + 2531011 = 2745024, and dropping the low 16 bits
    // leaves 41.
    std::vector<int> draws;
    for (int i = 0; i < 5; ++i)
        draws.push_back(nextRandomBase());
    EXPECT_EQ(draws, (std::vector<int>{41, 18467, 6334, 26500, 19169}));
}

TEST_F(Primality, QuickTestCodes)
{
    // Code 1 means that the number is itself one of the small primes, 0 that the test found no
    // divisor, and a larger code is the divisor found, the smallest where there are several: 323 =
    // 17 * 19 gives 17. A 0 does not mean prime, since 1 gets it too.
    const std::vector<std::pair<std::string, int>> cases = {
        {"2", 1}, {"7", 1}, {"23", 1}, {"29", 0}, {"97", 0}, {"91", 7}, {"77", 7}, {"1001", 7},
        {"0", 2}, {"1", 0}, {"9", 3}, {"85", 5}, {"57", 3}, {"323", 17}, {"361", 19}, {"143", 11},
        {"169", 13}, {"1000000007", 0}, {"10000000003", 7}, {"1000000000000000000000001", 17},
    };
    for (const auto& [n, code] : cases)
        EXPECT_EQ(engine.smallPrimeFactorTest(n), code) << n;
    for (int d : {7, 13, 19})
        EXPECT_FALSE(engine.divisibleBySmallPrime("1000000007", d)) << d;
    EXPECT_TRUE(engine.divisibleBySmallPrime("10000000003", 7));
}

TEST_F(Primality, ModularPowers)
{
    struct Case {
        std::string base, exponent, modulus, powMod, modularPower;
    };
    // Both functions agree except where modularPower stops early. Exponent 0 gives 1 even modulo
    // 1, while exponent 1 modulo 1 gives 0.
    const std::vector<Case> cases = {
        {"4", "13", "497", "445", "445"},
        {"4", "0", "1", "1", "1"},
        {"2", "340", "341", "1", "1"},
        {"4", "14", "15", "1", "15"},  // 4^2 = 16 leaves 1 modulo 15: the early stop gives 15
        {"-2", "3", "5", "2", "2"},
        {"-5", "1", "5", "5", "5"},  // the text remainder of a negative multiple is the modulus
        {"+3", "4", "7", "4", "4"},
        {"123456789", "1", "1", "0", "0"},
        {"3", "1000000000000000000000", "1000000007", "526304509", "526304509"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine.powMod(c.base, c.exponent, c.modulus), c.powMod) << c.base << "^" << c.exponent;
        EXPECT_EQ(engine.getResult(), c.powMod);
        EXPECT_EQ(engine.modularPower(c.base, c.exponent, c.modulus), c.modularPower) << c.base << "^" << c.exponent;
    }
    const std::string m127 = powerOfTwoLess(127, -1);
    // The exponent is the modulus less one, so by Fermat's little theorem the power is 1, as 2^127
    // - 1 is prime and does not divide 3.
    EXPECT_EQ(engine.powMod("3", powerOfTwoLess(127, -2), m127), "1");
}

TEST_F(Primality, DeceivingCompositesAreCalledComposite)
{
    for (const auto& [n, factor] : DECEIVING_COMPOSITES) {
        EXPECT_FALSE(engine.isPrimeDeterministic(n)) << n;
        EXPECT_FALSE(engine.isProbablePrime(n)) << n;
        EXPECT_FALSE(engine.fermatRounds(n, 50)) << n;
        EXPECT_TRUE(engine.iscomposite(n)) << n;
        // The full verdict is compared only where the quick test finds no divisor. That test also
        // answers 0 for 1, which has no divisor to name, so 1 is kept out should it join the list.
        if (engine.smallPrimeFactorTest(n) == 0 && n != "1") {
            EXPECT_EQ(engine.isprime(n), "out> " + n + " is not a prime, which has a divisor: " + factor) << n;
        }
    }
}

TEST_F(Primality, LargePrimesAndTheirNeighbours)
{
    const std::vector<std::string> primes = {
        "1000000000000000000000007",  // just above the range of the fixed bases
        "10000000000000000000000000000000000000121",
        powerOfTwoLess(521, -1),
        powerOfTwoLess(607, -1),
        powerOfTwoLess(1279, -1),  // 386 digits: past the proof limit
    };
    for (const std::string& p : primes) {
        EXPECT_TRUE(engine.isPrimeDeterministic(p)) << p;
        EXPECT_TRUE(engine.isProbablePrime(p)) << p;
        EXPECT_TRUE(engine.fermatRounds(p, 50)) << p;
        EXPECT_FALSE(engine.iscomposite(p)) << p;
        // Proven primes get the verdict of trial division, the others the probability line.
        EXPECT_EQ(engine.isprime(p), p.size() <= 300 ? "out> " + p + " is a prime" : p + PRIME_PROBABILITY_TEXT);
    }
    // 2^521 + 1 is divisible by 3 and 2^607 - 3 by 5, but the smallest factor of 2^128 + 1 has 17
    // digits, so no search among small primes can settle it.
    for (const std::string& c : {powerOfTwoLess(521, 1), powerOfTwoLess(607, -3), powerOfTwoLess(128, 1)}) {
        EXPECT_FALSE(engine.isPrimeDeterministic(c)) << c;
        EXPECT_FALSE(engine.isProbablePrime(c)) << c;
        EXPECT_TRUE(engine.iscomposite(c)) << c;
    }
}

TEST_F(Primality, ADrawnBaseOfZeroProvesNothing)
{
    // The state whose next draw is 0: state * 214013 + 2531011 = 0 (mod 2^32).
    std::uint32_t inverse = 214013;
    // Newton's iteration for the inverse modulo 2^32, with unsigned wrap-around doing the
    // reduction. An odd number is its own inverse modulo 8, so the start has 3 correct bits; each
    // pass doubles them, 6, 12, 24, 48, and five passes are more than enough.
    for (int i = 0; i < 5; ++i)
        inverse *= 2 - 214013u * inverse;
    setRandomBaseState((0u - 2531011u) * inverse);
    // A power of 0 is 0 and never 1, so counting this base as a witness would call the prime
    // 1000000007 composite. The state is set again before each call below because a draw moves it
    // on.
    EXPECT_FALSE(engine.isCompositeByLittleFermat("1000000007"));
    setRandomBaseState((0u - 2531011u) * inverse);
    EXPECT_TRUE(engine.fermatRounds("1000000007", 50));
    setRandomBaseState((0u - 2531011u) * inverse);
    EXPECT_EQ(engine.isprime("1000000000039"), "out> 1000000000039 is a prime");
}

TEST_F(Primality, FermatRoundsTakeOneDrawEachAndFiftyByDefault)
{
    // Counts of 0 and -3 must leave the generator where 50 does, which is 51 draws on from the
    // start.
    for (int count : {0, -3, 50}) {
        setRandomBaseState(1);
        EXPECT_TRUE(engine.fermatRounds("1000000007", count));
        // The state has to be read before the replay, which overwrites it.
        const std::uint32_t after = randomBaseState();
        setRandomBaseState(1);
        for (int i = 0; i < 51; ++i)
            nextRandomBase();
        EXPECT_EQ(after, randomBaseState()) << count;
    }
}

TEST_F(Primality, FermatRoundsAboveTheFixedBasesDrawAsManyBases)
{
    // A prime and a composite above 3.3*10^24: the prime passes every round, the
    // composite fails at its first; either way one draw per round that was due.
    const std::vector<std::pair<std::string, int>> cases = {
        {powerOfTwoLess(127, -1), 51},
        {"1000000000000000000000007", 51},
        {powerOfTwoLess(128, 1), 1},
    };
    for (const auto& [n, draws] : cases) {
        setRandomBaseState(1);
        // The verdict is ignored here; only how far the call moves the generator counts.
        engine.fermatRounds(n, 50);
        const std::uint32_t after = randomBaseState();
        setRandomBaseState(1);
        for (int i = 0; i < draws; ++i)
            nextRandomBase();
        EXPECT_EQ(after, randomBaseState()) << n;
    }
}

TEST_F(Primality, LucasLehmerOnMersenneTexts)
{
    // The value is written for composites too, and "3*5" shows that other expressions are
    // accepted. For 2^7-1 the Lucas-Lehmer sequence modulo 127 runs 4, 14, 67, 42, 111, 0 and
    // reaches 0 after 7 - 2 = 5 steps, so 127 is prime. That rule holds for odd exponents only,
    // which makes 2^2-1 a case of its own.
    const std::vector<std::tuple<std::string, bool, std::string>> cases = {
        {"2^7-1", true, "127"},     {"2^2-1", true, "3"},    {"2^11-1", false, "2047"},
        {"2^4-1", false, "15"},     {"3*5", false, "15"},    {"2^61-1", true, "2305843009213693951"},
        {"2^67-1", false, "147573952589676412927"},
    };
    for (const auto& [text, prime, value] : cases) {
        std::string v;
        EXPECT_EQ(engine.lucasLehmer(text, v), prime) << text;
        EXPECT_EQ(v, value) << text;
    }
    std::string v;
    EXPECT_TRUE(engine.lucasLehmer("2^4423-1", v));
    EXPECT_EQ(v, powerOfTwoLess(4423, -1));
    // 4421 is prime as well, so the exponent alone cannot give the answer.
    EXPECT_FALSE(engine.lucasLehmer("2^4421-1", v));
}

TEST_F(Primality, LimitsOfTheLongTests)
{
    const std::string thousandDigits(1000, '7');
    const std::string longNumber(MAX_PRIME_TEST_DIGITS, '9');
    EXPECT_TRUE(modularPowerWithinLimit(thousandDigits, thousandDigits));
    EXPECT_TRUE(modularPowerWithinLimit("3", std::string(100000, '9')));
    // The length of the second argument does not decide alone: 100000 digits pass beside "3",
    // while 20000 fail beside another 20000.
    EXPECT_FALSE(modularPowerWithinLimit(std::string(20000, '7'), std::string(20000, '9')));
    EXPECT_EQ(engine.isprime("1" + longNumber), NUMBER_TOO_LARGE_TEXT);
    // Leading zeros do not count towards the digit limit.
    EXPECT_EQ(engine.isprime(std::string(MAX_PRIME_TEST_DIGITS + 1, '0') + "97"), "out> 97 is a prime");
}

TEST_F(Primality, MersenneTexts)
{
    // Only the form and a prime exponent matter, so 2^11-1 passes although 2047 = 23 * 89. On
    // failure k is still written: "1" where the exponent was read but is not prime, "0" where the
    // text does not have the form.
    const std::vector<std::tuple<std::string, bool, std::string>> cases = {
        {"2^7-1", true, "7"},   {"2^2-1", true, "2"},   {"2^11-1", true, "11"}, {"2^4-1", false, "1"},
        {"2^1-1", false, "1"},  {"3^4-1", false, "0"},  {"2^x-1", false, "0"},  {"2^7+1", false, "0"},
        {"2^-1", false, "0"},   {"", false, "0"},       {"2^4423-1", true, "4423"},
    };
    for (const auto& [text, expected, exponent] : cases) {
        std::string k = "unchanged";
        EXPECT_EQ(engine.isMersenneText(text, k), expected) << text;
        EXPECT_EQ(k, exponent) << text;
    }
}

TEST_F(Primality, BaseTwoPseudoprimes)
{
    // A pseudoprime here is a composite n with 2^(n-1) = 1 modulo n, so primes are false. For 341
    // = 11 * 31, 2^10 = 1024 = 3 * 341 + 1, hence 2^340 is 1 as well; for 15, 2^14 leaves 4.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"341", true}, {"561", true}, {"2047", true}, {"4369", true},  // 4369 = 17*257: 2^8 is a root of 1
        {"7", false},  {"1", false},  {"2", false},   {"0", false},   {"1000000007", false}, {"15", false},
    };
    for (const auto& [n, expected] : cases)
        EXPECT_EQ(engine.ispseudoprime(n), expected) << n;
}

TEST_F(Primality, IsprimeVerdicts)
{
    // The sign is dropped before the verdict is written. The texts without "out>" belong to empty
    // input, to 1 and to the small primes 5 and 7; 4 already gets the longer form.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "The input number is empty."},
        {"1", "1 is a not prime."},
        {"-1", "1 is a not prime."},
        {"7", "7 is a prime."},
        {"+5", "5 is a prime."},
        {"29", "out> 29 is a prime"},
        {"961", "out> 961 is not a prime, which has a divisor: 31"},
        {"997", "out> 997 is a prime"},
        {"-91", "out> 91 is not a prime, which has a divisor: 7"},
        {"1000000007", "out> 1000000007 is a prime"},
        {"9999999967", "out> 9999999967 is a prime"},
        {"2305843009213693951", "out> 2305843009213693951 is a prime"},
        {"999999999989", "out> 999999999989 is a prime"},
        {"1000000016000000063", "out> 1000000016000000063 is not a prime, which has a divisor: 1000000007"},
        {"20000000000008900000000000837", "out> 20000000000008900000000000837 is not a prime, which has a divisor: 100000000000031"},
        {"4", "out> 4 is not a prime, which has a divisor: 2"},
    };
    for (const auto& [n, verdict] : cases) {
        engine.setprecision(8);
        EXPECT_EQ(engine.isprime(n), verdict) << n;
        EXPECT_EQ(engine.getResult(), verdict);
        EXPECT_EQ(engine.getprecision(), 8) << n;
    }
    // A second setting shows that the caller's precision is kept, not reset to a fixed 8.
    engine.setprecision(20);
    engine.isprime("961");
    EXPECT_EQ(engine.getprecision(), 20);
}

TEST_F(Primality, IsprimeTraceLines)
{
    engine.isprime("961");
    EXPECT_EQ(engine.getTrace().str(),
              "sqrtnum=31.000000\n"
              "--------------------\n"
              "we choose sqrtnum : 33\n"
              " ... since we use the traditional algorithm, ...\n"
              " ... please wait a minute ...\n"
              " ... ::: ... ::: ...\n");
    // The trace accumulates over calls, so it is emptied before the second text is compared whole.
    // With 11 digits that number first gets the probabilistic lines, which 961 does not.
    engine.clearTrace();
    engine.isprime("10000000019");
    EXPECT_EQ(engine.getTrace().str(),
              "sqrtnum=100000.000095\n"
              "\nHint> Since len(10000000019)=11 > 10, we use function isCompositeByLittleFermat() to check whether it is a composite.\n\n"
              "rs> 10000000019 may be a prime.\nWe use Miller-Rabin algorithm to check it.\n"
              "10000000019 is prime with probability 99.9999999999999999999999999999211139095%\n"
              "the following computation will take a few while.\n\n"
              "--------------------\n"
              "we choose sqrtnum : 100001\n"
              " ... since we use the traditional algorithm, ...\n"
              " ... please wait a minute ...\n"
              " ... ::: ... ::: ...\n");
}

TEST_F(Primality, VerdictsAgreeWithASieveBelowAMillion)
{
    // Both limits must stay above 30000, because the second loop below reads the same table up to
    // there.
    const std::uint32_t limit = test::sanitized() ? 100'000 : 1'000'000;
    const auto spf = reference::smallestPrimeFactors(limit);
    for (std::uint32_t n = 0; n < limit; ++n) {
        const std::string text = std::to_string(n);
        // A number is prime when it is its own smallest prime factor; the n >= 2 check keeps the
        // verdicts for 0 and 1 from resting on their table entries. iscomposite is expected to be
        // the plain opposite, so it is true for 0 and 1.
        const bool prime = n >= 2 && spf[n] == n;
        ASSERT_EQ(engine.isPrimeDeterministic(text), prime) << n;
        ASSERT_EQ(engine.isProbablePrime(text), prime) << n;
        ASSERT_EQ(engine.iscomposite(text), !prime) << n;
    }
    // The whole isprime text, where the built-in hands it over: 1 and numbers that the
    // quick test leaves undecided.
    for (std::uint32_t n = 25; n < 30'000; n += 2) {
        const std::string text = std::to_string(n);
        // Numbers that the quick test settles are left out, as the expected text below covers only
        // the "out>" forms.
        if (engine.smallPrimeFactorTest(text) != 0)
            continue;
        const std::string expected = spf[n] == n ? "out> " + text + " is a prime"
                                                 : "out> " + text + " is not a prime, which has a divisor: " + std::to_string(spf[n]);
        ASSERT_EQ(engine.isprime(text), expected);
    }
}

}  // namespace
}  // namespace vorlan
