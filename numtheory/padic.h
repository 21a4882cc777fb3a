#pragma once
// The p-adic order and norm of an integer or a fraction text, for a base |p| >= 2.
#include <gmp.h>

#include <cstdint>
#include <string>

namespace vorlan {

// Which part of an integer or fraction text x is zero (a sign and any number of zeros):
// a zero numerator has the order +infinity and the norm 0; a zero denominator makes x no
// number at all. An empty part counts as no zero.
enum class ZeroPart { NONE, NUMERATOR, DENOMINATOR };
ZeroPart zeroPartOf(const std::string& x);

// The exponent of p in x: for a fraction a/b (or a|b) that of a minus that of b, taken in
// lowest terms (36/4 is 9, which 6 does not divide). The base is a whole integer of any
// length; a base below 2 in magnitude divides nothing.
std::int64_t padicOrder(const std::string& x, mpz_srcptr p);
std::int64_t padicOrder(const std::string& x, std::int64_t p);

// "0" for x = "0"; with k the order: p^(-k) for k < 0, "1" for k = 0, "1|" + p^k for k > 0.
std::string norm_p(const std::string& x, mpz_srcptr p);
std::string norm_p(const std::string& x, std::int64_t p);

}  // namespace vorlan
