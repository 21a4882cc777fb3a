/*
 * Checks gcdEuclid of the calculation engine on decimal texts in three ways: fixed integer pairs,
 * pairs with zero, decimals or Inf, and random pairs. The random pairs are compared with
 * euclidLoop, which repeats integerRemainder of the same engine until the answer is known. Results
 * are compared as text, so the sign and the written form count as well as the value.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/calc_engine.h"
#include "support/test_support.h"

namespace vorlan {
namespace {

TEST(Euclid, GcdOfIntegerTexts)
{
    const struct {
        std::string a, b, expected;
    } cases[] = {
        {"15", "12", "3"},   {"12", "18", "6"},   {"4", "9", "1"},    {"0", "7", "7"},
        {"7", "3", "1"},     {"10", "4", "2"},    {"17", "17", "17"}, {"1", "1000", "1"},
        // A greatest common divisor is never negative.
        {"12", "-4", "4"},   {"0", "-5", "5"},   {"-12", "-4", "4"}, {"-6", "4", "2"},
        {"-12", "4", "4"},   {"6", "-4", "2"},
        {"1071", "462", "21"},
        {"2305843009213693951000000", "618970019642690137449562111000", "1000"},
        {"123456789012345678901234567890", "987654321098765432109876543210", "9000000000900000000090"},
    };
    for (const auto& c : cases) {
        // A fresh engine per case keeps getResult from showing the answer of an earlier pair.
        CalcEngine engine;
        EXPECT_EQ(engine.gcdEuclid(c.a, c.b), c.expected) << "gcd(" << c.a << "," << c.b << ")";
        EXPECT_EQ(engine.getResult(), c.expected);
    }
}

TEST(Euclid, ZeroSecondArgumentAndDecimalsEndWithAValue)
{
    // The remainder by zero has no value; gcd(a, 0) is |a|. Decimals have a largest
    // common measure as well.
    const struct {
        // For decimals the answer is the largest value that goes into both a whole number of
        // times: 0.3 is 5 times 0.06 and 0.12 is twice 0.06.
        std::string a, b, expected;
    } cases[] = {
        {"5", "0", "5"},      {"-12", "0", "12"},  {"0", "0", "0"},    {"7", "-0", "7"},
        {"7", "00", "7"},     {"1.5", "2", "0.5"}, {"0.3", "0.12", "0.06"}, {"2.5", "5", "2.5"},
        {"Inf", "5", "NaN"},
    };
    for (const auto& c : cases) {
        CalcEngine engine;
        EXPECT_EQ(engine.gcdEuclid(c.a, c.b), c.expected) << "gcd(" << c.a << "," << c.b << ")";
    }
}

// Euclid's loop step by step on the remainder kernel: stop at a remainder "0" (the last
// divisor, without its "-") or "1".
std::string euclidLoop(CalcEngine& engine, std::string x, std::string y)
{
    // Each turn replaces (x, y) by (y, remainder), which keeps the common divisors. From 15 and 12
    // the remainder is 3, then 12 and 3 leave 0, so the answer is 3. y must not be zero on entry.
    for (;;) {
        std::string r = engine.integerRemainder(x, y);
        if (r == "0")
            return y[0] == '-' ? y.substr(1) : y;
        if (r == "1")
            return "1";
        x = std::move(y);
        y = std::move(r);
    }
}

TEST(Euclid, AgreesWithTheLoopOverRemainders)
{
    auto& rng = test::rng();
    const int rounds = test::sanitized() ? 100 : 1000;
    for (int round = 0; round < rounds; ++round) {
        const std::string common = test::randomDigits(1 + rng() % 6);
        auto operand = [&]() {
            std::string t = test::randomDigits(1 + rng() % 25);
            // Two random numbers seldom share a large divisor, so about half the operands are
            // multiplied by the round's common factor.
            if (common != "0" && rng() % 2)
                t = std::string(CalcEngine().multiplyIntegers(t, common));
            if (rng() % 8 == 0)
                t = "0" + t;
            return rng() % 3 == 0 ? "-" + t : t;
        };
        const std::string a = rng() % 20 == 0 ? std::string("0") : operand();
        const std::string b = operand();
        // A zero b would make the loop start with a remainder by zero; the table above covers that
        // case.
        if (b.find_first_not_of("-0") == std::string::npos)
            continue;
        CalcEngine engine;
        const std::string expected = euclidLoop(engine, a, b);
        EXPECT_EQ(std::string(engine.gcdEuclid(a, b)), expected) << "gcd(" << a << "," << b << ")";
    }
}

}  // namespace
}  // namespace vorlan
