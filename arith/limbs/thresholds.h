#pragma once
// Every length cut-off of the limb kernels, in limbs of nine decimal digits. No other file
// hard-codes a length; the values come from bench/arith (run `vorlan_bench` on the target
// machine and move a cut-off to where the two neighbouring algorithms cross).
#include <cstddef>

namespace vorlan::limbs {

// Below this length of the shorter factor the schoolbook product wins: Karatsuba's extra
// additions and its three half-size calls cost more than the quarter of the products saved.
// (Its range is short: Kronecker substitution takes over soon after.)
inline constexpr std::size_t KARATSUBA_THRESHOLD = 32;

// From this length of the shorter factor on, the product goes through GMP's binary
// multiplication by Kronecker substitution; packing and unpacking are linear and GMP's
// assembler kernels and FFT outrun our 30-bit limbs long before the transform sizes.
inline constexpr std::size_t KRONECKER_THRESHOLD = 40;

// Divisors (and quotients) of at least this many limbs are divided through a Newton
// reciprocal: about four products of the divisor's length, against Knuth's algorithm D
// whose cost grows with divisor times quotient; measured to cross near 150 limbs.
inline constexpr std::size_t DIV_NEWTON_THRESHOLD = 150;

// The reciprocal's Newton recursion stops at this many limbs and divides exactly.
inline constexpr std::size_t RECIPROCAL_BASECASE = 40;

// Floor roots of radicands up to this many limbs start their Newton iteration from a
// double estimate; longer ones from the root of their leading limbs (precision doubling).
inline constexpr std::size_t ROOT_BASECASE = 4;

static_assert(KARATSUBA_THRESHOLD >= 4, "Karatsuba splits need at least two limbs per half");
static_assert(RECIPROCAL_BASECASE >= 8, "one Newton step needs the leading limbs of the divisor");
static_assert(DIV_NEWTON_THRESHOLD >= RECIPROCAL_BASECASE, "the reciprocal recursion ends in exact division");
static_assert(ROOT_BASECASE >= 2, "the root recursion must shrink the radicand");

}  // namespace vorlan::limbs
