// Number bases and binary texts at the level of the conversions (the call cases are in
// tests/cases/bases_transcript.txt and binary_texts_transcript.txt): round trips through
// every base against a digit-by-digit reference, exact binary fractions, Gray code.
#include <gmp.h>

#include <string>

#include <gtest/gtest.h>

#include "arith/gmp_text.h"
#include "numtheory/bases.h"
#include "numtheory/binary_texts.h"
#include "support/test_support.h"

namespace vorlan {
namespace {

// The digits of n (not negative) in `base` by repeated division, most significant first.
std::string referenceDigits(const std::string& decimal, unsigned base)
{
    GmpInteger n(decimal);
    std::string digits;
    // mpz_fdiv_q_ui stores the quotient back in n and returns the remainder, so one call yields
    // the lowest digit and shrinks n. Inserting at the front turns the remainders 0, 1, 0, 1 of 10
    // in base 2 into 1010. Zero never enters the loop, hence the explicit "0" after it.
    while (mpz_sgn(n.get()) != 0)
        digits.insert(digits.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[mpz_fdiv_q_ui(n.get(), n.get(), base)]);
    return digits.empty() ? "0" : digits;
}

TEST(Bases, RoundTripThroughEveryBaseMatchesRepeatedDivision)
{
    const int rounds = test::sanitized() ? 3 : 20;
    for (unsigned base = 2; base <= 36; ++base) {
        const std::string baseText = std::to_string(base);
        for (int round = 0; round < rounds; ++round) {
            const std::size_t length = 1 + test::rng()() % 120;
            // A draw of zeros alone can leave nothing here, and that round is skipped. Leading
            // zeros must go because the trip back is compared with this very text.
            const std::string number = withoutLeadingZeros(test::randomDigits(length));
            if (number.empty())
                continue;
            const bool negative = test::rng()() % 2 == 0;
            const std::string signedNumber = (negative ? "-" : "") + number;
            std::string expected = referenceDigits(number, base);
            if (base < 10 && expected.size() == 1)
                expected.insert(0, "0");  // one digit below a one-character base gets a zero
            // The order counts: pad, then prefix, then sign. In base 8 the value -5 grows from 5
            // to 05, 005 and -005; in base 16 the value -255 goes through ff and 0xff to -0xff.
            expected.insert(0, base == 16 ? "0x" : base == 8 ? "0" : "");
            if (negative)
                expected.insert(0, "-");
            const std::string written = decimal2any(signedNumber, baseText);
            ASSERT_EQ(written, expected) << signedNumber << " in base " << base << ", seed " << test::seed();
            EXPECT_EQ(any2decimal(written, baseText), signedNumber) << written << " in base " << base;
        }
    }
}

TEST(Bases, LongNumbersConvertBothWays)
{
    const std::string number = "9" + test::randomDigits(test::sanitized() ? 20000 : 100000, true);
    for (const char* base : {"2", "7", "10", "36"})
        EXPECT_EQ(any2decimal(decimal2any(number, base), base), number) << "base " << base;
    EXPECT_EQ(hex2decimal(decimal2hex(number)), number);
    EXPECT_EQ(octal2decimal(decimal2octal(number)), number);
    // With 8 places a whole number is still written without a point, as -5 is in the cases below,
    // so nothing is cut and the way back is exact.
    EXPECT_EQ(binary2decimal(decimal2binary(number, 8), 8), number);
}

TEST(Bases, HandlerTexts)
{
    struct Case {
        std::string got, expected;
    };
    // A prefix in the text outweighs the base argument: -0x1F with base 10 is read as 16 + 15 =
    // 31, and 0-017 with base 2 as octal, 8 + 7 = 15. A zero before the sign is accepted too.
    // decimal2binary fills a fraction up to the asked places but gives a whole number no point,
    // and with 0 places it leaves the bare point of "101.". binary2decimal rounds a half up, so
    // 0.1 at precision 0 is 1.
    const Case cases[] = {
        {any2decimal("-0x1F", "10"), "-31"},
        {any2decimal("-", "10"), "0"},
        {any2decimal("08", "9"), "8"},
        {any2decimal("-08", "9"), "-8"},
        {any2decimal("0-101", "2"), "-5"},
        {any2decimal("0-017", "2"), "-15"},
        {any2decimal("10", "1"), std::string("1") + BASE_OUT_OF_RANGE},
        {any2decimal("10", ""), EMPTY_BASE},
        {decimal2any("10", "0"), std::string("0") + BASE_OUT_OF_RANGE},
        {hex2decimal("-0xFF"), "-255"},
        {hex2decimal("-0x0"), "0"},
        {octal2decimal("-017"), "-15"},
        {octal2decimal("-0"), "0"},
        {decimal2hex("-255"), "-0xFF"},
        {decimal2hex("-0"), "0"},
        {decimal2octal("-8"), "-010"},
        {decimal2binary("-5.5", 8), "-101.10000000"},
        {decimal2binary("-0.5", 8), "-0.10000000"},
        {decimal2binary("-5", 8), "-101"},
        {decimal2binary("5.5", 0), "101."},
        {decimal2binary("0.625", 3), "0.101"},
        {binary2decimal("-101", 8), "-5"},
        {binary2decimal("-0.1", 8), "-0.5"},
        {binary2decimal("0.1", 0), "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(BinaryTexts, BinaryNumberForms)
{
    // The empty text passes, and so does a sign followed by a lone point, although the point alone
    // or the sign alone is refused below. Digits may be absent on either side of the point.
    for (const char* text : {"", "-.", "+.", "0", "-101", "+1.01", "1.", ".1"})
        EXPECT_TRUE(isBinaryNumber(text)) << text;
    for (const char* text : {"+", "-", ".", "1.1.0", "102", "--1", "1-", " 1"})
        EXPECT_FALSE(isBinaryNumber(text)) << text;
}

// The value of a binary fraction is exact before the one rounding: every text of up to 60
// places against the rational value rounded half up by hand.
TEST(BinaryTexts, FractionsRoundOnceFromTheExactValue)
{
    const int rounds = test::sanitized() ? 50 : 400;
    for (int round = 0; round < rounds; ++round) {
        const std::size_t places = 1 + test::rng()() % 60;
        std::string bits;
        for (std::size_t i = 0; i < places; ++i)
            bits += test::rng()() % 2 ? '1' : '0';
        const std::int32_t precision = static_cast<std::int32_t>(test::rng()() % 20);
        // floor(F 10^p / 2^k + 1/2) = floor((2 F 10^p + 2^k) / 2^(k+1)) for the k places F.
        GmpInteger scaled, power;
        // Read as an integer, the bits are F, the fraction times 2^k. For 0001 at precision 3, F =
        // 1 and k = 4, so the steps give 1000, 2000, 2016 and 2016 / 32 = 63, which stands for
        // 0.063.
        mpz_set_str(scaled.get(), bits.c_str(), 2);
        mpz_ui_pow_ui(power.get(), 10, static_cast<unsigned long>(precision));
        mpz_mul(scaled.get(), scaled.get(), power.get());
        mpz_mul_2exp(scaled.get(), scaled.get(), 1);
        // power is reused for 2^k, so the product with 10^p has to be finished before this line.
        mpz_ui_pow_ui(power.get(), 2, places);
        mpz_add(scaled.get(), scaled.get(), power.get());
        mpz_fdiv_q_2exp(scaled.get(), scaled.get(), places + 1);
        const std::string got = binary2decimal("0." + bits, precision);
        std::string trimmedBits = bits;
        // For all zeros find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole text
        // is erased and the zero case below applies.
        trimmedBits.erase(trimmedBits.find_last_not_of('0') + 1);
        if (trimmedBits.empty()) {
            EXPECT_EQ(got, "0");
            continue;
        }
        // Trailing zero bits add no decimals, so the trimmed length decides whether rounding
        // happens at all. 0.011 at precision 8 is 0.375: three decimals plus the two characters
        // "0.".
        if (trimmedBits.size() <= static_cast<std::size_t>(precision)) {
            // Exact: k bits give exactly k decimals.
            EXPECT_EQ(got.size(), 2 + trimmedBits.size()) << "0." << bits << " -> " << got;
            continue;
        }
        std::string expected = scaled.text();
        if (precision > 0) {
            // The integer has lost its leading zeros; at least one digit must stand before the
            // point. At precision 3, 63 becomes 0063 and then 0.063.
            if (expected.size() < static_cast<std::size_t>(precision) + 1)
                expected.insert(0, static_cast<std::size_t>(precision) + 1 - expected.size(), '0');
            expected.insert(expected.size() - static_cast<std::size_t>(precision), ".");
        }
        EXPECT_EQ(got, expected) << "0." << bits << " at precision " << precision << ", seed " << test::seed();
    }
}

// Cutting to p places and reading back loses less than 2^-p.
TEST(BinaryTexts, DecimalToBinaryCutsBelowOnePlace)
{
    const int rounds = test::sanitized() ? 30 : 200;
    for (int round = 0; round < rounds; ++round) {
        const std::string number = test::randomDigits(1 + test::rng()() % 5) + "." + test::randomDigits(1 + test::rng()() % 20);
        const std::int32_t places = 1 + static_cast<std::int32_t>(test::rng()() % 40);
        const std::string bits = decimal2binary(number, places);
        ASSERT_EQ(bits.size() - bits.find('.') - 1, static_cast<std::size_t>(places)) << bits;
        // back = floor(x 2^p) / 2^p exactly, read at enough decimals to be exact.
        const std::string back = binary2decimal(bits, places);
        mpq_t x, y, d;
        mpq_inits(x, y, d, nullptr);
        // Drops the point and divides by the matching power of ten: 2.75 becomes 275/100, then
        // 11/4. GMP's rational functions expect reduced operands, so mpq_canonicalize must run
        // before the subtraction.
        auto readDecimal = [](mpq_ptr q, const std::string& text) {
            const std::size_t point = text.find('.');
            std::string digits = text;
            std::size_t decimals = 0;
            if (point != std::string::npos) {
                digits.erase(point, 1);
                decimals = text.size() - point - 1;
            }
            GmpInteger n(digits), den;
            mpz_ui_pow_ui(den.get(), 10, decimals);
            mpq_set_num(q, n.get());
            mpq_set_den(q, den.get());
            mpq_canonicalize(q);
        };
        readDecimal(x, number);
        readDecimal(y, back);
        mpq_sub(d, x, y);
        EXPECT_GE(mpq_sgn(d), 0) << number << " -> " << bits << " -> " << back;
        // Scaling by 2^p turns the bound into a comparison with 1. For 0.3 cut to two places, 0.01
        // reads back as 0.25; the loss 0.05 times 4 is 0.2.
        mpq_mul_2exp(d, d, static_cast<mp_bitcnt_t>(places));
        EXPECT_LT(mpq_cmp_ui(d, 1, 1), 0) << number << " -> " << bits << " -> " << back;
        mpq_clears(x, y, d, nullptr);
    }
}

TEST(BinaryTexts, GrayCodeRoundTripsAndChangesOneBitPerStep)
{
    for (unsigned n = 0; n < 512; ++n) {
        const std::string bits = referenceDigits(std::to_string(n), 2);
        // A common width lets neighbours be compared position by position even where the binary
        // length grows: 7 and 8 are 0111 and 1000, with Gray codes 0100 and 1100. The largest
        // value, 512, needs 10 digits, so the unsigned 12 - size() cannot wrap.
        const std::string padded = std::string(12 - bits.size(), '0') + bits;
        const std::string gray = binary2graycode(padded);
        ASSERT_EQ(gray.size(), padded.size());
        EXPECT_EQ(graycode2binary(gray), padded);
        const std::string nextBits = referenceDigits(std::to_string(n + 1), 2);
        const std::string next = binary2graycode(std::string(12 - nextBits.size(), '0') + nextBits);
        int changed = 0;
        for (std::size_t i = 0; i < gray.size(); ++i)
            changed += gray[i] != next[i];
        EXPECT_EQ(changed, 1) << n;
    }
    EXPECT_EQ(binary2graycode(""), "");
    EXPECT_EQ(xorBinary("1.1", "0.1"), "1.0");
    EXPECT_EQ(xorBinary("-1", "11"), "10");  // a sign in a keeps b's character
}

}  // namespace
}  // namespace vorlan
