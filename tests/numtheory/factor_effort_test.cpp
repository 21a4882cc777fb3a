#include "numtheory/prime_factors.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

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

// 300000000000187 times a 61-digit prime (76 digits, beyond the sieve): rho misses the
// 15-digit factor, the second curve of the first level finds it.
const char* const EARLY_CURVE_PRODUCT =
    "1500000000000935000000000000000000000000000000000000000000114900000000071621";
const char* const EARLY_CURVE_SPLIT =
    "300000000000187 5000000000000000000000000000000000000000000000000000000000383 ";

TEST(FactorEffortBound, ABoundBelowALevelRunsItsFirstCurvesOnlyWhereItAllowsAPart)
{
    // Room for a few curves of the first level, not for the whole level.
    constexpr double FEW_CURVES = 1.0e5;
    {
        const FactorEffortBound whole(FEW_CURVES);
        EXPECT_EQ(describe(factorText(EARLY_CURVE_PRODUCT)), std::string("[") + EARLY_CURVE_PRODUCT + "] ");
        EXPECT_TRUE(whole.refused());
    }
    {
        // The curves that run are the level's first ones, so they find what they always found.
        const FactorEffortBound part(FEW_CURVES, FactorEffortBound::Levels::AS_MANY_CURVES_AS_FIT);
        EXPECT_EQ(describe(factorText(EARLY_CURVE_PRODUCT)), EARLY_CURVE_SPLIT);
        EXPECT_GT(part.spent(), 0.0);
        EXPECT_LE(part.spent(), FEW_CURVES);
    }
    EXPECT_EQ(describe(factorText(EARLY_CURVE_PRODUCT)), EARLY_CURVE_SPLIT);
}

TEST(FactorEffortBound, TheSieveTakesOnlyNumbersUpToTheBoundsDigits)
{
    const double plenty = std::numeric_limits<double>::infinity();
    {
        const FactorEffortBound shorter(plenty, FactorEffortBound::Levels::WHOLE, 43);
        EXPECT_EQ(describe(factorText(HARD_SEMIPRIME)), std::string("[") + HARD_SEMIPRIME + "] ");
        EXPECT_TRUE(shorter.refused());
    }
    const FactorEffortBound asLong(plenty, FactorEffortBound::Levels::WHOLE, 44);
    EXPECT_EQ(describe(factorText(HARD_SEMIPRIME)), "3588386411790168183997 10098059632765213606771 ");
    EXPECT_FALSE(asLong.refused());
}

// The product of two 35-digit primes, beyond every search: a square beside it is seen all
// the same.
const char* const HARD_70_DIGITS = "2100000000000000000000000000000005540000000000000000000000000000003393";

TEST(SquareFactorWatch, AFactorisationStopsAtTheFirstSquareItKnows)
{
    BigNatural hard;
    hard.assignDigits(HARD_70_DIGITS);
    const auto timesHard = [&](const char* factor) {
        BigNatural f;
        f.assignDigits(factor);
        mpz_mul(f.get(), f.get(), hard.get());
        return f.toString();
    };
    const std::vector<std::pair<std::string, const char*>> squares = {
        {timesHard("4"), "2 divides twice"},
        {timesHard("10000000000600000000009"), "100000000003 squared: rho splits off a part that shares it"},
        {"16000000000000000000000000000000000000056000000000000000000000000000000000000049",
         "the square of a 40-digit prime"},
        {"363", "3*11^2"},
    };
    for (const auto& [n, why] : squares) {
        const SquareFactorWatch watch;
        EXPECT_FALSE(factorText(n.c_str()).complete()) << why;
        EXPECT_TRUE(watch.found()) << why;
    }
    // Without a square the factorisation is the one made without a watch.
    const SquareFactorWatch watch;
    EXPECT_EQ(describe(factorText(HARD_SEMIPRIME)), "3588386411790168183997 10098059632765213606771 ");
    EXPECT_EQ(describe(factorText("18446744073709551617")), "274177 67280421310721 ");
    EXPECT_FALSE(watch.found());
}

}  // namespace
}  // namespace vorlan
