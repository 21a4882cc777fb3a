// The seven natural-number kernels of CalcEngine: the texts of the schoolbook contract,
// the answers chosen where callers may pass texts the schoolbook leaves open, and a
// differential run against the digit-by-digit reference on random operands.
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arith/limbs/kernels.h"
#include "arith/limbs/thresholds.h"
#include "engine/calc_engine.h"
#include "engine/limits.h"
#include "reference/naturals_reference.h"
#include "support/test_support.h"

namespace vorlan {
namespace {

struct TextCase {
    const char* op;
    std::string a;
    std::string b;  // the second text, or the exponent / base as decimal text
    std::string expected;
};

// Runs one kernel by name on a fresh engine and returns its answer as text; also checks
// that the answer was left in the engine's result.
std::string run(const std::string& op, const std::string& a, const std::string& b)
{
    CalcEngine engine;
    std::string answer;
    if (op == "add")
        answer = engine.addNaturals(a, b);
    else if (op == "sub")
        answer = engine.subtractNaturals(a, b);
    else if (op == "mul")
        answer = engine.multiplyIntegers(a, b);
    else if (op == "div")
        answer = engine.IntDivision(a, b);
    else if (op == "mod")
        answer = engine.integerRemainder(a, b);
    else if (op == "pow")
        answer = engine.powerByInteger(a, static_cast<std::int32_t>(std::stoll(b)));
    else if (op == "log")
        return std::to_string(engine.integerLog(a, static_cast<std::int32_t>(std::stoll(b))));
    else
        ADD_FAILURE() << "unknown op " << op;
    EXPECT_EQ(engine.getResult(), answer) << op << "(" << a << ", " << b << ")";
    return answer;
}

void expectAll(const std::vector<TextCase>& cases)
{
    for (const auto& c : cases)
        EXPECT_EQ(run(c.op, c.a, c.b), c.expected) << c.op << "(\"" << c.a << "\", \"" << c.b << "\")";
}

TEST(NaturalKernels, SchoolbookTexts)
{
    expectAll({
        // widths: the sum keeps the longer operand's width, one more on a final carry
        {"add", "999", "1", "1000"}, {"add", "005", "1", "006"}, {"add", "", "", ""},
        {"add", "", "7", "7"}, {"add", "000", "0", "000"}, {"add", "0999", "1", "1000"},
        // differences lose their leading zeros; the sign shows which operand was larger
        {"sub", "123", "123", "0"}, {"sub", "1000", "1", "999"}, {"sub", "1", "1000", "-999"},
        {"sub", "1000", "999", "1"}, {"sub", "100", "99", "1"}, {"sub", "99", "100", "-1"},
        {"sub", "", "5", "-5"}, {"sub", "5", "", "5"}, {"sub", "", "0", "-0"},
        // products: signs, the text "0", and the width the rows give
        {"mul", "-12", "-12", "144"}, {"mul", "-12", "0", "0"}, {"mul", "0", "-5", "0"},
        {"mul", "007", "1", "007"}, {"mul", "-0", "5", "-0"}, {"mul", "-0", "-0", "0"},
        {"mul", "00", "5", "00"}, {"mul", "5", "00", "00"}, {"mul", "", "123", "00"},
        {"mul", "123", "", "0"}, {"mul", "-5", "", "-0"}, {"mul", "99", "99", "9801"},
        // quotients truncate toward zero; the divisor "1" returns the dividend as typed
        {"div", "100", "7", "14"}, {"div", "7", "100", "0"}, {"div", "-3", "5", "-0"},
        {"div", "-3", "50", "0"}, {"div", "-007", "1", "-007"}, {"div", "0", "-5", "0"},
        {"div", "12", "-1", "-12"}, {"div", "-7", "2", "-3"}, {"div", "7", "-2", "-3"},
        {"div", "-7", "-2", "3"}, {"div", "00012", "004", "3"}, {"div", "-00", "7", "0"},
        // remainders are never negative
        {"mod", "10", "0", "Inf"}, {"mod", "0", "0", "Inf"}, {"mod", "10", "1", "0"},
        {"mod", "-10", "3", "2"}, {"mod", "-9", "3", "0"}, {"mod", "10", "-3", "1"},
        {"mod", "7", "05", "2"}, {"mod", "7", "3", "1"}, {"mod", "-7", "3", "2"},
        {"mod", "-6", "3", "0"}, {"mod", "3", "10", "3"}, {"mod", "-7", "2", "1"},
        {"mod", "0070", "7", "0"},
        // powers: squaring from the highest bit, decimals placed from the right
        {"pow", "123", "0", "1"}, {"pow", "", "0", "1"}, {"pow", "2", "10", "1024"},
        {"pow", "1.5", "2", "2.25"}, {"pow", "0.50", "2", "0.25"},
        {"pow", "", "3", "[empty]^3 is not allowed."}, {"pow", "+", "7", "[empty]^7 is not allowed."},
        {"pow", "0.1", "3", "0.001"}, {"pow", "-0.5", "3", "-0.125"}, {"pow", "-2", "3", "-8"},
        {"pow", "-2", "2", "4"}, {"pow", "007", "2", "49"}, {"pow", "+3", "3", "27"},
        {"pow", "0.05", "2", "0.0025"}, {"pow", ".5", "2", ".25"}, {"pow", "0", "5", "0"},
        {"pow", "0.0", "3", "0.000"}, {"pow", "-1", "2147483647", "-1"},
        {"pow", "1", "2147483647", "1"}, {"pow", "0", "2147483647", "0"},
        // logarithms
        {"log", "1", "2", "0"}, {"log", "1023", "2", "9"}, {"log", "1024", "2", "10"},
        {"log", "8", "2", "3"}, {"log", "0.5", "2", "-1"}, {"log", "0", "10", "-1"},
        {"log", "8.99", "2", "3"}, {"log", "0099", "10", "1"},
    });
}

// Texts the schoolbook leaves open: zero divisors that callers let through, leading
// zeros in a subtraction, negative exponents, bases that are no numbers. Each gets a
// defined answer at once.
TEST(NaturalKernels, OpenCasesEndWithDefinedAnswers)
{
    expectAll({
        // a zero divisor not written "0": the texts of the integer quotient operator
        {"div", "7", "00", "+∞"}, {"div", "7", "-0", "-∞"}, {"div", "-7", "-0", "+∞"},
        {"div", "-7", "000", "-∞"}, {"div", "00", "0", "NaN"}, {"div", "-0", "-00", "NaN"},
        {"div", "", "-", "NaN"},
        {"mod", "7", "-0", "Inf"}, {"mod", "7", "00", "Inf"}, {"mod", "-7", "-", "Inf"},
        // a zero dividend has remainder 0, whatever its spelling
        {"mod", "-0", "3", "0"}, {"mod", "00", "3", "0"}, {"mod", "-00", "7", "0"}, {"mod", "", "3", "0"},
        // leading zeros count by value in a subtraction
        {"sub", "007", "8", "-1"}, {"sub", "05", "5", "0"}, {"sub", "5", "05", "0"},
        {"sub", "010", "9", "1"}, {"sub", "0001000", "1", "999"},
        // no integer digits for a negative power; a text that is no number stays symbolic
        {"pow", "2", "-3", "2^-3 is not allowed."}, {"pow", "Inf", "2", "Inf^2"},
        {"pow", "-∞", "3", "-∞^3"},
        // bases below 2 have no largest power; texts below 1 or no numbers have none
        {"log", "100", "1", "-1"}, {"log", "100", "0", "-1"}, {"log", "100", "-2", "-1"},
        {"log", "x", "2", "-1"}, {"log", "-8", "2", "-1"}, {"log", "+8", "2", "3"},
    });
}

TEST(NaturalKernels, PowersBeyondTheDesktopAreRefused)
{
    expectAll({
        {"pow", "10", "10000000", RESULT_TOO_LARGE_TEXT},
        {"pow", "2", "2147483647", RESULT_TOO_LARGE_TEXT},
        {"pow", "0.1", "20000000", RESULT_TOO_LARGE_TEXT},   // the leading zeros alone are too many
        {"pow", "-1.5", "100000000", RESULT_TOO_LARGE_TEXT},
    });
    // Just below the limit the power is computed: 10^999999 has a million digits.
    CalcEngine engine;
    const std::string& power = engine.powerByInteger("10", 999'999);
    ASSERT_EQ(power.size(), 1'000'000u);
    EXPECT_EQ(power.find_first_not_of('0', 1), std::string::npos);
    EXPECT_EQ(power[0], '1');
}

// A character outside 0..9 counts with its code minus the code of "0" at its place; the
// division kernels read such texts by that value, so they end like every other call.
TEST(NaturalKernels, OtherCharactersCountByTheirCode)
{
    expectAll({
        {"mod", "7.5", "2", "1"},       // 7*100 + ('.'-'0')*10 + 5 = 685
        {"div", "7.5", "2", "342"},
        {"mod", "+7", "2", "1"},        // ('+'-'0')*10 + 7 = -43
        {"div", "+7", "2", "-21"},
        {"sub", "+5", "3", "+2"},       // the schoolbook passes the "+" through
        {"add", "1.5", "1", "1.6"},
        {"mul", "1.5", "2", "2-0"},     // ('.'-'0')*2 + 1 = -3 is written as '0' - 3
    });
}

// ---- Differential run against the digit-by-digit reference ---------------------------

std::size_t randomLength(std::size_t longest)
{
    auto& g = test::rng();
    const int bucket = std::uniform_int_distribution<int>(0, 99)(g);
    const std::size_t cap = bucket < 60 ? 12 : bucket < 85 ? 120 : bucket < 97 ? 1000 : longest;
    return std::uniform_int_distribution<std::size_t>(0, std::min(cap, longest))(g);
}

// A digit text of a random kind: digits with or without leading zeros, "0", a power of
// ten, a run of nines, or empty.
std::string randomDigits(std::size_t longest, bool leadingZeros)
{
    auto& g = test::rng();
    const std::size_t length = randomLength(longest);
    switch (std::uniform_int_distribution<int>(0, 9)(g)) {
    case 0:
        return "0";
    case 1:
        return "1" + std::string(length, '0');
    case 2:
        return std::string(std::max<std::size_t>(length, 1), '9');
    case 3:
        return leadingZeros ? std::string(length % 4, '0') + test::randomDigits(length) : "1";
    default:
        return test::randomDigits(length, leadingZeros && length % 3 == 0);
    }
}

std::string randomInteger(std::size_t longest)
{
    auto& g = test::rng();
    std::string digits = randomDigits(longest, true);
    const int sign = std::uniform_int_distribution<int>(0, 3)(g);
    if (sign == 0)
        return "-" + digits;
    if (sign == 1 && digits == "0")
        return "-0";
    return digits;
}

int rounds(int normal) { return test::sanitized() ? normal / 8 : normal; }

TEST(NaturalKernels, AgreeWithTheSchoolbookOnRandomOperands)
{
    CalcEngine engine;
    const std::size_t longest = 5000;
    for (int i = 0; i < rounds(1500); ++i) {
        const std::string a = randomDigits(longest, true), b = randomDigits(longest, true);
        ASSERT_EQ(engine.addNaturals(a, b), reference::addNaturals(a, b)) << a << " + " << b;
        // the schoolbook subtraction wants operands without leading zeros
        const std::string x = randomDigits(longest, false), y = randomDigits(longest, false);
        ASSERT_EQ(engine.subtractNaturals(x, y), reference::subtractNaturals(x, y)) << x << " - " << y;
        ASSERT_EQ(engine.subtractNaturals(y, x), reference::subtractNaturals(y, x)) << y << " - " << x;
        ASSERT_EQ(engine.subtractNaturals(x, x), "0");
        const std::string p = randomInteger(longest), q = randomInteger(longest);
        ASSERT_EQ(engine.multiplyIntegers(p, q), reference::multiplyIntegers(p, q)) << p << " * " << q;
        // The schoolbook loops on a zero divisor, and for a dividend of zeros other than "0"
        // ends with an empty remainder or |b| (our answer there is "0", tested above).
        const bool zeroDividend = p != "0" && p.find_first_not_of("-0") == std::string::npos;
        if (q.find_first_not_of("-0") != std::string::npos && !zeroDividend) {
            ASSERT_EQ(engine.IntDivision(p, q), reference::IntDivision(p, q)) << p << " % " << q;
            ASSERT_EQ(engine.integerRemainder(p, q), reference::integerRemainder(p, q)) << p << " mod " << q;
        }
    }
}

TEST(NaturalKernels, AgreeWithTheSchoolbookOnLongDivisions)
{
    // Both the quotient and the divisor long enough for the reciprocal division.
    CalcEngine engine;
    auto& g = test::rng();
    for (int i = 0; i < (test::sanitized() ? 1 : 4); ++i) {
        const std::size_t least = limbs::DIV_NEWTON_THRESHOLD * limbs::LIMB_DIGITS + 10;
        const std::size_t la = test::sanitized() ? 2 * least
                                                 : std::uniform_int_distribution<std::size_t>(2 * least, 5000)(g);
        const std::size_t lb = std::uniform_int_distribution<std::size_t>(least, la - least)(g);
        std::string a = test::randomDigits(la), b = test::randomDigits(lb);
        if (i == 1)
            b = std::string(lb, '9');
        if (i == 2)
            a = "-" + a;
        ASSERT_EQ(engine.IntDivision(a, b), reference::IntDivision(a, b)) << a << " % " << b;
        ASSERT_EQ(engine.integerRemainder(a, b), reference::integerRemainder(a, b)) << a << " mod " << b;
    }
}

TEST(NaturalKernels, AgreeWithTheSchoolbookOnOtherCharacters)
{
    // add, subtract and multiply read any character by its code, exactly like the schoolbook
    CalcEngine engine;
    auto& g = test::rng();
    const std::string alphabet = "0123456789.+-x ";
    auto text = [&] {
        std::string t(std::uniform_int_distribution<int>(0, 8)(g), '0');
        for (char& c : t)
            c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(g)];
        return t;
    };
    for (int i = 0; i < rounds(2000); ++i) {
        const std::string a = text(), b = text();
        ASSERT_EQ(engine.addNaturals(a, b), reference::addNaturals(a, b)) << a << " + " << b;
        const auto leadingZero = [](const std::string& t) { return t.size() > 1 && t[0] == '0'; };
        const bool digitsOnly = a.find_first_not_of("0123456789") == std::string::npos &&
                                b.find_first_not_of("0123456789") == std::string::npos;
        if (!digitsOnly || (!leadingZero(a) && !leadingZero(b))) {  // digit texts subtract by value
            ASSERT_EQ(engine.subtractNaturals(a, b), reference::subtractNaturals(a, b)) << a << " - " << b;
        }
        ASSERT_EQ(engine.multiplyIntegers(a, b), reference::multiplyIntegers(a, b)) << a << " * " << b;
        engine.IntDivision(a, b);  // must end; the value reading is checked above
        engine.integerRemainder(a, b);
        engine.powerByInteger(a, std::uniform_int_distribution<int>(-3, 40)(g));
        engine.integerLog(a, std::uniform_int_distribution<int>(-1, 12)(g));
    }
}

TEST(NaturalKernels, PowersAndLogarithmsAgreeWithTheSchoolbook)
{
    CalcEngine engine;
    auto& g = test::rng();
    for (int i = 0; i < rounds(400); ++i) {
        std::string base = randomDigits(30, true);
        const int shape = std::uniform_int_distribution<int>(0, 3)(g);
        if (shape == 1 && base.size() > 1)
            base.insert(std::uniform_int_distribution<std::size_t>(1, base.size() - 1)(g), ".");
        if (shape == 2)
            base = "-" + base;
        const int n = std::uniform_int_distribution<int>(0, base.size() > 6 ? 25 : 200)(g);
        ASSERT_EQ(engine.powerByInteger(base, n), reference::powerByInteger(base, n)) << base << "^" << n;

        const std::string p = test::randomDigits(std::uniform_int_distribution<std::size_t>(1, 150)(g));
        const int radix = std::uniform_int_distribution<int>(2, 40)(g);
        ASSERT_EQ(engine.integerLog(p, radix), reference::integerLog(p, radix)) << p << " log " << radix;
    }
}

TEST(NaturalKernels, KernelsMayReadTheEnginesOwnResult)
{
    // Callers pass the engine's result back in; the answer must still be right.
    CalcEngine engine;
    engine.addNaturals("123", "877");
    EXPECT_EQ(engine.multiplyIntegers(engine.getResult(), engine.getResult()), "1000000");
    EXPECT_EQ(engine.IntDivision(engine.getResult(), "1"), "1000000");
    EXPECT_EQ(engine.integerRemainder(engine.getResult(), "999"), "1");
    EXPECT_EQ(engine.subtractNaturals(engine.getResult(), engine.getResult()), "0");
    EXPECT_EQ(engine.powerByInteger(engine.addNaturals("1", "1"), 5), "32");
}

}  // namespace
}  // namespace vorlan
