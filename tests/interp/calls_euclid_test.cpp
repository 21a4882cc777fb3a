// Call texts that no typed statement produces (the statement parser only hands over calls
// that end in ")"), given to the cases directly: the position report of EulerBrackets,
// gcd and continued_fraction.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "interp/calls_euclid.h"
#include "support/call_case.h"

namespace vorlan {
namespace {

using test::runCallCase;

TEST(EuclidCalls, PositionReportNamesAMissingParenthesisAsMinusOne)
{
    EXPECT_EQ(runCallCase(callEulerBrackets, "EulerBrackets", "EulerBrackets(3,4"),
              "newInfix=EulerBrackets(3,4\nFunctions Name: EulerBrackets\nparaLongString = 3,4\npos2=-1\nlength=3\n"
              "hint> the input is wrong.\n\n------------------------\n\n>> ");
    EXPECT_EQ(runCallCase(callGcd, "gcd", "gcd(4,6)x"),
              "paraLongString = 4,6)x\npos2=3\nlength=5\nhint> the input is wrong.\n\n------------------------\n\n>> ");
    EXPECT_EQ(runCallCase(callContinuedFraction, "continued_fraction", "continued_fraction(1"),
              "paraLongString = 1\npos2=-1\nlength=1\nhint> the input is wrong.\n\n------------------------\n\n>> ");
    EXPECT_EQ(runCallCase(callEulerBrackets, "EulerBrackets", "EulerBrackets(3)x"),
              "newInfix=EulerBrackets(3)x\nparaLongString = 3)x\npos2=1\nlength=3\n"
              "hint> the input is wrong.\n\n------------------------\n\n>> ");
}

}  // namespace
}  // namespace vorlan
