// Fibonacci numbers, binomial coefficients, Farey series, continuants, gcd folds and lcm
// against independent GMP computations on random inputs.
#include <gmp.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "arith/gmp_text.h"
#include "engine/calc_engine.h"
#include "engine/limits.h"
#include "numtheory/continuant.h"
#include "numtheory/fibonacci.h"
#include "numtheory/lcm.h"
#include "numtheory/padic.h"
#include "support/test_support.h"

namespace vorlan {
namespace {

TEST(Fibonacci, NumbersAndListsFollowTheRecurrenceAndTheSignRule)
{
    CalcEngine engine;
    std::vector<std::string> list;
    // Every term of the list for n = 300 by additions, against the fast number.
    const std::string f300 = fibonacciNumber(engine, 300, list, true);
    ASSERT_EQ(list.size(), 301u);
    EXPECT_EQ(f300, list.back());
    // a holds F(k) and b holds F(k+1) at the top of each pass, starting from 0 and 1. The two
    // swaps after the addition move F(k+1) into a and F(k+2) into b without copying digits.
    GmpInteger a, b, c;
    mpz_set_ui(b.get(), 1);
    for (int k = 0; k <= 300; ++k) {
        ASSERT_EQ(list[k], a.text()) << k;
        std::vector<std::string> none;
        EXPECT_EQ(fibonacciNumber(engine, k, none, false), a.text()) << k;
        // F(-k) = (-1)^(k+1) F(k).
        const std::string negative = fibonacciNumber(engine, -k, none, false);
        // Even k gives the minus sign: F(-2) = -1, F(-3) = 2. Zero is left out, since its text has
        // no sign.
        EXPECT_EQ(negative, (k % 2 == 0 && k > 0 ? "-" : "") + a.text()) << -k;
        mpz_add(c.get(), a.get(), b.get());
        mpz_swap(a.get(), b.get());
        mpz_swap(b.get(), c.get());
    }
    // The 301 terms from before are replaced by F(-3) to F(0), from the given index up to zero.
    EXPECT_EQ(fibonacciNumber(engine, -3, list, true), "2");
    EXPECT_EQ(list, (std::vector<std::string>{"2", "-1", "1", "0"}));
    list = {"kept"};
    EXPECT_EQ(fibonacciNumber(engine, 0, list, true), "0");
    EXPECT_EQ(list, std::vector<std::string>{"kept"});
    // The limits: F(n) at the largest index stays within the digit limit.
    EXPECT_LE(static_cast<double>(maxFibonacciIndex()) * 0.20898764, static_cast<double>(MAX_RESULT_DIGITS));
    // 0.20898764 is log10 of the golden ratio, the digits each index adds to F(n). A step of 100
    // adds about 21 digits, so the largest index sits within that distance of the limit.
    EXPECT_GT(static_cast<double>(maxFibonacciIndex() + 100) * 0.20898764, static_cast<double>(MAX_RESULT_DIGITS));
}

TEST(Binomial, RandomCoefficientsAgreeWithFactorialQuotients)
{
    auto& rng = test::rng();
    const int rounds = test::sanitized() ? 30 : 300;
    CalcEngine engine;
    for (int round = 0; round < rounds; ++round) {
        const unsigned long n = rng() % (round % 20 == 0 ? 5000 : 200);
        const unsigned long k = n == 0 ? 0 : rng() % (n + 1);
        GmpInteger fn, fk, fr;
        mpz_fac_ui(fn.get(), n);
        mpz_fac_ui(fk.get(), k);
        mpz_fac_ui(fr.get(), n - k);
        mpz_mul(fk.get(), fk.get(), fr.get());
        mpz_divexact(fn.get(), fn.get(), fk.get());
        EXPECT_EQ(std::string(engine.binomialCoefficient(std::to_string(n), std::to_string(k))), fn.text())
            << n << " " << k;
    }
    // Texts that are the same give 1; leading zeros are values.
    EXPECT_EQ(std::string(engine.binomialCoefficient("007", "007")), "1");
    EXPECT_EQ(std::string(engine.binomialCoefficient("010", "3")), "120");
    // n = 10^20 is past 64 bits, yet with k = 2 the result is just 10^20 * (10^20 - 1) / 2.
    EXPECT_EQ(std::string(engine.binomialCoefficient("100000000000000000000", "2")),
              "4999999999999999999950000000000000000000");
    // The middle coefficient would have about 30 million digits, so the text of the refusal comes
    // back instead.
    EXPECT_EQ(std::string(engine.binomialCoefficient("100000000", "50000000")), RESULT_TOO_LARGE_TEXT);
    EXPECT_EQ(std::string(engine.binomialExpression("10", "2.5")), "(10)!/((2.5)!*(7.5)!)");
}

TEST(Farey, SeriesOfRandomOrdersIsEveryReducedFractionInOrder)
{
    auto& rng = test::rng();
    CalcEngine engine;
    for (int round = 0; round < 20; ++round) {
        const unsigned n = 1 + rng() % 60;
        std::vector<std::pair<unsigned, unsigned>> fractions;
        // gcd(0, q) is q, so zero enters just as 0/1, and one just as 1/1. Order 3 gives 0/1, 1/3,
        // 1/2, 2/3, 1/1, five terms.
        for (unsigned q = 1; q <= n; ++q)
            for (unsigned p = 0; p <= q; ++p)
                if (std::gcd(p, q) == 1)
                    fractions.emplace_back(p, q);
        std::sort(fractions.begin(), fractions.end(),
                  [](auto x, auto y) { return x.first * y.second < y.first * x.second; });
        std::vector<std::string> terms;
        EXPECT_EQ(engine.Farey(std::to_string(n), terms, round % 2 == 0), std::to_string(fractions.size()));
        ASSERT_EQ(terms.size(), fractions.size()) << n;
        for (std::size_t i = 0; i < terms.size(); ++i)
            EXPECT_EQ(terms[i], std::to_string(fractions[i].first) + "/" + std::to_string(fractions[i].second));
    }
    std::vector<std::string> terms;
    EXPECT_EQ(engine.Farey("1000", terms, false), "304193");
    EXPECT_EQ(terms[1], "1/1000");
    EXPECT_EQ(terms[terms.size() - 2], "999/1000");
    EXPECT_EQ(engine.Farey("0", terms, false), "0");
    EXPECT_EQ(engine.Farey("abc", terms, false), "0");
    EXPECT_EQ(engine.Farey("+", terms, false), "0");
    // farey's trace: every inner term and its continued fraction, then an empty line.
    CalcEngine traced;
    // The ends 0/1 and 1/1 are not traced. 2/3 is written (0,1,2) because it equals 0 + 1/(1 +
    // 1/2).
    traced.Farey("3", terms, true);
    EXPECT_EQ(traced.getTrace().str(), "1/3 = (0,3)\n1/2 = (0,2)\n2/3 = (0,1,2)\n\n");
}

TEST(Continuant, IntegerListsAgreeWithTheRecurrenceAndDecimalsKeepTheirDecimals)
{
    auto& rng = test::rng();
    for (int round = 0; round < 50; ++round) {
        std::vector<std::string> items;
        const std::size_t m = 2 + rng() % (round % 10 == 0 ? 3000 : 30);
        GmpInteger before, current, next, x;
        // before stands for the empty list, whose continuant is 1. From the second item on, each
        // value is the item times current plus before.
        mpz_set_ui(before.get(), 1);
        for (std::size_t i = 0; i < m; ++i) {
            std::string item = test::randomDigits(1 + rng() % 12);
            if (rng() % 4 == 0)
                item = "-" + item;
            items.push_back(item);
            x.setDigits(item[0] == '-' ? item.substr(1) : item);
            if (item[0] == '-')
                mpz_neg(x.get(), x.get());
            if (i == 0) {
                mpz_set(current.get(), x.get());
                continue;
            }
            mpz_mul(next.get(), current.get(), x.get());
            mpz_add(next.get(), next.get(), before.get());
            mpz_swap(before.get(), current.get());
            mpz_swap(current.get(), next.get());
        }
        EXPECT_EQ(continuant(items), current.text()) << m;
    }
    EXPECT_EQ(continuant({}), "1");
    EXPECT_EQ(continuant({"007"}), "007");
    // The values run 3, 3*1+1 = 4, 4*2+3 = 11, 11*4+4 = 48, 48*1+11 = 59, 59*2+48 = 166.
    EXPECT_EQ(continuant({"3", "1", "2", "4", "1", "2"}), "166");
    EXPECT_EQ(continuant({"0.5", "2"}), "2.0");
}

TEST(Continuant, LongDecimalListsWriteWhatTheRecurrenceOfTextsWrites)
{
    auto& rng = test::rng();
    const int rounds = test::sanitized() ? 2 : 6;
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::string> items;
        // Each list has 1 to 500 items more than MAX_TEXT_CONTINUANT_ITEMS, so the whole test runs
        // past that length.
        const std::size_t m = MAX_TEXT_CONTINUANT_ITEMS + 1 + rng() % 500;
        for (std::size_t i = 0; i < m; ++i) {
            std::string item = test::randomDigits(1 + rng() % 3);
            if (rng() % 3 == 0)
                item += "." + test::randomDigits(1 + rng() % 3, true);
            if (rng() % 4 == 0)
                item = (rng() % 2 ? "-" : "+") + item;
            items.push_back(item);
        }
        // The first two rounds replace the random list, and so run under the sanitizers too. With
        // 0.5 throughout, each step adds a decimal: 0.5, 1.25, 1.125.
        if (round == 0)
            items.assign(m, "0.5");
        // A leading 1 and then -1.0 make the values run 1, 0, 1, -1, 2, which takes the recurrence
        // through zero and both signs.
        if (round == 1)
            items = std::vector<std::string>(m, "-1.0"), items[0] = "1";
        CalcEngine engine;
        // The reference is the recurrence done with the engine's own text arithmetic, one item at
        // a time. Texts are compared, so the number of decimals has to agree, not just the value.
        std::string before = "1", current = items[0];
        for (std::size_t i = 1; i < items.size(); ++i) {
            const std::string product = engine.multiplyNumbers(current, items[i]);
            std::string next = engine.plus(before, product);
            before = std::move(current);
            current = std::move(next);
        }
        EXPECT_EQ(continuant(items), current) << "round " << round;
    }
}

TEST(Lcm, ListsAgreeWithThePairwiseFoldOnGmp)
{
    auto& rng = test::rng();
    const int rounds = test::sanitized() ? 30 : 100;
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::string> items;
        const std::size_t m = 2 + rng() % (round % 10 == 0 ? 2000 : 10);
        GmpInteger value, x;
        bool negative = false;
        for (std::size_t i = 0; i < m; ++i) {
            std::string item = test::randomDigits(1 + rng() % 8);
            // A zero would make the whole multiple 0 and hide the other items.
            if (item.find_first_not_of('0') == std::string::npos)
                item = "1";
            x.setDigits(item);
            if (i == 0)
                mpz_set(value.get(), x.get());
            else
                mpz_lcm(value.get(), value.get(), x.get());
            // x was read before the sign is added, so value stays positive. The sign follows the
            // number of minus items: one gives a negative result, two a positive one.
            if (rng() % 5 == 0) {
                item = "-" + item;
                negative = !negative;
            }
            items.push_back(item);
        }
        CalcEngine engine;
        EXPECT_EQ(lcmOfList(engine, items), (negative ? "-" : "") + value.text());
        // The engine's pair by pair fold gives the same text.
        std::string folded = items[0];
        for (std::size_t i = 1; i < items.size(); ++i)
            folded = std::string(engine.lcm(folded, items[i]));
        EXPECT_EQ(folded, (negative ? "-" : "") + value.text());
    }
    CalcEngine engine;
    EXPECT_EQ(lcmOfList(engine, {"4", "0", "6"}), "0");
    EXPECT_EQ(std::string(engine.lcm("0", "0")), "0");
    // In tenths, 15 and 20 have the least common multiple 60, that is 6.
    EXPECT_EQ(std::string(engine.lcm("1.5", "2")), "6");
    // Decimals: the least common multiple over their common measure.
    EXPECT_EQ(std::string(engine.lcm("0.5", "1.5")), "1.5");
    // In hundredths, 25 and 10 give 50, that is 0.5.
    EXPECT_EQ(std::string(engine.lcm("0.25", "0.1")), "0.5");
    EXPECT_EQ(std::string(engine.lcm("-0.4", "0.6")), "-1.2");
    EXPECT_EQ(std::string(engine.lcm("2.50", "1")), "5");
    EXPECT_EQ(std::string(engine.lcm("+Inf", "2")), "NaN");
    EXPECT_EQ(lcmOfList(engine, {"0.5", "1.5", "2.5", "3.5"}), "52.5");
}

TEST(Gcd2, StepsAndRemaindersGoToTheTrace)
{
    // The trace has one line per division and ends with the two operands and the remainders.
    // Division stops at remainder 0 or 1, as 7 and 3 show; a zero divisor allows none, and a
    // smaller first operand costs one step with quotient 0, which swaps the pair.
    const struct {
        const char *a, *b, *result, *trace;
    } cases[] = {
        {"10", "4", "2", "10==4*2+2\n4==2*2+0\n(10,4,2,0)\n"},
        {"7", "3", "1", "7==3*2+1\n(7,3,1)\n"},
        {"4", "10", "2", "4==10*0+4\n10==4*2+2\n4==2*2+0\n(4,10,4,2,0)\n"},
        {"7", "0", "7", "(7,0)\n"},
        {"0", "0", "0", "(0,0)\n"},
        {"0", "5", "5", "0==5*0+0\n(0,5,0)\n"},
    };
    for (const auto& c : cases) {
        CalcEngine engine;
        EXPECT_EQ(std::string(engine.gcd2(c.a, c.b)), c.result) << c.a << " " << c.b;
        EXPECT_EQ(engine.getTrace().str(), c.trace) << c.a << " " << c.b;
    }
    // Long operands: the answer is GMP's, and the steps stop at a bounded length.
    const std::string a = test::randomDigits(20000), b = test::randomDigits(20000);
    CalcEngine engine;
    GmpInteger x(a), y(b);
    mpz_gcd(x.get(), x.get(), y.get());
    EXPECT_EQ(std::string(engine.gcd2(a, b)), x.text());
    // Euclid's algorithm takes about 39,000 divisions on operands of this size; written out in
    // full, the steps would run to around a billion characters.
    EXPECT_LT(engine.getTrace().str().size(), 11'000'000u);
}

TEST(Padic, OrdersAndNormsOfIntegersAndFractions)
{
    auto& rng = test::rng();
    for (int round = 0; round < 200; ++round) {
        // p runs from 2 to 31 and is often composite, so the count is of divisions by p as a
        // whole.
        const long p = 2 + static_cast<long>(rng() % 30);
        const std::string n = test::randomDigits(1 + rng() % 40);
        // Divisions of p one at a time, the oracle for mpz_remove.
        const auto divisions = [p](mpz_ptr v) {
            long count = 0;
            // Zero is divisible by everything and would never leave the loop, so it counts as 0.
            // The argument is divided in place: v has lost its factors of p afterwards.
            while (mpz_sgn(v) != 0 && mpz_divisible_ui_p(v, static_cast<unsigned long>(p))) {
                mpz_divexact_ui(v, v, static_cast<unsigned long>(p));
                ++count;
            }
            return count;
        };
        GmpInteger v(n);
        const long expected = divisions(v.get());
        EXPECT_EQ(CalcEngine().multiplicity(n, p), expected) << n << " " << p;
        // 3/n is taken in lowest terms before the orders are counted.
        GmpInteger numerator, denominator(n), common;
        mpz_set_ui(numerator.get(), 3);
        // Reduction matters for composite p: with p = 6, 12 alone has order 1, but 3/12 = 1/4 has
        // order 0. A zero n is left unreduced, since gcd(3, 0) = 3 would turn the numerator into 1
        // and change the order for p = 3.
        if (mpz_sgn(denominator.get()) != 0) {
            mpz_gcd(common.get(), numerator.get(), denominator.get());
            mpz_divexact(numerator.get(), numerator.get(), common.get());
            mpz_divexact(denominator.get(), denominator.get(), common.get());
        }
        const long lowestTerms = divisions(numerator.get()) - divisions(denominator.get());
        EXPECT_EQ(padicOrder("3/" + n, p), lowestTerms) << n << " " << p;
    }
    EXPECT_EQ(padicOrder("294", 7), 2);
    EXPECT_EQ(padicOrder("5/294", 7), -2);
    EXPECT_EQ(padicOrder("-3/4", 2), -2);
    // The norm is p to the minus order: order -2 gives 7^2 = 49, and order 2 gives 1/49, written
    // with a bar.
    EXPECT_EQ(norm_p("5/294", 7), "49");
    EXPECT_EQ(norm_p("294", 7), "1|49");
    EXPECT_EQ(norm_p("10", 7), "1");
    EXPECT_EQ(norm_p("0", 7), "0");
    EXPECT_EQ(norm_p("00", 7), "0");
    EXPECT_EQ(norm_p("-0/5", 7), "0");
    EXPECT_EQ(norm_p("", 7), "1");
    // A zero numerator has no finite order; a zero denominator makes no number.
    const std::pair<const char*, ZeroPart> zeroParts[] = {
        {"0", ZeroPart::NUMERATOR},    {"000", ZeroPart::NUMERATOR},  {"-0/5", ZeroPart::NUMERATOR},
        {"0|7", ZeroPart::NUMERATOR},  {"5/0", ZeroPart::DENOMINATOR}, {"0/00", ZeroPart::DENOMINATOR},
        {"-3|0", ZeroPart::DENOMINATOR}, {"10", ZeroPart::NONE},        {"-30/7", ZeroPart::NONE},
        {"", ZeroPart::NONE},          {"5/", ZeroPart::NONE},
    };
    // With both parts zero, as in 0/00, the denominator is reported. A missing denominator, as in
    // 5/, is not a zero one.
    for (const auto& [x, part] : zeroParts)
        EXPECT_EQ(zeroPartOf(x), part) << x;
    // A base below 2 never loops.
    for (long p : {-1L, 0L, 1L})
        EXPECT_EQ(CalcEngine().multiplicity("12", p), 0) << p;
    // One million factors of 2 come out at once.
    GmpInteger big;
    mpz_ui_pow_ui(big.get(), 2, 1000000);
    EXPECT_EQ(CalcEngine().multiplicity(big.text(), 2), 1000000);
}

TEST(Padic, WholeBasesAndFractionsInLowestTerms)
{
    // Bases past a machine word, against the bases their lower 32 bits would name, and
    // composite bases that divide both parts of a fraction.
    const struct {
        const char *x, *p;
        // 4294967298 is 2^32 + 2: cut to 32 bits it would be base 2 and give 1024 the order 10
        // instead of 0. 4294967311 squared is 18446744202558570721, hence the order 2.
        std::int64_t order;
        // Fractions are reduced first: 36|4 is 9, which 6 does not divide, and 12/45 is 4/15,
        // which gives -1 for base 15.
        const char* norm;
    } cases[] = {
        {"1024", "4294967298", 0, "1"},
        {"81", "4294967299", 0, "1"},
        {"18446744202558570721", "4294967311", 2, "1|18446744202558570721"},
        {"3/18446744202558570721", "4294967311", -2, "18446744202558570721"},
        {"1237940039285380274899124224", "1237940039285380274899124224", 1, "1|1237940039285380274899124224"},
        {"36|4", "6", 0, "1"},
        {"-36/4", "6", 0, "1"},
        {"72|10", "6", 2, "1|36"},
        {"12/45", "15", -1, "15"},
        {"45/12", "15", 1, "1|15"},
        {"8/4", "2", 1, "1|2"},
        {"1024", "2", 10, "1|1024"},
    };
    for (const auto& c : cases) {
        GmpInteger p(c.p);
        EXPECT_EQ(padicOrder(c.x, p.get()), c.order) << c.x << " " << c.p;
        EXPECT_EQ(norm_p(c.x, p.get()), c.norm) << c.x << " " << c.p;
    }
}

TEST(Rounding, HalvesGoAwayFromZero)
{
    const struct {
        // Only the first decimal decides, so 2.45 gives 2 and is not raised to 2.5 first. A carry
        // may lengthen the number, as 99.5 does, and -0.4 loses its sign because the result is
        // zero.
        const char *in, *out;
    } cases[] = {
        {"2.5", "3"},  {"2.4", "2"},    {"2.45", "2"}, {"-2.5", "-3"},  {"9.5", "10"},  {"7", "7"},
        {"5.0", "5"},  {"-0.4", "0"},   {"-0.5", "-1"}, {"0.5", "1"},   {"+2.5", "3"},  {"-3.14", "-3"},
        {"5.", "5"},   {"-.7", "-1"},   {"99.5", "100"}, {"", ""},      {"abc", "abc should be a valid real number."},
        {"12345678901234567890.5", "12345678901234567891"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CalcEngine().round(c.in), c.out) << c.in;
}

TEST(SignedRoots, NegativeRadicandsGiveImaginaryOrOddRoots)
{
    CalcEngine engine;
    EXPECT_EQ(std::string(engine.sqrtNegative("-4")), "2.00000000*i");
    EXPECT_EQ(engine.getTrace().str(), "it is equal to Sqrt(4)*i\n");
    EXPECT_EQ(std::string(engine.sqrtNegative("2")), "1.41421356");
    EXPECT_EQ(std::string(engine.sqrtn("-8", 3)), "-2.00000000");
    // An even root of a negative number is refused with a message, while the odd one above is real
    // and keeps the minus.
    EXPECT_EQ(std::string(engine.sqrtn("-16", 4)), "The operand of sqrt() must be non-negative.");
    EXPECT_EQ(std::string(engine.sqrtn("+27", 3)), "3.00000000");
    EXPECT_EQ(std::string(engine.sqrtn("16", 4)), "2.00000000");
}

}  // namespace
}  // namespace vorlan
