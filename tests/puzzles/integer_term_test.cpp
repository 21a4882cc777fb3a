// The integer road of the walks: a term of whole numbers gives, at every value, the text
// that the engine gives for the substituted term, the sign of a zero included; every other
// term is left to the engine.
#include "puzzles/integer_term.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/calc_engine.h"
#include "puzzles/substitute.h"
#include "puzzles/term_value.h"

namespace vorlan {
namespace {

TEST(IntegerTerm, GivesTheEnginesTextAtEveryValue)
{
    // Terms as the call cases pass them: blanks removed, a leading "-" written "0-".
    const char* const terms[] = {
        "n", "n^2", "n*n", "n^3", "2n", "2*n+1", "n(n+1)", "(n+1)(n-1)", "2(n+1)*3n", "0-n^2", "(-n+1)*(-2)",
        "2n^2", "n^2(n+1)", "3n^2-2n+1", "n^1", "(n-n)^3", "n*0", "0*n^3", "n*0+1", "n*0-0", "0-n*0",
        "n*0+n*0", "(0-n)*0+(0-n)*0", "n*0-n*0", "(n*0)^3", "(n*0)^2", "(n*0)*(0-1)", "(n-n)*(0-1)",
        "n-n", "n+0-n", "((n))", "(n+1)*(n+2)*(n+3)", "n^25", "123456789123456789*n-1", "(n)-(0)", "(n^2)-(4)",
    };
    CalcEngine engine;
    for (const char* term : terms) {
        IntegerTerm integers(term, "n");
        ASSERT_TRUE(integers.compiled()) << term;
        const SubstitutionTemplate pattern(term, {"n"});
        for (int n = -12; n <= 12; ++n) {
            const GmpInteger value(n < 0 ? "-" + std::to_string(-n) : std::to_string(n));
            std::string expected;
            ASSERT_TRUE(evaluateReadableTerm(engine, pattern.fill(substitutionText(value.text())), 0, false, expected))
                << term << " at n = " << n;
            std::string text;
            ASSERT_TRUE(integers.value(value, text)) << term;
            EXPECT_EQ(text, expected) << term << " at n = " << n;
        }
    }
}

TEST(IntegerTerm, LeavesEveryOtherTermToTheEngine)
{
    const char* const terms[] = {
        "1/n", "nmod3", "n@3", "2^n", "n^0", "n^n", "n^2^2", "n^-1", "n!", "n2", "nn", "0.5n", "n+0.5", "02n",
        "fibonacci(n)", "n+x", "(n)2", "(n+1)n", "n<3", "n~3", "n%2", "", "+n", "n*-1", "n^1001",
    };
    for (const char* term : terms)
        EXPECT_FALSE(IntegerTerm(term, "n").compiled()) << term;
    EXPECT_FALSE(IntegerTerm("n", "1n").compiled());
    std::string text = "unchanged";
    EXPECT_FALSE(IntegerTerm("1/n", "n").value(GmpInteger("2"), text));
    EXPECT_EQ(text, "unchanged");
}

TEST(IntegerTerm, LeavesPowersOfVeryLongValuesToTheEngine)
{
    IntegerTerm power("n^1000", "n");
    std::string text;
    ASSERT_TRUE(power.value(GmpInteger("99"), text));
    EXPECT_EQ(text.size(), 1996u);
    EXPECT_FALSE(power.value(GmpInteger(std::string(101, '9')), text));
}

}  // namespace
}  // namespace vorlan
