// Kronecker substitution into GMP's binary product. The limbs of each factor are the
// coefficients of a polynomial evaluated at 2^f, with f wide enough for any coefficient
// of the product polynomial (min(an, bn) products below 10^18 < 2^60 each). Packing both
// factors, one mpn_mul (Toom-Cook and Schönhage-Strassen inside GMP) and unpacking the
// coefficients with a carry in base 10^9 are all linear apart from the binary product.
#include <algorithm>
#include <bit>
#include <vector>

#include <gmp.h>

#include "arith/limbs/kernels.h"
#include "arith/limbs/wide.h"

namespace vorlan::limbs {
namespace {

static_assert(sizeof(mp_limb_t) == 8, "the packing assumes 64-bit GMP limbs");

// Writes the n limbs of a into fields of `bits` bits; `out` is zeroed and large enough.
void pack(mp_limb_t* out, const Limb* a, std::size_t n, std::size_t bits)
{
    std::size_t pos = 0;
    for (std::size_t i = 0; i < n; ++i, pos += bits) {
        const std::size_t word = pos / 64;
        const unsigned offset = pos % 64;
        const mp_limb_t value = a[i];
        out[word] |= value << offset;
        if (offset > 64 - 30)  // a limb has at most 30 bits
            out[word + 1] |= value >> (64 - offset);
    }
}

std::size_t packedWords(std::size_t n, std::size_t bits) { return (n * bits + 63) / 64; }

}  // namespace

void mulKronecker(Limb* r, const Limb* a, std::size_t an, const Limb* b, std::size_t bn)
{
    const bool square = a == b && an == bn;
    if (an < bn) {
        std::swap(a, b);
        std::swap(an, bn);
    }
    const std::size_t bits = 60 + std::bit_width(bn);
    const std::size_t aw = packedWords(an, bits);
    const std::size_t bw = packedWords(bn, bits);
    // Two spare words after each array let the unpacking read three words anywhere.
    std::vector<mp_limb_t> packedA(aw + 2, 0);
    std::vector<mp_limb_t> packedB(square ? 0 : bw + 2, 0);
    std::vector<mp_limb_t> product(aw + bw + 2, 0);
    pack(packedA.data(), a, an, bits);
    if (square) {
        mpn_sqr(product.data(), packedA.data(), static_cast<mp_size_t>(aw));
    } else {
        pack(packedB.data(), b, bn, bits);
        // mpn_mul wants the longer operand first; packed lengths follow the limb counts.
        mpn_mul(product.data(), packedA.data(), static_cast<mp_size_t>(aw), packedB.data(),
                static_cast<mp_size_t>(bw));
    }

    const Wide mask = (static_cast<Wide>(1) << bits) - 1;
    const std::size_t coefficients = an + bn - 1;
    Wide carry = 0;
    std::size_t pos = 0;
    const mp_limb_t* p = product.data();
    for (std::size_t k = 0; k < coefficients; ++k, pos += bits) {
        const std::size_t word = pos / 64;
        const unsigned offset = pos % 64;
        Wide field = ((static_cast<Wide>(p[word + 1]) << 64) | p[word]) >> offset;
        if (offset + bits > 128)
            field |= static_cast<Wide>(p[word + 2]) << (128 - offset);
        field &= mask;
        r[k] = divmodBase(field + carry, carry);
    }
    r[coefficients] = static_cast<Limb>(carry);
}

}  // namespace vorlan::limbs
