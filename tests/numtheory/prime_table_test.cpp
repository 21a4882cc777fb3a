// Prime stepping, the prime table, prime counts and pseudoprimes checked against the
// plain sieve of tests/reference for every n below a million (a tenth of that under the
// sanitizers), and beyond the words against GMP's own nextprime.
#include "engine/calc_engine.h"
#include "engine/console.h"
#include "numtheory/big_natural.h"
#include "numtheory/goldbach.h"
#include "numtheory/prime_proof.h"
#include "numtheory/prime_stepping.h"
#include "numtheory/prime_table.h"
#include "numtheory/pseudoprimes.h"
#include "reference/prime_sieve.h"
#include "support/test_support.h"
#include "support/time_line.h"

#include <gmp.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace vorlan {
namespace {

std::uint32_t referenceLimit() { return test::sanitized() ? 100'000 : 1'000'000; }

// Built once, on first use, and shared by the tests. The 100 entries past the limit let the
// stepping test find the first prime above its last number.
const std::vector<std::uint32_t>& referenceFactors()
{
    static const std::vector<std::uint32_t> spf = reference::smallestPrimeFactors(referenceLimit() + 100);
    return spf;
}

// A prime is its own smallest prime factor. The index is not checked, so n has to stay below
// referenceLimit() + 100.
bool referenceIsPrime(std::uint64_t n) { return n >= 2 && referenceFactors()[n] == n; }

TEST(PrimeTable, SteppingMatchesTheSieveBelowTheLimit)
{
    CalcEngine engine;
    // Two engine calls per number: a fifth of the table under the sanitizers.
    const std::uint32_t limit = test::sanitized() ? referenceLimit() / 5 : referenceLimit();
    std::uint64_t next = 2;  // the smallest prime above n, walked down from the top
    std::vector<std::uint64_t> nextAbove(limit);
    // The test comes before the decrement, so the body sees limit + 49 down to 0 although n is
    // unsigned. Starting above the limit replaces the initial 2 with a real prime before the first
    // entry is stored.
    for (std::uint64_t n = limit + 50; n-- > 0;) {
        // Stored before n itself is considered, which keeps the neighbour strictly above:
        // nextAbove[7] is 11, while nextAbove[6] is 7.
        if (n < limit)
            nextAbove[n] = next;
        if (referenceIsPrime(n))
            next = n;
    }
    std::uint64_t previous = 0;
    for (std::uint64_t n = 0; n < limit; ++n) {
        const std::string text = std::to_string(n);
        ASSERT_EQ(engine.nextprime(text), std::to_string(nextAbove[n])) << n;
        const std::string expectedPrevious =
            n <= 2 ? std::string("The input number should be greater than 2.") : std::to_string(previous);
        ASSERT_EQ(engine.prevprime(text), expectedPrevious) << n;
        // Updated after the checks, so at a prime n the expected previous prime is still the one
        // below it: 5 at n = 7.
        if (referenceIsPrime(n))
            previous = n;
    }
}

TEST(PrimeTable, TableIndexAndCountsMatchTheSieve)
{
    CalcEngine engine;
    const std::uint32_t limit = referenceLimit();
    ASSERT_EQ(engine.sievePrimes(limit, engine.primeTable, false), limit == 1'000'000 ? 78498 : 9592);
    // The table, every ordinal, and a count at every n through list_pi_x's rows.
    std::ostringstream expectedRows;
    expectedRows << "x\tpi(x)\n----------------\n";
    std::size_t count = 0;
    for (std::uint64_t n = 0; n < limit; ++n) {
        if (referenceIsPrime(n)) {
            ASSERT_LT(count, engine.primeTable.size());
            ASSERT_EQ(engine.primeTable[count], n);
            ++count;
            // Ordinals count from 1, so count is raised first: 2 has ordinal 1 and 3 has ordinal
            // 2. A number that is not prime gets 0.
            ASSERT_EQ(engine.primeOrdinal(n), static_cast<std::int64_t>(count)) << n;
        } else {
            ASSERT_EQ(engine.primeOrdinal(n), 0) << n;
        }
        expectedRows << n << "\t" << count << "\n";
    }
    expectedRows << "----------------\n\n";
    EXPECT_EQ(count, engine.primeTable.size());
    // Leaves only the rows of list_pi_x to compare. Both ends of its range are included, so limit
    // - 1 gives the last row.
    engine.clearTrace();
    ASSERT_TRUE(engine.list_pi_x("0", std::to_string(limit - 1)));
    EXPECT_EQ(engine.getTrace().str(), expectedRows.str());
}

TEST(PrimeTable, PseudoprimesMatchAPlainFermatTest)
{
    const std::uint32_t limit = referenceLimit();
    std::vector<std::uint64_t> expected;
    for (std::uint64_t n = 3; n < limit; n += 2) {
        std::uint64_t power = 1, base = 2, e = n - 1;
        // Square and multiply for 2^(n-1) mod n. With n below a million, each product stays below
        // 10^12 and fits in 64 bits. Even n are left out because a positive power of 2 is never 1
        // modulo an even number.
        for (; e != 0; e >>= 1) {
            if (e & 1)
                power = power * base % n;
            base = base * base % n;
        }
        if (power == 1 && !referenceIsPrime(n))
            expected.push_back(n);
    }
    EXPECT_EQ(baseTwoPseudoprimes(2, limit), expected);
    // 341 = 11*31 belongs here: 2^10 = 1024 = 3*341 + 1, and 10 divides 340.
    EXPECT_EQ(baseTwoPseudoprimes(2, 1000), (std::vector<std::uint64_t>{341, 561, 645}));
    // 4369 = 17*257: 256 squares to 1 modulo it, which an early-stopping power mistakes.
    EXPECT_EQ(baseTwoPseudoprimes(4369, 4370), (std::vector<std::uint64_t>{4369}));
    // The upper bound is excluded, while the lower one is included, as 4369 above shows.
    EXPECT_TRUE(baseTwoPseudoprimes(2, 341).empty());
}

TEST(PrimeTable, PrimeCountsAtKnownPowersOfTen)
{
    const std::vector<std::pair<std::uint64_t, std::uint64_t>> known = {
        {0, 0}, {1, 0}, {2, 1}, {10, 4}, {100, 25}, {10'000'000'000ull, 455'052'511},
        // Counts past 2^31 and 2^32 stay whole.
        {100'000'000'000ull, 4'118'054'813ull}, {1'000'000'000'000ull, 37'607'912'018ull},
    };
    for (const auto& [x, count] : known)
        EXPECT_EQ(primeCount(x), count) << x;
    CalcEngine engine;
    EXPECT_EQ(engine.pi("100000000000"), "4118054813");
    EXPECT_EQ(engine.pi("10.9"), "4");
    EXPECT_EQ(engine.pi("-3"), "-3 is NOT a positive number.");
    EXPECT_EQ(engine.pi("1000000000000000000"), PRIME_COUNT_TOO_LARGE_TEXT);
    EXPECT_EQ(engine.pi(""), "3.14159265");
    engine.setprecision(10200);
    // The decimals stop short of the 10200 asked for: 10122 characters are the 3, the point and
    // 10120 decimals.
    EXPECT_EQ(engine.pi("").size(), 10122u);
    engine.setprecision(0);
    EXPECT_EQ(engine.pi(""), "3.");
}

// Beyond the words the window sieve and Baillie-PSW step; GMP's nextprime is the check.
TEST(PrimeTable, SteppingBeyondWordsMatchesGmp)
{
    CalcEngine engine;
    // 18446744073709551557 is the largest prime below 2^64, so the starts lie on both sides of the
    // word boundary; the last is 2^128 - 1.
    std::vector<std::string> starts = {"18446744073709551557", "18446744073709551558", "18446744073709551615",
                                       "18446744073709551616", "18446744073709551617", "340282366920938463463374607431768211455"};
    for (int i = 0; i < (test::sanitized() ? 2 : 10); ++i)
        starts.push_back(test::randomDigits(20 + test::rng()() % 100));
    for (const std::string& start : starts) {
        BigNatural n, expected;
        ASSERT_TRUE(n.assignDigits(start));
        mpz_nextprime(expected.get(), n.get());
        EXPECT_EQ(engine.nextprime(start), expected.toString()) << start;
        // The prime below the next prime's successor is that prime.
        mpz_add_ui(n.get(), expected.get(), 1);
        EXPECT_EQ(engine.prevprime(n.toString()), expected.toString()) << start;
    }
    // The Carmichael number 221568419989801 = 33301*66601*99901 is passed over.
    EXPECT_EQ(engine.nextMRprime("221568419989800"), "221568419989831");
    EXPECT_EQ(engine.prevprime("18446744073709551616"), "18446744073709551557");
}

TEST(PrimeTable, ProvenVerdictsUpToTheProofLimit)
{
    // 0 and 1 share the verdict of composites. 3317044064679887385961981 is the smallest composite
    // that passes the strong probable prime test to the first 13 prime bases, so a check by those
    // bases alone would call it prime.
    const std::vector<std::pair<std::string, PrimeVerdict>> cases = {
        {"0", PrimeVerdict::COMPOSITE}, {"1", PrimeVerdict::COMPOSITE}, {"2", PrimeVerdict::PROVEN_PRIME},
        {"999999999989", PrimeVerdict::PROVEN_PRIME},
        {"3317044064679887385961981", PrimeVerdict::COMPOSITE},
        // 2^89-1 and 2^127-1, proven by FLINT above the deterministic bound.
        {"618970019642690137449562111", PrimeVerdict::PROVEN_PRIME},
        {"170141183460469231731687303715884105727", PrimeVerdict::PROVEN_PRIME},
        {"170141183460469231731687303715884105729", PrimeVerdict::COMPOSITE},
    };
    for (const auto& [text, verdict] : cases) {
        BigNatural n;
        ASSERT_TRUE(n.assignDigits(text));
        EXPECT_EQ(primeVerdict(n.get()), verdict) << text;
    }
    // Past the proof limit a prime is probable: 10^400+69.
    BigNatural big;
    mpz_ui_pow_ui(big.get(), 10, 400);
    mpz_add_ui(big.get(), big.get(), 69);
    EXPECT_EQ(primeVerdict(big.get()), PrimeVerdict::PROBABLE_PRIME);
}

TEST(PrimeTable, ListingOfPrimesOnTheConsole)
{
    CalcEngine engine;
    std::ostringstream console;
    {
        CoreOutRedirect redirect(console);
        EXPECT_EQ(engine.sievePrimes(100, engine.primeTable, true), 25);
        // A bound of 1 prints nothing, not even a time line: the console text below holds just the
        // output of the first call.
        EXPECT_EQ(engine.sievePrimes(1, engine.primeTable, true), 0);
    }
    // The time line's figure is the wall clock's: compared without it.
    EXPECT_EQ(test::withoutTimeFigure(console.str()),
              "2,3,5,7,11,13,17,19,23,29,31,37,41,43,47,53,59,61,67,71,73,79,83,89,97,\n\nTime used: #\n");
    // A bound below 2 leaves the table as it was.
    EXPECT_EQ(engine.primeTable.size(), 25u);
    // A lower bound rebuilds the table, so it shrinks from 25 primes to 4.
    EXPECT_EQ(engine.sievePrimes(8, engine.primeTable, false), 4);
    EXPECT_EQ(engine.primeTable, (std::vector<std::uint64_t>{2, 3, 5, 7}));
    // An empty table gives -2, a number absent from a filled table -1.
    EXPECT_EQ(engine.indexOfPrime({}, 7), -2);
    EXPECT_EQ(engine.indexOfPrime(engine.primeTable, 4), -1);
}

TEST(PrimeTable, GoldbachCountsMatchABruteForceCount)
{
    CalcEngine engine;
    for (std::uint64_t n = 6; n < (test::sanitized() ? 300u : 2000u); ++n) {
        std::uint64_t expected = 0;
        // Even n are split into two odd primes with p up to n/2, odd n into three in rising order
        // with p up to n/3. For n = 10 that is 3+7 and 5+5, for n = 9 just 3+3+3. The prime 2 is
        // never a summand, so 7 = 2+2+3 counts as 0.
        for (std::uint64_t p = 3; p <= n / 3 || (n % 2 == 0 && p <= n / 2); p += 2) {
            if (!referenceIsPrime(p))
                continue;
            if (n % 2 == 0) {
                expected += referenceIsPrime(n - p) ? 1 : 0;
                continue;
            }
            // q stops at half of what p leaves, so the third prime is at least q and each triple
            // counts once.
            for (std::uint64_t q = p; q <= (n - p) / 2; q += 2)
                expected += referenceIsPrime(q) && referenceIsPrime(n - p - q) && n - p - q >= q ? 1 : 0;
        }
        std::ostringstream out;
        ASSERT_EQ(goldbachSmall(engine, n, out), static_cast<std::int64_t>(expected)) << n;
    }
}

}  // namespace
}  // namespace vorlan
