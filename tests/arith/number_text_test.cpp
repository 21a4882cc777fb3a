/*
 * Checks how numbers held as text are classified, normalised, compared and converted to and from
 * machine integers. Most tests walk a table of inputs and expected answers and print the input
 * when a row fails. Some operations are free functions, while others are called on a CalcEngine,
 * whose result several of them overwrite. A check of that result therefore has to come right after
 * the call that set it. Functions that rewrite their argument are given a local string, so the
 * change itself can be checked.
 */
#include "arith/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/calc_engine.h"

namespace vorlan {
namespace {

// One text with the answer expected from each of the five form tests. In the table a number is
// either a decimal or an integer, never both, and no number is a fraction.
struct FormCase {
    std::string text;
    bool number;
    // The single point decides, even without digits beside it: "5." and "." are decimals.
    bool decimal;
    // At most one leading sign and no point; a bare sign and the empty text pass too.
    bool integer;
    // Stricter than integer, since a sign is refused, yet the empty text passes.
    bool digits;
    // Exactly one separator, "/" or "|", is required, and either side may be empty. A minus is
    // accepted at the front but not just before the separator.
    bool fraction;
};

TEST(NumberText, FormTestsTellTheFormsApart)
{
    CalcEngine engine;
    const FormCase cases[] = {
        // text       number decimal integer digits fraction
        {"", true, false, true, true, false},
        {"-", true, false, true, false, false},
        {"+", true, false, true, false, false},
        {".", true, true, false, false, false},
        {"-.", true, true, false, false, false},
        {"5", true, false, true, true, false},
        {"5.", true, true, false, false, false},
        {".5", true, true, false, false, false},
        {"-.5", true, true, false, false, false},
        {"-5", true, false, true, false, false},
        {"+007", true, false, true, false, false},
        {"1.2.3", false, false, false, false, false},
        {"1e5", false, false, false, false, false},
        {"1 2", false, false, false, false, false},
        {"--5", false, false, false, false, false},
        {"+-5", false, false, false, false, false},
        {"3/4", false, false, false, false, true},
        {"-3|4", false, false, false, false, true},
        {"3|", false, false, false, false, true},
        {"/", false, false, false, false, true},
        {"3/4|5", false, false, false, false, false},
        {"3|4/5", false, false, false, false, false},
        {"3-|4", false, false, false, false, false},
        {"\xA1\xDE", false, false, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isNumber(c.text), c.number) << "isNumber " << c.text;
        EXPECT_EQ(isDecimal(c.text), c.decimal) << "isDecimal " << c.text;
        EXPECT_EQ(isInteger(c.text), c.integer) << "isInteger " << c.text;
        EXPECT_EQ(engine.isDigits(c.text), c.digits) << "isDigits " << c.text;
        EXPECT_EQ(engine.isFraction(c.text), c.fraction) << "isFraction " << c.text;
    }
}

TEST(NumberText, IsEvenReadsTheLastDigit)
{
    CalcEngine engine;
    EXPECT_TRUE(engine.isEven("1234"));
    EXPECT_TRUE(engine.isEven("0"));
    EXPECT_FALSE(engine.isEven("-7"));
    // The odd number is too long for a machine integer, so the answer has to come from the text.
    EXPECT_FALSE(engine.isEven("100000000000000000000000000000001"));
}

// A text that passes loses its plus and leading zeros in place, while a refused one keeps its
// spelling: "+007" becomes "7" but "000" stays. A lone "+" passes and is left empty.
TEST(NumberText, IsPositiveIntegerRewritesOnlyWhatPasses)
{
    CalcEngine engine;
    const struct {
        std::string text;
        bool positive;
        std::string after;
    } cases[] = {
        {"0", false, "0"},     {"000", false, "000"}, {"+0", false, "+0"},  {"-5", false, "-5"},
        {"5.0", false, "5.0"}, {"", false, ""},       {"+007", true, "7"},  {"12", true, "12"},
        {"+", true, ""},       {"00120", true, "120"}, {"1a", false, "1a"},
    };
    for (const auto& c : cases) {
        // The call may change its argument, so it works on a copy and the table row still names
        // the original input.
        std::string text = c.text;
        EXPECT_EQ(engine.isPositiveInteger(text), c.positive) << c.text;
        EXPECT_EQ(text, c.after) << c.text;
    }
}

// Zeros go from the front, and from the end only behind a point, so "100" keeps its zeros. One
// zero stays where a side would lose all its digits, as in "5.00" to "5.0", but no digit is added
// to ".5" or "5.". A plus is dropped and a minus kept, even on "-0".
TEST(NumberText, TrimzerosGivesTheNormalForm)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},          {"007", "7"},      {"000", "0"},      {"00.50", "0.5"},  {"5.00", "5.0"},
        {"0.000", "0.0"},  {".50", ".5"},     {"5.", "5."},      {"000.", "0."},    {"-0", "-0"},
        {"-00", "-0"},     {"-", "-"},        {"+", ""},         {"+007.10", "7.1"}, {"-0012.3400", "-12.34"},
        {"100", "100"},    {"10.0", "10.0"},  {"0x10", "x10"},   {"-000.000", "-0.0"}, {"0", "0"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(trimzeros(in), out) << in;
}

// Removal stops at the first character other than "0", so a minus shields the zeros behind it. The
// last zero survives only if nothing else would remain: "00" gives "0", but "000." gives ".".
TEST(NumberText, StripLeadingZerosKnowsNothingOfSignsOrPoints)
{
    const std::pair<std::string, std::string> cases[] = {
        {"0.5", ".5"}, {"-007", "-007"}, {"00", "0"}, {"", ""}, {"0", "0"}, {"00012", "12"}, {"000.", "."},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(stripLeadingZeros(in), out) << in;
}

// A fraction is zero when its numerator is zero and its denominator is an unsigned nonzero number,
// so "0|0" and "0|-1" fail. Parentheses are accepted only as a negated fraction, "-(0|1)". The
// texts "", "-" and "." are not zero here, although isNumber accepts them.
TEST(NumberText, EveryTextThatMeansZeroIsZero)
{
    const struct {
        const char* text;
        bool zero;
    } cases[] = {
        {"0", true},      {"-0", true},      {"0.0", true},    {".0", true},     {"00", true},
        {"0|1", true},    {"-0|5", true},    {"-(0|1)", true}, {"0.0|3", true},  {"10", false},
        {"-0.01", false}, {"0|0", false},    {"1|2", false},   {"0|", false},    {"|1", false},
        {"-(0)", false},  {"-(1|2)", false}, {"0|x", false},   {"-(0|1", false}, {"", false},
        {"-", false},     {".", false},      {"0|-1", false},  {"(0|1)", false}, {"0|1|2", false},
        {"00|007", true}, {"0x|1", false},   {"0|1x", false},  {"-(0|1)2", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isZeroText(c.text), c.zero) << c.text;
}

// Equality goes by value, not spelling. The last pair differs only in its thirtieth digit, which a
// double could not tell apart.
TEST(NumberText, EqualityOfNumbers)
{
    CalcEngine engine;
    const struct {
        std::string a, b;
        bool equal;
    } cases[] = {
        {"5.5", "2.5", false}, {"5.0", "5.00", true}, {"-3", "3", false}, {"007", "7", true},
        {"+5", "5", true},     {"-2.5", "-2.50", true}, {"0", "0.0", true}, {"10", "9.99", false},
        {"123456789012345678901234567890", "123456789012345678901234567891", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine.isEqualNumber(c.a, c.b), c.equal) << c.a << " == " << c.b;
}

// The answer is itself a text, "1" or "0". The last pair differs by one at twenty digits, beyond
// the precision of a double.
TEST(NumberText, EqualsOperatorAnswersOneOrZero)
{
    CalcEngine engine;
    const struct {
        std::string a, b, answer;
    } cases[] = {
        {"5", "5.0", "1"},      {"0.5", ".5", "1"},   {"-0", "0", "1"},   {"-0.0", "0", "1"},  {"-2.50", "-2.5", "1"},
        {"3", "4", "0"},        {"-3", "-4", "0"},    {"1.10", "1.1", "1"}, {"007", "7", "1"},
        {"99999999999999999999", "100000000000000000000", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine.equalsOperator(c.a, c.b), c.answer) << c.a << " == " << c.b;
}

// In each row greater is the opposite of lessOrEqual, and equal values in different spellings,
// such as "2.5" and "2.50", are neither less nor greater.
TEST(NumberText, OrderFollowsTheSignOfTheDifference)
{
    CalcEngine engine;
    const struct {
        std::string a, b;
        bool less, greater, lessOrEqual;
    } cases[] = {
        {"1", "2", true, false, true},
        {"2", "1", false, true, false},
        {"2", "2", false, false, true},
        {"-5", "3", true, false, true},
        {"3", "-5", false, true, false},
        {"-5", "-3", true, false, true},
        {"2.5", "2.50", false, false, true},
        {"2.50", "2.5", false, false, true},
        {"0.1", "0.25", true, false, true},
        {"1000000000000000000000", "999999999999999999999.5", false, true, false},
        {"-0.5", "0", true, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine.isLess(c.a, c.b), c.less) << c.a << " < " << c.b;
        EXPECT_EQ(engine.isGreater(c.a, c.b), c.greater) << c.a << " > " << c.b;
        EXPECT_EQ(engine.isLessOrEqual(c.a, c.b), c.lessOrEqual) << c.a << " <= " << c.b;
    }
}

TEST(NumberText, ComparisonsLeaveTheirDifferenceInResult)
{
    CalcEngine engine;
    // The engine is left holding 3 - 5, so a caller that still needs an earlier result must copy
    // it before comparing.
    engine.isLess("3", "5");
    EXPECT_EQ(engine.getResult(), "-2");
    engine.isEqualNumber("5.5", "2.5");
    // The difference keeps its decimal place, "3.0" rather than "3".
    EXPECT_EQ(engine.getResult(), "3.0");
}

TEST(NumberText, StripSignDropsOnlyAMinus)
{
    CalcEngine engine;
    EXPECT_EQ(engine.stripSign("-12.5"), "12.5");
    EXPECT_EQ(engine.getResult(), "12.5");
    EXPECT_EQ(engine.stripSign("+3"), "+3");
    EXPECT_EQ(engine.stripSign(""), "");
    // The argument is the engine's own result, which stripSign also writes, so the old text must
    // be read before it is replaced.
    engine.setResult("-7");
    EXPECT_EQ(engine.stripSign(engine.getResult()), "7");
}

// Both functions change the text in place and also return it, so the second call starts from
// "12000". A count of zero leaves the text as it was.
TEST(NumberText, ZerosAtEitherEnd)
{
    std::string text = "12";
    EXPECT_EQ(appendZeros(text, 3), "12000");
    EXPECT_EQ(text, "12000");
    EXPECT_EQ(prependZeros(text, 2), "0012000");
    EXPECT_EQ(text, "0012000");
    std::string same = "-4.5";
    EXPECT_EQ(appendZeros(same, 0), "-4.5");
    EXPECT_EQ(prependZeros(same, 0), "-4.5");
}

TEST(NumberText, ConversionsToAndFromMachineIntegers)
{
    CalcEngine engine;
    EXPECT_EQ(uintToString(0), "0");
    EXPECT_EQ(uintToString(4294967295u), "4294967295");
    EXPECT_EQ(int64ToString(0), "0");
    EXPECT_EQ(int64ToString(-12), "-12");
    EXPECT_EQ(int64ToString(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
    // The magnitude 9223372036854775808 does not fit a signed 64-bit integer, so negating the
    // value before taking its digits would overflow.
    EXPECT_EQ(int64ToString(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(engine.stringToInt64("12345678901"), 12345678901);
    EXPECT_EQ(engine.stringToInt64("999999999999999999"), 999999999999999999);
    EXPECT_EQ(engine.stringToInt64("007"), 7);
    EXPECT_EQ(engine.stringToInt64(""), 0);
    // No sign handling: "-" takes part with its code minus that of "0" (-3) at place 10.
    EXPECT_EQ(engine.stringToInt64("-5"), -25);
}

}  // namespace
}  // namespace vorlan
