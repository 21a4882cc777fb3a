// Addition, subtraction and comparison of limb arrays, one carry or borrow per limb.
#include "arith/limbs/kernels.h"

namespace vorlan::limbs {

// Sums and differences run from the lowest limb up, over b's limbs and then the rest of a, so an
// must be at least bn; the last carry or borrow is returned, not stored.
Limb addLimbs(Limb* r, const Limb* a, std::size_t an, const Limb* b, std::size_t bn)
{
    Limb carry = 0;
    std::size_t i = 0;
    for (; i < bn; ++i) {
        Limb s = a[i] + b[i] + carry;  // below 2 * 10^9 + 1 < 2^32
        carry = s >= BASE;
        r[i] = carry ? s - BASE : s;
    }
    for (; i < an && carry; ++i) {
        Limb s = a[i] + 1;
        carry = s == BASE;
        r[i] = carry ? 0 : s;
    }
    // In place, the limbs past the last carry already stand in r.
    if (r != a)
        for (; i < an; ++i)
            r[i] = a[i];
    return carry;
}

Limb subLimbs(Limb* r, const Limb* a, std::size_t an, const Limb* b, std::size_t bn)
{
    Limb borrow = 0;
    std::size_t i = 0;
    for (; i < bn; ++i) {
        Limb sub = b[i] + borrow;
        borrow = a[i] < sub;
        // BASE is added before subtracting, so the unsigned value stays non-negative: 3 - 5 gives
        // 999999998 and a borrow.
        r[i] = borrow ? a[i] + BASE - sub : a[i] - sub;
    }
    for (; i < an && borrow; ++i) {
        borrow = a[i] == 0;
        r[i] = borrow ? BASE - 1 : a[i] - 1;
    }
    if (r != a)
        for (; i < an; ++i)
            r[i] = a[i];
    return borrow;
}

int compareLimbs(const Limb* a, const Limb* b, std::size_t n)
{
    // The highest differing limb decides, whatever lies below it.
    for (std::size_t i = n; i-- > 0;)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return 0;
}

}  // namespace vorlan::limbs
