#include <gtest/gtest.h>

#include <algorithm>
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
        {"2", "0.0000000001", "1.00000000"},
        {"2", "4294967296.5", RESULT_TOO_LARGE_TEXT},
        {"-1", "99999999999", "-1"},
        {"-1", "100000000000", "1"},
        {"0", "4294967297", "0"},
        // 0, 1 and -1 take an exponent of any length: its last digit gives the parity.
        {"-1", "1000000000000000000", "1"},
        {"-1", "100000000000000000001", "-1"},
        {"-1", "4611686018427387904", "1"},
        {"-1", "-100000000000000000000", "1"},
        {"-1", "-100000000000000000001", "-1"},
        {"1", "100000000000000000000", "1"},
        {"0", "100000000000000000000", "0"},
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
        {"100000000000", "0", "0"},
        {"100000000000", "-5", "-0"},
        {"830773.4754", "1", "The falling product would have more than 100000 factors with decimals; it is too large to compute."},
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
        {"27^(1/3)", "3.00000000"},
        {"2^0.01", "1.00695555"},
        {"2^0.5*2^0.5", "1.9999999932878736"},
        {"2^0.0000000001", "1.00000000"},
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

namespace vorlan {
namespace {

// A symbolic base: "1" multiplied by the base n times, one factor after the other. The
// engine builds long powers at once; the texts must be the same.
std::string stepByStepPower(const std::string& base, int n)
{
    CalcEngine engine;
    std::string product = "1";
    for (int i = 0; i < n; ++i)
        product = std::string(engine.multiplyNumbers(product, base));
    return product;
}

std::string repeated(const std::string& piece, std::size_t count)
{
    std::string out;
    out.reserve(piece.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        out += piece;
    return out;
}

TEST(PowerOperator, SymbolicPowersAreTheStepByStepProduct)
{
    const struct {
        const char* base;
        const char* exponent;
        const char* expected;
    } shown[] = {
        {"2x", "2", "2*2*x*x"},
        {"2x", "6", "2*2*2*2*2*2*x*x*x*x*x*x"},
        {"-2x", "5", "-2*2*2*2*2*x*x*x*x*x"},
        {"-2x", "6", "2*2*2*2*2*2*x*x*x*x*x*x"},
        {".5x", "6", "1|2*1|2*1|2*1|2*1|2*1|2*x*x*x*x*x*x"},
        {"x^2", "5", "x^2*x^2*x^2*x^2*x^2"},
        {"2*x", "5", "2*x*2*x*2*x*2*x*2*x"},
    };
    CalcEngine engine;
    for (const auto& c : shown)
        EXPECT_EQ(engine.powerOperator(c.base, c.exponent), c.expected) << c.base << "^" << c.exponent;

    // Coefficients that fold or vanish, signs that flip, parentheses (balanced or not),
    // sums that expand, and texts that are not numbers at all.
    const char* bases[] = {"2x",    "14x",    "09423x", "x^2", "-x",     "-2x",    "2*x",    "-2*x",  "(2x)",
                           ".5x",   "1.0x",   "0x",     "x*y", "x/y",    "2x/3",   "(x+1)",  "-(x+1)", "x+1",
                           "x-y-1", "x(",     "(x",     "x)",  "x)*(y",  "(x)-(y", "x)+(y",  "∞",
                           "(x)^(0.5)", "2x*(y-1)", "x*(", ")*x"};
    for (const std::string base : bases)
        for (int n = 0; n <= 9; ++n)
            EXPECT_EQ(engine.powerOperator(base, std::to_string(n)), stepByStepPower(base, n)) << base << "^" << n;
}

TEST(PowerOperator, LongSymbolicPowersStopAtTheDigitLimit)
{
    // 14x^n is 5n - 1 characters: 2000000 is the last exponent within the limit.
    CalcEngine engine;
    const std::size_t n = 2000000;
    EXPECT_TRUE(engine.powerOperator("14x", std::to_string(n)) == repeated("14*", n) + "x" + repeated("*x", n - 1));
    EXPECT_EQ(engine.powerOperator("14x", std::to_string(n + 1)), RESULT_TOO_LARGE_TEXT);
    EXPECT_EQ(engine.powerOperator("-x", "99999999999"), RESULT_TOO_LARGE_TEXT);
    // A sum expands to 2^n terms; it is refused once the text outgrows the limit.
    EXPECT_EQ(engine.powerOperator("x+1", "22"), RESULT_TOO_LARGE_TEXT);
}

// A term that no pattern writes is multiplied on step by step, each step writing the whole
// product again; a power whose steps would write too much is refused before the first.
TEST(PowerOperator, StepByStepPowersOfOneTermAreBoundedByWhatTheyWrite)
{
    CalcEngine engine;
    EXPECT_EQ(engine.powerOperator(")r10e", "3"), ")r10e*)r10e*)r10e");
    EXPECT_EQ(engine.powerOperator(")r10e", "4000"), repeated(")r10e*", 3999) + ")r10e");
    EXPECT_EQ(engine.powerOperator(")r10e", "12191"), SYMBOLIC_POWER_TOO_LONG_TEXT);
}

// Inputs that used to multiply the base factor by factor for minutes.
TEST(PowerOperator, LongSymbolicPowersInExpressions)
{
    const struct {
        const char* expression;
        std::string expected;
    } cases[] = {
        {"14x^20000", repeated("14*", 20000) + "x" + repeated("*x", 19999)},
        {"(2x)^!3!", "2*x" + repeated("*2*x", 362879)},
        {"314.00079674429824348/09423x^80094",
         "+314.00079674429824348/9423" + repeated("*9423", 80093) + "*x" + repeated("*x", 80093)},
        {"(14606x^854543+1!)-(!5)", repeated("14606*", 854543) + "x" + repeated("*x", 854542) + "-152"},
        {"x^2%(0009)^!ab%", "x^2^(+362880*ab/+100)"},
    };
    for (const auto& c : cases) {
        CalcEngine engine;
        std::string out;
        engine.evaluate(c.expression, out, 0);
        // Texts of a million characters: a mismatch shows where, not the whole text.
        const auto mismatch = std::mismatch(out.begin(), out.end(), c.expected.begin(), c.expected.end());
        EXPECT_TRUE(out == c.expected) << c.expression << ": " << out.size() << " characters, expected "
                                       << c.expected.size() << "; they differ from character "
                                       << (mismatch.first - out.begin()) << ": "
                                       << out.substr(static_cast<std::size_t>(mismatch.first - out.begin()), 60);
    }
}

}  // namespace
}  // namespace vorlan
