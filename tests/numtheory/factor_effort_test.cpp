#include "numtheory/prime_factors.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace vorlan {
namespace {

// A product of two 22- and 23-digit primes: rho cannot split it, only the sieve or curves.
const char* const HARD_SEMIPRIME = "36235739971661508301964855544017035533043687";

std::string describe(const PrimeFactorisation& f)
{
    std::string text;
    for (const BigNatural& p : f.primes)
        text += p.toString() + " ";
    for (const BigNatural& c : f.unsplit)
        text += "[" + c.toString() + "] ";
    return text;
}

PrimeFactorisation factorText(const char* digits)
{
    BigNatural n;
    n.assignDigits(digits);
    return factorNatural(n.get());
}

TEST(FactorEffortBound, AnExhaustedBoundLeavesAHardPartWholeAndEndsWithItsScope)
{
    const std::string split = "3588386411790168183997 10098059632765213606771 ";
    {
        const FactorEffortBound none(0);
        EXPECT_EQ(describe(factorText(HARD_SEMIPRIME)), std::string("[") + HARD_SEMIPRIME + "] ");
        // Trial division and rho cost nothing against the bound.
        EXPECT_EQ(describe(factorText("18446744073709551617")), "274177 67280421310721 ");
        {
            // An inner bound counts instead of the outer one while it lives.
            const FactorEffortBound inner(1.0e9);
            EXPECT_EQ(describe(factorText(HARD_SEMIPRIME)), split);
        }
        EXPECT_EQ(describe(factorText(HARD_SEMIPRIME)), std::string("[") + HARD_SEMIPRIME + "] ");
    }
    EXPECT_EQ(describe(factorText(HARD_SEMIPRIME)), split);
}

TEST(FactorEffortBound, EachSearchTakesItsShareUntilTheBoundIsSpent)
{
    // Enough for the sieve on a 44-digit number (some 10^6 units) twice, not ten times.
    const FactorEffortBound bound(3.0e6);
    int splits = 0;
    for (int i = 0; i < 10; ++i)
        splits += factorText(HARD_SEMIPRIME).complete() ? 1 : 0;
    EXPECT_GE(splits, 1);
    EXPECT_LT(splits, 10);
}

TEST(FactorEffortBound, AnInfiniteBoundLimitsNothingAndCountsTheCostlySearches)
{
    const FactorEffortBound counted(std::numeric_limits<double>::infinity());
    EXPECT_EQ(describe(factorText("18446744073709551617")), "274177 67280421310721 ");
    EXPECT_EQ(counted.spent(), 0.0);
    EXPECT_EQ(describe(factorText(HARD_SEMIPRIME)), "3588386411790168183997 10098059632765213606771 ");
    EXPECT_GT(counted.spent(), 0.0);
}

}  // namespace
}  // namespace vorlan
