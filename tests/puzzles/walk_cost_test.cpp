// The estimate that refuses a long walk before its first term: ordinary sums and series of
// up to millions of terms stay, the walks that took tens of seconds are refused. The terms
// are written as the call cases pass them (blanks removed).
#include "puzzles/walk_cost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <utility>

#include "puzzles/integer_term.h"
#include "puzzles/substitute.h"

namespace vorlan {
namespace {

TEST(WalkCost, OrdinaryWalksStayAndRunawaysAreRefused)
{
    const struct {
        const char* term;
        const char* x;
        const char* last;  // the range runs from 1
        int mode;
        bool refused;
    } cases[] = {
        // Some tenths of a second to two seconds today.
        {"n", "n", "100000", 0, false},
        {"n^2", "n", "1000000", 0, false},
        {"n", "n", "4000000", 0, false},
        {"n", "n", "1500000", 0, false},
        {"x+1", "x", "1000000", 0, false},
        {"(n+1)*(n+2)/(n+3)", "n", "500000", 0, false},
        {"n^2", "n", "700000", 1, false},
        {"1/n", "n", "700000", 1, false},
        // Six to sixty seconds.
        {"n", "n", "10000000", 0, true},
        {"nmod3", "n", "10000000", 0, true},
        {"nmod3", "n", "5000000", 0, true},
        {"x*xmod7+1", "x", "5000000", 0, true},
        {"n^-1", "n", "10000000", 1, true},
        {"2*n+1", "n", "1000000", 1, true},
    };
    for (const auto& c : cases) {
        WholeRange range;
        ASSERT_EQ(decideRange("1", c.last, true, MAX_RANGE_TERMS, range), "");
        EXPECT_EQ(walkTooSlow(termMicroseconds(c.term, c.x, longestValueLength(range), c.mode), range.count), c.refused)
            << c.term << " up to " << c.last << " in mode " << c.mode;
    }
}

// The engine reads a value put in against a number as a product in brackets ("2n" at 3 is
// "2(3)") and a number or a bracket before a bracket as a product: each costs as much as
// the written product.
TEST(WalkCost, ValuesPutInAgainstAnOperandCountTheirProduct)
{
    for (const int mode : {0, 1}) {
        EXPECT_DOUBLE_EQ(termMicroseconds("2n", "n", 7, mode), termMicroseconds("2*(n)", "n", 7, mode)) << mode;
        EXPECT_DOUBLE_EQ(termMicroseconds("n(n+1)", "n", 7, mode), termMicroseconds("n*(n+1)", "n", 7, mode));
    }
    WholeRange range;
    ASSERT_EQ(decideRange("1", "5000000", true, MAX_RANGE_TERMS, range), "");
    EXPECT_TRUE(walkTooSlow(termMicroseconds("2n", "n", longestValueLength(range), 1), range.count));
}

// Terms of whole numbers computed on integers: the longest ranges of ordinary terms stay,
// long values and many operators are still refused.
TEST(WalkCost, TermsOnIntegersStayUpToTheLongestRanges)
{
    const struct {
        const char* term;
        const char* last;  // the range runs from 1
        bool refused;
    } cases[] = {
        {"n", "10000000", false},
        {"2n", "10000000", false},
        {"n(n+1)", "10000000", false},
        {"n^3", "10000000", false},
        {"(2*x)-(0-1)", "10000000", false},
        {"(x^1000)-(2)", "10000000", false},
        {"(n+1)*(n+2)*(n+3)*(n+4)", "5000000", false},
        {"(n+1)*(n+2)*(n+3)*(n+4)*(n+5)*(n+6)", "10000000", true},
    };
    for (const auto& c : cases) {
        WholeRange range;
        ASSERT_EQ(decideRange("1", c.last, true, MAX_RANGE_TERMS, range), "");
        const std::string x = std::string(c.term).find('x') == std::string::npos ? "n" : "x";
        const IntegerTerm integers(c.term, x);
        ASSERT_TRUE(integers.compiled()) << c.term;
        EXPECT_EQ(walkTooSlow(termMicroseconds(c.term, x, longestValueLength(range), 0, &integers), range.count),
                  c.refused)
            << c.term << " up to " << c.last;
    }
    // 10^300 + 1 to 10^300 + 10^6: products of numbers of 301 digits.
    WholeRange large;
    ASSERT_EQ(decideRange("1" + std::string(299, '0') + "1", "1" + std::string(293, '0') + "1000000", true,
                          MAX_RANGE_TERMS, large), "");
    const IntegerTerm square("n*n", "n");
    EXPECT_TRUE(walkTooSlow(termMicroseconds("n*n", "n", longestValueLength(large), 0, &square), large.count));
}

// The work of the long numbers a term computes: a written power costs by the size of the
// power even where the term's value is small, and values that grow along the range (2^n,
// n^n, n!) by their size at each value. The walks are estimated as sum (integers in both
// modes, no texts), printSeries and solve (integers in numerical mode, texts) call them.
TEST(WalkCost, LongNumbersCountByTheirSize)
{
    const struct {
        const char* walk;  // "sum", "series" or "solve"
        const char* term;
        const char* last;  // the range runs from 1
        int mode;
        bool refused;
    } cases[] = {
        // Ten to a hundred seconds and more: the powers are computed at every value.
        {"sum", "n^1000-n^1000", "1000000", 0, true},
        {"sum", "n^1000-n^1000", "10000000", 1, true},
        {"sum", "0*n^100", "10000000", 0, true},
        {"series", "n^500-n^500", "1000000", 0, true},
        {"series", "n^500-n^500", "1000000", 1, true},
        {"solve", "(0*x^1000)-(1)", "1000000", 0, true},
        {"solve", "(0*x^1000)-(1)", "1000000", 1, true},
        {"series", "0*n^1001", "100000", 0, true},
        // Values that grow: their work, not the digits they have together.
        {"sum", "2^n", "10000000", 0, true},
        {"sum", "2^n", "100000", 1, true},
        {"sum", "n^n", "100000", 0, true},
        {"sum", "n!", "100000", 0, true},
        {"solve", "(2^x)-(3)", "1000000", 0, true},
        // Values too long to be computed past some value: those below it are computed,
        // and they are the longest of all (2^(n*n) has 10^7 digits at n = 5764).
        {"sum", "2^(n*n)", "184375", 0, true},
        {"sum", "2^(n*n)", "184472", 0, true},
        {"sum", "2^(n*n)", "300000", 0, true},
        {"sum", "2^(n*n)", "622558", 1, true},
        {"sum", "3^(n*n)", "300000", 0, true},
        {"sum", "2^(n*n*n)", "300000", 0, true},
        {"sum", "2^(n*n)mod7", "300000", 0, true},
        {"sum", "(n^2)!", "41999", 0, true},
        {"series", "2^(n*n)", "300000", 0, true},
        {"solve", "(2^(x*x))-(7)", "300000", 0, true},
        // Tenths of a second.
        {"sum", "2^n", "9000", 0, false},
        {"sum", "2^n", "9000", 1, false},
        {"sum", "n^n", "2000", 0, false},
        {"sum", "n!", "2000", 1, false},
        {"sum", "n^1000-n^1000", "10000", 0, false},
        {"sum", "2^(n*n)", "100", 0, false},
        {"sum", "(n^2)!", "100", 0, false},
        {"sum", "0*n^100", "1000000", 0, false},
        {"series", "n^100", "10000", 0, false},
        {"solve", "(0*x^1000)-(1)", "10000", 0, false},
        // Ordinary terms keep their estimate: the longest ranges stay.
        {"sum", "n^2", "10000000", 0, false},
        {"sum", "n^3", "10000000", 1, false},
        {"series", "n^2", "700000", 1, false},
        {"solve", "(x^2)-(2)", "10000000", 0, false},
        {"sum", "(n+1)*(n+2)*(n+3)*(n+4)", "5000000", 0, false},
    };
    for (const auto& c : cases) {
        WholeRange range;
        ASSERT_EQ(decideRange("1", c.last, true, MAX_RANGE_TERMS, range), "");
        const std::string walk = c.walk;
        const std::string x = std::string(c.term).find('x') == std::string::npos ? "n" : "x";
        const IntegerTerm integers(walk == "sum" || c.mode == 0 ? c.term : "", x);
        EXPECT_EQ(walkTooSlow(walkMicroseconds(c.term, x, range, c.mode, &integers, walk != "sum")), c.refused)
            << walk << " of " << c.term << " up to " << c.last << " in mode " << c.mode;
    }
}

// A recursion computes its iteration at every step with the previous term put in: the long
// numbers it writes or computes count by their size at every step (a+10^5000-10^5000 stays 1
// and takes seconds over 10^5 steps), and each term at the size of the one before, up to
// where the listing of 10^7 characters or a fraction of 200000 digits stops it. The
// estimate is taken as printRecursiveSeries takes it, with ";" between the terms.
TEST(WalkCost, RecursionsCountTheLongNumbersOfTheirSteps)
{
    const std::string written = "1" + std::string(5000, '0');  // 10^5000 as a user's variable puts it in
    const std::string a = "a+(" + written + ")-(" + written + ")";
    const struct {
        std::string iteration;
        std::string x;
        std::string initial;
        std::uint64_t terms;
        int mode;
        bool refused;
    } cases[] = {
        // Four to ninety seconds.
        {"a+10^5000-10^5000", "a", "1", 100000, 0, true},
        {"a+10^5000-10^5000", "a", "1", 10000, 1, true},
        {a, "a", "1", 10000, 0, true},
        {a, "a", "1", 5000, 1, true},
        {"a_n+(" + written + ")*n", "a_n", "(" + written + ")", 100000, 0, true},
        // Tenths of a second to two seconds.
        {"a+10^5000-10^5000", "a", "1", 100, 0, false},
        {"a+10^5000-10^5000", "a", "1", 100, 1, false},
        {a, "a", "1", 1000, 0, false},
        {"a_n+(" + written + ")*n", "a_n", "(" + written + ")", 1000, 0, false},
        // Values that grow until the listing or the length of a fraction stops them.
        {"2*x", "x", "1", 100000, 0, false},
        {"2*x", "x", "1", 100000, 1, false},
        {"x*x", "x", "2", 40, 0, false},
        {"x*x", "x", "2", 40, 1, false},
        {"x^2+1", "x", "1", 40, 0, false},
        {"x^2+1", "x", "1", 100000, 1, false},
        {"x+1", "x", "10^5000", 100000, 0, false},
        // Ordinary recursions.
        {"x+1", "x", "1", 1000000, 0, false},
        {"1/(1+x)", "x", "1", 1000000, 0, false},
        {"1/(1+x)", "x", "1", 1000, 1, false},
    };
    for (const auto& c : cases) {
        RecursionBounds bounds;
        bounds.characters = 10'000'000;
        bounds.perTerm = 1;
        bounds.termDigits = c.mode == 1 ? 200'000 : 0;
        const double steps = termMicroseconds(c.iteration, c.x, c.initial.size(), c.mode) * static_cast<double>(c.terms);
        EXPECT_EQ(walkTooSlow(steps + recursionSizeMicroseconds(c.iteration, c.x, c.initial, c.terms, c.mode, bounds)),
                  c.refused)
            << c.iteration.substr(0, 30) << " from " << c.initial.substr(0, 10) << ", " << c.terms << " terms in mode "
            << c.mode;
    }
    // A walk of the engine reads a long written number at every value: ten seconds here.
    WholeRange range;
    ASSERT_EQ(decideRange("1", "100000", true, MAX_RANGE_TERMS, range), "");
    const std::string thousand = "1" + std::string(1000, '0');
    EXPECT_TRUE(walkTooSlow(walkMicroseconds("n/2+" + thousand + "-" + thousand, "n", range, 0, nullptr, true)));
}

// Each family of walks at a size just below the boundary of its estimate, which is computed,
// and one just above it, which is refused: the boundaries lie where these walks take some
// three seconds of CPU in a release build. The walks are estimated as sum, printSeries and
// solve call them; a search's term is "(left)-(right)".
TEST(WalkCost, EachFamilyIsComputedBelowItsBoundaryAndRefusedAbove)
{
    const std::string power200 = "1" + std::string(200, '0');   // 10^200 written out
    const std::string written = "1" + std::string(9999, '0');   // 10^9999 written out
    const struct {
        const char* walk;  // "sum", "series" or "solve"
        std::string term;
        std::string first;
        int mode;
        std::uint64_t computed;  // values from `first`
        std::uint64_t refused;
    } cases[] = {
        // Fraction-mode roots of the name, added by their numerical values.
        {"sum", "n^0.5", "1", 1, 264439, 267098},
        {"sum", "n^(1/3)", "1", 1, 259074, 261679},
        {"sum", "(n+1)^0.5", "1", 1, 210596, 212715},
        // Values that grow on the engine: 2^n, n^n and n! in both modes.
        {"sum", "2^n", "1", 0, 42859, 43292},
        {"sum", "2^n", "1", 1, 39997, 40400},
        {"sum", "n^n", "1", 0, 9388, 9485},
        {"sum", "n!", "1", 1, 8581, 8670},
        // Written powers on integers, and in fraction mode on the engine.
        {"sum", "n^1000-n^1000", "1", 0, 313773, 316928},
        {"series", "n^1000-n^1000", "1", 0, 275000, 286000},
        {"series", "n^1000-n^1000", "1", 1, 9650, 9970},
        {"solve", "(x^1000-x^1000)-(1)", "1", 0, 302793, 305838},
        // "mod" after a power leaves the power to be computed.
        {"sum", "2^nmod7", "1", 0, 49563, 50064},
        {"sum", "2^nmod7", "1", 1, 31811, 32132},
        {"solve", "(2^xmod7)-(9)", "1", 0, 50058, 50563},
        {"series", "2^nmod7", "1", 0, 40000, 41800},
        {"sum", "n^nmod7", "1", 0, 10675, 10784},
        // Decimal bases cost by the digits their powers write.
        {"sum", "0.5^n", "1", 0, 20487, 20694},
        {"sum", "0.5^n", "1", 1, 40357, 40764},
        {"sum", "0.0^n", "1", 0, 24190, 24434},  // a zero keeps one decimal at each power
        {"sum", "1.5^n", "1", 0, 18605, 18794},
        // Powers longer than the integers take go to the engine.
        {"sum", "n^1000", "1", 0, 585366, 591251},
        {"sum", "n^1000", power200, 0, 208, 213},
        // Fraction mode: short terms, long quotients.
        {"sum", "n/3", "1", 1, 1321965, 1335254},
        {"sum", "nmod3", "1", 1, 1694096, 1711125},
        {"sum", "n!/2^n", "1", 1, 7002, 7075},
        {"sum", written + "/n", "1", 1, 9889, 9990},
        // Powers of fractions and decimals, counted by the digits their values write.
        {"sum", "(1/2)^n", "1", 0, 20435, 20642},
        {"sum", "(3/4)^n", "1", 0, 13506, 13643},
        {"sum", "(1/3)^n", "1", 0, 5264, 5319},
        {"sum", "n*(1/2)^n", "1", 0, 18165, 18350},
        {"sum", "(1+1/n)^n", "1", 0, 5143, 5196},
        {"sum", "(1/2)^n", "1", 1, 40341, 40748},
        {"sum", "(3/4)^n", "1", 1, 19291, 19486},
        {"sum", "n*(1/2)^n", "1", 1, 32760, 33091},
        {"sum", "0.99^n", "1", 1, 6097, 6160},
        {"sum", "0.99^n", "1", 0, 13528, 13665},
        {"sum", "1.1^n", "1", 0, 20000, 20203},
        {"sum", "1.1^n", "1", 1, 9364, 9461},
        {"sum", "n*1.5^100", "1", 0, 685708, 692601},
        {"sum", "n*1.5^100", "1", 1, 491886, 496831},
        // Sums of factorials, long quotients, and fraction sums that reduce long
        // denominators.
        {"sum", "!n", "1", 0, 6338, 6403},
        {"sum", "n!/2^n", "1", 0, 6229, 6294},
        {"sum", "n!/(n-1)!", "1", 0, 6149, 6212},
        // A quotient whose divisor is the longer, or is short, takes a pass over the digits.
        {"sum", "1/2^n", "1", 0, 37485, 37864},
        {"sum", "1/n!", "1", 0, 8466, 8553},
        {"sum", "2^n/3^n", "1", 0, 26642, 26911},
        {"sum", "10^n/7", "1", 0, 14752, 14903},
        {"sum", "1/n!", "1", 1, 4734, 4783},
        {"sum", "(1+1/n)^n", "1", 1, 1184, 1197},
        // Short terms: remainders, roots, quotients with decimals, percentages.
        {"sum", "nmod3", "1", 0, 2074644, 2095497},
        {"sum", "n^2mod1000003", "1", 0, 1508489, 1523652},
        {"sum", "n^0.5", "1", 0, 1095975, 1106992},
        {"sum", "1/n", "1", 0, 1370145, 1383918},
        {"sum", "0.1*n", "1", 0, 1788924, 1806905},
        {"sum", "n%", "2", 0, 1120242, 1131503},
        {"sum", "2^n%", "1", 0, 135359, 136722},
        {"sum", "n^n%", "1", 0, 18817, 19008},
        {"sum", "n/7", "1", 0, 1370145, 1383918},
        {"sum", "1/(n*(n+1))", "1", 0, 988671, 998610},
        {"solve", "(xmod7)-(9)", "1", 0, 1564956, 1580687},
        {"sum", "n%", "2", 1, 1152509, 1164094},
        {"solve", "(x^2)-(2)", "1", 1, 521386, 526629},
        // Fraction mode: sums over powers of one constant ((1/3)^n, 2^n/3^n) reduce
        // cheaply; quotients and decimals as measured at idle.
        {"sum", "5^n", "1", 1, 24628, 24877},
        {"sum", "n^n", "1", 1, 8914, 9005},
        {"sum", "2^(2n)", "1", 1, 26766, 27037},
        {"sum", "1/2^n", "1", 1, 30968, 31281},
        {"sum", "(1/3)^n", "1", 1, 28098, 28383},
        {"sum", "2^n/3^n", "1", 1, 18137, 18322},
        {"sum", "10^n/7", "1", 1, 15647, 15806},
        {"sum", "(n+0.5)^10", "1", 1, 380699, 384528},
        {"sum", "0.1*n", "1", 1, 985798, 995707},
        {"sum", "n/7", "1", 1, 1321965, 1335254},
        {"sum", "1/(n*(n+1))", "1", 1, 492248, 497197},
        {"solve", "(x^0.5)-(1.5)", "1", 1, 194233, 196188},
        {"solve", "(xmod7)-(9)", "1", 1, 623954, 630227},
    };
    for (const auto& c : cases) {
        const std::string walk = c.walk;
        const std::string x = c.term.find('x') == std::string::npos ? "n" : "x";
        const IntegerTerm integers(walk == "sum" || c.mode == 0 ? c.term : "", x);
        WalkBounds bounds;
        if (walk != "sum")
            bounds.textDigits = 10'000'000;
        if (walk == "solve")
            bounds.valueDigits = 10'000'000;
        for (const std::uint64_t count : {c.computed, c.refused}) {
            GmpInteger last;
            ASSERT_EQ(mpz_set_str(last.get(), c.first.c_str(), 10), 0);
            mpz_add_ui(last.get(), last.get(), count - 1);
            WholeRange range;
            ASSERT_EQ(decideRange(c.first, last.text(), true, MAX_RANGE_TERMS, range), "");
            EXPECT_EQ(walkTooSlow(walkMicroseconds(c.term, x, range, c.mode, &integers, walk != "sum", bounds)),
                      count == c.refused)
                << walk << " of " << c.term.substr(0, 20) << " over " << count << " values in mode " << c.mode;
        }
    }
}

// A search stops where its values' digits together pass ten million, and counts its work
// up to there: these answered in a tenth of a second before their estimate refused them.
TEST(WalkCost, SearchesCountTheirWorkUpToWhereTheirValuesStopThem)
{
    const std::string a = "(" + std::string("1") + std::string(30102, '0') + ")";  // a long variable put in
    const struct {
        std::string term;
        const char* last;
        int mode;
    } cases[] = {
        {"(2^x)-(1024)", "40000", 0},
        {"(2^x)-(1024)", "17293", 1},
        {"(x^1000)-(2^1000)", "100000", 0},
        {"(x*" + a + ")-(" + a + "*7)", "5594", 0},
    };
    WalkBounds bounds;
    bounds.valueDigits = 10'000'000;
    bounds.textDigits = 10'000'000;
    for (const auto& c : cases) {
        WholeRange range;
        ASSERT_EQ(decideRange("1", c.last, true, MAX_RANGE_TERMS, range), "");
        const IntegerTerm integers(c.mode == 0 ? c.term : "", "x");
        EXPECT_FALSE(walkTooSlow(walkMicroseconds(c.term, "x", range, c.mode, &integers, true, bounds)))
            << c.term.substr(0, 20) << " up to " << c.last << " in mode " << c.mode;
        // Without the stop the same searches would take far longer.
        EXPECT_TRUE(walkTooSlow(walkMicroseconds(c.term, "x", range, c.mode, &integers, true)))
            << c.term.substr(0, 20) << " up to " << c.last << " in mode " << c.mode;
    }
}

// Searches over the longest range that stop at their values' digits within a second are
// counted up to there and computed, whatever the range typed: the digits of 2^x, of x!,
// of the decimals of (1/3)^x and of the denominators of (1/2)^x stop them.
TEST(WalkCost, SearchesOverLongRangesAreCountedUpToTheirStop)
{
    const struct {
        const char* term;
        int mode;
    } cases[] = {
        {"(2^x)-(1024)", 0}, {"(x!)-(1)", 0}, {"((1/3)^x)-(0)", 0}, {"((3/4)^x)-(0)", 0},
        {"(2^x)-(1024)", 1}, {"(x^1000)-(2^1000)", 1},
    };
    WholeRange range;
    ASSERT_EQ(decideRange("1", "9999999", true, MAX_RANGE_TERMS, range), "");
    WalkBounds bounds;
    bounds.valueDigits = 10'000'000;
    bounds.textDigits = 10'000'000;
    for (const auto& c : cases) {
        const IntegerTerm integers(c.mode == 0 ? c.term : "", "x");
        EXPECT_FALSE(walkTooSlow(walkMicroseconds(c.term, "x", range, c.mode, &integers, true, bounds)))
            << c.term << " in mode " << c.mode;
    }
}

// A numerical quotient is carried to the precision: at 50 decimals, 1/3 to the n-th power
// writes 50n of them and its sum is refused where at 8 it is computed.
TEST(WalkCost, QuotientsCountTheDecimalsOfThePrecision)
{
    WholeRange range;
    ASSERT_EQ(decideRange("1", "3000", true, MAX_RANGE_TERMS, range), "");
    EXPECT_FALSE(walkTooSlow(walkMicroseconds("(1/3)^n", "n", range, 0, nullptr, false, WalkBounds(), 8)));
    EXPECT_TRUE(walkTooSlow(walkMicroseconds("(1/3)^n", "n", range, 0, nullptr, false, WalkBounds(), 50)));
    // A quotient that ends is exact whatever the precision: 0.5^n and 0.75^n.
    EXPECT_FALSE(walkTooSlow(walkMicroseconds("(1/2)^n", "n", range, 0, nullptr, false, WalkBounds(), 50)));
}

// A listing stops once its values' characters pass ten million, also when the engine
// computes them: a listing of (1/3)^n stops near n = 1600 and is counted up to there. A
// fraction-mode sum of a root of its name adds every value, by its numerical value.
TEST(WalkCost, ListingsAndRootsAreCountedUpToWhereTheyStop)
{
    WholeRange range;
    ASSERT_EQ(decideRange("1", "100000", true, MAX_RANGE_TERMS, range), "");
    WalkBounds listing;
    listing.textDigits = 10'000'000;
    EXPECT_TRUE(walkTooSlow(walkMicroseconds("(1/3)^n", "n", range, 0, nullptr, true, listing)));
    listing.valueDigits = 10'000'000;
    EXPECT_FALSE(walkTooSlow(walkMicroseconds("(1/3)^n", "n", range, 0, nullptr, true, listing)));
    ASSERT_EQ(decideRange("1", "9999999", true, MAX_RANGE_TERMS, range), "");
    EXPECT_TRUE(walkTooSlow(walkMicroseconds("n^0.5", "n", range, 1, nullptr, false)));
    EXPECT_TRUE(walkTooSlow(walkMicroseconds("n^0.5", "n", range, 0, nullptr, false)));
}

// The terms whose sizes the estimate cannot read (a name other than the walk's, a call) are
// those a walk finds without a value and refuses at their first value.
TEST(WalkCost, TermsTheEstimateCannotSizeAreMarked)
{
    const std::string written = "(" + std::string("1") + std::string(30102, '0') + ")";
    for (const auto& [term, unread] : std::initializer_list<std::pair<std::string, bool>>{
             {"n^1000", false}, {written + "*n", false}, {"2^nmod7", false}, {"0.5^n", false},
             {"n*k", true}, {"f(n)+n", true}, {"nmodk", true}}) {
        EXPECT_EQ(namesOtherThan(term, {"n"}), unread) << term.substr(0, 20);
    }
}

// Recursions that stop at their listing, or whose short steps stay within the bound over a
// million terms, are computed; the long ones are refused. The estimate is taken as
// printRecursiveSeries takes it, with ";" between the terms and a value with decimals
// counted at ten characters in numerical mode.
TEST(WalkCost, RecursionsAreComputedUpToWhereTheyStop)
{
    const struct {
        const char* iteration;
        const char* x;
        const char* initial;
        std::uint64_t terms;
        int mode;
        bool refused;
        const char* index;  // the index that counts up from 1, if any
    } cases[] = {
        // They stop at the listing's ten million characters.
        {"x^2-1", "x", "3", 1000000, 0, false, ""},
        {"x^2-1", "x", "3", 1000000, 1, false, ""},
        {"x*x/2+1", "x", "1", 1000000, 1, false, ""},
        {"3*x-1", "x", "1", 1100000, 0, false, ""},
        {"x*1.5", "x", "1", 1400000, 0, false, ""},
        {"a_n*n", "a_n", "1", 1000000, 0, false, "n"},
        {"a_n*n", "a_n", "1", 1000000, 1, false, "n"},
        {"2*a_n+n", "a_n", "1", 1000000, 0, false, "n"},
        // Short steps: a million of them take one to two seconds; a step written with its
        // index takes about twice as long as x+1.
        {"x/3", "x", "1", 1000000, 0, false, ""},
        {"2/x", "x", "1", 1000000, 0, false, ""},
        {"1/x", "x", "2", 1000000, 0, false, ""},
        {"x/2+1", "x", "1", 1000000, 0, false, ""},
        {"x/2+1", "x", "1", 1200000, 0, false, ""},
        {"x/2+1", "x", "1", 1300000, 0, true, ""},
        {"x+1", "x", "1", 1500000, 0, false, ""},
        {"x+1", "x", "1", 1560000, 0, true, ""},
        {"a_n+n", "a_n", "1", 830000, 0, false, "n"},
        // Quotients by a value with long decimals.
        {"1/(1+x)", "x", "1", 800000, 0, false, ""},
        {"1/(1+x)", "x", "1", 850000, 0, true, ""},
        {"1+1/x", "x", "1", 1000000, 0, true, ""},
    };
    for (const auto& c : cases) {
        RecursionBounds bounds;
        bounds.characters = 10'000'000;
        bounds.perTerm = 1;
        bounds.termDigits = c.mode == 1 ? 200'000 : 0;
        const std::string iteration = c.iteration;
        const std::size_t valueLength =
            c.mode == 0 && iteration.find('/') != std::string::npos ? std::size_t{10} : std::strlen(c.initial);
        std::uint64_t computed = 0;
        const double size =
            recursionSizeMicroseconds(c.iteration, c.x, c.initial, c.terms, c.mode, bounds, &computed, c.index, 1);
        const double steps = recursionStepMicroseconds(c.iteration, c.x, valueLength, c.mode) * static_cast<double>(computed);
        EXPECT_EQ(walkTooSlow(steps + size), c.refused)
            << c.iteration << " from " << c.initial << ", " << c.terms << " terms in mode " << c.mode;
    }
}

// The estimate reads any text without failing: brackets nested deeper than it follows,
// towers of powers, names and calls, characters no expression has.
TEST(WalkCost, SizesOfAnyTextAreRead)
{
    WholeRange range;
    ASSERT_EQ(decideRange("1", "1000", true, MAX_RANGE_TERMS, range), "");
    const std::string deep = std::string(100000, '(') + "n^1000" + std::string(100000, ')');
    EXPECT_TRUE(walkTooSlow(walkMicroseconds("2^n^2", "n", range, 0, nullptr, false)));
    // A power longer than the engine computes is refused at once by the engine, without work.
    EXPECT_FALSE(walkTooSlow(walkMicroseconds("2^n^n^n^n", "n", range, 0, nullptr, false)));
    for (const std::string& term : {deep, std::string(50000, '^'), std::string("))((n^^!!,,"),
                                    std::string("sqrt(n^2,)+a*b!"), std::string("0.5^n-.^(-n)"),
                                    std::string("n^-1000000000000000000000000")})
        EXPECT_GE(walkMicroseconds(term, "n", range, 1, nullptr, true), 0.0) << term.substr(0, 20);
    EXPECT_FALSE(walkTooSlow(walkMicroseconds("sqrt(n^2,)+a*b!", "n", range, 0, nullptr, false)));
}

TEST(WalkCost, LongValuesCostMoreThanShortOnes)
{
    WholeRange small, large;
    ASSERT_EQ(decideRange("1", "1000000", true, MAX_RANGE_TERMS, small), "");
    // 10^300 + 1 to 10^300 + 10^6: each term multiplies numbers of 301 digits.
    ASSERT_EQ(decideRange("1" + std::string(299, '0') + "1", "1" + std::string(293, '0') + "1000000", true,
                          MAX_RANGE_TERMS, large), "");
    EXPECT_EQ(large.count, small.count);
    EXPECT_FALSE(walkTooSlow(termMicroseconds("n*n", "n", longestValueLength(small), 0), small.count));
    EXPECT_TRUE(walkTooSlow(termMicroseconds("n*n", "n", longestValueLength(large), 0), large.count));
}

}  // namespace
}  // namespace vorlan
