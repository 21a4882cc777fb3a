#pragma once
// The Lucas-Lehmer test of a Mersenne number 2^p-1 (Lucas 1878, Lehmer 1930).
#include <cstdint>

namespace vorlan {

// The largest exponent p for which the test runs: it takes p-2 squarings of p-bit
// numbers, its time growing as p^2 with a step of a quarter between p = 54401 and 54503,
// where the squarings change their method: CPU time in a release build at idle some
// 1.76 s at p = 45007, 2.2 s at 54401 and 2.8 s at 54503; larger exponents are refused.
inline constexpr std::uint64_t MAX_LUCAS_LEHMER_EXPONENT = 54'500;

// True when 2^p-1 is prime. Precondition: p is prime and at most MAX_LUCAS_LEHMER_EXPONENT.
// For p = 2 the answer is true (3 is prime); for odd p the sequence s = 4, s^2-2 runs p-2
// times modulo 2^p-1, reduced by the special form: 2^p = 1, so the high bits fold onto
// the low ones with a shift and an addition instead of a division.
bool mersenneNumberIsPrime(std::uint64_t p);

}  // namespace vorlan
