// Signed "+", "-" and "*" on number texts and on symbolic texts.
#include <gmp.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/calc_engine.h"
#include "support/test_support.h"

namespace vorlan {
namespace {

// One operation on two texts. The letter 'd' stands for addDecimals, which has no operator sign of
// its own.
struct OperationCase {
    char op;
    std::string a, b, expected;
};

// Returns a copy, so the text stays what the operation answered even when the engine's stored
// result changes later.
std::string apply(CalcEngine& engine, char op, const std::string& a, const std::string& b)
{
    switch (op) {
    case '+': return engine.plus(a, b);
    case '-': return engine.minus(a, b);
    case '*': return engine.multiplyNumbers(a, b);
    default: return engine.addDecimals(a, b);  // 'd'
    }
}

void expectCases(std::initializer_list<OperationCase> cases)
{
    // The returned text and the stored result must both match, since later steps may read either.
    for (const auto& c : cases) {
        CalcEngine engine;
        EXPECT_EQ(apply(engine, c.op, c.a, c.b), c.expected) << c.a << " " << c.op << " " << c.b;
        EXPECT_EQ(engine.getResult(), c.expected) << "result after " << c.a << " " << c.op << " " << c.b;
    }
}

TEST(SignedOps, NumbersKeepTheWidthOfTheirFractions)
{
    // Sums and differences keep the decimals of the wider operand, even when they are zeros:
    // 1.50-1.5 is "0.00". Products keep the decimals of both together: 0.05*0.5 has 2+1 and gives
    // "0.025", and 1.5*2 gives "3.0". Zeros can carry a minus, as in -12*0, which is "-0". The
    // long operands exceed any 64-bit integer.
    expectCases({
        {'+', "1.5", "1.5", "3.0"},
        {'+', "0.25", "0.75", "1.00"},
        {'+', "0", "007", "007"},
        {'+', "-0", "-0", "-0"},
        {'+', "3", "-5", "-2"},
        {'+', "-3.5", "1.25", "-2.25"},
        {'+', "-2", "-3", "-5"},
        {'+', "+2", "3", "5"},
        {'+', "999", "1", "1000"},
        {'+', "99999999999999999999.99", "0.01", "100000000000000000000.00"},
        {'d', "5", "2.25", "7.25"},
        {'d', "0.5", "0.5", "1.0"},
        {'d', "0.0", "5", "5.0"},
        {'-', "1.5", "1.5", "0.0"},
        {'-', "1.50", "1.5", "0.00"},
        {'-', "-2", "3", "-5"},
        {'-', "-2", "-3", "1"},
        {'-', "2", "-3", "5"},
        {'-', "-2.5", "0.5", "-3.0"},
        {'-', "2.1", "1.25", "0.85"},
        {'-', "5", "0.25", "4.75"},
        {'-', "0.5", "0.7", "-0.2"},
        {'-', "100", "99", "1"},
        {'-', "99", "100", "-1"},
        {'-', "1000000000000000000000", "0.001", "999999999999999999999.999"},
        {'*', "1.5", "2", "3.0"},
        {'*', "0.05", "0.5", "0.025"},
        {'*', "-0.5", "0", "-0.0"},
        {'*', "+2", "3", "6"},
        {'*', "-12", "-12", "144"},
        {'*', "-12", "0", "-0"},
        {'*', "0.001", "0.001", "0.000001"},
        {'*', "123456789", "-987654321", "-121932631112635269"},
    });
}

TEST(SignedOps, LeadingZerosOfTheIntegerPartDoNotChangeADifference)
{
    // The subtraction orders texts by length; "007" must still count as seven.
    expectCases({
        {'-', "007", "8", "-1"},
        {'-', "05.1", "5.2", "-0.1"},
        {'-', "8", "007", "1"},
        {'+', "007", "-8", "-1"},
    });
}

TEST(SignedOps, ProductSignIsKept)
{
    // productSign is state that outlives the call: "-" after a negative product, empty after a
    // positive one.
    CalcEngine engine;
    engine.multiplyNumbers("-2", "3");
    EXPECT_EQ(engine.productSign, "-");
    engine.multiplyNumbers("-2", "-3");
    EXPECT_EQ(engine.productSign, "");
    // Sets the minus again first. Without this step the sign would already be empty from the
    // previous product, and the check after the subtraction would prove nothing.
    engine.multiplyNumbers("-2", "3");
    engine.minus("5", "3");
    EXPECT_EQ(engine.productSign, "");
}

TEST(SignedOps, SymbolicSumsWriteTheNumericPartLast)
{
    // Only the numeric parts are added up; like terms are not combined, so x+x stays as written. A
    // numeric part that cancels is still shown, as in "x+0", although adding or subtracting a
    // plain 0 leaves the other operand alone. The infinity sign, "Inf", "NaN" and fractions
    // written with "|" are handled as symbols, not as numbers.
    expectCases({
        {'+', "x", "2", "x+2"},
        {'+', "2x+1", "3", "2x+4"},
        {'+', "x+1", "-1", "x+0"},
        {'+', "x", "x", "x+x"},
        {'+', "0", "x", "x"},
        {'+', "\u221E", "1", "\u221E+1"},
        {'+', "\u221E", "-\u221E", "\u221E-\u221E"},
        {'+', "Inf", "1.5", "Inf+1.5"},
        {'+', "3|4", "1", "3|4+1"},
        {'-', "x", "y", "x-y"},
        {'-', "0", "x", "-x"},
        {'-', "x", "0", "x"},
        {'-', "x+1", "x", "x-x+1"},
        {'-', "\u221E", "\u221E", "\u221E-\u221E"},
        {'-', "NaN", "2", "NaN-2"},
    });
}

TEST(SignedOps, SymbolicProducts)
{
    // Numeric coefficients are multiplied and moved to the front: 2x times 3y is "6*x*y". A factor
    // of 0 stays visible, while 1 and -1 leave no digit. Bare sums are expanded term by term
    // without combining, but sums already in parentheses stay factors. A decimal coefficient turns
    // into a fraction: 0.5 times 3 gives "3|2".
    expectCases({
        {'*', "x", "3", "3*x"},
        {'*', "2", "x", "2*x"},
        {'*', "x", "x", "x*x"},
        {'*', "2x", "3y", "6*x*y"},
        {'*', "0", "x", "0*x"},
        {'*', "(x-1)", "(x+1)", "(x-1)*(x+1)"},
        {'*', "-1", "y", "-y"},
        {'*', "2", "x+1", "2*x+2"},
        {'*', "x-1", "x+1", "x*x+x-x-1"},
        {'*', "0.5x", "3", "3|2*x"},
        {'*', "-x", "-2", "2*x"},
        {'*', "\u221E", "2", "2*\u221E"},
    });
}

TEST(SignedOps, SplitCoefficient)
{
    CalcEngine engine;
    // The answer tells what was found: 3 for a number followed by symbols, 2 for a number alone, 0
    // for no leading number, and -1 for a text with an operator in it, which is returned whole as
    // the rest. Wherever no number is split off the coefficient is "1", so a caller can multiply
    // by it in each case.
    const struct {
        std::string term, coefficient, rest;
        int answer;
    } cases[] = {
        {"2.5xy", "2.5", "xy", 3}, {"12", "12", "", 2}, {"x", "1", "x", 0},
        {"", "1", "", 0},          {"2*x", "1", "2*x", -1}, {"a-b", "1", "a-b", -1},
    };
    for (const auto& c : cases) {
        std::string coefficient, rest;
        EXPECT_EQ(engine.splitCoefficient(c.term, coefficient, rest), c.answer) << c.term;
        EXPECT_EQ(coefficient, c.coefficient) << c.term;
        EXPECT_EQ(rest, c.rest) << c.term;
    }
}

TEST(SignedOps, OperandsMayBeTheEnginesOwnResult)
{
    CalcEngine engine;
    // Each operation replaces the stored result that it was given as operand, so the operands must
    // be fully read before anything is written. The steps build on each other: 41.5+1 stores 42.5,
    // and the subtraction then takes that value from itself.
    engine.setResult("41.5");
    EXPECT_EQ(engine.plus(engine.getResult(), "1"), "42.5");
    EXPECT_EQ(engine.minus(engine.getResult(), engine.getResult()), "0.0");
    engine.setResult("-3");
    EXPECT_EQ(engine.multiplyNumbers(engine.getResult(), engine.getResult()), "9");
}

// Exact text of a value scaled by 10^decimals, as the arithmetic writes it.
std::string exactText(mpz_srcptr scaled, std::size_t decimals)
{
    mpz_t magnitude;
    mpz_init(magnitude);
    mpz_abs(magnitude, scaled);
    // Two extra characters hold a minus sign and the terminating null that mpz_get_str may write.
    std::string digits(mpz_sizeinbase(magnitude, 10) + 2, '\0');
    mpz_get_str(digits.data(), 10, magnitude);
    // mpz_sizeinbase may report one digit too many in base 10, so the text is cut at the null
    // actually written.
    digits.resize(std::char_traits<char>::length(digits.c_str()));
    mpz_clear(magnitude);
    if (decimals > 0) {
        // A value of 5 with 3 decimals becomes "0005" here, and the point then makes it "0.005".
        if (digits.size() <= decimals)
            digits.insert(0, decimals + 1 - digits.size(), '0');
        digits.insert(digits.end() - static_cast<std::ptrdiff_t>(decimals), '.');
    }
    // The sign goes on last, taken from the original value, so that the padding zeros cannot end
    // up in front of it. Zero gets no minus.
    if (mpz_sgn(scaled) < 0)
        digits.insert(digits.begin(), '-');
    return digits;
}

// Builds a number text with exactly the given count of decimals. The fraction may begin with
// zeros, as in 3.007, so that alignment at the point is tested.
std::string randomNumber(std::size_t intDigits, std::size_t decimals, bool negative)
{
    std::string t = test::randomDigits(intDigits);
    if (decimals > 0) {
        t += '.';
        t += test::randomDigits(decimals, true);
    }
    if (negative)
        t.insert(t.begin(), '-');
    return t;
}

TEST(SignedOps, RandomOperandsAgreeWithExactArithmetic)
{
    auto& rng = test::rng();
    const int rounds = test::sanitized() ? 150 : 1500;
    for (int round = 0; round < rounds; ++round) {
        const std::size_t da = rng() % 4;
        const std::size_t db = rng() % 4;
        const std::size_t lengthScale = round % 10 == 0 ? 400 : 25;
        // The order in which function arguments are evaluated is not fixed in C++, so the two
        // draws in this call can swap between compilers and one seed can give other operands.
        const std::string a = randomNumber(1 + rng() % lengthScale, da, rng() % 2);
        const std::string b = randomNumber(1 + rng() % lengthScale, db, rng() % 2);
        const std::size_t width = std::max(da, db);
        mpz_t x, y, z;
        mpz_inits(x, y, z, nullptr);
        // Turns a text with `from` decimals into the integer value times 10^to: "1.5" from 1 to 3
        // is 15 times 100, or 1500. `to` must not be smaller than `from`, because the unsigned
        // difference would wrap.
        auto scaledValue = [](mpz_ptr out, std::string t, std::size_t from, std::size_t to) {
            const std::size_t point = t.find('.');
            if (point != std::string::npos)
                t.erase(point, 1);
            mpz_set_str(out, t.c_str(), 10);
            mpz_mul_si(out, out, 1);
            mpz_t p;
            mpz_init(p);
            mpz_ui_pow_ui(p, 10, to - from);
            mpz_mul(out, out, p);
            mpz_clear(p);
        };
        CalcEngine engine;
        scaledValue(x, a, da, width);
        scaledValue(y, b, db, width);
        mpz_add(z, x, y);
        // Zero sums are skipped because the engine may write them with a minus, as in "-0", which
        // exactText never does.
        if (mpz_sgn(z) != 0) {
            EXPECT_EQ(std::string(engine.plus(a, b)), exactText(z, width)) << a << " + " << b;
        }
        mpz_sub(z, x, y);
        if (mpz_sgn(z) != 0) {
            EXPECT_EQ(std::string(engine.minus(a, b)), exactText(z, width)) << a << " - " << b;
        }
        // For the product each operand keeps its own scale, because scales add up when
        // multiplying: 1.5*0.25 is 15*25 = 375 with 1+2 decimals, or 0.375.
        scaledValue(x, a, da, da);
        scaledValue(y, b, db, db);
        mpz_mul(z, x, y);
        EXPECT_EQ(std::string(engine.multiplyNumbers(a, b)), exactText(z, da + db)) << a << " * " << b;
        mpz_clears(x, y, z, nullptr);
    }
}

}  // namespace
}  // namespace vorlan
