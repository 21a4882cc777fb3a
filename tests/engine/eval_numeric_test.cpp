// The numeric postfix evaluator and its operator dispatch.
#include <gtest/gtest.h>

#include "engine/calc_engine.h"
#include "engine/limits.h"

namespace vorlan {
namespace {

struct TextCase {
    const char* input;
    const char* expected;
};

TEST(EvalPostfix, FormattedTextsToValues)
{
    // A comma closes a token, so the unclosed minus in "5,3,+,-" is ignored and 8 stands. In
    // "7,2,1,+,@," the sum 3 is the right operand of @, the remainder, giving 1. The operators [
    // and ] raise and lower by a rate: 200 with 0.1 gives 220.0 and 180.0. Two values left with no
    // operator give an empty text, yet "1,2,3,+," gives 5 although the 1 is never used.
    const TextCase cases[] = {
        {"1,1,+,", "2"},
        {"7,2,1,+,@,", "1"},
        {"2,3,2,^,^,", "512"},
        {"25,", "25"},
        {"x,", "x"},
        {"3,4,", ""},
        {"0,0,^,", "undefined"},
        {"5,0,^,", "1"},
        {"1,9999,^,", "1"},
        {"1,2,<,", "1"},
        {"2,1,<,", "0"},
        {"2,2,<,", "0"},
        {"3,1,>,", "1"},
        {"200,0.1,[,", "220.0"},
        {"200,0.1,],", "180.0"},
        {"5,3,+,-", "8"},
        {"2,*,", ""},
        {"-5,3,+,", "-2"},
        {"", ""},
        {",", ""},
        {"+,", "+"},
        {"1,2,3,+,", "5"},
        {"1,+,+,+,", ""},
        {"1,2,+,+,+,", "3"},
        {"4,2,$,", ""},
    };
    for (const auto& c : cases) {
        CalcEngine engine;
        EXPECT_EQ(engine.evalPostfix(c.input), c.expected) << c.input;
        // Even rows that lack an operand, such as "2,*,", must leave the trace empty; only the
        // variant with trace reports them.
        EXPECT_EQ(engine.getTrace().str(), "") << c.input;
    }
}

TEST(EvalPostfixWithTrace, WritesTheValueOrTheMissingOperandLine)
{
    // The value line follows the error line even when the value is empty, which is why "2,*," ends
    // in two newlines. In "1,2,+,*," the sum 3 survives the operator that lacks an operand and is
    // still written.
    const struct {
        const char* postfix;
        const char* value;
        const char* trace;
    } cases[] = {
        {"1,1,+,", "2", "2\n"},
        {"25,", "25", "25\n"},
        {"x,", "x", "x\n"},
        {"2,*,", "", "Error> The input is error. Too few parameters are given.\n\n"},
        {"1,2,+,*,", "3", "Error> The input is error. Too few parameters are given.\n3\n"},
        {"3,4,", "", "\n"},
    };
    for (const auto& c : cases) {
        CalcEngine engine;
        EXPECT_EQ(engine.evalPostfixWithTrace(c.postfix), c.value) << c.postfix;
        EXPECT_EQ(engine.getTrace().str(), c.trace) << c.postfix;
    }
}

struct OperatorCase {
    const char* op;
    const char* left;
    const char* right;
    const char* expected;
};

TEST(ApplyOperator, ZeroDivisorsInEverySpellingEndAtOnce)
{
    // The sign of the zero counts for / and %: 5 over -0 is negative, -5 over -0 positive, and
    // zero over zero is NaN. The quotient % spells infinity with the symbol, / with Inf, and @
    // gives Inf without a sign whatever the zero looks like.
    const OperatorCase cases[] = {
        {"/", "5", "0", "+Inf"},
        {"/", "5", "-0", "-Inf"},
        {"/", "-5", "-0", "+Inf"},
        {"/", "0", "0", "NaN"},
        {"/", "5", "00", "+Inf"},
        {"/", "5.55", "0.0", "+Inf"},
        {"/", "-5.55", "0.0", "-Inf"},
        {"/", "5", "+0", "+Inf"},
        {"/", "5", ".0", "+Inf"},
        {"%", "7", "0", "+∞"},
        {"%", "7", "-0", "-∞"},
        {"%", "7", "00", "+∞"},
        {"%", "-7", "00", "-∞"},
        {"%", "7", "-00", "-∞"},
        {"%", "0", "00", "NaN"},
        {"%", "7", "0.0", "+∞"},
        {"%", "0.0", "0", "NaN"},
        {"/", "0.0", "0", "NaN"},
        {"/", "0", "0.0", "NaN"},
        {"/", "-1", "0.0", "-Inf"},
        {"@", "7", "0", "Inf"},
        {"@", "7", "00", "Inf"},
        {"@", "7", "-0", "Inf"},
        {"@", "7", "+0", "Inf"},
    };
    for (const auto& c : cases) {
        CalcEngine engine;
        // The list holds the operator, then the right operand, then the left, the order in which a
        // postfix stack gives them up. Swapping the last two would turn 5/0 into 0/5.
        EXPECT_EQ(engine.applyOperator({c.op, c.right, c.left}), c.expected) << c.left << c.op << c.right;
    }
}

TEST(ApplyOperator, QuotientAndRemainderRefuseOperandsThatAreNotIntegers)
{
    // The message quotes the operand at fault as written, whether it is the left or the right one,
    // and an empty operand shows as an empty pair of backquotes.
    const OperatorCase cases[] = {
        {"%", "7.5", "2", "\nhint> ===*=== syntax error ===*===\n    > the operand `7.5` of % must be integers."},
        {"%", "x2", "3", "\nhint> ===*=== syntax error ===*===\n    > the operand `x2` of % must be integers."},
        {"%", "7", "+Inf", "\nhint> ===*=== syntax error ===*===\n    > the operand `+Inf` of % must be integers."},
        {"@", "7.5", "2", "\nhint> ===*=== syntax error ===*===\n    > the operand `7.5` of mod must be integers."},
        {"@", "7", "2.5", "\nhint> ===*=== syntax error ===*===\n    > the operand `2.5` of mod must be integers."},
        {"@", "x+1", "3", "\nhint> ===*=== syntax error ===*===\n    > the operand `x+1` of mod must be integers."},
        {"@", "", "3", "\nhint> ===*=== syntax error ===*===\n    > the operand `` of mod must be integers."},
    };
    for (const auto& c : cases) {
        CalcEngine engine;
        const std::string answer = engine.applyOperator({c.op, c.right, c.left});
        EXPECT_EQ(answer, c.expected) << c.left << c.op << c.right;
        // A refusal is both returned and kept as the engine's error text, so the two must stay
        // identical.
        EXPECT_EQ(engine.getErrorText(), c.expected);
    }
}

TEST(ApplyOperator, ComparisonsAndThePowerShortcuts)
{
    // Comparisons go by value, not spelling: -0 equals 0 and 2.50 equals 2.5. Zero to the zero is
    // undefined in each spelling tried, while another base to a zero exponent gives 1, even the
    // name x. An unknown operator gives an empty text.
    const OperatorCase cases[] = {
        {"<", "1", "2", "1"},
        {"<", "-0", "0", "0"},
        {">", "0", "-0", "0"},
        {"<", "-1", "0", "1"},
        {">", "2.5", "2.50", "0"},
        {"~", "5", "5.0", "1"},
        {"^", "0", "0", "undefined"},
        {"^", "x", "0", "1"},
        {"^", "1", "99999999999999999999", "1"},
        {"^", "00", "0", "undefined"},
        {"^", "0.0", "0", "undefined"},
        {"^", "0", "0.0", "undefined"},
        {"^", "5", "0.0", "1"},
        {"?", "1", "2", ""},
    };
    for (const auto& c : cases) {
        CalcEngine engine;
        EXPECT_EQ(engine.applyOperator({c.op, c.right, c.left}), c.expected) << c.left << c.op << c.right;
    }
}

TEST(ApplyOperator, PowersAndFactorialsTooLongAreRefusedOthersComputed)
{
    const struct {
        const char* op;
        const char* left;
        // What counts is the length of the result, not of the operands: 10^10000001 would have
        // 10,000,002 digits. A factorial multiplies from the left operand down to the right one.
        const char* right;
    } refused[] = {
        {"^", "9", "387420489"},
        {"^", "2", "99999999999"},
        {"^", "10", "10000001"},
        {"^", "0.5", "20000000"},
        {"^", "10", "10000000.5"},
        {"^", "x+1", "40"},
        {"^", "2x", "9999999"},
        {"!", "99999999", "1"},
        {"!", "123456789012345678901", "1"},
        {"!", "2000000", "2"},
    };
    for (const auto& c : refused) {
        CalcEngine engine;
        EXPECT_EQ(engine.applyOperator({c.op, c.right, c.left}), RESULT_TOO_LARGE_TEXT) << c.left << c.op << c.right;
    }
    // Long operands are accepted when the result stays short: the factorial from
    // 1000000000000000000001 down to 1000000000000000000000 has just two factors, as 25 down to 24
    // gives 600. Powers of 0 and -1 need no long product, only the parity of the exponent for -1.
    // A bare name keeps its power as text, whereas x+1 is multiplied out without merging terms, so
    // its square already has four.
    const OperatorCase computed[] = {
        {"^", "10", "20", "100000000000000000000"},
        {"^", "-1", "99999999999", "-1"},
        {"^", "0", "99999999999", "0"},
        {"^", "x", "99999999999", "x^99999999999"},
        {"^", "xy", "9999999", "xy^9999999"},
        {"^", "x+1", "2", "x*x+x+x+1"},
        {"!", "25", "24", "600"},
        {"!", "6", "1", "720"},
        {"!", "1000000000000000000001", "1000000000000000000000", "1000000000000000000001000000000000000000000"},
        {"^", "-1", "2147483648", "1"},
    };
    for (const auto& c : computed) {
        CalcEngine engine;
        EXPECT_EQ(engine.applyOperator({c.op, c.right, c.left}), c.expected) << c.left << c.op << c.right;
    }
}

}  // namespace
}  // namespace vorlan
