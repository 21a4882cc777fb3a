#include "numtheory/consecutive_products.h"

#include <gmp.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "arith/gmp_text.h"

namespace vorlan {
namespace {

struct Case {
    std::string n;
    std::uint64_t k;
};

// Words with a small and a large ratio n/k (the two ways of computing), words at the top
// of the range, integers beyond 64 bits, k at both ends and near n/2.
const Case CASES[] = {
    {"0", 0},
    {"1", 1},
    {"10", 3},
    {"100", 50},
    {"5000", 2499},
    {"1000000", 1000},
    {"100000", 99000},
    {"123456789", 4321},
    {"18446744073709551615", 1},
    {"18446744073709551615", 3000},
    {"18446744073709551557", 2048},
    {"18446744073709551616", 1500},
    {"340282366920938463463374607431768211507", 2000},
    {"1000000000000000000000000000000000000000", 777},
    {"99999999999999999999999999999999999999999999999999", 10},
};

TEST(ConsecutiveProducts, BinomialsAgreeWithGmp)
{
    std::mt19937_64 random(24);
    std::vector<Case> cases(std::begin(CASES), std::end(CASES));
    for (int i = 0; i < 200; ++i) {
        const std::uint64_t k = random() % 3000;
        const std::uint64_t ratio = 1 + random() % 64;
        cases.push_back({std::to_string(k * ratio + random() % (k + 1)), k});
    }
    for (const Case& c : cases) {
        GmpInteger n(c.n), ours, expected;
        exactBinomial(ours.get(), n.get(), c.k);
        mpz_bin_ui(expected.get(), n.get(), c.k);
        EXPECT_EQ(ours.text(), expected.text()) << "C(" << c.n << ", " << c.k << ")";
    }
}

TEST(ConsecutiveProducts, FallingProductsAgreeWithGmp)
{
    for (const Case& c : CASES) {
        GmpInteger high(c.n), ours, expected, factorial;
        fallingProduct(ours.get(), high.get(), c.k);
        // n!/(n-k)! = C(n, k) * k!
        mpz_bin_ui(expected.get(), high.get(), c.k);
        mpz_fac_ui(factorial.get(), c.k);
        mpz_mul(expected.get(), expected.get(), factorial.get());
        EXPECT_EQ(ours.text(), expected.text()) << c.n << " falling " << c.k;
    }
}

TEST(ConsecutiveProducts, LengthEstimatesHold)
{
    // Against the exact length wherever the value is at hand.
    for (const Case& c : CASES) {
        GmpInteger n(c.n), value;
        exactBinomial(value.get(), n.get(), c.k);
        const double digits = static_cast<double>(value.text().size());
        EXPECT_NEAR(log10OfBinomial(n.get(), c.k), digits - 0.5, 0.5 + 1e-9) << "C(" << c.n << ", " << c.k << ")";
        fallingProduct(value.get(), n.get(), c.k);
        EXPECT_NEAR(log10OfFallingProduct(n.get(), c.k), static_cast<double>(value.text().size()) - 0.5, 0.5 + 1e-9)
            << c.n << " falling " << c.k;
    }
    // Far beyond the digit limit, where n - k is the same double as n: for k small beside n,
    // log10 C(n, k) = k log10 n - log10 k! up to k^2/(2n).
    const struct {
        std::string n;
        std::uint64_t k;
        double log10n;
    } huge[] = {
        {"12345678901234567890123456789", 5'000'000, std::log10(1.2345678901234567890123456789e28)},
        {"1" + std::string(39, '0'), 20'000'000, 39},
        {"1" + std::string(5000, '0'), 3, 5000},
    };
    for (const auto& c : huge) {
        GmpInteger n(c.n);
        const double k = static_cast<double>(c.k);
        const double expected = k * c.log10n - std::lgamma(k + 1) / std::log(10.0);
        EXPECT_NEAR(log10OfBinomial(n.get(), c.k), expected, 1e-6 * expected) << c.n << " " << c.k;
        EXPECT_NEAR(log10OfFallingProduct(n.get(), c.k), k * c.log10n, 1e-6 * k * c.log10n) << c.n << " " << c.k;
    }
    // k near n/2 (central binomials): log10 C(2m, m) = log10(4^m / sqrt(pi m)) + O(1/m).
    for (const std::uint64_t m : {40'000'000ULL, 4'000'000'000'000ULL}) {
        GmpInteger n;
        mpz_set_ui(n.get(), 2 * m);
        const double mm = static_cast<double>(m);
        const double expected = mm * std::log10(4.0) - 0.5 * std::log10(M_PI * mm);
        EXPECT_NEAR(log10OfBinomial(n.get(), m), expected, 1e-3) << m;
        EXPECT_NEAR(log10OfBinomial(n.get(), m + 1), log10OfBinomial(n.get(), m - 1), 1e-3) << m;
    }
}

}  // namespace
}  // namespace vorlan
