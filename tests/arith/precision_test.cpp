// Division to the precision: the kernel, the operator "/" and the integer quotient "%".
#include <gtest/gtest.h>

#include <string>

#include "engine/calc_engine.h"
#include "engine/limits.h"
#include "reference/long_division_reference.h"
#include "support/test_support.h"

namespace vorlan {
namespace {

// The kernel and the "%" operator write infinity as this sign, while "/" writes the words "+Inf"
// and "-Inf", so the tables below are not interchangeable.
const std::string INF = "\u221E";

// One quotient with its expected text. The comparison is on characters, not on values, so "1.000"
// and "1" count as different answers.
struct DivisionCase {
    std::string a, b;
    int precision;
    std::string expected;
};

TEST(Precision, DivideToPrecisionRoundsHalfUpWithoutPadding)
{
    // A quotient that ends early is not filled with zeros: 1/4 at 8 places stays "0.25". When
    // rounding carries, the places remain: 9995/10000 is 0.9995, which at 3 places becomes
    // "1.000". A negative quotient that rounds to nothing keeps its minus, as -1/1000 at 2 places
    // shows, and dividing by 1 hands back "-007" with its zeros.
    const DivisionCase cases[] = {
        {"2", "3", 8, "0.66666667"},
        {"1", "3", 8, "0.33333333"},
        {"10", "4", 8, "2.5"},
        {"-7", "2", 8, "-3.5"},
        {"7", "-8", 8, "-0.875"},
        {"1", "7", 8, "0.14285714"},
        {"1", "4", 2, "0.25"},
        {"1", "4", 8, "0.25"},
        {"30", "5", 8, "6"},
        {"5", "1", 8, "5"},
        {"-5", "1", 8, "-5"},
        {"-007", "1", 8, "-007"},
        {"0", "7", 8, "0"},
        {"9995", "10000", 3, "1.000"},
        {"996", "1000", 2, "1.00"},
        {"-1", "1000", 2, "-0.00"},
        {"-4", "-2", 8, "2"},
        {"1", "8", 2, "0.13"},
        {"1", "16", 3, "0.063"},
        {"22", "7", 1, "3.1"},
        {"100000000000000000000", "3", 2, "33333333333333333333.33"},
        {"2", "3", 0, "1"},
        {"1", "3", 0, "0"},
    };
    // A new engine for each case means the stored result compared below can only come from this
    // one division.
    for (const auto& c : cases) {
        CalcEngine engine;
        engine.setprecision(c.precision);
        EXPECT_EQ(engine.divideToPrecision(c.a, c.b), c.expected) << c.a << " / " << c.b << " @" << c.precision;
        EXPECT_EQ(engine.getResult(), c.expected);
    }
}

TEST(Precision, DivideToPrecisionByZeroGivesTheInfinitySign)
{
    // The sign here follows the dividend alone: "-5" over "-0" is still negative infinity. Zero
    // over zero is infinity as well, because this level has no NaN answer; the "/" operator tested
    // next does.
    const DivisionCase cases[] = {
        {"5", "0", 8, INF},    {"-5", "0", 8, "-" + INF}, {"0", "0", 8, INF},
        // Zeros written otherwise are zero as well and end at once.
        {"5", "00", 8, INF},   {"-5", "-0", 8, "-" + INF}, {"555", "00", 8, INF}, {"5", "", 8, INF},
    };
    for (const auto& c : cases) {
        CalcEngine engine;
        EXPECT_EQ(engine.divideToPrecision(c.a, c.b), c.expected) << c.a << " / " << c.b;
    }
}

TEST(Precision, OperatorDivide)
{
    // Decimal points are allowed on both sides: 1.5/0.25 has the value of 150/25, so it gives "6".
    // Over zero the signs of both operands combine, so "-5" over "-0" is "+Inf", and zero over
    // zero is "NaN" whatever the signs and however the zeros are written.
    const DivisionCase cases[] = {
        {"1.5", "0.25", 8, "6"},
        {"1", "4", 8, "0.25"},
        {"2", "3", 8, "0.66666667"},
        {"-1.5", "0.5", 8, "-3"},
        {"0.1", "3", 4, "0.0333"},
        {"7", "0.001", 8, "7000"},
        {"5", "0", 8, "+Inf"},
        {"-5", "0", 8, "-Inf"},
        {"5", "-0", 8, "-Inf"},
        {"-5", "-0", 8, "+Inf"},
        {"0", "0", 8, "NaN"},
        {"-0", "0", 8, "NaN"},
        {"0", "-0", 8, "NaN"},
        {"-0", "-0", 8, "NaN"},
        {"0.0", "0", 8, "NaN"},
        {"5", "0.0", 8, "+Inf"},
        {"-5", "0.0", 8, "-Inf"},
        {"5", "00", 8, "+Inf"},
        {"5.55", "0.0", 8, "+Inf"},
        {"0.0", "0.0", 8, "NaN"},
    };
    for (const auto& c : cases) {
        CalcEngine engine;
        engine.setprecision(c.precision);
        EXPECT_EQ(engine.divideNumbers(c.a, c.b), c.expected) << c.a << " / " << c.b;
    }
}

TEST(Precision, OperatorDivideOnSymbolicSums)
{
    // A numeric divisor is applied to each term of a sum, and purely numeric terms are worked out
    // to the precision: (x+1)/3 at 2 places ends in "+0.33". A negative number flips the sign of
    // each term, so x-y over -2 becomes "-x/2+y/2". A symbolic divisor leaves the quotient as one
    // fraction, with parentheses around a sum and around a negative divisor.
    const DivisionCase cases[] = {
        {"x", "y", 8, "+x/y"},
        {"x+1", "y", 8, "(x+1)/y"},
        {"x", "y+1", 8, "+x/(y+1)"},
        {"x+1", "-y", 8, "(x+1)/(-y)"},
        {"x+y", "2", 8, "+x/+2+y/+2"},
        {"x+1", "2", 8, "+x/+2+0.5"},
        {"x-y", "-2", 8, "-x/2+y/2"},
        {"x+1", "-2", 8, "-x/2-0.5"},
        {"x+1", "3", 2, "+x/+3+0.33"},
        // A divisor whose numbers cannot be summed ("-." has no digit) stays a text
        // instead of being divided over and over.
        {"x+1", "2-.", 8, "+x/+2-.+1/+2-."},
    };
    for (const auto& c : cases) {
        CalcEngine engine;
        engine.setprecision(c.precision);
        EXPECT_EQ(engine.divideNumbers(c.a, c.b), c.expected) << c.a << " / " << c.b;
    }
}

TEST(Precision, IntegerQuotient)
{
    // The quotient is cut towards zero, not floored: -7 over 2 is -3.5 and gives "-3", not "-4".
    // Over zero the signs of both operands combine as with "/", but the text is the infinity sign
    // with an explicit "+" or "-".
    const struct {
        std::string a, b, expected;
    } cases[] = {
        {"7", "2", "3"},          {"-7", "2", "-3"},          {"7", "-2", "-3"},         {"-7", "-2", "3"},
        {"100", "7", "14"},       {"7", "0", "+" + INF},      {"-7", "0", "-" + INF},    {"7", "-0", "-" + INF},
        {"-7", "-0", "+" + INF},  {"7", "+0", "+" + INF},     {"0", "0", "NaN"},         {"-0", "+0", "NaN"},
        // A divisor of several zeros is zero too, and answers at once.
        {"7", "00", "+" + INF},   {"-7", "000", "-" + INF},   {"7", "-00", "-" + INF},
        {"123456789012345678901234567890", "987654321", "124999998873437499901"},
    };
    for (const auto& c : cases) {
        CalcEngine engine;
        EXPECT_EQ(engine.quotientOperator(c.a, c.b), c.expected) << c.a << " % " << c.b;
    }
}

TEST(Precision, IntegerQuotientOfADecimalIsAnError)
{
    // The message quotes the operand that is not an integer, so the dividend is named in this text
    // and the divisor in the second call. The refusal goes into the return value and the error
    // text, while the result of the new engine stays empty.
    const std::string message7 =
        "\nhint> ===*=== syntax error ===*===\n    > the operand `7.5` of % must be integers.";
    CalcEngine engine;
    EXPECT_EQ(engine.quotientOperator("7.5", "2"), message7);
    EXPECT_EQ(engine.getErrorText(), message7);
    EXPECT_EQ(engine.getResult(), "");
    EXPECT_EQ(engine.quotientOperator("7", "0.5"),
              "\nhint> ===*=== syntax error ===*===\n    > the operand `0.5` of % must be integers.");
}

TEST(Precision, LongQuotientsAtALargePrecision)
{
    CalcEngine engine;
    engine.setprecision(10000);
    const std::string seventh = engine.divideToPrecision("1", "7");
    // Two characters for "0." and then 10000 decimals.
    ASSERT_EQ(seventh.size(), 10002u);
    EXPECT_EQ(seventh.substr(0, 14), "0.142857142857");
    // Decimals 9995 to 10000 read 571428; the 10001st, a 5, rounds them up.
    EXPECT_EQ(seventh.substr(seventh.size() - 6), "571429");
    // A quotient whose decimals end stays short at any precision.
    engine.setprecision(2000000000);
    // 1024 is 2^10, so the quotient ends after exactly ten decimals. The huge precision is only an
    // upper bound and must not cause work or memory use of its own size.
    EXPECT_EQ(engine.divideToPrecision("1", "1024"), "0.0009765625");
    EXPECT_EQ(engine.divideNumbers("-3", "0.08"), "-37.5");
    // One that does not end cannot be written out.
    EXPECT_EQ(engine.divideToPrecision("1", "3"), RESULT_TOO_LARGE_TEXT);
}

TEST(Precision, RandomQuotientsAgreeWithLongDivision)
{
    auto& rng = test::rng();
    const int rounds = test::sanitized() ? 200 : 2000;
    for (int round = 0; round < rounds; ++round) {
        // Every third round may draw a divisor of up to 30 digits, often longer than the dividend;
        // the other rounds keep it to 4, which gives quotients with a long integer part.
        std::string a = test::randomDigits(1 + rng() % 30);
        std::string b = test::randomDigits(1 + rng() % (round % 3 == 0 ? 30 : 4));
        // A lone zero is replaced before the signs are added, since division by zero has its own
        // table above.
        if (b == "0")
            b = "7";
        if (a == "0")
            a = "1";
        const int precision = 1 + static_cast<int>(rng() % 40);
        if (rng() % 2)
            a = "-" + a;
        if (rng() % 2)
            b = "-" + b;
        CalcEngine engine;
        engine.setprecision(precision);
        // The reference receives the signed texts and the same precision, so sign, rounding and
        // the missing padding are all compared at once.
        const std::string expected = test::referenceDivideToPrecision(a, b, precision);
        EXPECT_EQ(engine.divideToPrecision(a, b), expected) << a << " / " << b << " @" << precision;
    }
}

TEST(Precision, QuotientsThatRoundRightAtTheHalf)
{
    // Divisors 2^k * 5^m make the digit after the last place exactly 5 often.
    for (int precision = 1; precision <= 6; ++precision) {
        // Raising the precision moves the cut through the decimals of the same quotient. 1/16 is
        // 0.0625: at 3 places the first dropped digit is the final 5, which gives 0.063, and from
        // 4 places on nothing is dropped.
        for (const std::string divisor : {"2", "8", "16", "40", "125", "200", "3125"}) {
            for (const std::string dividend : {"1", "3", "7", "11", "999", "-13"}) {
                CalcEngine engine;
                engine.setprecision(precision);
                EXPECT_EQ(engine.divideToPrecision(dividend, divisor),
                          test::referenceDivideToPrecision(dividend, divisor, precision))
                    << dividend << " / " << divisor << " @" << precision;
            }
        }
    }
}

}  // namespace
}  // namespace vorlan
