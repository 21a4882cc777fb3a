// The polynomial module: reading terms, merging, the arithmetic and the printing.
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "arith/gmp_text.h"
#include "engine/calc_engine.h"
#include "engine/limits.h"
#include "engine/polyn/polyn.h"
#include "engine/polyn/polyn_internal.h"
#include "support/test_support.h"

namespace vorlan {
namespace {

using Terms = std::vector<std::pair<std::string, std::int64_t>>;

// The terms of a list from its handle along next.
Terms termsAlongNext(const PolyList& list)
{
    Terms terms;
    for (const PolyTerm* t = list.handle(); t != nullptr; t = t->next)
        terms.emplace_back(t->coefficient, t->exponent);
    return terms;
}

PolyList merged(const std::string& text)
{
    bool ok = false;
    const PolyList parsed = parse_polynomial(text, ok);
    EXPECT_TRUE(ok) << text;
    return poly_merge_like_terms(parsed);
}

TEST(ParsePolynomial, TermsAsWritten)
{
    const struct {
        const char* text;
        Terms terms;
    } cases[] = {
        {"x", {{"1", 1}}},
        {"-x", {{"-1", 1}}},
        {"5", {{"5", 0}}},
        {"3*x^2", {{"3", 2}}},
        {"x^-2", {{"1", -2}}},
        {"1.5x", {{"1.5", 1}}},
        {"x^2x", {{"1", 2}, {"1", 1}}},
        {"x^2 3", {{"1", 2}, {"3", 0}}},
        {"x+2-3x+x^2-3x^2", {{"1", 1}, {"2", 0}, {"-3", 1}, {"1", 2}, {"-3", 2}}},
        {"x^+-2", {{"1", 1}, {"-2", 0}}},
    };
    for (const auto& c : cases) {
        bool ok = false;
        const PolyList list = parse_polynomial(c.text, ok);
        EXPECT_TRUE(ok) << c.text;
        EXPECT_EQ(termsAlongNext(list), c.terms) << c.text;
    }
}

TEST(ParsePolynomial, SyntaxErrors)
{
    for (const char* text : {"12.5x", "x^", "x2", "2x 3", "2 *x", "y+1", "x^-20221212", "x^-20221213",
                             "x^-20221214", "x^99999999999999999999", "1|2x", "x^ 2"}) {
        bool ok = true;
        const PolyList list = parse_polynomial(text, ok);
        EXPECT_FALSE(ok) << text;
        EXPECT_TRUE(list.empty()) << text;
    }
    bool ok = false;
    EXPECT_TRUE(parse_polynomial("", ok).empty());
    EXPECT_TRUE(ok);
}

TEST(ParsePolynomial, LenientReadingEndsOnAnyText)
{
    EXPECT_EQ(termsAlongNext(parse_polynomial_lenient("0")), (Terms{{"0", 0}}));
    EXPECT_EQ(termsAlongNext(parse_polynomial_lenient("2xy")), (Terms{{"2", 1}, {"0", 0}}));
    EXPECT_FALSE(parse_polynomial_lenient("2$").empty());
}

TEST(PolyMergeLikeTerms, SortsMergesAndKeepsZeroTerms)
{
    EXPECT_EQ(poly_print_reverse(merged("x+2-3x+x^2-3x^2")), "-2x^2-2x^1+2");
    EXPECT_EQ(poly_print_reverse(merged("x-x+1")), "0x^1+1");
    EXPECT_EQ(poly_print_reverse(merged("x^-1+x^3+7+x^-1")), "x^3+7+2x^-1");
    // A term may have the exponent the tree's end marker carries.
    EXPECT_EQ(poly_print_reverse(merged("x^2147483647+x^2147483647+x")), "2x^2147483647+x^1");
}

TEST(ZeroTerms, EveryZeroTextIsZero)
{
    for (const char* zero : {"0", "-0", "+0", "0.0", "-0.00", "00", "0|3", "0.0|2", "-0|1.5"})
        EXPECT_TRUE(isZeroCoefficient(zero)) << zero;
    for (const char* other : {"1", "0.01", "-10", "0|0", "", "-", "1|2", "x"})
        EXPECT_FALSE(isZeroCoefficient(other)) << other;

    PolyList allZero = merged("0x^3+0.0x^2-0x");
    poly_remove_zero_terms_reverse(allZero);
    EXPECT_EQ(poly_print_reverse(allZero), "0x^1");
}

// For plain integers the module computes coefficients on GMP directly; the texts must be
// the ones the exact fraction operations write.
TEST(CoefficientArithmetic, IntegerShortcutWritesTheFractionOperationsTexts)
{
    std::mt19937_64& random = test::rng();
    const int rounds = test::sanitized() ? 50 : 400;
    auto integer = [&]() {
        std::string text = random() % 5 == 0 ? "0" : test::randomDigits(1 + random() % 25);
        if (text != "0" && random() % 2 == 0)
            text.insert(0, "-");
        return text;
    };
    for (int i = 0; i < rounds; ++i) {
        const std::string a = integer();
        const std::string b = integer();
        CalcEngine engine;
        EXPECT_EQ(coefficientPlus(a, b), engine.fr_addition(a, b)) << a << " + " << b;
        EXPECT_EQ(coefficientMinus(a, b), engine.fr_subtraction(a, b)) << a << " - " << b;
        const std::string product = engine.fr_multiplication(a, b);
        EXPECT_EQ(coefficientTimes(a, b), product == "-0" ? "0" : product) << a << " * " << b;
        if (b != "0") {
            const std::string quotient = engine.fr_division(a, b);
            EXPECT_EQ(coefficientDivide(a, b), quotient == "-0" ? "0" : quotient) << a << " / " << b;
        }
    }
}

// Integers of tens of thousands of digits take another road than short ones (a constant
// such as 29^9^7 has millions); their sums, differences, products and quotients must be
// the texts of the same operations on GMP and of the exact fraction division, whatever the
// signs, and a zero is "0".
TEST(CoefficientArithmetic, ManyDigitIntegersWriteTheTextsOfShortOnes)
{
    std::mt19937_64& random = test::rng();
    const auto withSign = [&](std::string digits, bool negative) { return negative ? "-" + digits : digits; };
    const std::string big = test::randomDigits(12'000);
    const std::string other = test::randomDigits(20'000);
    const GmpInteger bigValue(big);
    GmpInteger multiple(other);
    mpz_mul(multiple.get(), multiple.get(), bigValue.get());
    // Partners: equal and opposite, a multiple and a divisor, short numbers (one limb,
    // two limbs, a prime that divides nothing) and zero.
    const std::vector<std::string> partners = {big, multiple.text(), "6", "7", "999999937", "1000000000", "12", "0",
                                               test::randomDigits(9'990), test::randomDigits(10'010)};
    for (int signs = 0; signs < 4; ++signs) {
        const std::string a = withSign(big, (signs & 1) != 0);
        for (const std::string& partner : partners) {
            const bool negative = (signs & 2) != 0 && partner != "0";
            const std::string b = withSign(partner, negative);
            for (const auto& [x, y] : {std::pair(a, b), std::pair(b, a)}) {
                const GmpInteger u(x), v(y);
                GmpInteger sum, difference, product;
                mpz_add(sum.get(), u.get(), v.get());
                mpz_sub(difference.get(), u.get(), v.get());
                mpz_mul(product.get(), u.get(), v.get());
                const std::string shown = x.substr(0, 12) + "... and " + y.substr(0, 12) + "...";
                EXPECT_EQ(coefficientPlus(x, y), sum.text()) << shown;
                EXPECT_EQ(coefficientMinus(x, y), difference.text()) << shown;
                EXPECT_EQ(coefficientTimes(x, y), product.text()) << shown;
                if (y != "0") {
                    CalcEngine engine;
                    const std::string quotient = engine.fr_division(x, y);
                    EXPECT_EQ(coefficientDivide(x, y), quotient == "-0" ? "0" : quotient) << shown;
                }
            }
        }
    }
    // Beyond a million digits each, a quotient that is no whole number is refused: its
    // lowest terms would take seconds. One that is whole is still given.
    const std::string million = "1" + test::randomDigits(1'000'000);
    const GmpInteger millionValue(million);
    GmpInteger sevenTimes;
    mpz_mul_ui(sevenTimes.get(), millionValue.get(), 7);
    EXPECT_THROW(coefficientDivide(million, million + "1"), PolynRefusal);
    EXPECT_EQ(coefficientDivide("-" + sevenTimes.text(), million), "-7");
    EXPECT_EQ(coefficientDivide(million, sevenTimes.text()), "1|7");

    // A product of polynomials with such coefficients, a square among them.
    const std::string c = test::randomDigits(15'000 + random() % 100);
    const PolyList p = merged(c + "x-" + big);
    const PolyList q = merged(c + "x-" + big);
    const GmpInteger cValue(c);
    GmpInteger square, middle, last;
    mpz_mul(square.get(), cValue.get(), cValue.get());
    mpz_mul(middle.get(), cValue.get(), bigValue.get());
    mpz_mul_si(middle.get(), middle.get(), -2);
    mpz_mul(last.get(), bigValue.get(), bigValue.get());
    const Terms expected = {{square.text(), 2}, {middle.text(), 1}, {last.text(), 0}};
    for (const PolyList* right : {&p, &q}) {
        const PolyList product = poly_multiplication_merged(p, *right);
        Terms terms;
        for (const PolyTerm* t = product.handle(); t != nullptr; t = t->prev)
            terms.emplace_back(t->coefficient, t->exponent);
        EXPECT_EQ(terms, expected);
    }
}

// A random polynomial text of up to `terms` terms with exponents below `degree`;
// coefficients are integers, and with `decimals` sometimes one-digit decimals.
std::string randomPolynomial(std::mt19937_64& random, int terms, int degree, bool decimals)
{
    std::string text;
    const int count = 1 + static_cast<int>(random() % terms);
    for (int i = 0; i < count; ++i) {
        const int value = static_cast<int>(random() % 19) - 9;
        std::string coefficient = std::to_string(value);
        if (decimals && random() % 3 == 0)
            coefficient = std::to_string(value % 10) + ".5";
        if (!text.empty() && coefficient[0] != '-')
            text += "+";
        text += coefficient + "x^" + std::to_string(random() % degree);
    }
    return text;
}

TEST(PolyDivision, DivisorTimesQuotientPlusRemainderIsTheDividend)
{
    std::mt19937_64& random = test::rng();
    const int rounds = test::sanitized() ? 40 : 300;
    for (int i = 0; i < rounds; ++i) {
        const bool decimals = i % 2 == 1;
        const PolyList a = merged(randomPolynomial(random, 6, 9, decimals));
        const PolyList b = merged(randomPolynomial(random, 4, 5, decimals));
        // The product of the two is divisible by either.
        const PolyList product = poly_multiplication_merged(a, b);
        PolyList nonzeroB = poly_subtraction_DES(b, merged("0"));
        if (isZeroCoefficient(nonzeroB.handle()->coefficient) && nonzeroB.handle()->prev == nullptr)
            continue;
        for (const PolyList* dividend : {&a, &product}) {
            auto [quotient, remainder] = poly_division_DES(*dividend, b);
            const std::string shown = poly_print_reverse(*dividend) + " by " + poly_print_reverse(b);
            PolyList q = poly_merge_like_terms(quotient);  // to the operand form
            const PolyList back = poly_addition_DES(poly_multiplication_merged(b, q), remainder);
            PolyList sum = poly_merge_like_terms(back);
            EXPECT_TRUE(poly_equal(sum, *dividend)) << shown << ": q = " << poly_print(quotient)
                                                     << ", r = " << poly_print_reverse(remainder);
            const bool zeroRemainder = remainder.handle()->prev == nullptr && isZeroCoefficient(remainder.handle()->coefficient);
            EXPECT_TRUE(zeroRemainder || remainder.handle()->exponent < nonzeroB.handle()->exponent) << shown;
            if (dividend == &product) {
                EXPECT_TRUE(zeroRemainder) << shown << ": r = " << poly_print_reverse(remainder);
            }
        }
    }
}

// The text road's estimate walks the division on the lengths of the texts: decimal
// fractions that double their length every other term are refused before any work, and so
// are long quotients of growing integers whose terms are too far apart for FLINT; short
// texts and quotients that grow by a digit a term are computed.
TEST(PolyDivision, TextRoadEstimateFollowsTheGrowthOfTheTexts)
{
    struct Case {
        PolyList dividend;
        PolyList divisor;
        bool refused;
    };
    Case cases[] = {
        {poly_power(merged("x+1"), 20), merged("0.3x^2+1.7x+0.1"), false},
        {poly_power(merged("x+1"), 40), merged("0.3x^2+1.7x+0.1"), true},
        {merged("x^3000+1"), merged("0.5x+1"), false},
        {merged("x^6000+1"), merged("0.5x+1"), true},
        {merged("x^6000+1.5"), merged("x+1"), false},
        {merged("x^2000+1"), merged("1.5x^3-1"), false},
        {merged("x^5000000+1"), merged("x^3+x+1"), true},
    };
    for (const Case& c : cases) {
        const char* refusal = polyn_detail::textDivisionRefusal(c.dividend, c.divisor);
        EXPECT_EQ(refusal != nullptr, c.refused)
            << poly_print_reverse(c.dividend).substr(0, 40) << " by " << poly_print_reverse(c.divisor);
    }
    EXPECT_THROW(poly_division_DES(cases[6].dividend, cases[6].divisor), PolynRefusal);
}

// On FLINT the quotient is refused by its terms and by its digits, with the texts of the
// text road's refusals, and a large exact division is computed.
TEST(PolyDivision, FlintQuotientIsRefusedByItsTermsAndDigits)
{
    const auto refusalOf = [](const std::string& a, const std::string& b) {
        try {
            poly_division_DES(merged(a), merged(b));
        } catch (const PolynRefusal& refusal) {
            return std::string(refusal.what());
        }
        return std::string();
    };
    EXPECT_EQ(refusalOf("x^200001+1", "x+1"),
              "The quotient would have more than 100000 terms; it is too large to compute.");
    EXPECT_EQ(refusalOf("x^9000", "x-9"), "The result would have more than 10000000 digits; it is too large to compute.");
    auto [quotient, remainder] = poly_division_DES(poly_power(merged("x+1"), 3000), poly_power(merged("x+1"), 1500));
    EXPECT_EQ(poly_print_reverse(remainder), "0");
    EXPECT_EQ(poly_print(quotient), poly_print_reverse(poly_power(merged("x+1"), 1500)));
}

// Each family of long polynomial work on both sides of its limit: the verdict only (computed
// or refused), from the operation itself where the answer is short or quick, else from the
// estimate that decides it.
TEST(PolyLimits, EachFamilyIsComputedBelowItsLimitAndRefusedBeyond)
{
    const auto refused = [](const std::string& a, const std::string& b, DivisionParts parts) {
        try {
            poly_division_DES(merged(a), merged(b), parts);
        } catch (const PolynRefusal&) {
            return true;
        }
        return false;
    };
    const auto dense = [](int terms, int digits) {
        std::vector<std::pair<std::string, std::int64_t>> list;
        for (int i = terms - 1; i >= 0; --i)
            list.emplace_back(std::string(static_cast<std::size_t>(digits), '7'), i);
        return polyn_detail::linkedByPrev(list);
    };
    using P = DivisionParts;
    struct DivisionCase {
        const char* dividend;
        const char* divisor;
        P parts;
        bool refused;
        bool heavy;  // takes a second or two
    };
    const DivisionCase divisions[] = {
        // mod by a linear divisor: the remainder alone (9^m), up to ten million digits.
        {"x^5000", "x-9", P::Remainder, false, false},
        {"x^4000000", "x-9", P::Remainder, false, true},
        {"x^10479000", "x-9", P::Remainder, false, true},
        {"x^10480000", "x-9", P::Remainder, true, true},
        {"x^13000000", "x-9", P::Remainder, true, false},
        // ... and its quotient, whose coefficients 9^k add up.
        {"x^4500", "x-9", P::Quotient, false, true},
        {"x^4700", "x-9", P::Quotient, true, false},
        // mod by a quadratic divisor.
        {"x^5414-1", "2x^2+x+3", P::Remainder, false, false},
        {"x^4000000-1", "2x^2+x+3", P::Remainder, false, true},
        {"x^20000000-1", "2x^2+x+3", P::Remainder, true, false},
        {"x^1000000000000000000", "x^2+x+1", P::Remainder, false, false},
        // a decimal only in the dividend, on the road of texts.
        {"x^5874+x^3+0.25", "x^2+x+1", P::Quotient, false, false},
        {"x^8281+0.5", "x^3+x+1", P::Quotient, false, false},
        {"x^30000+0.5", "x^3+x+1", P::Quotient, true, false},
    };
    for (const DivisionCase& c : divisions) {
        if (c.heavy && test::sanitized())
            continue;
        EXPECT_EQ(refused(c.dividend, c.divisor, c.parts), c.refused) << c.dividend << " by " << c.divisor;
    }
    // Decimals on the road of texts, by its estimate: a decimal divisor; fractions of integers
    // in lowest terms, whose denominators are powers of the leading coefficient, before a
    // decimal in the dividend; decimals over decimals that double their length every other
    // term; a long decimal divisor of short decimal coefficients; a decimal only in the
    // dividend with a divisor of integers.
    struct TextDivisionCase {
        PolyList dividend;
        PolyList divisor;
        bool refused;
    };
    const TextDivisionCase textDivisions[] = {
        {poly_power(merged("x+1"), 3000), merged("x-0.5"), false},
        {poly_power(merged("x+1"), 4000), merged("x-0.5"), true},
        {merged("x^50+0.5"), merged("2x^3+x+1"), false},
        {merged("x^8000+0.5"), merged("2x^3+x+1"), false},
        {merged("x^10000+0.5"), merged("2x^3+x+1"), true},
        {merged("x^29+0.25"), merged("1.5x^2+x+1"), false},
        {merged("x^30+0.25"), merged("1.5x^2+x+1"), true},
        {poly_power(merged("1.5x+1"), 300), poly_power(merged("x+2.5"), 100), false},
        {poly_power(merged("1.5x+1"), 400), poly_power(merged("x+2.5"), 100), true},
        {merged("x^35000+0.5"), merged("x^3+x+1"), false},
        {merged("x^37000+0.5"), merged("x^3+x+1"), true},
    };
    for (const TextDivisionCase& c : textDivisions) {
        EXPECT_EQ(polyn_detail::textDivisionRefusal(c.dividend, c.divisor, P::Remainder) != nullptr, c.refused)
            << poly_print_reverse(c.dividend).substr(0, 40) << " mod " << poly_print_reverse(c.divisor).substr(0, 40);
    }

    // Powers with decimal coefficients, by the estimate of the road of texts.
    struct PowerCase {
        const char* base;
        std::int32_t n;
        bool refused;
    };
    const PowerCase powers[] = {
        {"0.5x+1", 710, false},   {"0.5x+1", 900, true},           {"x+1.5", 710, false},
        {"x+1.5", 760, true},     {"0.5x^3-0.25x+1", 262, false},  {"0.5x^3-0.25x+1", 340, true},
        {"0.12345678901234567890x+1", 350, false}, {"0.12345678901234567890x+1", 400, true},
    };
    for (const PowerCase& c : powers) {
        const double units = polyn_detail::textPowerCost(merged(c.base), c.n, MAX_TEXT_ROAD_UNITS);
        EXPECT_EQ(units > MAX_TEXT_ROAD_UNITS, c.refused) << "(" << c.base << ")^" << c.n;
    }

    // Dense products on FLINT, by the digits they print: 81,007 terms of 9,927,131 digits
    // are computed, of 10,089,145 refused (counted before their texts are written); a bound
    // far above the limit refuses the product before it is formed.
    EXPECT_EQ(poly_product_refusal(dense(5063, 1), dense(5063, 1)), nullptr);
    EXPECT_EQ(poly_product_refusal(dense(40504, 60), dense(40504, 60)), nullptr);
    EXPECT_NE(poly_product_refusal(dense(40504, 400), dense(40504, 400)), nullptr);
    if (!test::sanitized()) {
        EXPECT_EQ(polyn_detail::printedDigits(poly_product(dense(40504, 59), dense(40504, 59))), 9'927'131.0);
        try {
            poly_product(dense(40504, 60), dense(40504, 60));
            ADD_FAILURE() << "a product of 10,089,145 digits is computed";
        } catch (const PolynRefusal& refusal) {
            EXPECT_STREQ(refusal.what(), RESULT_TOO_LARGE_TEXT);
        }
    }
}

// A product is measured by what it prints, on every road, not by a bound of its
// coefficients: (x+1)^5000*(x-1)^5000, whose bound passes 30 million digits, is
// (x^2-1)^5000 of 5,422,144 digits.
TEST(PolyProduct, MeasuredByTheDigitsItPrints)
{
    if (test::sanitized())
        GTEST_SKIP() << "products of millions of digits";
    const PolyList product = poly_product(poly_power(merged("x+1"), 5000), poly_power(merged("x-1"), 5000));
    EXPECT_EQ(polyn_detail::printedDigits(product), 5'422'144.0);
    EXPECT_EQ(poly_print_reverse(product), poly_print_reverse(poly_power(merged("x^2-1"), 5000)));
}

TEST(PolyPower, SquareAndMultiplyEqualsRepeatedProducts)
{
    std::mt19937_64& random = test::rng();
    const int rounds = test::sanitized() ? 10 : 60;
    for (int i = 0; i < rounds; ++i) {
        const PolyList p = merged(randomPolynomial(random, 4, 4, i % 2 == 1));
        PolyList expected = merged("1");
        for (int n = 0; n <= 9; ++n) {
            const PolyList power = poly_power(p, n);
            EXPECT_TRUE(poly_equal(power, expected)) << "(" << poly_print_reverse(p) << ")^" << n << " gave "
                                                     << poly_print_reverse(power);
            expected = poly_multiplication_merged(expected, p);
        }
    }
}

// Products and powers of integer polynomials of every shape against a schoolbook product of
// the test's own on GMP: exponents far apart, negative, or all of one stride, zero terms,
// coefficients of up to forty digits, factors of one term.
TEST(PolyProduct, IntegerCoefficientsGiveTheSchoolbookProduct)
{
    using Coefficients = std::map<std::int64_t, GmpInteger>;
    std::mt19937_64& random = test::rng();
    const auto pick = [&](int count) { return static_cast<int>(random() % static_cast<std::uint64_t>(count)); };
    const std::int64_t offsets[] = {-40, 0, 3, 1'000'000};
    const std::int64_t strides[] = {1, 2, 3, 7, 1000};
    // A random polynomial text of one offset and stride, and its coefficients.
    const auto randomPolynomial = [&](std::int64_t offset, std::int64_t stride, Coefficients& values) {
        std::string text;
        const int count = 1 + pick(10);
        for (int i = 0; i < count || values.empty(); ++i) {
            const std::int64_t exponent = offset + stride * pick(16);
            const bool zero = pick(8) == 0;
            const int length = 1 + (pick(3) == 0 ? pick(40) : pick(2));
            const std::string digits = zero ? "0" : test::randomDigits(static_cast<std::size_t>(length));
            const std::string coefficient = (pick(2) == 0 && !zero ? "-" : "") + digits;
            if (!zero) {
                GmpInteger value(coefficient);
                mpz_add(values[exponent].get(), values[exponent].get(), value.get());
            }
            text += (text.empty() || coefficient[0] == '-' ? "" : "+") + coefficient + "x^" + std::to_string(exponent);
        }
        return text;
    };
    const auto product = [](const Coefficients& a, const Coefficients& b) {
        Coefficients c;
        for (const auto& [i, x] : a)
            for (const auto& [j, y] : b)
                mpz_addmul(c[i + j].get(), x.get(), y.get());
        return c;
    };
    const auto printed = [](const Coefficients& values) {
        std::string text;
        for (auto it = values.rbegin(); it != values.rend(); ++it) {
            if (mpz_sgn(it->second.get()) == 0)
                continue;
            const std::string c = it->second.text();
            text += (text.empty() || c[0] == '-' ? "" : "+");
            text += it->first == 0 ? c : (c == "1" ? "" : c) + "x^" + std::to_string(it->first);
        }
        return text.empty() ? std::string("0") : text;
    };
    const int rounds = test::sanitized() ? 40 : 200;
    for (int round = 0; round < rounds; ++round) {
        const std::int64_t stride = strides[pick(5)];
        Coefficients a;
        Coefficients b;
        const std::string left = randomPolynomial(offsets[pick(4)], stride, a);
        const std::string right = randomPolynomial(offsets[pick(4)], pick(3) == 0 ? strides[pick(5)] : stride, b);
        const Coefficients ab = product(a, b);
        if (printed(a) == "0" || printed(b) == "0" || printed(ab) == "0")
            continue;
        EXPECT_EQ(poly_print_reverse(poly_multiplication_merged(merged(left), merged(right))), printed(ab))
            << "(" << left << ")*(" << right << ")";
        Coefficients power = product(a, a);
        const PolyList base = merged(left);
        for (int n = 2; n <= 5; power = product(power, a), ++n) {
            EXPECT_EQ(poly_print_reverse(poly_power(base, n)), printed(power)) << "(" << left << ")^" << n;
        }
    }
}

TEST(PolyPrint, SignsAndExponents)
{
    EXPECT_EQ(poly_print_reverse(merged("-x^2+x-1")), "-1x^2+x^1-1");
    EXPECT_EQ(poly_print_reverse(merged("1")), "1");
    PolyList sum = poly_addition_DES(merged("x^3+2"), merged("-x^3+x"));
    EXPECT_EQ(poly_print(sum), "0x^3+x^1+2");
    poly_remove_zero_terms(sum);
    EXPECT_EQ(poly_print(sum), "x^1+2");
    EXPECT_EQ(exponent_to_string(-9223372036854775807LL - 1), "-9223372036854775808");
}

}  // namespace
}  // namespace vorlan
