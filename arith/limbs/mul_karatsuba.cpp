// Karatsuba and Ofman's product (1962): with a = a1 B^h + a0 and b = b1 B^h + b0,
// a b = z2 B^2h + (z1 - z2 - z0) B^h + z0 where z0 = a0 b0, z2 = a1 b1 and
// z1 = (a0 + a1)(b0 + b1): three half-size products instead of four. The middle term is
// never negative, so no signs are needed. All temporaries live in the caller's scratch.
#include "arith/limbs/kernels.h"
#include "arith/limbs/thresholds.h"

namespace vorlan::limbs {

std::size_t karatsubaScratch(std::size_t n)
{
    std::size_t total = 0;
    while (n >= KARATSUBA_THRESHOLD) {
        const std::size_t high = n - n / 2;
        total += 4 * (high + 1);
        n = high + 1;
    }
    return total;
}

void mulKaratsuba(Limb* r, const Limb* a, const Limb* b, std::size_t n, Limb* scratch)
{
    if (n < KARATSUBA_THRESHOLD) {
        mulBasecase(r, a, n, b, n);
        return;
    }
    const std::size_t h = n / 2;  // low half
    const std::size_t l = n - h;  // high half, l >= h
    Limb* sa = scratch;
    Limb* sb = sa + (l + 1);
    Limb* z1 = sb + (l + 1);
    Limb* rest = z1 + 2 * (l + 1);

    sa[l] = addLimbs(sa, a + h, l, a, h);
    sb[l] = addLimbs(sb, b + h, l, b, h);
    mulKaratsuba(z1, sa, sb, l + 1, rest);

    mulKaratsuba(r, a, b, h, rest);                     // z0 in r[0, 2h)
    mulKaratsuba(r + 2 * h, a + h, b + h, l, rest);     // z2 in r[2h, 2n)

    subLimbs(z1, z1, 2 * l + 2, r, 2 * h);
    subLimbs(z1, z1, 2 * l + 2, r + 2 * h, 2 * l);
    // z1 < B^(2l+1) and h >= 2, so it fits into r from h on without a carry out.
    addInPlace(r + h, 2 * n - h, z1, 2 * l + 2);
}

}  // namespace vorlan::limbs
