#pragma once
// The answers that need the whole factorisation of a positive integer: Euler's totient,
// the Moebius function and the standard decomposition n == p1^a1*p2^a2*... . Each works
// on one factor string of the engine (factorise.h), so the factors are the proven primes
// of prime_factors.h; when the bounded search leaves a composite part unsplit the engine's
// factorSearchIncomplete is set and the answer must not be shown (unsplitFactorParts
// names the parts for the hint).
#include <cstdint>
#include <string>
#include <vector>

namespace vorlan {

class CalcEngine;

// The distinct prime factors of n (a digit text of a number of at least 1) in ascending
// order, with their exponents; both empty for 1.
struct PrimeExponents {
    std::vector<std::string> primes;
    std::vector<std::int32_t> exponents;
};
PrimeExponents primeExponents(CalcEngine& engine, const std::string& n);

// phi(n) as a digit text; phi(1) = 1.
std::string eulerVarphi(CalcEngine& engine, const std::string& n);

// mu(n): 0 when a prime divides n twice, otherwise -1 to the number of prime factors.
std::int32_t mobiusValue(CalcEngine& engine, const std::string& n);

// n + " == " + the run-length form: a single prime keeps its exponent 1 ("13 == 13^1",
// "1 == 1^1"); several primes write an exponent only when it is above 1 ("12 == 2^2*3").
// A complete factorisation also leaves two lines in the engine's trace: n with every
// factor repeated ("12 == 2*2*3"), then the answer for a single prime and otherwise the
// factors with every exponent ("2^2*3^1").
std::string printFactorisation(CalcEngine& engine, const std::string& n);

// The parts of a factor string that are not prime, joined by ", " (empty when all are).
std::string unsplitFactorParts(const std::string& factors);

}  // namespace vorlan
