#include "engine/calc_engine.h"
#include "numtheory/factorise.h"
#include "numtheory/random_bases.h"
#include "reference/prime_sieve.h"
#include "support/test_support.h"

#include <gmp.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// GMP-ECM 7.0 leaks the coordinates of one curve in every ecm_factor call (ell_curve_init
// inside ecm()); the leak checker of the sanitizer build is told so. It can only name that
// frame when it unwinds the allocations slowly, through the library's frames.
extern "C" const char* __lsan_default_suppressions() { return "leak:ell_curve_init\n"; }
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }

namespace vorlan {
namespace {

// Every test starts the base generator afresh, as a new process does.
class Factorise : public ::testing::Test {
protected:
    void SetUp() override { setRandomBaseState(1); }
    CalcEngine engine;
};

TEST_F(Factorise, SmallestFactors)
{
    struct Case {
        std::string n, start;
        unsigned limit;
        std::string factor;
    };
    const std::vector<Case> cases = {
        {"0", "2", 14, "0"},
        {"1", "2", 14, "1"},
        {"2", "2", 14, "2"},
        {"7", "2", 14, "7"},
        {"4", "2", 14, "2"},
        {"9", "2", 14, "3"},
        {"49", "2", 14, "7"},
        {"29", "2", 14, "29"},  // a prime the quick test does not know
        {"529", "2", 14, "23"},  // 23 squared: the first divisor tried is the factor
        {"332797", "2", 14, "41"},
        {"0012", "2", 14, "2"},
        {"221568419989801", "2", 14, "33301"},  // Carmichael number, past the digit limit
        {"1000000016000000063", "2", 12, "1000000007"},
        {"30000000000018200000000002759", "2", 14, "100000000000031"},
        {"18446744073709551617", "2", 12, "274177"},  // 2^64+1
        // The start a factor-string walk passes is the last factor found.
        {"1000000009", "1000000007", 12, "1000000009"},
        {"1000000000000000000000007", "2", 14, "1000000000000000000000007"},
    };
    for (const Case& c : cases) {
        engine.factorSearchIncomplete = false;
        EXPECT_EQ(engine.smallestFactor(c.n, c.start, c.limit), c.factor) << c.n;
        EXPECT_EQ(engine.getResult(), c.factor);
        EXPECT_EQ(engine.smallestFactorProbable(c.n, c.start, c.limit), c.factor) << c.n;
        EXPECT_FALSE(engine.factorSearchIncomplete) << c.n;
    }
}

TEST_F(Factorise, FactorStringsAreCompleteAndAscending)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0", "0"},
        {"1", "1"},
        {"12", "2*2*3"},
        {"13", "13"},
        {"0012", "2*2*3"},
        {"1024", "2*2*2*2*2*2*2*2*2*2"},
        {"29399071280019123498", "2*3*173*108761*260413242811"},
        {"1000000016000000063", "1000000007*1000000009"},
        {"18446744073709551617", "274177*67280421310721"},
        {"221568419989801", "33301*66601*99901"},
        {"3825123056546413051", "149491*747451*34233211"},
        // Two 15-digit primes, and two of 20 and 21 digits: rho and the curves.
        {"30000000000018200000000002759", "100000000000031*300000000000089"},
        {"1000000000000000005490000000000000001989", "10000000000000000051*100000000000000000039"},
        // A cube of a composite root: the root is split once for all three.
        {"17291436780389730660043909708791906333722756216969830701954742697",
         "272139053*272139053*272139053*9502097693821*9502097693821*9502097693821"},
        // A square and a cube of primes above 2^32.
        {"1000000014000000049", "1000000007*1000000007"},
        {"1000000000117000000004563000000059319", "1000000000039*1000000000039*1000000000039"},
        {"100000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000009380000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000219961",
         "10000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000469*"
         "10000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000469"},
    };
    for (const auto& [n, factors] : cases) {
        for (unsigned limit : {12u, 40u}) {
            engine.factorSearchIncomplete = false;
            EXPECT_EQ(engine.factorString(n, limit, false), factors) << n << " limit " << limit;
            EXPECT_EQ(engine.getResult(), factors);
            EXPECT_FALSE(engine.factorSearchIncomplete) << n;
        }
    }
}

// A long number's factor string leaves the base generator where probable-prime rounds on
// every long rest of the walk over its factors leave it: later tests draw the same bases.
TEST_F(Factorise, LongFactorStringsMoveTheGeneratorAsTheRoundsOnEveryRestDo)
{
    const std::vector<std::string> cases = {
        "1000000000117000000004563000000059319",      // a cube of a prime above 2^32
        "30000000000018200000000002759",              // two primes of 15 digits
        "29399071280019123498",                       // an even number with a long prime factor
        "1099511627776",                              // 2^40
        "39565986387122831342449191690723803981167",  // 1327^13: each rest is a prime power
        "221568419989801",                            // a Carmichael number
    };
    for (const std::string& n : cases) {
        for (std::uint32_t start : {1u, 12345u, 987654321u}) {
            // The rounds on the number, then on each rest, as the search for the smallest
            // factor ran them.
            CalcEngine reference;
            const std::string factors = reference.factorString(n, 1000, false);
            setRandomBaseState(start);
            reference.fermatRounds(n, 50);
            mpz_t rest, p;
            mpz_init_set_str(rest, n.c_str(), 10);
            mpz_init(p);
            for (const std::string& factor : factorStringParts(factors)) {
                std::string restText(mpz_sizeinbase(rest, 10) + 2, '\0');
                mpz_get_str(restText.data(), 10, rest);
                restText.resize(std::char_traits<char>::length(restText.c_str()));
                if (restText.size() > 12 && reference.smallPrimeFactorTest(restText) <= 1)
                    reference.fermatRounds(restText, 50);
                mpz_set_str(p, factor.c_str(), 10);
                mpz_divexact(rest, rest, p);
            }
            mpz_clears(rest, p, nullptr);
            const std::uint32_t expected = randomBaseState();

            setRandomBaseState(start);
            EXPECT_EQ(engine.factorString(n, 12, false), factors) << n;
            EXPECT_EQ(randomBaseState(), expected) << n << " from " << start;
        }
    }
}

TEST_F(Factorise, ShowFlagWritesTheFactorStringToTheTrace)
{
    engine.factorString("12", 12, true);
    engine.factorString("13", 12, true);
    engine.factorString("29399071280019123498", 12, true);
    engine.factorString("97", 12, false);
    engine.factorString("1000000016000000063", 12, false);
    EXPECT_EQ(engine.getTrace().str(), "2*2*3\n13\n2*3*173*108761*260413242811\n");
}

TEST_F(Factorise, BeyondTheSearchEffortTheNumberStaysWholeAndIsFlagged)
{
    // Two 100-digit primes: too long for the sieve, and no curve of the bounded search
    // finds either.
    const std::string n =
        "3000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000878000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000003179";
    engine.factorSearchIncomplete = false;
    EXPECT_EQ(engine.factorString(n, 12, false), n);
    EXPECT_TRUE(engine.factorSearchIncomplete);
    engine.factorSearchIncomplete = false;
    EXPECT_EQ(engine.factorString("60000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000017560000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000063580", 12, false),
              "2*2*5*" + n);  // 20n: the small factors are found all the same
    EXPECT_TRUE(engine.factorSearchIncomplete);
}

TEST_F(Factorise, OddParts)
{
    const std::vector<std::tuple<std::string, std::int32_t, std::string>> cases = {
        {"48", 4, "3"}, {"7", 0, "7"}, {"1", 0, "1"}, {"-12", 2, "-3"},
        {"18446744073709551616", 64, "1"}, {"0", 0, "0"},
    };
    for (const auto& [n, k, odd] : cases) {
        std::string part = "unchanged";
        EXPECT_EQ(engine.oddPart(n, part), k) << n;
        EXPECT_EQ(part, odd) << n;
    }
}

TEST_F(Factorise, PrimeExponentListsIterateInTextOrder)
{
    PrimeExponentList list;
    EXPECT_EQ(primeFactorList(engine, "726", list, 12), 3);  // 2*3*11*11
    using Entries = std::vector<std::pair<std::string, std::int32_t>>;
    EXPECT_EQ(Entries(list.begin(), list.end()), (Entries{{"11", 2}, {"2", 1}, {"3", 1}}));
    EXPECT_EQ(primeFactorList(engine, "1", list, 12), 0);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(primeFactorList(engine, "18446744073709551617", list, 12), 2);
    EXPECT_EQ(list.at("274177"), 1);
}

TEST_F(Factorise, AgreesWithASieveBelowAMillion)
{
    const std::uint32_t limit = test::sanitized() ? 30'000 : 1'000'000;
    const auto spf = reference::smallestPrimeFactors(limit);
    for (std::uint32_t n = 2; n < limit; ++n) {
        const std::string text = std::to_string(n);
        ASSERT_EQ(engine.factorString(text, 12, false), reference::factorStringFromTable(spf, n)) << n;
        if (n % 7 == 0 || spf[n] == n) {
            ASSERT_EQ(engine.smallestFactor(text, "2", 14), std::to_string(spf[n])) << n;
        }
    }
}

}  // namespace
}  // namespace vorlan
