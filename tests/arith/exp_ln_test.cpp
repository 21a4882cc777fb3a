// e^x and ln x to the precision: every result against MPFR at a higher precision (the
// text must lie within half a unit of its last decimal of the true value), the rounding
// helper on constructed near-halves.
#include <mpfr.h>

#include <string>

#include <gtest/gtest.h>

#include "arith/exp_ln.h"
#include "arith/mpfr_text.h"
#include "engine/limits.h"
#include "support/test_support.h"

namespace vorlan {
namespace {

// |text - reference| at `bits` bits, as a multiple of 10^-decimals; the reference comes
// from `compute` at `bits` bits on the argument read at those bits.
double unitsOff(const std::string& text, mpfr_srcptr reference, std::uint64_t decimals, mpfr_prec_t bits)
{
    MpfrNumber value(bits), difference(bits), unit(bits);
    mpfr_set_str(value.get(), text.c_str(), 10, MPFR_RNDN);
    mpfr_sub(difference.get(), value.get(), reference, MPFR_RNDN);
    mpfr_ui_pow_ui(unit.get(), 10, decimals, MPFR_RNDN);
    mpfr_mul(difference.get(), difference.get(), unit.get(), MPFR_RNDN);
    return std::abs(mpfr_get_d(difference.get(), MPFR_RNDN));
}

// Exactly `decimals` digits after the point, one sign at most, digits elsewhere.
bool hasDecimals(const std::string& text, std::uint64_t decimals)
{
    const std::size_t point = text.find('.');
    if (decimals == 0)
        return point == std::string::npos;
    return point != std::string::npos && text.size() - point - 1 == decimals && point > (text[0] == '-' ? 1u : 0u);
}

// A random argument: up to three integer digits, up to 30 decimals, either sign.
std::string randomArgument(bool positive)
{
    std::string x = std::to_string(test::rng()() % (test::rng()() % 2 ? 1000 : 10));
    const std::size_t decimals = test::rng()() % 31;
    if (decimals > 0)
        x += "." + test::randomDigits(decimals, true);
    if (!positive && test::rng()() % 2)
        x.insert(0, "-");
    return x;
}

bool isZeroText(const std::string& x) { return x.find_first_not_of("-0.") == std::string::npos; }

using TextFunction = std::string (*)(const std::string&, std::uint64_t);
using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// Random arguments and precisions up to 1000: the text has exactly the precision's
// decimals and lies within half a unit of its last decimal of MPFR's value at many more
// bits (`extraDigits` beyond the decimals cover the integer part of the result).
void checkAgainstMpfr(const char* name, TextFunction text, MpfrFunction reference, bool positive,
                      std::uint64_t extraDigits)
{
    useWidestMpfrExponents();
    const int rounds = test::sanitized() ? 25 : 200;
    for (int round = 0; round < rounds; ++round) {
        const std::string x = randomArgument(positive);
        if (isZeroText(x))
            continue;
        const std::uint64_t decimals = test::rng()() % 1001;
        const std::string got = text(x, decimals);
        ASSERT_TRUE(hasDecimals(got, decimals)) << name << "(" << x << ") at " << decimals << ": " << got;
        const mpfr_prec_t bits = static_cast<mpfr_prec_t>((decimals + extraDigits) * 3.33) + 128;
        MpfrNumber argument(bits), value(bits);
        mpfr_set_str(argument.get(), x.c_str(), 10, MPFR_RNDN);
        reference(value.get(), argument.get(), MPFR_RNDN);
        EXPECT_LE(unitsOff(got, value.get(), decimals, bits), 0.5)
            << name << "(" << x << ") at " << decimals << " decimals: " << got << ", seed " << test::seed();
    }
}

TEST(ExpLn, ExpIsTheTrueValueRoundedToThePrecision)
{
    checkAgainstMpfr("exp", exponentialText, mpfr_exp, false, 450);
}

TEST(ExpLn, LnIsTheTrueValueRoundedToThePrecision)
{
    checkAgainstMpfr("ln", logarithmText, mpfr_log, true, 40);
}

// Arguments a hair from 1 and from 0: the result's digits come from the absolute error,
// so no bits are spent on the long run of zeros and the sign of a result rounded to zero
// goes.
TEST(ExpLn, ArgumentsNearOneAndTinyResults)
{
    const std::string nearOne = "1." + std::string(5000, '0') + "1";
    EXPECT_EQ(logarithmText(nearOne, 8), "0.00000000");
    EXPECT_EQ(logarithmText("0." + std::string(5000, '9'), 8), "0.00000000");
    EXPECT_EQ(logarithmText("1.000000005", 8), "0.00000000");  // 4.99999998...e-9, just below a half
    EXPECT_EQ(logarithmText("1.0000000050000001", 8), "0.00000001");
    EXPECT_EQ(exponentialText("-" + std::string(400, '9'), 8), "0.00000000");
    EXPECT_EQ(exponentialText("-18.42", 8), "0.00000001");  // 1.0035e-8
    EXPECT_EQ(exponentialText("-20", 8), "0.00000000");
    EXPECT_EQ(exponentialText("0." + std::string(3000, '0') + "1", 4), "1.0000");
    EXPECT_EQ(exponentialText("23026", 0).size(), 10001u);
    EXPECT_EQ(exponentialText("100000000", 8), RESULT_TOO_LARGE_TEXT);
    EXPECT_EQ(exponentialText("23026", 10000000), RESULT_TOO_LARGE_TEXT);
}

// ln 2 past the precision where a product 4n^2 - 1 of 32 bits would wrap: checked by the
// identity e^(ln 2) = 2, with the error of the text (half a unit) carried through e^t.
TEST(ExpLn, LnTwoAtAHighPrecisionSatisfiesTheIdentity)
{
    const std::uint64_t decimals = test::sanitized() ? 3000 : 25000;
    const std::string text = logarithmText("2", decimals);
    const mpfr_prec_t bits = static_cast<mpfr_prec_t>(decimals * 3.33) + 128;
    MpfrNumber value(bits), power(bits);
    mpfr_set_str(value.get(), text.c_str(), 10, MPFR_RNDN);
    mpfr_exp(power.get(), value.get(), MPFR_RNDN);
    mpfr_sub_ui(power.get(), power.get(), 2, MPFR_RNDN);
    // |e^t - 2| <= 2 (e^(0.5 10^-p) - 1) ~ 10^-p
    mpfr_abs(power.get(), power.get(), MPFR_RNDN);
    MpfrNumber unit(bits);
    mpfr_ui_pow_ui(unit.get(), 10, decimals, MPFR_RNDN);
    mpfr_mul(power.get(), power.get(), unit.get(), MPFR_RNDN);
    EXPECT_LE(mpfr_get_d(power.get(), MPFR_RNDN), 1.0 + 1e-9);
    EXPECT_EQ(text.substr(0, 12), "0.6931471805");
}

TEST(ExpLn, RoundingDecidesOnlyWhenTheWholeIntervalAgrees)
{
    MpfrNumber y(200);
    std::string text = "unchanged";
    // 0.125 to two decimals is a half: any error at all leaves it open.
    mpfr_set_str(y.get(), "0.125", 10, MPFR_RNDN);
    EXPECT_FALSE(roundedDecimalText(y.get(), -150, 2, text));
    EXPECT_EQ(text, "unchanged");
    // 0.1251 within 2^-40 is "0.13"; -0.1249 within 2^-40 is "-0.12".
    mpfr_set_str(y.get(), "0.1251", 10, MPFR_RNDN);
    ASSERT_TRUE(roundedDecimalText(y.get(), -40, 2, text));
    EXPECT_EQ(text, "0.13");
    mpfr_set_str(y.get(), "-0.1249", 10, MPFR_RNDN);
    ASSERT_TRUE(roundedDecimalText(y.get(), -40, 2, text));
    EXPECT_EQ(text, "-0.12");
    // A carry into the integer part, no point at 0 decimals, no sign on a zero result.
    mpfr_set_str(y.get(), "9.9996", 10, MPFR_RNDN);
    ASSERT_TRUE(roundedDecimalText(y.get(), -40, 3, text));
    EXPECT_EQ(text, "10.000");
    mpfr_set_str(y.get(), "2.5001", 10, MPFR_RNDN);
    ASSERT_TRUE(roundedDecimalText(y.get(), -40, 0, text));
    EXPECT_EQ(text, "3");
    mpfr_set_str(y.get(), "-0.0004", 10, MPFR_RNDN);
    ASSERT_TRUE(roundedDecimalText(y.get(), -40, 3, text));
    EXPECT_EQ(text, "0.000");
    // A bound as wide as the last decimal cannot decide.
    mpfr_set_str(y.get(), "0.3", 10, MPFR_RNDN);
    EXPECT_FALSE(roundedDecimalText(y.get(), -2, 2, text));
}

// A value 2^-100 above the half 0.125: the first tries cannot tell, a later one can.
TEST(ExpLn, ZivLoopAddsBitsUntilTheRoundingIsCertain)
{
    int tries = 0;
    const std::string text = zivRoundedText(
        [&tries](mpfr_ptr y) {
            ++tries;
            mpfr_set_ui_2exp(y, 1, -100, MPFR_RNDN);
            mpfr_add_d(y, y, 0.125, MPFR_RNDN);
            return static_cast<mpfr_exp_t>(20 - mpfr_get_prec(y));
        },
        80, 2);
    EXPECT_EQ(text, "0.13");
    EXPECT_GE(tries, 2);

    // A value on the half itself never decides: the loop still ends, rounding half up.
    tries = 0;
    const auto onTheHalf = [&tries](mpfr_ptr y) {
        ++tries;
        mpfr_set_d(y, -0.125, MPFR_RNDN);
        return static_cast<mpfr_exp_t>(20 - mpfr_get_prec(y));
    };
    EXPECT_EQ(zivRoundedText(onTheHalf, 80, 2), "-0.13");
    EXPECT_EQ(tries, MAX_ZIV_ATTEMPTS);
    EXPECT_EQ(zivRoundedText([](mpfr_ptr y) { mpfr_set_nan(y); return mpfr_exp_t{0}; }, 80, 2), "NaN");
}

}  // namespace
}  // namespace vorlan
