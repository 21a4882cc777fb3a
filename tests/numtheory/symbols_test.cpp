#include "numtheory/symbols.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

namespace vorlan {
namespace {

std::uint64_t powMod(std::uint64_t b, std::uint64_t e, std::uint64_t m)
{
    unsigned __int128 r = 1 % m, x = b % m;
    for (; e > 0; e >>= 1) {
        if (e & 1)
            r = r * x % m;
        x = x * x % m;
    }
    return static_cast<std::uint64_t>(r);
}

// (a|q) for an odd prime q by Euler's criterion.
int eulerCriterion(std::int64_t a, std::uint64_t q)
{
    const std::int64_t r = ((a % static_cast<std::int64_t>(q)) + static_cast<std::int64_t>(q)) % static_cast<std::int64_t>(q);
    if (r == 0)
        return 0;
    return powMod(static_cast<std::uint64_t>(r), (q - 1) / 2, q) == 1 ? 1 : -1;
}

// The Jacobi symbol for an odd p >= 1 as the product of Legendre symbols over the primes
// of p, found by trial division.
int referenceJacobi(std::int64_t a, std::uint64_t p)
{
    int symbol = 1;
    for (std::uint64_t q = 3; q * q <= p; q += 2) {
        while (p % q == 0) {
            symbol *= eulerCriterion(a, q);
            p /= q;
        }
    }
    if (p > 1)
        symbol *= eulerCriterion(a, p);
    return symbol;
}

bool isPrime(std::uint64_t n)
{
    if (n < 2)
        return false;
    for (std::uint64_t d = 2; d * d <= n; ++d) {
        if (n % d == 0)
            return false;
    }
    return true;
}

// The value with steps and without agree with the reference on random pairs: a of either
// sign and any size against p, odd moduli for Jacobi, primes for Legendre.
TEST(Symbols, AgreeWithEulersCriterionOnRandomPairs)
{
    auto& rng = test::rng();
    const int rounds = test::sanitized() ? 300 : 3000;
    for (int i = 0; i < rounds; ++i) {
        const std::uint64_t p = (rng() % 2'000'000) * 2 + 1;
        const std::int64_t a = static_cast<std::int64_t>(rng() % 6'000'000) - 2'000'000;
        const std::string at = std::to_string(a), pt = std::to_string(p);
        std::ostringstream steps, none;
        const int expected = referenceJacobi(a, p);
        ASSERT_EQ(jacobiSymbol(at, pt, none, false), expected) << "(" << a << "|" << p << ")";
        ASSERT_EQ(jacobiSymbol(at, pt, steps, true), expected) << "(" << a << "|" << p << ") with steps";
        EXPECT_EQ(none.str(), "");
        std::uint64_t q = p;
        while (!isPrime(q))
            q += 2;
        const std::string qt = std::to_string(q);
        const int legendre = eulerCriterion(a, q);
        ASSERT_EQ(legendreSymbol(at, qt, none, false), legendre) << "(" << a << "|" << q << ")";
        ASSERT_EQ(legendreSymbol(at, qt, steps, true), legendre) << "(" << a << "|" << q << ") with steps";
        EXPECT_EQ(none.str(), "");
    }
}

TEST(Symbols, EdgesOfTheModulus)
{
    struct Case {
        const char* a;
        const char* p;
        int jacobi, legendre;
    };
    const Case cases[] = {
        {"3", "1", 1, 0},     {"5", "0", 0, 0},      {"4", "6", 0, 0},  {"3", "-7", -1, 0},
        {"0", "7", 0, 0},     {"-1", "7", -1, -1},   {"7", "7", 0, 0},  {"1", "2", 0, 0},
        {"4", "9", 1, 0},     {"6", "9", 0, 0},      {"2", "15", 1, 0}, {"1000000", "3", 1, 1},
        // A 30-digit prime modulus: no trial division ever ends for it.
        {"5", "100000000000000000000000000319", 1, 1},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        EXPECT_EQ(jacobiSymbol(c.a, c.p, out, false), c.jacobi) << c.a << "|" << c.p;
        EXPECT_EQ(jacobiSymbol(c.a, c.p, out, true), c.jacobi) << c.a << "|" << c.p << " with steps";
        EXPECT_EQ(legendreSymbol(c.a, c.p, out, false), c.legendre) << c.a << "|" << c.p;
        EXPECT_EQ(legendreSymbol(c.a, c.p, out, true), c.legendre) << c.a << "|" << c.p << " with steps";
    }
}

}  // namespace
}  // namespace vorlan
