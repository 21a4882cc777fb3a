// Schoolbook multiplication by columns (product scanning): each column's products are
// summed in a 128-bit accumulator and reduced to one limb and a carry once per column,
// so the inner loop is a multiply and an add.
#include <algorithm>

#include "arith/limbs/kernels.h"
#include "arith/limbs/wide.h"

namespace vorlan::limbs {

void mulBasecase(Limb* r, const Limb* a, std::size_t an, const Limb* b, std::size_t bn)
{
    Wide carry = 0;
    const std::size_t columns = an + bn - 1;
    for (std::size_t k = 0; k < columns; ++k) {
        // i runs over the indices of a with 0 <= k - i < bn.
        const std::size_t iLow = k >= bn ? k - bn + 1 : 0;
        const std::size_t iHigh = std::min(k, an - 1);
        Wide sum = carry;
        const Limb* bp = b + (k - iLow);
        for (std::size_t i = iLow; i <= iHigh; ++i, --bp)
            sum += static_cast<DoubleLimb>(a[i]) * *bp;
        r[k] = divmodBase(sum, carry);
    }
    // The product has an + bn limbs, so what is left fits the top limb.
    r[columns] = static_cast<Limb>(carry);
}

}  // namespace vorlan::limbs
