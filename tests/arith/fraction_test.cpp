#include <gmp.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "arith/fraction.h"
#include "engine/calc_engine.h"
#include "support/test_support.h"

namespace vorlan {
namespace {

struct Conversion {
    const char* input;
    const char* expected;
};

TEST(DecimalToFraction, WritesTheReducedFractionOfANumberText)
{
    const Conversion cases[] = {
        {"0.5", "1|2"},   {"007.50", "15|2"}, {"+2.5", "5|2"},  {"-0.5", "-(1|2)"}, {"2.50", "5|2"},
        {"0.125", "1|8"}, {"3.0", "3|1"},     {"-2.5", "-(5|2)"}, {"4", "4|1"},     {"-4", "-4|1"},
        {"12", "12|1"},   {"0", "0|1"},       {"0.75", "3|4"},  {"-012", "-12|1"},  {"-0", "-0|1"},
        // Texts that are not numbers are split at "/" (else "|"), never reduced.
        {"6/4", "6|4"},   {"-3/4", "-3|4"},   {"a|b", "a/b"},   {"x", "x"},         {"/4", "/4"},
        {"4/", "4/"},     {"4|", "4|"},       {"3/4|5", "3/4|5"},
    };
    CalcEngine engine;
    for (const auto& c : cases)
        EXPECT_EQ(engine.decimalToFraction(c.input), c.expected) << c.input;
}

TEST(DecimalToFraction, TwoFormsShowTheMixedAndTheImproperFraction)
{
    const Conversion cases[] = {
        {"2.5", "2+1/2==5/2"}, {"0.75", "0+3/4==3/4"}, {"-2.5", "-(2+1/2)==-(5/2)"},
        {"1.25", "1+1/4==5/4"}, {"4", "4|1"}, {"6|4", "6/4"}, {"a/b", "a|b"},
    };
    CalcEngine engine;
    for (const auto& c : cases)
        EXPECT_EQ(engine.decimal2fraction(c.input), c.expected) << c.input;
}

TEST(ExactFractionTexts, AreReadAndWrittenAsDecimalsWhereTheyEnd)
{
    for (const char* text : {"1|3", "-5|2", "7", "0|1", "-0", "0012|004"})
        EXPECT_TRUE(isExactFractionText(text)) << text;
    for (const char* text : {"", "-", "1|0", "1|", "|2", "-(5|2)", "2.5", "x|2", "(b|2)^(2|1)", "+Inf", "1|-2"})
        EXPECT_FALSE(isExactFractionText(text)) << text;

    const Conversion values[] = {
        {"3|4", "0.75"}, {"-6|2", "-3"}, {"-46|69", "-2|3"}, {"23|35", "23|35"}, {"1|1048576", "0.00000095367431640625"},
        {"0|1", "0"},    {"-0", "0"},    {"5|2", "2.5"},     {"10|4", "2.5"},   {"1|3", "1|3"},
    };
    for (const auto& c : values)
        EXPECT_EQ(decimalOrFractionText(c.input), c.expected) << c.input;
}

struct Operation {
    const char* op;
    const char* a;
    const char* b;
    const char* expected;
};

std::string apply(CalcEngine& engine, const std::string& op, const std::string& a, const std::string& b)
{
    if (op == "+") return engine.fr_addition(a, b);
    if (op == "-") return engine.fr_subtraction(a, b);
    if (op == "*") return engine.fr_multiplication(a, b);
    if (op == "/") return engine.fr_division(a, b);
    if (op == "<") return engine.fr_less(a, b);
    if (op == ">") return engine.fr_greater(a, b);
    if (op == "==") return engine.fr_equals(a, b);
    return engine.fr_fallingProduct(a, b);
}

TEST(FractionOperations, WorkedExamplesAndEdgeCases)
{
    const Operation cases[] = {
        {"*", "2|3", "3|4", "1|2"},  {"*", "-2|3", "3|2", "-1"},  {"*", "4|1", "1|4", "1"},
        {"*", "-3", "0|1", "-0"},    {"*", "x", "2|1", "2*x"},
        {"/", "1|2", "1|4", "2"},    {"/", "-1|2", "-1|4", "2"},  {"/", "3", "6", "1|2"},
        {"+", "1|2", "1|3", "5|6"},  {"+", "1|6", "1|3", "1|2"},  {"+", "-1|2", "1|2", "0"},
        {"+", "5", "7", "12"},
        {"-", "1|2", "1|3", "1|6"},  {"-", "1|3", "1|2", "-1|6"}, {"-", "0|1", "3|4", "-3|4"},
        {"-", "3|4", "0|1", "3|4"},  {"-", "6|8", "0|1", "6|8"},
        {"<", "1|3", "1|2", "1"},    {">", "1|3", "1|2", "0"},    {"<", "1|2", "2|4", "0"},
        {">", "1|2", "2|4", "0"},
        {"==", "0", "0|1", "1"},     {"==", "-1|2", "-2|4", "1"}, {"==", "1|2", "-1|2", "0"},
        {"==", "3", "3|1", "1"},     {"==", "1|2", "2|4", "1"},
        {"!", "0|1", "1|1", "1"},    {"!", "5", "1", "120"},      {"!", "5", "2", "120"},
        {"!", "5", "3", "60"},       {"!", "17|5", "1|1", "1428|125"}, {"!", "7|2", "1|1", "105|8"},
        {"!", "3", "3", "3"},
        {"!", "2", "5", "\nhint> ===*=== error ===*===\n    > `2` should be greater than `5`."},
        // The negative decimal form of decimalToFraction is read as the value it shows.
        {"+", "-(5|2)", "1|2", "-2"}, {"*", "-(1|2)", "-(1|2)", "1|4"},
        // A zero denominator has no value: the texts of a division by zero.
        {"/", "3|4", "0|1", "+Inf"}, {"/", "-3|4", "0", "-Inf"}, {"/", "0|1", "0|1", "NaN"},
        {"*", "3|0", "1|2", "+Inf"}, {"+", "1|0", "1|2", "+Inf"}, {"-", "1|2", "1|0", "-Inf"},
        // A difference of zero is not negative, whatever sign it was written with.
        {"<", "0|1", "0", "0"},      {">", "0", "0|1", "0"},
        // The unary minus is 0|1 minus its operand: a zero keeps no sign.
        {"-", "0|1", "0", "0"},      {"-", "0|1", "-0", "0"},     {"-", "0|1", "0|5", "0"},
        // A power left as text is one operand: its bars stand inside its brackets.
        {"+", "(b|2)^(2|1)", "1|1", "((b|2)^(2|1)+1)"}, {"*", "(b|2)^(2|1)", "3|1", "3*(b|2)^(2|1)"},
        {"-", "1", "(b|2)^(2|1)", "(1-(b|2)^(2|1))"},   {"/", "(b|2)^(2|1)", "3", "(b|2)^(2|1)|3"},
        // Zero minus an integer, and orders that the signs decide, as the products and the
        // differences write them.
        {"-", "0|1", "12", "-12"},   {"-", "0|1", "-12|1", "12"}, {"-", "0|1", "012", "-12"},
        {"-", "0|1", "12|2", "-6"},
        {"-", "0|1", "x", "-x"},     {"-", "0|1", "-(5|2)", "5|2"},
        {"<", "-5", "1|1", "1"},     {"<", "-(1|2)", "0", "1"},   {"<", "-0", "0|1", "0"},
        {"<", "-0|3", "1", "1"},     {">", "-4|5", "3", "0"},     {"<", "-2", "-3", "0"},
        {"<", "-5|0", "1", "1"},
        {"!", "-7", "1", "\nhint> ===*=== error ===*===\n    > `-7` should be greater than `1`."},
    };
    CalcEngine engine;
    for (const auto& c : cases)
        EXPECT_EQ(apply(engine, c.op, c.a, c.b), c.expected) << c.a << " " << c.op << " " << c.b;
}

TEST(FractionOperations, TheOrderErrorIsAlsoTheErrorText)
{
    CalcEngine engine;
    EXPECT_EQ(engine.fr_fallingProduct("2|1", "5|1"),
              "\nhint> ===*=== error ===*===\n    > `2|1` should be greater than `5|1`.");
    EXPECT_EQ(engine.getErrorText(), "\nhint> ===*=== error ===*===\n    > `2|1` should be greater than `5|1`.");
}

// Operands of many digits take the short roads for integers (no conversion, no product by
// one); their texts are those of the general road.
TEST(FractionOperations, LongIntegersKeepTheirDigits)
{
    const std::string n = "7" + test::randomDigits(200000) + "1";
    CalcEngine engine;
    EXPECT_EQ(engine.fr_subtraction("0|1", n + "|1"), "-" + n);
    EXPECT_EQ(engine.fr_subtraction("0|1", "-" + n), n);
    EXPECT_EQ(engine.fr_multiplication("1", n), n);
    EXPECT_EQ(engine.fr_multiplication("-" + n, "1|1"), "-" + n);
    EXPECT_EQ(engine.multiplyIntegers("1", "00" + n), "00" + n);
    EXPECT_EQ(engine.decimalToFraction("-" + n), "-" + n + "|1");
    EXPECT_EQ(engine.fr_less("-" + n, "1"), "1");
    EXPECT_EQ(engine.fr_less(n, n + "1"), "1");
    EXPECT_EQ(engine.fr_fallingProduct("-" + n, "1"),
              "\nhint> ===*=== error ===*===\n    > `-" + n + "` should be greater than `1`.");
}

TEST(FractionOperations, AFallingProductBeyondTheDigitLimitIsRefused)
{
    CalcEngine engine;
    EXPECT_EQ(engine.fr_fallingProduct("99999999|1", "1|1"),
              "The result would have more than 10000000 digits; it is too large to compute.");
}

TEST(FractionOperations, WholeFallingProductsMatchTheFactorByFactorProduct)
{
    // Whole bounds take the product tree; the texts must be those of the plain loop.
    const std::pair<const char*, const char*> bounds[] = {
        {"5", "1"}, {"5", "3"}, {"5", "0"}, {"6", "6"}, {"1", "1"}, {"0", "0"},
        {"60", "1"}, {"61", "59"}, {"100", "97"}, {"300", "250"}};
    for (const auto& [a, b] : bounds) {
        CalcEngine fast;
        CalcEngine loop;
        const std::string top = std::string(a) + "|1";
        const std::string bottom = std::string(b) + "|1";
        EXPECT_EQ(fast.fr_fallingProduct(top, bottom), loop.fr_fallingProductLoop(top, bottom)) << a << "!" << b;
        EXPECT_EQ(fast.fr_fallingProduct(a, b), loop.fr_fallingProductLoop(top, bottom)) << a << "!" << b;
    }
}

TEST(FractionOperations, FallingProductsOfFractionsMatchTheFactorByFactorProduct)
{
    // Bounds that are not whole numbers take the integer product over a common
    // denominator; every text, a zero's sign included, must be the plain loop's.
    const std::pair<const char*, const char*> bounds[] = {
        // Steps of one half, down to 1 and to a bound the descent does not land on.
        {"7|2", "1|1"}, {"41|2", "1|1"}, {"41|2", "1|2"}, {"41|2", "3|1"}, {"201|2", "0|1"},
        {"3.5", "1"}, {"20.5", "1"}, {"1|2", "1|2"}, {"5|2", "5|2"},
        // Other denominators, unreduced forms, bounds over different denominators.
        {"17|5", "1|1"}, {"100|7", "2|3"}, {"6|4", "1|1"}, {"90|12", "1|3"}, {"9.148", "0.07"},
        {"63|10", "9|4"}, {"127|9", "-1|6"},
        // Negative bounds, a descent through zero and one that lands on zero.
        {"-1|2", "-11|2"}, {"-(7|2)", "-(21|2)"}, {"5|2", "-9|2"}, {"-2|3", "-7|1"},
        {"3|1", "-5|2"}, {"6|1", "-3|1"}, {"0|1", "-4|1"}, {"-0|1", "-3|1"}, {"4|1", "0|1"},
        {"9|3", "-7|2"}, {"2|1", "-7|3"},
    };
    for (const auto& [a, b] : bounds) {
        CalcEngine fast;
        CalcEngine loop;
        // The operator hands the loop decimals and whole numbers as fractions.
        const auto converted = [&loop](const std::string& x) {
            return x.find('.') != std::string::npos || x.find('|') == std::string::npos ? loop.decimalToFraction(x) : x;
        };
        const std::string expected = loop.fr_fallingProductLoop(converted(a), converted(b));
        EXPECT_EQ(fast.fr_fallingProduct(a, b), expected) << a << "!" << b;
        EXPECT_EQ(fast.getResult(), expected) << a << "!" << b;
    }
}

// The rational a fraction text stands for ("-p|q", "p|q" or "p").
void readRational(mpq_t out, const std::string& text)
{
    std::string t = text;
    const bool negative = !t.empty() && t[0] == '-';
    if (negative)
        t.erase(0, 1);
    const auto bar = t.find('|');
    const std::string p = bar == std::string::npos ? t : t.substr(0, bar);
    const std::string q = bar == std::string::npos ? "1" : t.substr(bar + 1);
    ASSERT_EQ(mpz_set_str(mpq_numref(out), p.c_str(), 10), 0) << text;
    ASSERT_EQ(mpz_set_str(mpq_denref(out), q.c_str(), 10), 0) << text;
    mpq_canonicalize(out);
    if (negative)
        mpq_neg(out, out);
}

// The text the operations write for a rational: reduced, "p" for a denominator of 1.
std::string fractionText(const mpq_t value)
{
    auto decimal = [](const mpz_t part) {
        std::string text(mpz_sizeinbase(part, 10) + 2, '\0');
        mpz_get_str(text.data(), 10, part);
        text.resize(std::char_traits<char>::length(text.c_str()));
        return text;
    };
    std::string text = decimal(mpq_numref(value));
    if (mpz_cmp_ui(mpq_denref(value), 1) != 0) {
        text += '|';
        text += decimal(mpq_denref(value));
    }
    return text;
}

TEST(FractionOperations, AgreeWithExactRationalsOnRandomOperands)
{
    auto& rng = test::rng();
    const int rounds = test::sanitized() ? 60 : 400;
    CalcEngine engine;
    mpq_t x, y, z;
    mpq_inits(x, y, z, nullptr);
    auto randomFraction = [&] {
        const std::string p = test::randomDigits(std::uniform_int_distribution<std::size_t>(1, 25)(rng));
        const std::string q = test::randomDigits(std::uniform_int_distribution<std::size_t>(1, 25)(rng));
        const bool negative = rng() % 3 == 0;
        const bool plain = rng() % 5 == 0;
        return (negative ? "-" : "") + p + (plain ? "" : "|" + q);
    };
    const char* ops[] = {"+", "-", "*", "/", "<", ">", "=="};
    for (int round = 0; round < rounds; ++round) {
        const std::string a = randomFraction();
        const std::string b = round % 11 == 0 ? a : randomFraction();
        const std::string op = ops[round % 7];
        readRational(x, a);
        readRational(y, b);
        std::string expected;
        if (op == "+") { mpq_add(z, x, y); expected = fractionText(z); }
        if (op == "-") { mpq_sub(z, x, y); expected = fractionText(z); }
        if (op == "*") { mpq_mul(z, x, y); expected = fractionText(z); }
        if (op == "/") { mpq_div(z, x, y); expected = fractionText(z); }
        if (op == "<") expected.assign(1, mpq_cmp(x, y) < 0 ? '1' : '0');
        if (op == ">") expected.assign(1, mpq_cmp(x, y) > 0 ? '1' : '0');
        if (op == "==") expected.assign(1, mpq_equal(x, y) ? '1' : '0');
        std::string actual = apply(engine, op, a, b);
        if (actual == "-0")
            actual = "0";  // the sign of a zero product follows the operands
        EXPECT_EQ(actual, expected) << a << " " << op << " " << b;
    }
    mpq_clears(x, y, z, nullptr);
}

}  // namespace
}  // namespace vorlan
