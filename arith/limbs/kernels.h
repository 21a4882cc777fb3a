#pragma once
// The limb kernels: natural numbers as little-endian arrays of base-10^9 limbs.
//
// Kernels take pointers and lengths and never see signs, texts or special values; the
// value type Natural (natural.h) and the text members of CalcEngine sit above them.
// Unless a kernel says otherwise, inputs may carry high zero limbs, outputs are written
// at full length (high zero limbs included), and an output must not overlap an input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vorlan::limbs {

using Limb = std::uint32_t;
using DoubleLimb = std::uint64_t;

inline constexpr Limb BASE = 1'000'000'000;
inline constexpr std::size_t LIMB_DIGITS = 9;

// ---- Conversion (convert.cpp) ---------------------------------------------------------
// The number of limbs that `digits` decimal digits need.
inline std::size_t limbsForDigits(std::size_t digits) { return (digits + LIMB_DIGITS - 1) / LIMB_DIGITS; }

// Reads a text of decimal digits (only '0'..'9', leading zeros allowed) into
// limbsForDigits(text.size()) limbs.
void digitsToLimbs(Limb* out, std::string_view text);

// Appends the decimal digits of a (an > 0, a[an-1] != 0) without leading zeros.
void appendLimbDigits(std::string& out, const Limb* a, std::size_t an);

// The number of decimal digits of a normalised a (0 for an == 0).
std::size_t digitCount(const Limb* a, std::size_t an);

// ---- Addition and subtraction (add_sub.cpp) -------------------------------------------
// r[0..an) = a + b for an >= bn; returns the carry (0 or 1). r may be a.
Limb addLimbs(Limb* r, const Limb* a, std::size_t an, const Limb* b, std::size_t bn);

// r[0..an) = a - b for an >= bn; returns the borrow (1 when b > a). r may be a.
Limb subLimbs(Limb* r, const Limb* a, std::size_t an, const Limb* b, std::size_t bn);

// a[0..an) += b; returns the carry out of a[an-1]. Used to add a product at an offset.
inline Limb addInPlace(Limb* a, std::size_t an, const Limb* b, std::size_t bn) { return addLimbs(a, a, an, b, bn); }

// Compares a and b of equal length n: -1, 0 or 1.
int compareLimbs(const Limb* a, const Limb* b, std::size_t n);

// ---- Multiplication (mul_basecase.cpp, mul_karatsuba.cpp, mul_kronecker.cpp, mul_dispatch.cpp)
// r[0..an+bn) = a * b, schoolbook; an, bn >= 1.
void mulBasecase(Limb* r, const Limb* a, std::size_t an, const Limb* b, std::size_t bn);

// Scratch limbs that mulKaratsuba needs for two n-limb factors.
std::size_t karatsubaScratch(std::size_t n);

// r[0..2n) = a * b for two n-limb factors (Karatsuba and Ofman 1962), scratch sized by
// karatsubaScratch(n); below KARATSUBA_THRESHOLD it falls back to the schoolbook.
void mulKaratsuba(Limb* r, const Limb* a, const Limb* b, std::size_t n, Limb* scratch);

// r[0..an+bn) = a * b by Kronecker substitution into GMP's binary product (mpn_mul,
// mpn_sqr when a and b are the same array); an, bn >= 1.
void mulKronecker(Limb* r, const Limb* a, std::size_t an, const Limb* b, std::size_t bn);

// r[0..an+bn) = a * b, choosing the algorithm by length (thresholds.h); an, bn >= 1.
void mulLimbs(Limb* r, const Limb* a, std::size_t an, const Limb* b, std::size_t bn);

// ---- Division (div_basecase.cpp) ----------------------------------------------------
// q[0..an) = a / d, returns a mod d; d > 0. q may be a.
Limb divmodSmall(Limb* q, const Limb* a, std::size_t an, Limb d);

// Knuth's algorithm D (TAOCP vol. 2, 4.3.1): q[0..an-bn+1) = a / b, r[0..bn) = a mod b,
// for an >= bn >= 2 and b[bn-1] != 0.
void divmodBasecase(Limb* q, Limb* r, const Limb* a, std::size_t an, const Limb* b, std::size_t bn);

}  // namespace vorlan::limbs
