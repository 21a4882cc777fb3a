#pragma once
// 128-bit helpers of the limb kernels (GCC and Clang's unsigned __int128).
#include "arith/limbs/kernels.h"

namespace vorlan::limbs {

__extension__ typedef unsigned __int128 Wide;

// Splits x < 2^96 into x mod 10^9 (returned) and x div 10^9 (in q), with two 64-bit
// divisions by a constant instead of one slow 128-bit division:
// x = H * 2^32 + L, H = qH * 10^9 + rH, so x = qH * 10^9 * 2^32 + (rH * 2^32 + L).
inline Limb divmodBase(Wide x, Wide& q)
{
    const std::uint64_t high = static_cast<std::uint64_t>(x >> 32);
    const std::uint64_t low = static_cast<std::uint64_t>(x) & 0xffffffffu;
    const std::uint64_t qHigh = high / BASE;
    const std::uint64_t rest = ((high % BASE) << 32) | low;  // below 10^9 * 2^32 < 2^62
    q = (static_cast<Wide>(qHigh) << 32) + rest / BASE;
    return static_cast<Limb>(rest % BASE);
}

}  // namespace vorlan::limbs
