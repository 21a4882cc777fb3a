#pragma once
// Internal to arith/limbs: the Natural-level division and root helpers.
#include <cstddef>

#include "arith/limbs/natural.h"

namespace vorlan::limbs {

// a * B^count and floor(a / B^count) for the limb base B = 10^9.
Natural shiftLimbsUp(const Natural& a, std::size_t count);
Natural shiftLimbsDown(const Natural& a, std::size_t count);

// An approximation V of B^(2n) / b, n being b's limb count, within a few units.
Natural reciprocal(const Natural& b);

// Quotient and remainder by a long divisor through its Newton reciprocal; a >= b.
void divmodNewton(const Natural& a, const Natural& b, Natural& quotient, Natural& remainder);

}  // namespace vorlan::limbs
