// The cube searches against plain searches written here: every triple, every run and
// every pair tried one by one on GMP integers.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "arith/gmp_text.h"
#include "puzzles/cube_searches.h"

namespace vorlan {
namespace {

// Tries x from 1 to m-1 and y and z from -m to m-1, which is 2*6*6 = 72 triples for m = 3. The sum
// is compared as text, so "09" and the empty target match nothing. Swapped y and z count as
// separate solutions, and the loops fix the order of the lines, which the test compares too.
std::string plainCubicsum(long m, const std::string& target)
{
    std::ostringstream out;
    for (long x = 1; x < m; ++x)
        for (long y = -m; y < m; ++y)
            for (long z = -m; z < m; ++z)
                if (std::to_string(x * x * x + y * y * y + z * z * z) == target)
                    out << x << "^3+(" << y << ")^3+(" << z << ")^3\n";
    return out.str();
}

TEST(Cubicsum, FindsWhatTryingEveryTripleFinds)
{
    // A sign on either parameter or a trailing letter is refused with the same message.
    for (const auto& [max, target] : {std::pair{"-3", "9"}, std::pair{"3", "-9"}, std::pair{"3x", "9"}}) {
        std::ostringstream refused;
        cubicsum(max, target, refused);
        EXPECT_EQ(refused.str(), "The parameters should be positive integers.\n") << max << " " << target;
    }
    // The bounds 0 and 1 leave no x to try, so the output must be empty. The target of 22 digits
    // does not fit a 64-bit integer, and the search has to take it without an error and find
    // nothing.
    for (const long m : {0L, 1L, 2L, 3L, 5L, 9L}) {
        for (const char* target : {"0", "1", "2", "3", "9", "29", "36", "09", "", "100", "1000000000000000000000"}) {
            std::ostringstream out;
            cubicsum(std::to_string(m), target, out);
            EXPECT_EQ(out.str(), plainCubicsum(m, target)) << m << " " << target;
        }
    }
}

// The solution lines of cubicsum2, without the three lines it writes about every pair.
std::string cubicsum2Solutions(const std::string& min, const std::string& max, const std::string& target)
{
    std::ostringstream out;
    cubicsum2(min, max, target, out);
    std::istringstream lines(out.str());
    std::string solutions;
    // Solution lines are recognised by the bracketed second base followed by another bracket. The
    // line end that getline removes is put back, so the result compares directly with the plain
    // search.
    for (std::string line; std::getline(lines, line);)
        if (line.find(")^3+(") != std::string::npos)
            solutions += line + "\n";
    return solutions;
}

// Only x and y are bounded here, x from lo to hi-1 and y from -hi to hi-1. The third base is
// whatever exact cube root remains, so it may lie outside the range.
std::string plainCubicsum2(long lo, long hi, long target)
{
    // Bounds given in reverse order mean the same range.
    if (hi < lo)
        std::swap(lo, hi);
    std::ostringstream out;
    GmpInteger r;
    GmpInteger z;
    for (long x = lo; x < hi; ++x) {
        for (long y = -hi; y < hi; ++y) {
            // The remainder may be negative, and an odd root of a negative number is exact in GMP
            // when it exists. For target 29, x = 4 and y = -3 it is 29-64+27 = -8, which gives z =
            // -2.
            mpz_set_si(r.get(), target - x * x * x - y * y * y);
            if (mpz_root(z.get(), r.get(), 3) != 0)
                out << x << "^3+(" << y << ")^3+(" << z.text() << ")^3==" << target << "\n";
        }
    }
    return out.str();
}

TEST(Cubicsum2, FindsNegativeThirdBasesAsCubicsumDoes)
{
    EXPECT_EQ(cubicsum2Solutions("1", "100", "29"),
              "1^3+(1)^3+(3)^3==29\n1^3+(3)^3+(1)^3==29\n3^3+(1)^3+(1)^3==29\n4^3+(-3)^3+(-2)^3==29\n"
              "4^3+(-2)^3+(-3)^3==29\n13^3+(-20)^3+(18)^3==29\n13^3+(18)^3+(-20)^3==29\n"
              "18^3+(-20)^3+(13)^3==29\n18^3+(13)^3+(-20)^3==29\n");
    std::ostringstream all;
    // The other search, with the same upper bound, must find the same number of solutions: nine
    // lines, as many as are listed above.
    cubicsum("100", "29", all);
    const std::string listed = all.str();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), '\n'), 9);
    EXPECT_NE(cubicsum2Solutions("1", "50", "1729").find("13^3+(-7)^3+(-5)^3==1729\n"), std::string::npos);
    // The pair 3, 1 repeats 1, 3 in reverse order, and the lower bound 0 lets x itself be zero.
    const long bounds[][2] = {{1, 3}, {3, 1}, {0, 12}, {1, 20}, {5, 30}};
    for (const auto& b : bounds) {
        for (const long target : {0L, 1L, 2L, 3L, 9L, 29L, 100L, 1729L}) {
            EXPECT_EQ(cubicsum2Solutions(std::to_string(b[0]), std::to_string(b[1]), std::to_string(target)),
                      plainCubicsum2(b[0], b[1], target))
                << b[0] << " " << b[1] << " " << target;
        }
    }
}

// Sums the cubes from n to m for every n < m below the upper bound, and reports the sums that are
// cubes. For 3 and 6 the run starting at 3 gives 27+64 = 91, then 91+125 = 216 = 6^3, so it prints
// 3 to 5. The upper bound itself is never a term.
std::string plainRuns(const std::string& num1, const std::string& num2)
{
    GmpInteger lo(num1);
    GmpInteger hi(num2);
    if (mpz_cmp(hi.get(), lo.get()) < 0)
        mpz_swap(lo.get(), hi.get());
    std::ostringstream out;
    out << "\n";
    GmpInteger n;
    GmpInteger m;
    GmpInteger sum;
    GmpInteger cube;
    GmpInteger root;
    for (mpz_set(n.get(), lo.get()); mpz_cmp(n.get(), hi.get()) < 0; mpz_add_ui(n.get(), n.get(), 1)) {
        // The sum starts again at each n and then grows by one cube per m, so no run is added up
        // from its beginning.
        mpz_pow_ui(sum.get(), n.get(), 3);
        for (mpz_add_ui(m.get(), n.get(), 1); mpz_cmp(m.get(), hi.get()) < 0; mpz_add_ui(m.get(), m.get(), 1)) {
            mpz_pow_ui(cube.get(), m.get(), 3);
            mpz_add(sum.get(), sum.get(), cube.get());
            if (mpz_root(root.get(), sum.get(), 3) != 0)
                out << n.text() << "^3 + ... + " << m.text() << "^3 = " << root.text() << "^3\n";
        }
    }
    return out.str();
}

TEST(ConsecutiveCubes, FindsWhatTryingEveryRunFinds)
{
    // The pair 1, 2 has no room for a run of two terms. The larger ranges lie around 2^29 and
    // above 2^64, where cubes or even the bases outgrow a machine word.
    const char* const bounds[][2] = {
        {"3", "6"}, {"6", "3"}, {"0", "300"}, {"1", "2"}, {"536870900", "536870950"},
        {"100000000000000000000", "100000000000000000040"},
    };
    for (const auto& b : bounds) {
        std::ostringstream out;
        const int count = solve_n3plus_until_m3_eq_p3(b[0], b[1], out);
        const std::string expected = plainRuns(b[0], b[1]);
        EXPECT_EQ(out.str(), expected) << b[0] << " " << b[1];
        // The first line is always empty, so one less than the number of line ends is the number
        // of solutions.
        EXPECT_EQ(count, static_cast<int>(std::count(expected.begin(), expected.end(), '\n')) - 1);
    }
    std::ostringstream equal;
    // Equal bounds take a separate form of answer that counts as one solution and repeats the
    // first bound as typed, with its leading zero.
    EXPECT_EQ(solve_n3plus_until_m3_eq_p3("05", "5", equal), 1);
    EXPECT_EQ(equal.str(), "\nSolution:\n05^3 = 5^3\n>> ");
}

// Takes each pair x <= y once, both bounds included. Every sum that is a power of two gets its own
// line, which does not add to the count. A perfect power is then reported and counted once, with
// its smallest exponent.
std::string plainPowers(long lo, long hi, int& count)
{
    std::string report = "\n";
    count = 0;
    GmpInteger s;
    GmpInteger z;
    for (long x = lo; x <= hi; ++x) {
        for (long y = x; y <= hi; ++y) {
            // Unsigned arithmetic is needed: near 2000010 each cube is about 8*10^18, and the sum
            // of two passes the signed 64-bit limit but still fits an unsigned word.
            const unsigned long ux = static_cast<unsigned long>(x);
            const unsigned long uy = static_cast<unsigned long>(y);
            mpz_set_ui(s.get(), ux * ux * ux + uy * uy * uy);
            // Sums 0 and 1 are skipped: zero has no finite logarithm, and 1 is a power with every
            // exponent.
            if (mpz_cmp_ui(s.get(), 2) < 0)
                continue;
            // The bound is just above the natural logarithm, and one and a half times it covers
            // the base-2 logarithm. For 2^3+2^3 = 16 the bound is 3, so the first loop reaches k =
            // 4 and reports 2^4. The second loop stops at k = 2 with 4^2.
            const long bound = static_cast<long>(std::floor(std::log(mpz_get_d(s.get())))) + 1;
            for (long k = 2; k <= 3 * bound / 2; ++k) {
                GmpInteger power;
                mpz_ui_pow_ui(power.get(), 2, static_cast<unsigned long>(k));
                if (mpz_cmp(power.get(), s.get()) == 0)
                    report += std::to_string(x) + "^3 + " + std::to_string(y) + "^3 == 2^" + std::to_string(k) + "\n";
            }
            for (long k = 2; k <= bound; ++k) {
                if (mpz_root(z.get(), s.get(), static_cast<unsigned long>(k)) != 0) {
                    ++count;
                    report += std::to_string(x) + "^3+" + std::to_string(y) + "^3 == " + z.text() + "^" +
                              std::to_string(k) + "\n";
                    break;
                }
            }
        }
    }
    return report;
}

TEST(CubePowers, FindsWhatTryingEveryPairFinds)
{
    for (const auto& [lo, hi] : {std::pair{2L, 2L}, std::pair{0L, 4L}, std::pair{0L, 120L}, std::pair{1999990L, 2000010L}}) {
        std::string report;
        const int count = solve_x3plusy3_zn(std::to_string(lo), std::to_string(hi), report);
        int expectedCount = 0;
        EXPECT_EQ(report, plainPowers(lo, hi, expectedCount)) << lo << " " << hi;
        EXPECT_EQ(count, expectedCount) << lo << " " << hi;
    }
}

TEST(CubeSearches, TellTheirWorkBeforehand)
{
    // For 3 there are two values of x and six of y; z adds no factor. A product too large for 64
    // bits is given as the largest value instead of wrapping round.
    EXPECT_EQ(cubicsumWork("3"), 2u * 6u);
    EXPECT_EQ(cubicsumWork("0"), 0u);
    EXPECT_EQ(cubicsumWork("99999999999999999999"), UINT64_MAX);
    // The same pairs count three times here, and the order of the bounds makes no difference.
    EXPECT_EQ(cubicsum2Work("1", "3"), 3u * 2u * 6u);
    EXPECT_EQ(cubicsum2Work("3", "1"), 3u * 2u * 6u);
    // The runs within 3, 4 and 5 are 3-4, 3-5 and 4-5.
    EXPECT_EQ(consecutiveCubesWork("3", "6"), 3u);
    EXPECT_EQ(consecutiveCubesWork("6", "3"), 3u);
    EXPECT_EQ(consecutiveCubesWork("1", "99999999999999999999"), UINT64_MAX);
    // The pairs x <= y of k numbers are k*(k+1)/2, so the four numbers from 1 to 4 give 10.
    EXPECT_EQ(cubePowersWork("2", "2"), 1u);
    EXPECT_EQ(cubePowersWork("1", "4"), 10u);
}

}  // namespace
}  // namespace vorlan
