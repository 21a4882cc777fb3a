// Schoolbook division: by one limb, and Knuth's algorithm D (TAOCP vol. 2, 4.3.1,
// algorithm D) for longer divisors. In base 10^9 the normalising factor is
// d = floor(B / (top + 1)), which brings the divisor's top limb to at least B / 2 so that
// each estimated quotient limb is at most two too large.
#include <cstdint>
#include <vector>

#include "arith/limbs/kernels.h"

namespace vorlan::limbs {

Limb divmodSmall(Limb* q, const Limb* a, std::size_t an, Limb d)
{
    DoubleLimb rem = 0;
    for (std::size_t i = an; i-- > 0;) {
        const DoubleLimb cur = rem * BASE + a[i];
        q[i] = static_cast<Limb>(cur / d);
        rem = cur % d;
    }
    return static_cast<Limb>(rem);
}

namespace {

// r[0..n] = a[0..n) * m for a one-limb multiplier m.
void mulSmall(Limb* r, const Limb* a, std::size_t n, Limb m)
{
    DoubleLimb carry = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const DoubleLimb p = static_cast<DoubleLimb>(a[i]) * m + carry;
        r[i] = static_cast<Limb>(p % BASE);
        carry = p / BASE;
    }
    r[n] = static_cast<Limb>(carry);
}

}  // namespace

void divmodBasecase(Limb* q, Limb* r, const Limb* a, std::size_t an, const Limb* b, std::size_t bn)
{
    const std::size_t n = bn;
    const std::size_t m = an - bn;
    const Limb d = BASE / (b[n - 1] + 1);
    std::vector<Limb> u(an + 1);
    std::vector<Limb> v(n + 1);
    mulSmall(u.data(), a, an, d);
    mulSmall(v.data(), b, n, d);  // v[n] is 0: the top limb does not overflow
    const DoubleLimb vTop = v[n - 1];
    const DoubleLimb vNext = v[n - 2];

    for (std::size_t j = m + 1; j-- > 0;) {
        const DoubleLimb num = static_cast<DoubleLimb>(u[j + n]) * BASE + u[j + n - 1];
        DoubleLimb qhat = num / vTop;
        DoubleLimb rhat = num % vTop;
        while (qhat >= BASE || qhat * vNext > rhat * BASE + u[j + n - 2]) {
            --qhat;
            rhat += vTop;
            if (rhat >= BASE)
                break;
        }
        // u[j .. j+n] -= qhat * v. The products' high and low halves do not depend on one
        // another, so only the small borrow (0, 1 or 2) runs from limb to limb.
        DoubleLimb highBefore = 0;
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const DoubleLimb p = qhat * v[i];
            const DoubleLimb high = p / BASE;
            const DoubleLimb low = p - high * BASE;
            std::int64_t t = static_cast<std::int64_t>(u[i + j]) - static_cast<std::int64_t>(low) -
                             static_cast<std::int64_t>(highBefore) - borrow;  // above -2 B
            borrow = static_cast<std::int64_t>(t < 0) + static_cast<std::int64_t>(t < -static_cast<std::int64_t>(BASE));
            t += borrow * static_cast<std::int64_t>(BASE);
            u[i + j] = static_cast<Limb>(t);
            highBefore = high;
        }
        std::int64_t top = static_cast<std::int64_t>(u[j + n]) - static_cast<std::int64_t>(highBefore) - borrow;
        if (top < 0) {
            // qhat was one too large (rare): add v back once.
            --qhat;
            Limb c = addLimbs(u.data() + j, u.data() + j, n, v.data(), n);
            top += c;  // the carry out cancels the negative top
        }
        u[j + n] = static_cast<Limb>(top);
        q[j] = static_cast<Limb>(qhat);
    }
    divmodSmall(r, u.data(), n, d);
}

}  // namespace vorlan::limbs
