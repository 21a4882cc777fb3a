// The one place that picks a multiplication algorithm by length (cut-offs in thresholds.h).
#include <algorithm>
#include <vector>

#include "arith/limbs/kernels.h"
#include "arith/limbs/thresholds.h"

namespace vorlan::limbs {

void mulLimbs(Limb* r, const Limb* a, std::size_t an, const Limb* b, std::size_t bn)
{
    if (an < bn) {
        std::swap(a, b);
        std::swap(an, bn);
    }
    if (bn < KARATSUBA_THRESHOLD) {
        mulBasecase(r, a, an, b, bn);
        return;
    }
    if (bn >= KRONECKER_THRESHOLD) {
        mulKronecker(r, a, an, b, bn);
        return;
    }
    // Karatsuba on bn-limb slices of the longer factor, each slice's product added in.
    std::vector<Limb> scratch(karatsubaScratch(bn) + 2 * bn);
    Limb* slice = scratch.data() + karatsubaScratch(bn);
    std::fill(r, r + an + bn, 0);
    std::size_t offset = 0;
    for (; offset + bn <= an; offset += bn) {
        mulKaratsuba(slice, a + offset, b, bn, scratch.data());
        addInPlace(r + offset, an + bn - offset, slice, 2 * bn);
    }
    if (offset < an) {
        const std::size_t rest = an - offset;
        mulBasecase(slice, b, bn, a + offset, rest);
        addInPlace(r + offset, an + bn - offset, slice, bn + rest);
    }
}

}  // namespace vorlan::limbs
