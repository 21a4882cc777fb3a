// Each fast product against the schoolbook at random lengths around its cut-off, with a
// guard limb past the result; the two fast products against each other at lengths the
// schoolbook is too slow for.
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "arith/limbs/kernels.h"
#include "arith/limbs/thresholds.h"
#include "support/test_support.h"

namespace vorlan::limbs {
namespace {

constexpr Limb GUARD = 0xDEADBEEF;  // no limb value: it must survive behind every product

// Random limbs; `shape` 1 gives all 999999999 (the largest coefficients), 2 sparse limbs.
std::vector<Limb> randomLimbs(std::size_t n, int shape)
{
    std::vector<Limb> v(n);
    std::uniform_int_distribution<Limb> limb(0, BASE - 1);
    for (auto& x : v) {
        x = shape == 1 ? BASE - 1 : limb(test::rng());
        // A limb is kept only when a second draw is a multiple of 4, so about three in four become
        // zero.
        if (shape == 2 && limb(test::rng()) % 4 != 0)
            x = 0;
    }
    // The last limb is never left zero, whatever the shape drew, so a factor of n limbs really
    // uses all n. The length check keeps back() off an empty vector.
    if (n > 0 && v.back() == 0)
        v.back() = 1;
    return v;
}

// The product fills indices 0 to n - 1 and the guard sits at n. Callers check back() first and
// then pop it, because vectors of different lengths never compare equal.
std::vector<Limb> withGuard(std::size_t n) { return std::vector<Limb>(n + 1, GUARD); }

// The reference product for the tests below. Its guard check is an EXPECT because gtest's ASSERT
// macros need a function that returns void.
std::vector<Limb> basecase(const std::vector<Limb>& a, const std::vector<Limb>& b)
{
    auto r = withGuard(a.size() + b.size());
    mulBasecase(r.data(), a.data(), a.size(), b.data(), b.size());
    EXPECT_EQ(r.back(), GUARD);
    r.pop_back();
    return r;
}

std::size_t around(std::size_t cut)
{
    // A cut-off of 30 gives lengths 22 to 70, one of 5 gives 1 to 45. Without the condition, cut -
    // 8 would wrap around for an unsigned cut below 8, and a cut of 8 would allow length 0.
    return std::uniform_int_distribution<std::size_t>(cut > 8 ? cut - 8 : 1, cut + 40)(test::rng());
}

TEST(LimbProducts, KaratsubaMatchesTheSchoolbookAroundItsCutoff)
{
    for (int i = 0; i < 200; ++i) {
        const std::size_t n = around(KARATSUBA_THRESHOLD) + (i % 10 == 0 ? 200 : 0);
        // The two shapes always differ: (0, 1), (1, 2), (2, 0) in turn.
        const auto a = randomLimbs(n, i % 3), b = randomLimbs(n, (i + 1) % 3);
        // Exactly the promised scratch size plus one guard limb, so a size formula that is one
        // limb short shows up here.
        std::vector<Limb> scratch(karatsubaScratch(n) + 1, GUARD);
        auto r = withGuard(2 * n);
        mulKaratsuba(r.data(), a.data(), b.data(), n, scratch.data());
        ASSERT_EQ(r.back(), GUARD) << n;
        ASSERT_EQ(scratch.back(), GUARD) << "scratch overrun at " << n;
        r.pop_back();
        ASSERT_EQ(r, basecase(a, b)) << n;
    }
}

TEST(LimbProducts, KroneckerMatchesTheSchoolbook)
{
    for (int i = 0; i < 200; ++i) {
        // short and long factors, balanced and not; all nines fill the packed fields
        const std::size_t an = i % 4 == 0 ? around(KRONECKER_THRESHOLD) * 7 : around(KRONECKER_THRESHOLD);
        const std::size_t bn = i % 5 == 0 ? std::size_t{1} + i % 7 : around(KRONECKER_THRESHOLD);
        // The second shape changes every third round, so nine rounds in a row cover all nine
        // pairs; round 4 is all nines on both sides.
        const auto a = randomLimbs(an, i % 3), b = randomLimbs(bn, (i / 3) % 3);
        auto r = withGuard(an + bn);
        mulKronecker(r.data(), a.data(), an, b.data(), bn);
        ASSERT_EQ(r.back(), GUARD);
        r.pop_back();
        ASSERT_EQ(r, basecase(a, b)) << an << " x " << bn;
        // squaring takes GMP's own square
        auto s = withGuard(2 * an);
        mulKronecker(s.data(), a.data(), an, a.data(), an);
        ASSERT_EQ(s.back(), GUARD);
        s.pop_back();
        ASSERT_EQ(s, basecase(a, a)) << an << " squared";
    }
}

TEST(LimbProducts, DispatchMatchesTheSchoolbookOnEveryShape)
{
    for (int i = 0; i < 300; ++i) {
        const std::size_t an = std::uniform_int_distribution<std::size_t>(1, 400)(test::rng());
        // The lengths are drawn independently, so either factor may be the longer one; odd rounds
        // cap the second at 60 limbs to favour lopsided pairs.
        const std::size_t bn = std::uniform_int_distribution<std::size_t>(1, i % 2 ? 60 : 400)(test::rng());
        const auto a = randomLimbs(an, i % 3), b = randomLimbs(bn, 0);
        auto r = withGuard(an + bn);
        mulLimbs(r.data(), a.data(), an, b.data(), bn);
        ASSERT_EQ(r.back(), GUARD);
        r.pop_back();
        ASSERT_EQ(r, basecase(a, b)) << an << " x " << bn;
    }
}

TEST(LimbProducts, KaratsubaAndKroneckerAgreeOnLongFactors)
{
    for (std::size_t n : {std::size_t{3001}, std::size_t{20000}}) {
        // Sanitized builds still run the length 3001.
        if (test::sanitized() && n > 5000)
            continue;
        for (int shape : {0, 1}) {
            const auto a = randomLimbs(n, shape), b = randomLimbs(n, 0);
            std::vector<Limb> scratch(karatsubaScratch(n));
            std::vector<Limb> viaKaratsuba(2 * n), viaKronecker(2 * n);
            mulKaratsuba(viaKaratsuba.data(), a.data(), b.data(), n, scratch.data());
            mulKronecker(viaKronecker.data(), a.data(), n, b.data(), n);
            ASSERT_EQ(viaKaratsuba, viaKronecker) << n;
        }
    }
}

}  // namespace
}  // namespace vorlan::limbs
