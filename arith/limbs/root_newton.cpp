// Floor square and k-th roots by Newton's iteration on whole numbers.
//
// From any start x >= floor(a^(1/k)) the step y = ((k-1) x + floor(a / x^(k-1))) / k
// (floored) decreases strictly until x is the floor root, where y >= x (Brent and
// Zimmermann, Modern Computer Arithmetic, 1.5.2). The start comes from the root of the
// radicand's leading limbs, plus one unit in the last place of that root and shifted into
// place, so it is never too small and already has half the digits right: the iteration
// then needs only a step or two per doubling of precision.
#include <cmath>
#include <stdexcept>

#include "arith/limbs/division.h"
#include "arith/limbs/thresholds.h"

namespace vorlan {

using limbs::LIMB_DIGITS;

namespace {

// A start that is at least the floor root, from a double estimate; used when the root has
// at most two limbs, where a double's 53 bits are within a part in 10^8 of the root.
Natural startFromDouble(const Natural& a, std::uint32_t k)
{
    const double estimate = std::pow(10.0, a.log10() / k) * (1.0 + 1e-8) + 2.0;
    return Natural(static_cast<std::uint64_t>(estimate));
}

// floor((k-1) x + a / x^(k-1)) / k
Natural newtonStep(const Natural& a, const Natural& x, std::uint32_t k)
{
    const Natural power = k == 2 ? x : pow(x, k - 1);
    Natural sum = a / power;
    sum += x * Natural(k - 1);
    std::uint32_t ignored = 0;
    return divmodSmall(sum, k, ignored);
}

Natural descend(const Natural& a, Natural x, std::uint32_t k)
{
    for (;;) {
        Natural y = newtonStep(a, x, k);
        if (y >= x)
            return x;
        x = std::move(y);
    }
}

}  // namespace

Natural iroot(const Natural& a, std::uint32_t k)
{
    if (k == 0)
        throw std::domain_error("iroot: the zeroth root is undefined");
    if (k == 1 || a.isZero() || a.isOne())
        return a;
    // The root is 1 below 2^k. The estimate of log2 a decides; only within a bit of k is
    // 2^k formed to compare exactly (so a huge k never builds a huge power).
    const double log10a = a.log10();
    const double bits = log10a / 0.30102999566398120;
    if (bits < static_cast<double>(k) - 1.0)
        return Natural(1);
    if (bits < static_cast<double>(k) + 1.0 && a < pow(Natural(2), k))
        return Natural(1);
    const std::size_t radicandLimbs = a.limbCount();
    const double rootDigits = log10a / k;
    const std::size_t rootLimbs = static_cast<std::size_t>(rootDigits / LIMB_DIGITS) + 1;
    if (radicandLimbs <= limbs::ROOT_BASECASE || rootLimbs <= 2)
        return descend(a, startFromDouble(a, k), k);
    // The root of the top part gives the top half of the root's limbs.
    const std::size_t t = rootLimbs / 2;
    const Natural high = iroot(limbs::shiftLimbsDown(a, k * t), k);
    Natural start = high;
    start.increment();
    return descend(a, limbs::shiftLimbsUp(start, t), k);
}

Natural isqrt(const Natural& a) { return iroot(a, 2); }

}  // namespace vorlan
