/*
 * Checks the decimal texts of square roots, k-th roots and roots of quotients, and the integer
 * routine that computes floored roots of powers. Fixed tables pin down padding, rounding and
 * refusals. Random radicands are compared with slower digit-by-digit references, and the two
 * methods of the integer routine are compared with each other. The engine is shared by many cases
 * within a test and keeps its precision between calls, so the precision is set before the roots
 * that depend on it. Random rounds draw from one common generator and are fewer in sanitized runs.
 */
#include <gmp.h>
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "arith/fraction.h"
#include "arith/gmp_text.h"
#include "engine/calc_engine.h"
#include "engine/limits.h"
#include "reference/roots_reference.h"
#include "support/test_support.h"

namespace vorlan {
namespace {

// One root with its precision and expected text. Index 2 and the square root need separate codes
// because they do not always write the same text: "4." gives "2." through squareRoot but
// "2.00000000" through nthRoot.
struct RootCase {
    const char* radicand;
    std::uint32_t k;  // 0 means squareRoot
    int precision;
    const char* expected;
};

// Sets the precision on each call, because the engine passed in still holds that of the previous
// case. The expected text is not read here, so callers that compare with a reference may leave it
// empty.
std::string root(CalcEngine& engine, const RootCase& c)
{
    engine.setprecision(c.precision);
    return c.k == 0 ? engine.squareRoot(c.radicand) : engine.nthRoot(c.radicand, c.k);
}

TEST(Roots, WorkedExamplesAndEdgeCases)
{
    // Unlike quotients, roots are normally filled up to the full precision, so the cube root of 27
    // is "3.00000000". Index 1 takes no root but still rounds: 15.625 at 2 places becomes "15.63".
    // The carry case is the root of 9999.9999999, about 99.9999999995, which rounds up to 100 at 8
    // places.
    const RootCase cases[] = {
        {"2", 0, 8, "1.41421356"},
        {"0.25", 0, 8, "0.50000000"},
        {"0004", 0, 8, "2.00000000"},
        {"4", 0, 8, "2.00000000"},
        {"0", 0, 8, "0.00000000"},
        {"27", 3, 8, "3.00000000"},
        {"8", 3, 10, "2.0000000000"},
        {"8", 1, 8, "8.00000000"},
        {"15.625", 1, 2, "15.63"},
        // A final "." stops an exact square root at the point; an inexact one goes on.
        {"4.", 0, 8, "2."},
        {".", 0, 8, "0."},
        {"2.", 0, 8, "1.41421356"},
        {"4.", 2, 8, "2.00000000"},
        // Precision 0: the rounded integer root and a bare point.
        {"2", 0, 0, "1."},
        {"3", 0, 0, "2."},
        // Rounding carries into the integer part.
        {"9999.9999999", 0, 8, "100.00000000"},
        {"0.0000000001", 0, 8, "0.00001000"},
        {".09", 0, 3, "0.300"},
        // Roots of a high index, exact past what 32-bit first groups hold.
        {"1024", 10, 8, "2.00000000"},
        {"12345678901234567890", 10, 8, "81.12439999"},
        {"2", 1000000000, 8, "1.00000000"},
    };
    CalcEngine engine;
    for (const auto& c : cases) {
        EXPECT_EQ(root(engine, c), c.expected) << c.radicand << " k=" << c.k << " p=" << c.precision;
        EXPECT_EQ(engine.getResult(), c.expected);
        // The bound leaves out the index of 1000000000, since the reference tries k-th powers of
        // its candidates.
        if (c.k < 100) {  // the oracle itself must reproduce the worked examples
            EXPECT_EQ(c.k == 0 ? test::referenceSquareRoot(c.radicand, c.precision)
                               : test::referenceNthRoot(c.radicand, c.k, c.precision),
                      c.expected)
                << "reference, " << c.radicand;
        }
    }
}

TEST(Roots, ResultBeyondTheDigitLimitIsRefused)
{
    CalcEngine engine;
    // The integer digit of the root comes on top of the decimals, so asking for as many decimals
    // as the limit has digits already exceeds it.
    engine.setprecision(static_cast<int>(MAX_RESULT_DIGITS));
    EXPECT_EQ(engine.squareRoot("2"), RESULT_TOO_LARGE_TEXT);
    EXPECT_EQ(engine.nthRoot("8", 3), RESULT_TOO_LARGE_TEXT);
    // Within the digit limit, the work of the Newton steps grows with the bits of the index.
    engine.setprecision(4'000'000);
    // One integer digit and 4000000 decimals are one digit more than the bound named in the
    // message.
    EXPECT_EQ(engine.squareRoot("2"), "The root would have more than 4000000 digits; it is too large to compute.");
    engine.setprecision(200'000);
    // The index is 2^32 - 1, which has 32 bits, and the bound falls accordingly: 125000 digits
    // times 32 bits is again 4000000.
    EXPECT_EQ(engine.nthRoot("3", 4294967295U), "The root would have more than 125000 digits; it is too large to compute.");
}

TEST(Roots, AgreeWithTheDigitByDigitMethodOnRandomRadicands)
{
    auto& rng = test::rng();
    const int rounds = test::sanitized() ? 12 : 60;
    const int precisions[] = {0, 1, 8, 31, 120};
    const std::uint32_t indices[] = {0, 1, 2, 3, 4, 5, 7, 11};
    CalcEngine engine;
    for (int round = 0; round < rounds; ++round) {
        // Every third round allows up to 2000 integer digits; the others stay at 60. The lower end
        // of the draw is 0, so the integer part can be missing, as in ".09".
        const std::size_t maxWhole = round % 3 == 0 ? 2000 : 60;
        std::string radicand = test::randomDigits(std::uniform_int_distribution<std::size_t>(0, maxWhole)(rng),
                                                  /*leadingZeros=*/round % 4 == 1);
        // Shapes 1 and 2 add a fraction, which may begin with zeros, shape 3 adds a bare point,
        // and 0 and 4 leave an integer.
        const int shape = round % 5;
        if (shape == 1 || shape == 2) {
            radicand += '.';
            radicand += test::randomDigits(std::uniform_int_distribution<std::size_t>(1, 80)(rng), true);
        }
        else if (shape == 3)
            radicand += ".";
        // With no digits at all, a 7 is put in front, giving "7" or "7."; the lone point has its
        // own case in the table above.
        if (radicand.empty() || radicand == ".")
            radicand = "7" + radicand;
        const int precision = precisions[std::uniform_int_distribution<int>(0, 4)(rng)];
        const std::uint32_t k = indices[std::uniform_int_distribution<int>(0, 7)(rng)];
        if (radicand.size() > 200 && k > 5)
            continue;  // the trials of the reference grow with k-th powers of long roots
        const std::string expected = k == 0 ? test::referenceSquareRoot(radicand, precision)
                                            : test::referenceNthRoot(radicand, k, precision);
        // The case holds only a pointer into the radicand, which outlives the call.
        EXPECT_EQ(root(engine, {radicand.c_str(), k, precision, ""}), expected)
            << "radicand " << radicand << " k=" << k << " precision " << precision;
    }
}

TEST(Roots, TheRootOfAQuotientIsThatOfTheQuotientItself)
{
    // The root must not be taken from a quotient already rounded to the precision. For 1/634559
    // that would be 0.00000158, whose root is about 0.00125698, while the true root is 0.00125535.
    const struct {
        const char* numerator;
        const char* denominator;
        int precision;
        const char* expected;
    } cases[] = {
        {"40", "99", 8, "0.63564173"},   // the quotient rounded to 0.40404040 roots to ...72
        {"20", "81", 1, "0.5"},          // rounded to 0.2 it roots to 0.4
        {"1", "3", 8, "0.57735027"},     {"4", "1", 8, "2.00000000"}, {"1", "4", 8, "0.50000000"},
        {"0", "7", 8, "0.00000000"},     {"4", "1", 0, "2."},         {"9", "4", 2, "1.50"},
        {"1", "634559", 8, "0.00125535"},
    };
    CalcEngine engine;
    for (const auto& c : cases) {
        engine.setprecision(c.precision);
        EXPECT_EQ(engine.squareRootOfQuotient(c.numerator, c.denominator), c.expected)
            << c.numerator << "/" << c.denominator;
    }
    engine.setprecision(4'000'000);
    EXPECT_EQ(engine.squareRootOfQuotient("10", "3"),
              "The root would have more than 4000000 digits; it is too large to compute.");
}

// The floor of the quotient at twice the root's decimals and one more has the floor root
// of the quotient itself, so the digit-by-digit root of that decimal is the oracle.
TEST(Roots, TheRootOfAQuotientAgreesWithTheDigitByDigitMethod)
{
    auto& rng = test::rng();
    const int rounds = test::sanitized() ? 20 : 120;
    const int precisions[] = {0, 1, 8, 31};
    CalcEngine engine;
    for (int round = 0; round < rounds; ++round) {
        const std::string n = test::randomDigits(std::uniform_int_distribution<std::size_t>(1, 40)(rng));
        const std::string d = test::randomDigits(std::uniform_int_distribution<std::size_t>(1, 30)(rng));
        const int precision = precisions[round % 4];
        // One decimal more than the root shows, doubled because squaring doubles the decimals:
        // precision 8 needs 18. Fewer could change the digit that decides the rounding.
        const std::size_t decimals = 2 * (static_cast<std::size_t>(precision) + 1);
        mpz_t q;
        mpz_init_set_str(q, n.c_str(), 10);
        mpz_t ten, divisor;
        mpz_init(ten);
        // Scaling the numerator before dividing keeps the wanted decimals inside an integer, so
        // the floor cuts only what lies beyond them.
        mpz_ui_pow_ui(ten, 10, decimals);
        mpz_mul(q, q, ten);
        mpz_init_set_str(divisor, d.c_str(), 10);
        mpz_fdiv_q(q, q, divisor);
        std::string digits = mpzText(q);
        mpz_clears(q, ten, divisor, nullptr);
        // Ensures a digit in front of the point. For 1/3 at precision 0 the scaled quotient is 33
        // with 2 decimals; one zero makes it "033", and the point then gives "0.33".
        if (digits.size() <= decimals)
            digits.insert(0, decimals + 1 - digits.size(), '0');
        digits.insert(digits.size() - decimals, 1, '.');
        engine.setprecision(precision);
        EXPECT_EQ(engine.squareRootOfQuotient(n, d), test::referenceSquareRoot(digits, precision))
            << n << "/" << d << " precision " << precision;
    }
}

TEST(Roots, FloatingNewtonGivesTheExactIntegerDigits)
{
    auto& rng = test::rng();
    const int rounds = test::sanitized() ? 40 : 300;
    for (int round = 0; round < rounds; ++round) {
        const std::string digits = test::randomDigits(std::uniform_int_distribution<std::size_t>(1, 40)(rng));
        // There may be more decimals than digits, so values below one occur as well as large ones.
        const auto decimals = std::uniform_int_distribution<std::uint64_t>(0, 45)(rng);
        // The exponent p/q is not reduced and may exceed 1; q = 1 asks for a plain power.
        const auto p = std::uniform_int_distribution<std::uint32_t>(1, 60)(rng);
        const auto q = std::uniform_int_distribution<std::uint32_t>(1, 50)(rng);
        const auto scale = std::uniform_int_distribution<std::uint64_t>(0, 40)(rng);
        // Both calls compute the floor of (digits/10^decimals)^(p/q) times 10^scale. They must
        // agree in every digit, because a floor leaves no tolerance in the last place.
        EXPECT_EQ(floorRootOfPower(digits, decimals, p, q, scale, RootMethod::FloatingNewton),
                  floorRootOfPower(digits, decimals, p, q, scale, RootMethod::ExactInteger))
            << digits << "/10^" << decimals << " ^ " << p << "/" << q << " scale " << scale;
    }
    // Large root indices and powers, which the automatic choice now leaves to the floating
    // method long before the exact one grows slow.
    for (int round = 0; round < rounds; ++round) {
        // Radicands stay at six digits here, because the power alone can already reach 18000
        // digits at p = 3000.
        const std::string digits = test::randomDigits(std::uniform_int_distribution<std::size_t>(1, 6)(rng));
        const auto decimals = std::uniform_int_distribution<std::uint64_t>(0, 6)(rng);
        const auto p = std::uniform_int_distribution<std::uint32_t>(1, 3000)(rng);
        const auto q = std::uniform_int_distribution<std::uint32_t>(51, 20000)(rng);
        const auto scale = std::uniform_int_distribution<std::uint64_t>(0, 10)(rng);
        EXPECT_EQ(floorRootOfPower(digits, decimals, p, q, scale, RootMethod::FloatingNewton),
                  floorRootOfPower(digits, decimals, p, q, scale, RootMethod::ExactInteger))
            << digits << "/10^" << decimals << " ^ " << p << "/" << q << " scale " << scale;
    }
    // Exact values sit on a boundary of the floor, which only the exact check settles.
    const struct { const char* digits; std::uint64_t decimals; std::uint32_t p, q; std::uint64_t scale; } exact[] = {
        {"4", 0, 1, 2, 9}, {"27", 0, 2, 3, 9}, {"15625", 6, 1, 3, 5}, {"1", 0, 7, 1000, 12},
        {"1024", 0, 1, 10, 20},
    };
    // 27^(2/3) is exactly 9, so at scale 9 the answer is 9000000000; an estimate that is the least
    // bit low would floor to 8999999999. In the same way 0.015625^(1/3) is 0.25, which gives 25000
    // at scale 5.
    for (const auto& e : exact)
        EXPECT_EQ(floorRootOfPower(e.digits, e.decimals, e.p, e.q, e.scale, RootMethod::FloatingNewton),
                  floorRootOfPower(e.digits, e.decimals, e.p, e.q, e.scale, RootMethod::ExactInteger))
            << e.digits;
}

}  // namespace
}  // namespace vorlan
