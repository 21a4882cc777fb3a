// Natural: text conversion, division (Knuth D and the Newton reciprocal) and floor roots,
// each checked against an independent statement of what it must give.
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arith/limbs/division.h"
#include "arith/limbs/natural.h"
#include "arith/limbs/thresholds.h"
#include "support/test_support.h"

namespace vorlan {
namespace {

using limbs::BASE;
using limbs::Limb;

// The shape picks the limbs: 1 fills them with BASE - 1, 2 gives a lone 1 on top of zeros, which
// is BASE^(limbCount - 1), and other values draw them at random. A count of 0 hands fromLimbs an
// empty vector.
Natural randomNatural(std::size_t limbCount, int shape = 0)
{
    std::vector<Limb> v(limbCount);
    std::uniform_int_distribution<Limb> limb(0, BASE - 1);
    for (auto& x : v)
        x = shape == 1 ? BASE - 1 : shape == 2 ? 0 : limb(test::rng());
    // A top limb of at least 1 keeps the number exactly limbCount limbs long. The tests below pass
    // that count as the length of the limb array, so a zero on top would break them. The guard is
    // needed because back() on an empty vector is undefined.
    if (limbCount > 0)
        v.back() = shape == 2 ? 1 : std::max<Limb>(v.back(), 1);
    return Natural::fromLimbs(std::move(v));
}

TEST(NaturalDigits, RoundTripAndWidths)
{
    // The lengths step over the ends of the first and second limb, since a tenth digit already
    // needs a second limb.
    for (std::size_t length : {0, 1, 8, 9, 10, 17, 18, 19, 1000, 1001}) {
        const std::string digits = test::randomDigits(length);
        const Natural n = Natural::fromDigits(digits);
        // Zero has two faces: it prints as "0" but counts no digits.
        EXPECT_EQ(n.toDigits(), length == 0 ? "0" : digits);
        EXPECT_EQ(n.digitCount(), length);
        EXPECT_EQ(Natural::fromDigits("000" + digits), n);
        // The width pads with zeros on the left. For zero the whole width is padding, so width 3
        // gives "000" and not "0000".
        EXPECT_EQ(n.toDigits(length + 3), "000" + (length == 0 ? "" : digits));
    }
    EXPECT_EQ(Natural(18446744073709551615ull).toDigits(), "18446744073709551615");
    EXPECT_TRUE(Natural::fromDigits("18446744073709551615").fitsUint64());
    EXPECT_FALSE(Natural::fromDigits("18446744073709551616").fitsUint64());
    EXPECT_EQ(Natural::fromDigits("1000000000").limbCount(), 2u);
    EXPECT_THROW(Natural::fromDigits("12a"), std::invalid_argument);
    EXPECT_THROW(Natural(3) - Natural(4), std::domain_error);
    EXPECT_THROW(Natural(3) / Natural(), std::domain_error);
}

TEST(NaturalDigits, PowersOfTenShiftDigits)
{
    const Natural n = Natural::fromDigits("123456789012345678901");
    EXPECT_EQ(mulPow10(n, 0), n);
    // Thirteen places are more than one limb holds, so the digits move by a whole limb and also
    // within limbs.
    EXPECT_EQ(mulPow10(n, 13).toDigits(), "1234567890123456789010000000000000");
    EXPECT_EQ(divPow10(n, 5).toDigits(), "1234567890123456");
    EXPECT_EQ(divPow10(n, 21).toDigits(), "0");
    EXPECT_EQ(pow(Natural(10), 30), mulPow10(Natural(1), 30));
    EXPECT_EQ(pow(Natural(), 0).toDigits(), "1");
}

// q b + r = a and r < b: what a division must give, whatever algorithm gave it.
void expectDivision(const Natural& a, const Natural& b)
{
    // The two conditions together allow just one pair q, r. A failed ASSERT leaves this helper
    // only, so the calling test goes on with its next operands.
    Natural q, r;
    divmod(a, b, q, r);
    ASSERT_LT(r, b) << a.limbCount() << " / " << b.limbCount();
    ASSERT_EQ(q * b + r, a) << a.limbCount() << " / " << b.limbCount();
}

TEST(NaturalDivision, BasecaseAndNewtonAroundTheCutoff)
{
    auto& g = test::rng();
    const std::size_t cut = limbs::DIV_NEWTON_THRESHOLD;
    // Six consecutive rounds pair both dividend shapes with all three divisor shapes. When both
    // operands have the same length the dividend can be the smaller one, and the quotient is then
    // 0.
    for (int i = 0; i < (test::sanitized() ? 40 : 200); ++i) {
        const std::size_t bn = std::uniform_int_distribution<std::size_t>(2, 3 * cut)(g);
        const std::size_t an = bn + std::uniform_int_distribution<std::size_t>(0, 4 * cut)(g);
        // all nines, a lone top limb, and random limbs in either operand
        expectDivision(randomNatural(an, i % 2), randomNatural(bn, (i / 2) % 3));
    }
}

TEST(NaturalDivision, NewtonMatchesTheBasecaseExactly)
{
    auto& g = test::rng();
    for (int i = 0; i < (test::sanitized() ? 10 : 60); ++i) {
        const std::size_t bn = std::uniform_int_distribution<std::size_t>(limbs::RECIPROCAL_BASECASE, 600)(g);
        const std::size_t an = bn + std::uniform_int_distribution<std::size_t>(0, 1500)(g);
        // The comparison yields 0 or 1, so every fourth dividend is all BASE - 1. The divisor's
        // shape changes every four rounds, and even the short sanitized run of ten meets all
        // three.
        const Natural a = randomNatural(an, i % 4 == 0), b = randomNatural(bn, (i / 4) % 3);
        Natural q1, r1, q2, r2;
        limbs::divmodNewton(a, b, q1, r1);
        // Dividing an limbs by bn limbs gives at most an - bn + 1 quotient limbs: 5 by 3 needs up
        // to 3. The remainder never needs more than bn.
        std::vector<Limb> q(an - bn + 1), r(bn);
        limbs::divmodBasecase(q.data(), r.data(), a.limbs().data(), an, b.limbs().data(), bn);
        ASSERT_EQ(q1, Natural::fromLimbs(q)) << an << " / " << bn;
        ASSERT_EQ(r1, Natural::fromLimbs(r)) << an << " / " << bn;
    }
}

TEST(NaturalDivision, ReciprocalIsWithinAFewUnits)
{
    // V approximates B^(2n) / b; the division corrects it, but a loose V costs time.
    auto& g = test::rng();
    for (int i = 0; i < 30; ++i) {
        const std::size_t n = std::uniform_int_distribution<std::size_t>(limbs::RECIPROCAL_BASECASE + 1, 2000)(g);
        const Natural b = randomNatural(n, i % 3);
        const Natural v = limbs::reciprocal(b);
        // For the divisor shape 2, b is B^(n-1) and the exact value is B^(n+1), the largest an
        // n-limb divisor can give.
        const Natural exact = limbs::shiftLimbsUp(Natural(1), 2 * n) / b;
        // Natural has no negative values and throws on such a difference, so the larger value must
        // come first.
        const Natural error = v >= exact ? v - exact : exact - v;
        EXPECT_LE(error, Natural(4)) << n;
    }
}

TEST(NaturalDivision, ExactMultiplesAndLongDividends)
{
    const Natural b = randomNatural(700);
    const Natural q = randomNatural(2500);
    Natural quotient, rest;
    divmod(q * b, b, quotient, rest);
    EXPECT_EQ(quotient, q);
    EXPECT_TRUE(rest.isZero());
    // One less than a multiple gives quotient q - 1 and the largest possible remainder, b - 1, as
    // in 6 * 7 - 1 = 41 = 5 * 7 + 6. A quotient estimate that is one too high shows here.
    expectDivision(q * b - Natural(1), b);
    expectDivision(randomNatural(9000), randomNatural(65));    // Knuth, a long quotient
    expectDivision(randomNatural(9000), randomNatural(400));   // Newton, many blocks
    expectDivision(randomNatural(9200), randomNatural(9000));  // Newton, a short quotient from the tops
}

// r^k <= a < (r+1)^k
void expectRoot(const Natural& a, std::uint32_t k)
{
    // The two bounds admit a single r: for a = 26 and k = 3, 2^3 = 8 fits and 3^3 = 27 does not.
    const Natural r = iroot(a, k);
    Natural next = r;
    next.increment();
    ASSERT_LE(pow(r, k), a) << a.limbCount() << " root " << k;
    ASSERT_GT(pow(next, k), a) << a.limbCount() << " root " << k;
}

TEST(NaturalRoots, FloorRootsOfRandomAndPerfectPowers)
{
    auto& g = test::rng();
    for (int i = 0; i < (test::sanitized() ? 30 : 150); ++i) {
        const std::size_t n = std::uniform_int_distribution<std::size_t>(1, i % 10 == 0 ? 1500 : 60)(g);
        const std::uint32_t k = std::vector<std::uint32_t>{2, 2, 3, 5, 7, 64, 1000}[i % 7];
        const Natural a = randomNatural(n, i % 3 == 1);
        expectRoot(a, k);
        // around a perfect power
        const Natural x = randomNatural(std::max<std::size_t>(1, n / k));
        // With n / k limbs in x the power stays near n limbs, but x has at least one limb, so k =
        // 1000 can still give up to 1000 limbs.
        const Natural power = pow(x, k);
        EXPECT_EQ(iroot(power, k), x);
        // Just below the power the root must drop to x - 1, and just above it must stay x: the
        // square roots of 8, 9 and 10 are 2, 3 and 3.
        expectRoot(power - Natural(1), k);
        expectRoot(power + Natural(1), k);
    }
    EXPECT_EQ(isqrt(Natural()).toDigits(), "0");
    EXPECT_EQ(isqrt(Natural(3)).toDigits(), "1");
    EXPECT_EQ(isqrt(Natural(4)).toDigits(), "2");
    EXPECT_EQ(isqrt(Natural::fromDigits("1" + std::string(100, '0'))).toDigits(), "1" + std::string(50, '0'));
    EXPECT_EQ(iroot(Natural(1'000'000), 1'000'000).toDigits(), "1");
    EXPECT_EQ(iroot(Natural(1'000'000), 4'000'000'000u).toDigits(), "1");  // no 2^k is formed
    EXPECT_EQ(iroot(pow(Natural(2), 1000), 1000).toDigits(), "2");
    // One less than 2^1000 already has root 1, so an estimate rounded up to 2 must be corrected.
    EXPECT_EQ(iroot(pow(Natural(2), 1000) - Natural(1), 1000).toDigits(), "1");
    EXPECT_EQ(iroot(Natural(7), 1).toDigits(), "7");
    EXPECT_THROW(iroot(Natural(7), 0), std::domain_error);
}

}  // namespace
}  // namespace vorlan
