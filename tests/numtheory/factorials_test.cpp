/*
 * Checks the falling products a * (a-1) * ... down to b and the sums of factorials that CalcEngine
 * returns as decimal text. Short cases compare with literal texts, long ones with values that GMP
 * works out on its own, and over-long ones with RESULT_TOO_LARGE_TEXT. The comparison is of text,
 * so the sign of a zero and the trailing zeros of a decimal are part of what is pinned.
 */
#include <gmp.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/calc_engine.h"
#include "engine/limits.h"
#include "support/test_support.h"

namespace vorlan {
namespace {

// mpz_sizeinbase may be one too high in base 10, and the two extra bytes hold a sign and the
// terminator. The text is therefore cut at its terminator: 5! leaves "120", not a longer string
// with zero bytes that would compare unequal.
std::string factorialText(unsigned long n)
{
    mpz_t f;
    mpz_init(f);
    mpz_fac_ui(f, n);
    std::string s(mpz_sizeinbase(f, 10) + 2, '\0');
    mpz_get_str(s.data(), 10, f);
    s.resize(std::char_traits<char>::length(s.c_str()));
    mpz_clear(f);
    return s;
}

TEST(Factorials, ProductDownTo)
{
    // Decimal places add up over the factors, and a zero keeps the sign of the product. 3 down to
    // -1 has one negative factor and gives -0, 4 down to -2 has two and gives 0. 1.5 down to -2
    // stops at -1.5, since -2.5 would pass the bound: 1.5 * 0.5 * -0.5 * -1.5 = 0.5625.
    const struct {
        std::string a, b, expected;
    } cases[] = {
        {"5", "1", "120"},
        {"1", "1", "1"},
        {"0", "1", "0 is less than 1"},
        {"5", "3", "60"},
        {"5", "5", "5"},
        {"5", "0", "0"},
        {"3", "5", "3 is less than 5"},
        {"5.5", "2.5", "216.5625"},
        {"20", "1", "2432902008176640000"},
        {"25", "21", "6375600"},
        {"100000000000000000000", "99999999999999999999", "9999999999999999999900000000000000000000"},
        {"4", "-2", "0"},
        {"3", "-1", "-0"},
        {"-2", "-4", "-24"},
        {"2.5", "-1", "-0.9375"},
        // The descent ends on the numbers: 0.0 is the bound 0 and -1.0 the bound -1.
        {"1.0", "0", "0.00"},
        {"2.0", "-1", "-0.0000"},
        {"10.00", "7", "5040.00000000"},
        {"7.5", "2.50", "10557.421875"},
        {"1.5", "-2", "0.5625"},
        {"0.5", "0.5", "0.5"},
    };
    for (const auto& c : cases) {
        // With a fresh engine for each case, getResult() cannot show the product of an earlier
        // one.
        CalcEngine engine;
        EXPECT_EQ(engine.productDownTo(c.a, c.b), c.expected) << c.a << " down to " << c.b;
        EXPECT_EQ(engine.getResult(), c.expected);
    }
}

TEST(Factorials, LongProductsAreExact)
{
    CalcEngine engine;
    EXPECT_EQ(engine.productDownTo("1000", "1"), factorialText(1000));
    // 3000!/1000! checked as 3000! = (3000 down to 1001) * 1000!.
    const std::string upper = engine.productDownTo("3000", "1001");
    const std::string lower = engine.productDownTo("1000", "1");
    EXPECT_EQ(std::string(engine.multiplyIntegers(upper, lower)), factorialText(3000));
    // Beyond 64 bits the range is multiplied in a tree; the small case checks the tree.
    const std::string big = "18446744073709551621";  // 2^64 + 5
    const std::string product = engine.productDownTo(big, "18446744073709551616");
    mpz_t p, x;
    mpz_init_set_ui(p, 1);
    mpz_init_set_str(x, "18446744073709551616", 10);
    // Both ends belong to the range, so 2^64 to 2^64 + 5 makes six factors.
    for (int i = 0; i < 6; ++i) {
        mpz_mul(p, p, x);
        mpz_add_ui(x, x, 1);
    }
    std::string expected(mpz_sizeinbase(p, 10) + 2, '\0');
    mpz_get_str(expected.data(), 10, p);
    expected.resize(std::char_traits<char>::length(expected.c_str()));
    mpz_clears(p, x, nullptr);
    EXPECT_EQ(product, expected);
}

TEST(Factorials, RangesOfMachineWordsTakeEitherRoad)
{
    // A range that is a large part of 1..a goes through the binomial, a short one high up
    // is multiplied out; both must give a!/(b-1)! = C(a, k) * k!.
    const struct {
        unsigned long a, b;
    } cases[] = {{10000, 2}, {10000, 9000}, {80000, 70001}, {4000000000UL, 3999998001UL}, {4294967295UL, 4294967195UL}};
    for (const auto& c : cases) {
        // The count includes both ends: 10000 down to 9000 is 1001 factors. Then a - k = b - 1,
        // which makes C(a, k) * k! the wanted quotient.
        const unsigned long k = c.a - c.b + 1;
        mpz_t p, f;
        mpz_inits(p, f, nullptr);
        mpz_bin_uiui(p, c.a, k);
        mpz_fac_ui(f, k);
        mpz_mul(p, p, f);
        std::string expected(mpz_sizeinbase(p, 10) + 2, '\0');
        mpz_get_str(expected.data(), 10, p);
        expected.resize(std::char_traits<char>::length(expected.c_str()));
        mpz_clears(p, f, nullptr);
        CalcEngine engine;
        EXPECT_EQ(engine.productDownTo(std::to_string(c.a), std::to_string(c.b)), expected) << c.a << " down to " << c.b;
    }
}

TEST(Factorials, ResultsBeyondTheDigitLimitAreRefused)
{
    CalcEngine engine;
    // Either many factors or long ones exceed the limit: the third range has 10^12 + 1 factors of
    // 24 or 25 digits. The last range passes zero and is still refused, while the one after the
    // loop ends on zero and gives 0.
    const struct {
        std::string a, b;
    } cases[] = {
        {"100000000", "1"},
        {"99999999999999999999999999999", "1"},
        {"1000000000000000000000000", "999999999999000000000000"},
        {"5000000.5", "0.5"},
        {"5", "-100000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine.productDownTo(c.a, c.b), RESULT_TOO_LARGE_TEXT) << c.a << " down to " << c.b;
    // A huge range through zero is zero at once.
    EXPECT_EQ(engine.productDownTo("1000000000000000000000000000000", "0"), "0");
}

TEST(Factorials, SumOfFactorials)
{
    // The sum starts at 1!, so 3 gives 1 + 2 + 6 = 9. An argument of 0 gives 1, and a negative one
    // an empty text.
    CalcEngine engine;
    EXPECT_EQ(engine.sumOfFactorials(3), "9");
    EXPECT_EQ(engine.sumOfFactorials(0), "1");
    EXPECT_EQ(engine.sumOfFactorials(-1), "");
    EXPECT_EQ(engine.sumOfFactorials(1), "1");
    EXPECT_EQ(engine.sumOfFactorials(10), "4037913");
    EXPECT_EQ(engine.sumOfFactorials(100000000), RESULT_TOO_LARGE_TEXT);
    // Past the splitting threshold: the sum against running factorials.
    mpz_t f, s;
    mpz_init_set_ui(f, 1);
    mpz_init_set_ui(s, 0);
    // f must be multiplied before it is added, so that it holds i! at the addition; the other
    // order would sum 0! to 299!.
    for (unsigned long i = 1; i <= 300; ++i) {
        mpz_mul_ui(f, f, i);
        mpz_add(s, s, f);
    }
    std::string expected(mpz_sizeinbase(s, 10) + 2, '\0');
    mpz_get_str(expected.data(), 10, s);
    expected.resize(std::char_traits<char>::length(expected.c_str()));
    mpz_clears(f, s, nullptr);
    EXPECT_EQ(engine.sumOfFactorials(300), expected);
}

}  // namespace
}  // namespace vorlan
