#include <gtest/gtest.h>

#include <string>

#include "arith/fraction.h"
#include "engine/calc_engine.h"
#include "engine/limits.h"

namespace vorlan {
namespace {

struct PowerCase {
    const char* base;
    const char* exponent;
    const char* expected;
};

TEST(PowerOperator, WorkedExamplesAndEdgeCases)
{
    const PowerCase cases[] = {
        {"2", "0.5", "1.41421356"},
        {"2", "1.5", "2.82842712"},
        {"2", "-3", "0.125"},
        {"2", "10", "1024"},
        {"1.5", "2", "2.25"},
        {"-2", "3", "-8"},
        {"x", "3", "x^3"},
        {"x", "0.5", "(x)^(0.5)"},
        {"x", "-0.5", "(x)^(-0.5)"},
        {"2", "n", "2^n"},
        {"2", "n+1", "2^(n+1)"},
        {"0", "-1", "∞"},
        {"4", "0.5", "2.00000000"},
        {"0.25", "0.5", "0.50000000"},
        {"10", "-0.5", "0.31622777"},
        // A negative base has a real root only of an odd index; the sign is the power's.
        {"-32", "0.2", "-2.00000000"},
        {"-32", "0.4", "4.00000000"},
        {"-4", "0.5", "(-4)^(0.5)"},
        // Exponents with many decimals: the root of a power, without forming the power.
        {"27", "0.33333333", "2.99999997"},
        {"2", "0.01", "1.00695555"},
        {"10", "2.00000001", "100.00000230"},
        {"0.5", "1234567.891", "0.00000000"},
        // Exponents beyond the machine integer range are refused, never wrapped.
        {"2", "0.0000000001", EXPONENT_OUT_OF_RANGE_TEXT},
        {"2", "4294967296.5", EXPONENT_OUT_OF_RANGE_TEXT},
        {"-1", "99999999999", "-1"},
        {"-1", "100000000000", "1"},
        {"0", "4294967297", "0"},
        // Results past the digit limit are refused before any work.
        {"2", "99999999999", RESULT_TOO_LARGE_TEXT},
        {"10", "10000000", RESULT_TOO_LARGE_TEXT},
        {"0.5", "20000000", RESULT_TOO_LARGE_TEXT},
        {"10", "12345678.5", RESULT_TOO_LARGE_TEXT},
    };
    CalcEngine engine;
    for (const auto& c : cases) {
        EXPECT_EQ(engine.powerOperator(c.base, c.exponent), c.expected) << c.base << "^" << c.exponent;
        EXPECT_EQ(engine.getResult(), c.expected) << c.base << "^" << c.exponent;
    }
}

TEST(PowerOperator, ASmallReciprocalOfAHugeRootIsStillComputed)
{
    CalcEngine engine;
    engine.setprecision(3);
    EXPECT_EQ(engine.powerOperator("10", "-12345678.5"), "0.000");
}

struct FallingCase {
    const char* a;
    const char* b;
    const char* expected;
};

TEST(FallingProduct, WorkedExamplesErrorsAndLimits)
{
    const FallingCase cases[] = {
        {"5", "1", "120"},
        {"5", "3", "60"},
        {"0", "1", "1"},
        {"5", "5", "5"},
        {"5.5", "2.5", "216.5625"},
        {"10000000000000000000", "9999999999999999999", "99999999999999999990000000000000000000"},
        {"3", "5", "\nhint> ===*=== error ===*===\n    > `3` should be greater than `5`."},
        {"x", "1", "\nhint> ===*=== syntax error ===*===\n    > the operand `x` is not a valid infix."},
        {"5", "y", "\nhint> ===*=== syntax error ===*===\n    > the operand `y` is not a valid infix."},
        {"99999999", "1", RESULT_TOO_LARGE_TEXT},
        {"100000000000", "0", RESULT_TOO_LARGE_TEXT},
    };
    CalcEngine engine;
    for (const auto& c : cases)
        EXPECT_EQ(engine.fallingProduct(c.a, c.b), c.expected) << c.a << "!" << c.b;
}

TEST(FallingProduct, ErrorsLeaveTheResultAndSetTheErrorText)
{
    CalcEngine engine;
    engine.setResult("42");
    const std::string error = "\nhint> ===*=== error ===*===\n    > `3` should be greater than `5`.";
    EXPECT_EQ(engine.fallingProduct("3", "5"), error);
    EXPECT_EQ(engine.getErrorText(), error);
    EXPECT_EQ(engine.getResult(), "42");
}

}  // namespace
}  // namespace vorlan

namespace vorlan {
namespace {

// What the user types in numerical mode: powers, roots through exponents and factorials.
TEST(PowerOperator, NumericalExpressionsReachTheOperators)
{
    const struct {
        const char* expression;
        const char* expected;
    } cases[] = {
        {"27^(1/3)", "2.99999997"},
        {"2^0.01", "1.00695555"},
        {"2^0.5*2^0.5", "1.9999999932878736"},
        {"2^0.0000000001", EXPONENT_OUT_OF_RANGE_TEXT},
        {"2^99999999999", RESULT_TOO_LARGE_TEXT},
        {"5!", "120"},
        {"5!3", "60"},
        {"!3+1", "10"},
        {"2*!3", "18"},
    };
    for (const auto& c : cases) {
        CalcEngine engine;
        std::string out;
        engine.evaluate(c.expression, out, 0);
        EXPECT_EQ(out, c.expected) << c.expression;
    }
}

}  // namespace
}  // namespace vorlan
