#pragma once
// Natural: an exact natural number on base-10^9 limbs, the fast core under the digit-text
// arithmetic. Texts convert in linear time; products, quotients, powers and roots run on
// the sub-quadratic kernels of arith/limbs (schoolbook, Karatsuba, Kronecker substitution
// into GMP, Newton reciprocal division, Newton roots).
//
// Values are always normalised (no high zero limbs; zero has no limbs), so limb counts
// and comparisons are cheap. Operations that would be undefined (a smaller minuend, a
// zero divisor, a zeroth root) throw std::domain_error; the text members above never let
// them through.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "arith/limbs/kernels.h"

namespace vorlan {

class Natural {
public:
    Natural() = default;
    Natural(std::uint64_t value);  // NOLINT: a machine integer is a natural number

    // Reads decimal digits (only '0'..'9'; leading zeros and the empty text are fine, the
    // empty text being zero). Throws std::invalid_argument for any other character.
    static Natural fromDigits(std::string_view digits);

    // The decimal digits without leading zeros ("0" for zero).
    std::string toDigits() const;
    // The decimal digits with zeros in front up to `width` characters (never cut).
    std::string toDigits(std::size_t width) const;
    // Appends toDigits(width) to `out`.
    void appendDigits(std::string& out, std::size_t width = 1) const;

    bool isZero() const { return m_limbs.empty(); }
    bool isOne() const { return m_limbs.size() == 1 && m_limbs[0] == 1; }
    bool isEven() const { return m_limbs.empty() || m_limbs[0] % 2 == 0; }
    // Number of decimal digits; 0 for zero.
    std::size_t digitCount() const;
    // The value when it fits 64 bits (check with fitsUint64).
    bool fitsUint64() const;
    std::uint64_t toUint64() const;
    // An approximation as a double (inf beyond its range), for estimates only.
    double toDouble() const;
    // log10 of the value (-inf for zero), for estimates of result sizes.
    double log10() const;

    // The limbs, least significant first, without high zero limbs.
    std::span<const limbs::Limb> limbs() const { return m_limbs; }
    std::size_t limbCount() const { return m_limbs.size(); }
    // Builds a value from limbs (each below 10^9); high zero limbs are removed.
    static Natural fromLimbs(std::vector<limbs::Limb> limbs);

    friend int compare(const Natural& a, const Natural& b);
    friend bool operator==(const Natural& a, const Natural& b) { return a.m_limbs == b.m_limbs; }
    friend bool operator<(const Natural& a, const Natural& b) { return compare(a, b) < 0; }
    friend bool operator<=(const Natural& a, const Natural& b) { return compare(a, b) <= 0; }
    friend bool operator>(const Natural& a, const Natural& b) { return compare(a, b) > 0; }
    friend bool operator>=(const Natural& a, const Natural& b) { return compare(a, b) >= 0; }

    friend Natural operator+(const Natural& a, const Natural& b);
    // a - b; requires a >= b.
    friend Natural operator-(const Natural& a, const Natural& b);
    friend Natural operator*(const Natural& a, const Natural& b);
    // Floor quotient and remainder; b must not be zero.
    friend Natural operator/(const Natural& a, const Natural& b);
    friend Natural operator%(const Natural& a, const Natural& b);

    Natural& operator+=(const Natural& b) { return *this = *this + b; }
    Natural& operator-=(const Natural& b) { return *this = *this - b; }
    Natural& operator*=(const Natural& b) { return *this = *this * b; }

    // Adds or subtracts a small amount in place (decrement requires *this >= value).
    void increment(limbs::Limb value = 1);
    void decrement(limbs::Limb value = 1);

private:
    void trim();
    std::vector<limbs::Limb> m_limbs;

};

// Quotient and remainder of a by b (b not zero) in one division.
void divmod(const Natural& a, const Natural& b, Natural& quotient, Natural& remainder);

// Quotient and remainder by a machine word (d not zero).
Natural divmodSmall(const Natural& a, std::uint32_t d, std::uint32_t& remainder);

// base^exponent by squaring on the fast product; 0^0 is 1.
Natural pow(const Natural& base, std::uint64_t exponent);

// a * 10^k and floor(a / 10^k).
Natural mulPow10(const Natural& a, std::size_t k);
Natural divPow10(const Natural& a, std::size_t k);

// Floor square root and floor k-th root (k >= 1), by Newton's iteration from an
// overestimate taken from the root of the leading limbs.
Natural isqrt(const Natural& a);
Natural iroot(const Natural& a, std::uint32_t k);

}  // namespace vorlan
