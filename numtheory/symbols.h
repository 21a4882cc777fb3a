#pragma once
// The Jacobi symbol (a|p) for an odd p and the Legendre symbol (a|p) for an odd prime p.
//
// Without steps the value comes straight from GMP's binary Jacobi algorithm (Legendre
// first proves p prime); nothing is factorised. With steps the symbol is reduced by the
// classic rules, each written as a line: reduction of a modulo p, the factor 2 of a by
// the second supplementary law, reciprocity for odd a; the Legendre symbol splits a into
// its prime factors first. Both give the same value.
#include <cstddef>
#include <ostream>
#include <string>

namespace vorlan {

// The longest modulus whose steps are written: there are some five steps per digit, each
// writing numbers of the modulus' length and factorising one of them.
inline constexpr std::size_t SYMBOL_STEPS_MAX_DIGITS = 100;

// Preconditions: a and p are integer texts (digits with an optional leading "-"), p not
// longer than SYMBOL_STEPS_MAX_DIGITS when `show` is set. A negative a is reduced modulo p
// like an a above p; a negative p counts as |p|.
int jacobiSymbol(const std::string& a, const std::string& p, std::ostream& out, bool show);
int legendreSymbol(const std::string& a, const std::string& p, std::ostream& out, bool show);

}  // namespace vorlan
