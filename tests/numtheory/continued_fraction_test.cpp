// Continued fractions both ways, checked against Euclid's loop on GMP integers: the
// quotients of random fractions up to thousands of digits (FLINT's expansion behind the
// handler), the division steps of the detail, and the value of a list of quotients (the
// fraction pipeline for short lists, the matrix tree for long ones).
#include <gmp.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "arith/gmp_text.h"
#include "arith/number_text.h"
#include "engine/calc_engine.h"
#include "support/test_support.h"

namespace vorlan {
namespace {

// The quotients of n/d (d > 0) by the loop of the definition; for a negative value the
// floor first, then the expansion of what is left.
std::vector<std::string> euclidQuotients(bool negative, const std::string& n, const std::string& d)
{
    GmpInteger x(n), y(d), q, r;
    std::vector<std::string> out;
    if (negative) {
        mpz_neg(x.get(), x.get());
        mpz_fdiv_qr(q.get(), r.get(), x.get(), y.get());
        out.push_back(q.text());
        mpz_swap(x.get(), y.get());
        mpz_swap(y.get(), r.get());
    }
    while (mpz_sgn(y.get()) != 0) {
        mpz_tdiv_qr(q.get(), r.get(), x.get(), y.get());
        out.push_back(q.text());
        mpz_swap(x.get(), y.get());
        mpz_swap(y.get(), r.get());
    }
    return out;
}

std::string listText(const std::vector<std::string>& items)
{
    std::string text = "(";
    for (std::size_t i = 0; i < items.size(); ++i)
        text += (i ? "," : "") + items[i];
    return text + ")";
}

TEST(ContinuedFraction, QuotientsOfRandomFractionsAgreeWithEuclid)
{
    auto& rng = test::rng();
    const int rounds = test::sanitized() ? 40 : 300;
    for (int round = 0; round < rounds; ++round) {
        const std::size_t scale = round % 10 == 0 ? 3000 : 40;
        std::string n = test::randomDigits(1 + rng() % scale);
        std::string d = test::randomDigits(1 + rng() % scale);
        if (d.find_first_not_of('0') == std::string::npos)
            d = "7";
        const bool negative = rng() % 3 == 0;
        CalcEngine engine;
        std::string expression, detail, tex;
        const std::string text = (negative ? "-" : "") + n + (rng() % 2 ? "/" : "|") + d;
        const std::string list = engine.continuedFraction(text, expression, detail, tex);
        GmpInteger nn(n), dd(d);
        if (negative && mpz_divisible_p(nn.get(), dd.get())) {
            mpz_divexact(nn.get(), nn.get(), dd.get());
            EXPECT_EQ(list, "(-" + nn.text() + ")") << text;
            continue;
        }
        const std::vector<std::string> expected = euclidQuotients(negative, n, d);
        ASSERT_EQ(list, listText(expected)) << text;
        // The expression has one "+1/(" and one ")" per quotient after the first.
        EXPECT_EQ(std::count(expression.begin(), expression.end(), ')'), static_cast<long>(expected.size() - 1));
        if (round % 10 != 0 && expected.size() > 1) {
            // Evaluating the quotients gives the fraction back, reduced.
            std::string e2, t2;
            const std::string value = engine.continuedFractionValue(expected, e2, t2);
            EXPECT_EQ(e2, expression);
            EXPECT_EQ(t2, tex);
            mpq_t want;
            mpq_init(want);
            mpq_set_str(want, ((negative ? "-" : "") + stripLeadingZeros(n) + "/" + stripLeadingZeros(d)).c_str(), 10);
            mpq_canonicalize(want);
            const std::string wantText = mpz_cmp_ui(mpq_denref(want), 1) == 0
                                             ? mpzText(mpq_numref(want))
                                             : mpzText(mpq_numref(want)) + "|" + mpzText(mpq_denref(want));
            EXPECT_EQ(value, wantText) << text;
            mpq_clear(want);
        }
    }
}

TEST(ContinuedFraction, DetailWritesOneStepPerDivision)
{
    CalcEngine engine;
    std::string expression, detail = "detail", tex;
    EXPECT_EQ(engine.continuedFraction("677/263", expression, detail, tex), "(2,1,1,2,1,6,1,4)");
    EXPECT_EQ(detail, "q=2; r2=151\nq=1; r2=112\nq=1; r2=39\nq=2; r2=34\nq=1; r2=5\nq=6; r2=4\nq=1; r2=1\nq=4; r2=0\n");
    detail = "t";
    EXPECT_EQ(engine.continuedFraction("-7|3", expression, detail, tex), "(-3,1,2)");
    EXPECT_EQ(detail, "q=0; r2=2\nq=1; r2=1\nq=2; r2=0\n");
    EXPECT_EQ(expression, "-3+1/(1+1/(2))");
    EXPECT_EQ(tex, "-3+\\frac{1}{1+\\frac{1}{2}}");
    // Without the flag the detail comes back empty.
    detail = "no";
    EXPECT_EQ(engine.continuedFraction("6/4", expression, detail, tex), "(1,2)");
    EXPECT_EQ(detail, "");
}

TEST(ContinuedFraction, RefusesWhatHasNoExpansion)
{
    CalcEngine engine;
    for (const char* text : {"5/0", "0/0", "-3|0"}) {
        std::string e, d, t;
        EXPECT_EQ(engine.continuedFraction(text, e, d, t), "Error: The denominator is zero.") << text;
        EXPECT_EQ(e + d + t, "");
    }
    for (const char* text : {"", "abc", "+", "1/2/3x"}) {
        std::string e, d, t;
        EXPECT_EQ(engine.continuedFraction(text, e, d, t), "Error: Invalid number input.") << text;
    }
}

TEST(ContinuedFraction, LongListsOfQuotientsUseTheMatrixTree)
{
    // 1 followed by 20000 ones: F(20002)/F(20001), far beyond what nested parentheses
    // should be asked to evaluate.
    std::vector<std::string> ones(20001, "1");
    CalcEngine engine;
    std::string expression, tex;
    GmpInteger f1, f2;
    mpz_fib2_ui(f1.get(), f2.get(), 20002);  // F(20002), F(20001)
    EXPECT_EQ(engine.continuedFractionValue(ones, expression, tex), f1.text() + "|" + f2.text());
    // Decimals with a positive tail, against nested rational arithmetic from the back: the
    // pipeline below the length limit, the scaled matrices above it.
    auto& rng = test::rng();
    for (std::size_t length : {std::size_t(40), std::size_t(1001), std::size_t(1400)}) {
        std::vector<std::string> items;
        for (std::size_t i = 0; i < length; ++i) {
            std::string item = std::to_string(1 + rng() % 30);
            if (rng() % 2)
                item += "." + std::to_string(rng() % 100);
            items.push_back(item);
        }
        items[0] = "-" + items[0];
        mpq_t v, x;
        mpq_init(v);
        mpq_init(x);
        for (std::size_t i = length; i-- > 0;) {
            std::string t = items[i];
            std::string scale = "1";
            const std::size_t point = t.find('.');
            if (point != std::string::npos) {
                scale += std::string(t.size() - point - 1, '0');
                t.erase(point, 1);
            }
            mpq_set_str(x, (t + "/" + scale).c_str(), 10);
            mpq_canonicalize(x);
            if (i + 1 < length)
                mpq_inv(v, v);
            mpq_add(v, v, x);
        }
        const std::string want = mpz_cmp_ui(mpq_denref(v), 1) == 0
                                     ? mpzText(mpq_numref(v))
                                     : mpzText(mpq_numref(v)) + "|" + mpzText(mpq_denref(v));
        EXPECT_EQ(engine.continuedFractionValue(items, expression, tex), want) << length;
        mpq_clear(v);
        mpq_clear(x);
    }
    ones[5] = "0";
    EXPECT_EQ(engine.continuedFractionValue(ones, expression, tex),
              "Error: More than 1000 partial quotients that are not all positive numbers after the first.");
}

}  // namespace
}  // namespace vorlan
