#pragma once
// The standard decomposition of n! and its value, without factorising anything: the
// exponent of each prime p <= n is Legendre's sum floor(n/p) + floor(n/p^2) + ..., over
// the engine's prime table (refilled by primesieve up to n when it is empty or ends
// below n, and kept for later calls); the value comes from GMP's factorial, a product
// tree over the same primes.
#include <cstdint>
#include <string>

namespace vorlan {

class CalcEngine;

struct FactorialFactorisation {
    bool ok = false;            // false: refused, `refusal` says why, nothing computed
    std::string refusal;        // the refusal line (without "hint> ")
    std::string decomposition;  // "2^8*3^4*5^2*7^1" (every exponent written; empty for 0! and 1!)
    std::string value;          // n! in decimal
};

// The longest n! that is computed: its value must stay within the result digit limit.
// Precondition: n is a non-empty digit text (leading zeros allowed).
FactorialFactorisation factorialFactorisation(CalcEngine& engine, const std::string& n, bool withDecomposition);

}  // namespace vorlan
