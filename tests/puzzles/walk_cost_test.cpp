// The estimate that refuses a long walk before its first term: ordinary sums and series of
// up to millions of terms stay, the walks that took tens of seconds are refused. The terms
// are written as the call cases pass them (blanks removed).
#include "puzzles/walk_cost.h"

#include <gtest/gtest.h>

namespace vorlan {
namespace {

TEST(WalkCost, OrdinaryWalksStayAndRunawaysAreRefused)
{
    const struct {
        const char* term;
        const char* x;
        const char* last;  // the range runs from 1
        int mode;
        bool refused;
    } cases[] = {
        // Some tenths of a second to two seconds today.
        {"n", "n", "100000", 0, false},
        {"n^2", "n", "1000000", 0, false},
        {"n", "n", "4000000", 0, false},
        {"n", "n", "1500000", 0, false},
        {"x+1", "x", "1000000", 0, false},
        {"(n+1)*(n+2)/(n+3)", "n", "500000", 0, false},
        {"n^2", "n", "1000000", 1, false},
        {"1/n", "n", "1000000", 1, false},
        // Six to sixty seconds.
        {"n", "n", "10000000", 0, true},
        {"nmod3", "n", "10000000", 0, true},
        {"nmod3", "n", "5000000", 0, true},
        {"x*xmod7+1", "x", "5000000", 0, true},
        {"n^-1", "n", "10000000", 1, true},
        {"2*n+1", "n", "1000000", 1, true},
    };
    for (const auto& c : cases) {
        WholeRange range;
        ASSERT_EQ(decideRange("1", c.last, true, MAX_RANGE_TERMS, range), "");
        EXPECT_EQ(walkTooSlow(termMicroseconds(c.term, c.x, longestValueLength(range), c.mode), range.count), c.refused)
            << c.term << " up to " << c.last << " in mode " << c.mode;
    }
}

TEST(WalkCost, LongValuesCostMoreThanShortOnes)
{
    WholeRange small, large;
    ASSERT_EQ(decideRange("1", "1000000", true, MAX_RANGE_TERMS, small), "");
    // 10^300 + 1 to 10^300 + 10^6: each term multiplies numbers of 301 digits.
    ASSERT_EQ(decideRange("1" + std::string(299, '0') + "1", "1" + std::string(293, '0') + "1000000", true,
                          MAX_RANGE_TERMS, large), "");
    EXPECT_EQ(large.count, small.count);
    EXPECT_FALSE(walkTooSlow(termMicroseconds("n*n", "n", longestValueLength(small), 0), small.count));
    EXPECT_TRUE(walkTooSlow(termMicroseconds("n*n", "n", longestValueLength(large), 0), large.count));
}

}  // namespace
}  // namespace vorlan
