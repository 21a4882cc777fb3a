// The answered arguments and texts of exp and ln that the call cases cannot reach
// (precision 0, a "-" that the call would write "0-", the stored digits of e at their
// last place), beside the transcript tests/cases/exp_ln_transcript.txt.
#include <string>

#include <gtest/gtest.h>

#include "arith/constants.h"
#include "numtheory/exp_ln_builtins.h"

namespace vorlan {
namespace {

TEST(ExpLnBuiltins, AnsweredArgumentsAndTexts)
{
    struct Case {
        std::string got, expected;
    };
    const Case cases[] = {
        {expOfText("1", 0), "2."},
        {expOfText("1", 8), "2.71828182"},
        {expOfText("1", 9999), E_DIGITS},
        {expOfText("2", 0), "7"},
        {expOfText("-1", 0), "0"},
        {expOfText("", 8), "1"},
        {expOfText("-", 8), "1"},
        {expOfText("-0.000", 8), "1"},
        {expOfText("+5", 8), "Error"},
        {expOfText("+1", 8), "Error"},
        {expOfText("-1", 8), "0.36787944"},
        {lnOfText("-2", 8), "Error: -2 is less than zero."},
        {lnOfText("-0", 8), "Error: -0 is less than zero."},
        {lnOfText("+1", 8), "0"},
        {lnOfText("+0", 8), "-∞"},
        {lnOfText("", 8), "-∞"},
        {lnOfText("4", 8), "1.38629436"},
        {lnOfText("3", 0), "1"},
        {lnOfText("1.5", 8), "0.40546511"},
        {lnOfText("+1.5", 8), "0.40546511"},
        {lnOfText("1.5", 0), "0"},
        {lnOfText("2", 8), "0.69314718"},
        {lnOfText("2.5", 8), "0.91629073"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
    // Past the stored digits the value 1 is computed like any other argument.
    const std::string e = expOfText("1", 10005);
    EXPECT_EQ(e.size(), 10007u);
    EXPECT_EQ(e.substr(0, 9000), E_DIGITS.substr(0, 9000));
}

}  // namespace
}  // namespace vorlan
