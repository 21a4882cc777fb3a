#include <gmp.h>
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/calc_engine.h"
#include "engine/limits.h"
#include "support/test_support.h"

namespace vorlan {
namespace {

std::string evaluateFraction(CalcEngine& engine, const std::string& expression)
{
    engine.setMode(1);
    std::string out;
    engine.evaluate(expression, out, 1);
    return out;
}

struct Case {
    const char* expression;
    const char* expected;
};

TEST(FractionMode, WorkedExamplesAndEdgeCases)
{
    const Case cases[] = {
        {"1/2+1/3", "5|6"},
        {"2/4", "1|2"},
        {"6/3", "2"},
        {"1/2-1/2", "0"},
        {"7", "7|1"},
        {"2.5", "5|2"},
        {"3|4", "3|4"},
        {"3!", "6"},
        {"2!5", "\nhint> ===*=== error ===*===\n    > `2|1` should be greater than `5|1`."},
        {"1/3<1/2", "1"},
        {"1/2>1/3", "1"},
        {"1/2==2/4", "1"},
        {"3==3", "1"},
        {"1-1==0", "1"},
        {"50+10%", "55"},
        {"50-10%", "45"},
        // "%" and "mod" between integers as numerical mode answers them; a fraction
        // whose value is an integer is that integer, any other operand is refused.
        {"7%2", "3"},
        {"7mod2", "1"},
        {"14|2mod3", "1"},
        {"0-7mod3", "2"},
        {"7%0+1", "∞+1"},
        {"7mod0", "Inf"},
        {"1|2mod3+1", "The operand `1|2` of mod is not an integer; it cannot be computed."},
        {"2^10", "1024|1"},
        {"(1/2)^2", "1|4"},
        {"(2/3)^(1+1)", "4|9"},
        {"0^0", "0^0 is undefined"},
        {"0^3", "0|1"},
        {"1^(1/2)", "1|1"},
        {"4^(1/2)", "sqrtn(4,2)|sqrtn(1,2)"},
        {"(4/9)^(3/2)", "sqrtn(64,2)|sqrtn(729,2)"},
        {"(2/3)^(-2)", "9|4"},
        {"2^(-1/2)", "sqrtn(1,2)|sqrtn(2,2)"},
        {"x+1/2", "(2*x+1)|2"},
        // A zero denominator is the text of a division by zero; under a later operator the
        // statement has the value numerical mode gives it.
        {"1/0", "+Inf"},
        {"1/0+5", "Inf+5"},
        {"(0-3)/0*2", "-2*Inf"},
        {"0/0", "NaN"},
        {"3|0+1", "Inf+1"},
        {"0^(0-1)", "+Inf"},
        // Exponents and powers beyond what a desktop computes are refused in one line.
        {"2^(1/4294967296)", "The exponent is beyond the machine integer range; it cannot be computed."},
        {"(3/2)^(99999999/2)", RESULT_TOO_LARGE_TEXT},
    };
    CalcEngine engine;
    for (const auto& c : cases)
        EXPECT_EQ(evaluateFraction(engine, c.expression), c.expected) << c.expression;
}

TEST(FractionMode, RootsStayWhenThePrecisionWritesThemWhole)
{
    CalcEngine engine;
    engine.setprecision(0);
    EXPECT_EQ(evaluateFraction(engine, "100^(1/2)"), "10.|sqrtn(1,2)");
}

TEST(FractionMode, TheTraceTwinWritesTheResultOrTheMissingOperandLine)
{
    CalcEngine engine;
    EXPECT_EQ(engine.evalFractionPostfixWithTrace("1,2,/,1,3,/,+,"), "5|6");
    EXPECT_EQ(engine.evalFractionPostfixWithTrace("2,*,"), "");
    EXPECT_EQ(engine.evalFractionPostfixWithTrace("7,"), "7|1");
    EXPECT_EQ(engine.getTrace().str(), "5|6\nError> The input is error. Too few parameters are given.\n\n7|1\n");
    EXPECT_EQ(engine.evalFractionPostfix("3,4,"), "");
}

std::string decimal(const mpz_t value)
{
    std::string text(mpz_sizeinbase(value, 10) + 2, '\0');
    mpz_get_str(text.data(), 10, value);
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

// n + 1/2 down to 3/2, as GMP's own rationals give it: the product of (2n+1-2k)/2.
TEST(FractionMode, AFactorialOfAHalfIsTheExactProductOfItsFactors)
{
    mpq_t product, factor;
    mpq_inits(product, factor, nullptr);
    mpq_set_ui(product, 1, 1);
    for (unsigned long odd = 3; odd <= 40001; odd += 2) {
        mpq_set_ui(factor, odd, 2);
        mpq_canonicalize(factor);
        mpq_mul(product, product, factor);
    }
    const std::string expected = decimal(mpq_numref(product)) + "|" + decimal(mpq_denref(product));
    mpq_clears(product, factor, nullptr);
    CalcEngine engine;
    EXPECT_EQ(evaluateFraction(engine, "20000.5!"), expected);
}

TEST(FractionMode, AFallingProductFromANameIsRefused)
{
    // A factor with a name in it never descends to the bound, so the product would go on
    // for millions of ever longer factors; bounds that never order end at once as before.
    const Case cases[] = {
        {"x0.0!0", RESULT_TOO_LARGE_TEXT},
        {"3!3x0.!0.^3", RESULT_TOO_LARGE_TEXT},
        {"5!(0-y)", "\nhint> ===*=== syntax error ===*===\n    > the operand `-y` is not a valid infix."},
        {"(x+1)!0", "(x+1)!0"},  // "(x+1)1" after the sum of factorials: refused by the syntax check
    };
    CalcEngine engine;
    for (const auto& c : cases)
        EXPECT_EQ(evaluateFraction(engine, c.expression), c.expected) << c.expression;
}

// Random sums, differences, products and quotients of small fractions against GMP.
TEST(FractionMode, RandomExpressionsAgreeWithExactRationals)
{
    auto& rng = test::rng();
    const int rounds = test::sanitized() ? 25 : 150;
    mpq_t value, operand;
    mpq_inits(value, operand, nullptr);
    CalcEngine engine;
    for (int round = 0; round < rounds; ++round) {
        const int terms = std::uniform_int_distribution<int>(2, 6)(rng);
        std::string expression;
        bool zeroDivisor = false;
        mpq_set_ui(value, 0, 1);
        for (int t = 0; t < terms; ++t) {
            // Each term is (p/q) so that the operators combine whole fractions.
            const auto p = std::uniform_int_distribution<long>(0, 999)(rng);
            const auto q = std::uniform_int_distribution<long>(1, 99)(rng);
            std::string term(1, '(');
            term.append(std::to_string(p)).append(1, '/').append(std::to_string(q)).append(1, ')');
            mpq_set_si(operand, p, static_cast<unsigned long>(q));
            mpq_canonicalize(operand);
            if (t == 0) {
                expression = term;
                mpq_set(value, operand);
                continue;
            }
            // Left to right with equal precedence: each step wraps what came before.
            const char op = "+-*/"[rng() % 4];
            expression = "(" + expression + ")" + op + term;
            switch (op) {
            case '+': mpq_add(value, value, operand); break;
            case '-': mpq_sub(value, value, operand); break;
            case '*': mpq_mul(value, value, operand); break;
            default:
                if (mpq_sgn(operand) == 0)
                    zeroDivisor = true;
                else
                    mpq_div(value, value, operand);
            }
        }
        if (zeroDivisor)
            continue;
        std::string expected = decimal(mpq_numref(value));
        if (mpz_cmp_ui(mpq_denref(value), 1) != 0) {
            expected += '|';
            expected += decimal(mpq_denref(value));
        }
        std::string actual = evaluateFraction(engine, expression);
        if (actual == "-0")
            actual = "0";
        EXPECT_EQ(actual, expected) << expression;
    }
    mpq_clears(value, operand, nullptr);
}

}  // namespace
}  // namespace vorlan
