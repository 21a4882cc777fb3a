// Polynomial mode end to end: expression texts through evaluate() in mode 2, the result
// text and what the evaluator writes to the core's standard output.
#include <gmp.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arith/gmp_text.h"
#include "engine/calc_engine.h"
#include "engine/console.h"
#include "engine/limits.h"

namespace vorlan {
namespace {

struct Evaluation {
    std::string out;
    std::string console;
};

Evaluation polynomial(const std::string& text)
{
    CalcEngine engine;
    engine.setMode(2);
    std::ostringstream console;
    CoreOutRedirect redirect(console);
    Evaluation result;
    engine.evaluate(text, result.out, 2);
    result.console = console.str();
    return result;
}

struct Case {
    const char* text;
    const char* expected;
};

void expectResults(const Case* begin, const Case* end)
{
    for (const Case* c = begin; c != end; ++c) {
        const Evaluation e = polynomial(c->text);
        EXPECT_EQ(e.out, c->expected) << c->text;
        // The result is also the last line written to the standard output.
        const std::string tail = std::string(c->expected) + "\n";
        EXPECT_TRUE(e.console.ends_with(tail)) << c->text << " wrote " << e.console;
    }
}

TEST(PolynomialMode, WorkedExamples)
{
    const Case cases[] = {
        {"(x+1)*(x^2-x+1)", "x^3+1"},
        {"(-4x^3+x^2)+(3x-x^6)", "-1x^6-4x^3+x^2+3x^1"},
        {"(x^3+x+1)/(x+1)", "\n quotient> q(x) = x^2-1x^1+2\nremainder> r(x) = -1\n\nx^2-1x^1+2"},
        {"(x^3+x+1)%(x+1)", "x^2-1x^1+2"},
        {"(x^3+x+1)mod(x+1)", "-1"},
        {"(x^2+2)^0", "1"},
        {"(x^2+2)^1", "x^2+2"},
        {"(x+1)^2", "x^2+2x^1+1"},
        {"(x+x^2-3)==(-3+x^2+x)", "1"},
        {"(x)==(x)", "1"},
        {"(x)==(x+1)", "0"},
        {"(x)-(x)", "0x^1"},
        {"(x)<(x^2)", ""},
        // A single operand is returned as written, neither sorted nor merged.
        {"x^2+1", "x^2+1"},
        {"3x+x^2+2x", "3x+x^2+2x"},
        // A minus in front of a bracket negates it.
        {"-(x+1)*2", "-2x^1-2"},
        {"(x^2-1)/(x-1)", "\n quotient> q(x) = x^1+1\nremainder> r(x) = 0\n\nx^1+1"},
        {"(1.5x+2)*(2x)", "3.0x^2+4x^1"},
    };
    expectResults(std::begin(cases), std::end(cases));
}

// Division by a constant, by a monomial, by zero and by a divisor of higher degree all end
// promptly with the quotient and remainder of the division, or a message.
TEST(PolynomialMode, DivisionEndsForEveryDivisor)
{
    const Case cases[] = {
        {"(x^2+1)/(2)", "\n quotient> q(x) = 1|2x^2+1|2\nremainder> r(x) = 0\n\n1|2x^2+1|2"},
        {"(4x^2-2)%(2)", "2x^2-1"},
        {"(4x^2-2)mod(2)", "0"},
        {"(x^2)/(x)", "\n quotient> q(x) = x^1\nremainder> r(x) = 0\n\nx^1"},
        {"(x^5+3x^2+7)%(2x^2)", "1|2x^3+3|2"},
        {"(x^5+3x^2+7)mod(2x^2)", "7"},
        {"(x^2+1)/(0)", "The divisor is the zero polynomial; the division is undefined."},
        {"(x^2+1)%(x-x)", "The divisor is the zero polynomial; the division is undefined."},
        {"(x)/(x^3)", "\n quotient> q(x) = 0\nremainder> r(x) = x^1\n\n0"},
        {"(x+1)mod(x^2+1)", "x^1+1"},
        {"(0)%(x+1)", "0"},
        // Zero terms in front of either operand do not stop the division.
        {"(x^3-x^3+x^2)%(x-x+x)", "x^1"},
        {"(x^100000000)%(x+1)", "The quotient would have more than 100000 terms; it is too large to compute."},
    };
    expectResults(std::begin(cases), std::end(cases));
}

TEST(PolynomialMode, PowerExponentIsANumber)
{
    const Case cases[] = {
        {"(x+1)^(1+1)", "x^2+2x^1+1"},
        {"(x+1)^(3-1)", "x^2+2x^1+1"},
        {"(x+1)^(2.0)", "x^2+2x^1+1"},
        {"(x-1)^3", "x^3-3x^2+3x^1-1"},
        {"(x+1)^(-1)", "The exponent of a polynomial power must be a non-negative integer."},
        {"(x+1)^2.5", "The exponent of a polynomial power must be a non-negative integer."},
        {"(x+1)^(x)", "The exponent of a polynomial power must be a non-negative integer."},
        {"(x+1)^(3000000000)", "The exponent is beyond the machine integer range; it cannot be computed."},
        {"(x+1)^100000", "The power would have more than 10000 terms; it is too large to compute."},
        {"(2x+3)^5000", RESULT_TOO_LARGE_TEXT},
        {"(x^4611686018427387904+1)^2",
         "An exponent of the result would be beyond the 64-bit integer range; it cannot be computed."},
        // A monomial's power has one term, however large the exponent.
        {"(x)^1000000", "x^1000000"},
        {"(x-x)^1000000", "0"},
    };
    expectResults(std::begin(cases), std::end(cases));
}

// The text polynomial mode writes for (x^step + a)^n, built from GMP's binomial
// coefficients C(n, k) a^(n-k), term by term as the printer writes them.
std::string binomialPowerText(unsigned long n, long a, long step = 1)
{
    std::string text;
    GmpInteger coefficient;
    GmpInteger power;
    for (unsigned long k = n + 1; k-- > 0;) {
        mpz_bin_uiui(coefficient.get(), n, k);
        mpz_ui_pow_ui(power.get(), static_cast<unsigned long>(a < 0 ? -a : a), n - k);
        mpz_mul(coefficient.get(), coefficient.get(), power.get());
        if (a < 0 && (n - k) % 2 == 1)
            mpz_neg(coefficient.get(), coefficient.get());
        const std::string c = coefficient.text();
        if (!text.empty() && c[0] != '-')
            text += "+";
        if (k == 0)
            text += c;
        else
            text += (c == "1" ? std::string() : c) + "x^" + std::to_string(k * step);
    }
    return text;
}

// The text polynomial mode writes for the coefficients c[k] of x^(k * step), highest first.
std::string polynomialText(const std::vector<std::string>& coefficients, long step)
{
    std::string text;
    for (std::size_t k = coefficients.size(); k-- > 0;) {
        const std::string& c = coefficients[k];
        if (c == "0")
            continue;
        if (!text.empty() && c[0] != '-')
            text += "+";
        if (k == 0)
            text += c;
        else
            text += (c == "1" ? std::string() : c) + "x^" + std::to_string(static_cast<long>(k) * step);
    }
    return text;
}

// The text of (x^4+x^2+1)^n: the coefficients a_k of (1+y+y^2)^n at y = x^2 follow from
// (1+y+y^2) P' = n (1+2y) P as (k+1) a_(k+1) = (n-k) a_k + (2n-k+1) a_(k-1).
std::string trinomialPowerText(unsigned long n)
{
    std::vector<std::string> coefficients;
    GmpInteger previous;
    GmpInteger current;
    GmpInteger next;
    GmpInteger part;
    mpz_set_ui(current.get(), 1);
    for (unsigned long k = 0; k <= 2 * n; ++k) {
        coefficients.push_back(current.text());
        mpz_mul_si(next.get(), current.get(), static_cast<long>(n) - static_cast<long>(k));
        mpz_mul_ui(part.get(), previous.get(), 2 * n - k + 1);
        mpz_add(next.get(), next.get(), part.get());
        mpz_divexact_ui(next.get(), next.get(), k + 1);
        mpz_swap(previous.get(), current.get());
        mpz_swap(current.get(), next.get());
    }
    return polynomialText(coefficients, 2);
}

// Powers and products of thousands of terms with coefficients of hundreds of digits, whole,
// signs and zero results included, and the power refusal measured on the digits of each
// coefficient: (x-1)^6000 has 7.8 million digits and (x+1)^6780 9.98 million, while the
// sum of the coefficients to the n, taken for each of them, passes 10 million.
TEST(PolynomialMode, LargeIntegerPowersAreExactUpToTheirTrueSize)
{
    const std::string xPlus1To5000 = binomialPowerText(5000, 1);
    const struct {
        const char* text;
        std::string expected;
    } cases[] = {
        {"(x-1)^6000", binomialPowerText(6000, -1)},
        {"(x+1)^6780", binomialPowerText(6780, 1)},
        {"(x+1)^5000", xPlus1To5000},
        {"(x+1)^2500*(x+1)^2500", xPlus1To5000},
        {"(x-1)^2500*(x+1)^2500", binomialPowerText(2500, -1, 2)},
        {"(x+2)^4000", binomialPowerText(4000, 2)},
        {"(x^2-3)^3000", binomialPowerText(3000, -3, 2)},
        {"(x+1)^4000-(x+1)^4000", "0"},
        {"(x+1)^6790", RESULT_TOO_LARGE_TEXT},
        {"(2x+3)^5000", RESULT_TOO_LARGE_TEXT},
        {"(x+1)^40000", "The power would have more than 10000 terms; it is too large to compute."},
        // Terms evenly apart count by their stride: 6001 terms, 6.2 million digits. The
        // power's digits pass 10 million at the 3791st (9,998,897 digits for the 3790th).
        {"(x^4+x^2+1)^3000", trinomialPowerText(3000)},
        {"(x^4+x^2+1)^3790", trinomialPowerText(3790)},
        {"(x^4+x^2+1)^3791", RESULT_TOO_LARGE_TEXT},
        {"(x^4+x^2+1)^5000", "The power would have more than 10000 terms; it is too large to compute."},
    };
    for (const auto& c : cases) {
        const Evaluation e = polynomial(c.text);
        EXPECT_TRUE(e.out == c.expected) << c.text << " gave " << e.out.size() << " characters: "
                                         << e.out.substr(0, 200);
    }
}

// A product of more than 25 million pairs of terms is computed on FLINT when its result has
// at most 10 million digits, however many terms it has; the pairs of 1+x+...+x^4999 (five
// sums multiplied) and 1+x+...+x^5000 pass that, and so does the product at 10^498 times
// either, each coefficient being bounded by 10^996 * 5000. (x+1)^5000 squared and
// (x+1)^9999 have 21.7 million digits, as products and as powers.
TEST(PolynomialMode, ProductsOfManyPairsAreMeasuredByTheirResult)
{
    const std::string below5000 = "((1+x+x^2+x^3+x^4)*(1+x^5+x^10+x^15+x^20)*(1+x^25+x^50+x^75+x^100)"
                                  "*(1+x^125+x^250+x^375+x^500)"
                                  "*(1+x^625+x^1250+x^1875+x^2500+x^3125+x^3750+x^4375))";
    const std::string below5001 = "(" + below5000 + "+x^5000)";
    // The coefficient of x^k in the product is the number of pairs i + j = k.
    const auto pairCounts = [](const std::string& zeros, long top = 5000) {
        std::vector<std::string> coefficients;
        for (long k = 0; k < 5000 + top; ++k)
            coefficients.push_back(std::to_string(std::min(k, 4999L) - std::max(0L, k - top) + 1) + zeros);
        return polynomialText(coefficients, 1);
    };
    const auto halvedPairCounts = [] {
        std::vector<std::string> coefficients;
        for (long k = 0; k < 10000; ++k) {
            const long count = std::min(k, 4999L) - std::max(0L, k - 5000) + 1;
            coefficients.push_back(count % 2 == 0 ? std::to_string(count / 2) : std::to_string(count) + "|2");
        }
        return polynomialText(coefficients, 1);
    };
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {below5000 + "*" + below5001, pairCounts("")},
        {"((10)^498*" + below5000 + ")*((10)^498*" + below5001 + ")", pairCounts(std::string(996, '0'))},
        {"((10)^498*" + below5000 + ")*((10)^499*" + below5001 + ")", RESULT_TOO_LARGE_TEXT},
        {below5000 + "*(" + below5001 + "+x^5001)", pairCounts("", 5001)},
        {"(x+1)^4999*(x+1)^5000", RESULT_TOO_LARGE_TEXT},
        {"(x+1)^9999", RESULT_TOO_LARGE_TEXT},
        {"(x+1)^5000*(x+1)^5000", RESULT_TOO_LARGE_TEXT},
        {"(x+1)^10000", "The power would have more than 10000 terms; it is too large to compute."},
        // Fractions are integers over a common denominator: the same product, halved.
        {"(" + below5000 + "%2)*" + below5001, halvedPairCounts()},
    };
    for (const auto& c : cases) {
        const Evaluation e = polynomial(c.text);
        EXPECT_TRUE(e.out == c.expected) << c.text << " gave " << e.out.size() << " characters: "
                                         << e.out.substr(0, 200);
    }
}

// The terms of a printed polynomial and the digits of its coefficients (numerators and
// denominators, exponents left out).
struct PrintedSize {
    long terms = 0;
    long digits = 0;
};

PrintedSize printedSize(const std::string& text)
{
    PrintedSize size;
    bool inExponent = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == 0 || ((c == '+' || c == '-') && text[i - 1] != '^')) {
            ++size.terms;
            inExponent = false;
        }
        if (c == '^')
            inExponent = true;
        else if (c >= '0' && c <= '9' && !inExponent)
            ++size.digits;
    }
    return size;
}

// Where a product or power would pass a limit, the estimate counts what the result will be
// (its terms as the sums of the exponents, its digits on the computed power where a bound
// leaves it open, fractions over a common denominator on FLINT), and where the texts are
// multiplied one pair at a time, the work of the texts it will hold: a decimal and a
// fraction meet as a decimal over an integer, which no reduction keeps short. Each pair
// of rows stands on the two sides of a limit; sizes counted independently.
TEST(PolynomialMode, ProductsAndPowersAreMeasuredByWhatTheyMake)
{
    const char* const tooManyPairs = "The product would need too many products of terms; it is too large to compute.";
    const char* const tooManyTerms = "The power would have more than 10000 terms; it is too large to compute.";
    const char* const tooLong = "The power would take more than 3 seconds; it is too long to compute.";
    // Sparse integer products beyond FLINT's dense form: 90,000 terms, and 4 million.
    const auto sparseProduct = [](int terms) {
        std::string left;
        std::string right;
        for (int i = 0; i < terms; ++i) {
            left += (i ? "+" : "") + std::string("x^") + std::to_string(i);
            right += (i ? "+3x^" : "3x^") + std::to_string(i * 100000L);
        }
        return "(" + left + ")*(" + right + ")";
    };
    const struct {
        std::string text;
        const char* refusal;  // null: computed, with these terms and digits (-1: not counted)
        long terms;
        long digits;
    } cases[] = {
        {"(1+x^1000+x^2001+x^3001)^50", nullptr, 2601, -1},
        {"(1+x^1000+x^2001+x^3001)^99", nullptr, 10000, -1},
        {"(1+x^1000+x^2001+x^3001)^100", tooManyTerms, 0, 0},
        {"(-2x^1775-7x^145+18x^2489-1x^277)^41", nullptr, 9590, -1},
        {"(-2x^1775-7x^145+18x^2489-1x^277)^42", tooManyTerms, 0, 0},
        {"(x+1)^6789", nullptr, 6790, 9999109},  // the leading 1 is not written
        {"(2x+3)^4062", nullptr, 4063, 9999039},
        {"(2x+3)^4063", RESULT_TOO_LARGE_TEXT, 0, 0},
        {"((x+1)%3)^1800", nullptr, 1801, 2242743},
        {"((x+1)%2)^4396", nullptr, 4397, 9993396},
        {"((x+1)%2)^4397", RESULT_TOO_LARGE_TEXT, 0, 0},
        {"(x^4611686018427387903+1)^2", nullptr, 3, 2},
        {"(x^4611686018427387904+1)^2",
         "An exponent of the result would be beyond the 64-bit integer range; it cannot be computed.", 0, 0},
        // Text roads, by their work.
        {"(((-x^3000000000)%(3486784401))+(-x^22+8x^14)%(8))^30", nullptr, 496, -1},
        {"((x^96650+x^54+x^51+x^30+x^21)%7+5891384912031658189016317815251x^78)^8", nullptr, 486, -1},
        {"((x+1)%3)^60*(0.5x+1)^30", nullptr, 91, -1},
        {"((x+1)%3)^300*(0.5x+1)^60", tooManyPairs, 0, 0},
        {"(x%3+0.5)^30", nullptr, 31, -1},
        {"(x%3+0.5)^60", tooLong, 0, 0},
        {"((x+1)%4+0.5)^60", tooLong, 0, 0},
        {"(((x+1)%3)*(0.5x+2.25))^20", nullptr, 41, -1},
        {"(((x+1)%3)*(0.5x+2.25))^50", tooLong, 0, 0},
        {"(0.5x-1)^200*(x+1)^200", nullptr, 401, -1},
        {"(0.5x-1)^620*(x+1)^620", tooManyPairs, 0, 0},
        {"(1.0x+1.0)^300", nullptr, 301, -1},
        {"(1.0x+1.0)^826", tooLong, 0, 0},
        {"(0.5x^3-0.25x+1)^150", nullptr, 450, -1},
        {"(0.5x^3-0.25x+1)^340", tooLong, 0, 0},
        {sparseProduct(300), nullptr, 90000, 90000},
        {sparseProduct(2000), tooManyPairs, 0, 0},
    };
    for (const auto& c : cases) {
        const Evaluation e = polynomial(c.text);
        const std::string head = c.text.substr(0, 80);
        if (c.refusal != nullptr) {
            EXPECT_EQ(e.out, c.refusal) << head;
            continue;
        }
        const PrintedSize size = printedSize(e.out);
        EXPECT_EQ(size.terms, c.terms) << head << " gave " << e.out.substr(0, 200);
        if (c.digits >= 0) {
            EXPECT_EQ(size.digits, c.digits) << head;
        }
    }
    EXPECT_EQ(polynomial("(x^4611686018427387903+1)^2").out, "x^9223372036854775806+2x^4611686018427387903+1");
}

// Fractions in lowest terms are multiplied on FLINT over a common denominator, with the
// texts the fraction operations give one pair at a time: the product of two powers is the
// power, and a product the text road also computes is the same text.
TEST(PolynomialMode, FractionProductsAreTheProductsOfTheirTexts)
{
    EXPECT_EQ(polynomial("((x+1)%3)^900*((x+1)%3)^900").out, polynomial("((x+1)%3)^1800").out);
    EXPECT_EQ(polynomial("((x^2-x+3)%4)^5*((2x+1)%7)^3").out,
              polynomial("((x^2-x+3)%4)^4*(((x^2-x+3)%4)*((2x+1)%7)^3)").out);
    // Integers and fractions of one term each, multiplied term by term.
    EXPECT_EQ(polynomial("((x+1)%2)*(x-3)").out, "1|2x^2-1x^1-3|2");
    EXPECT_EQ(polynomial("((2x+2)%4)*((x-1)%3)").out, "1|6x^2-1|6");
}

TEST(PolynomialMode, DecimalZeroCoefficientsAreRemoved)
{
    const Case cases[] = {
        {"(1.5x+1)+(-1.5x)", "1"},
        {"(x^2+0.0x+1)-(x^2)", "1"},
        {"(0.00x^3+x)*(1)", "x^1"},
        {"(x^2+0.0x)==(x^2)", "1"},
    };
    expectResults(std::begin(cases), std::end(cases));
}

TEST(PolynomialMode, OperandsThatAreNotPolynomials)
{
    const Evaluation e = polynomial("(y+1)*(x)");
    EXPECT_EQ(e.out, "y+1 is NOT a polynomial of x");
    EXPECT_EQ(e.console, "y+1 is NOT a polynomial of x\ny+1 is NOT a polynomial of x\n");

    // The message ends the expression: the operations after it do not take it as an operand.
    const Evaluation later = polynomial("(y)*(x)*(2)+1");
    EXPECT_EQ(later.out, "y is NOT a polynomial of x");
    EXPECT_EQ(later.console, "y is NOT a polynomial of x\ny is NOT a polynomial of x\n");

    const Case cases[] = {
        {"(x^99999999999999999999)*(x)", "x^99999999999999999999 is NOT a polynomial of x"},
        {"(x^9223372036854775807)*(x)",
         "An exponent of the result would be beyond the 64-bit integer range; it cannot be computed."},
    };
    expectResults(std::begin(cases), std::end(cases));
}

TEST(EvalPolynomialPostfix, TokenCountsAndMalformedTexts)
{
    const Case cases[] = {
        {"x^2+1,", "x^2+1"},
        {"x,+,", ""},
        {"", ""},
        {"+,+,+,", "Error> The input is error. Too few parameters are given."},
        {"x,x,+,trailing", "2x^1"},
        {"x,x,+,x,", "2x^1"},
        // A division that no later operation takes on writes its report, wherever it stands.
        {"x,x,/,x,", "\n quotient> q(x) = 1\nremainder> r(x) = 0\n\n1"},
        {",x,+,", "An operand is missing; there is no polynomial to compute with."},
        // Texts the syntax checks would stop before: negative exponents, blanks.
        {"2x^2+3x+1,x^-1,*,", "2x^1+3+x^-1"},
        {"x,2x 3,+,", "2x 3 is NOT a polynomial of x"},
        {"x^2 3,x^2x,-,", "-1x^1+3"},
        {"2 *x,1,+,", "2 *x is NOT a polynomial of x"},
    };
    for (const Case& c : cases) {
        CalcEngine engine;
        std::ostringstream console;
        CoreOutRedirect redirect(console);
        EXPECT_EQ(engine.evalPolynomialPostfix(c.text), c.expected) << c.text;
        // The result line, after the line of each operand that is not a polynomial.
        const std::string written = console.str();
        const std::string tail = std::string(c.expected) + "\n";
        EXPECT_TRUE(written.ends_with(tail)) << c.text << " wrote " << written;
    }
}

}  // namespace
}  // namespace vorlan
