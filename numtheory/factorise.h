#pragma once
// Smallest factors and factor strings. The operations are members of CalcEngine
// (engine/calc_engine.h, defined in factorise.cpp); this header holds the fixed texts
// and the prime-exponent list.
//
// Every factorisation rests on the bounded search of prime_factors.h: trial division,
// then Pollard-Brent rho, then elliptic curves. When that effort leaves a composite part
// unsplit, the operations still answer (the part stands in the factor string as if it
// were prime, and the smallest factor found so far, or the number itself, is given) and
// set the engine's factorSearchIncomplete, which they never clear: a caller that wants to
// know clears it first and looks at it afterwards.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vorlan {

class CalcEngine;

// The digit limits of the callers: numbers longer than this take the probable-prime path.
inline constexpr unsigned FIRSTFACTOR_DIGIT_LIMIT = 14;
inline constexpr unsigned FACTORISE_DIGIT_LIMIT = 12;

// The line of firstfactor for a composite number whose smallest prime factor the search
// did not find (after the number).
inline constexpr const char* SMALLEST_FACTOR_NOT_FOUND_TEXT =
    " is not a prime, but its smallest prime factor was not found within the search limit.";

// The line of factorise for a number that the search could not split completely:
// "The factorisation of " + n + FACTORISATION_INCOMPLETE_TEXT + the unsplit part + ".".
inline constexpr const char* FACTORISATION_INCOMPLETE_TEXT =
    " is not complete: no factor was found within the search limit for its composite part ";

// Prime-exponent list: prime text to exponent, in plain text order of the primes ("11"
// before "3").
using PrimeExponentList = std::map<std::string, std::int32_t>;

// The parts of a factor string between its "*" signs, in order ("12" alone for "12").
std::vector<std::string> factorStringParts(const std::string& factors);

// Fills `list` (emptied first) with every prime of n and its exponent and answers the
// number of distinct primes; for n below 2, or a text that is not a digit text, the list
// stays empty and the answer is 0. `limit` is the digit limit of the probable-prime path.
std::int32_t primeFactorList(CalcEngine& engine, const std::string& n, PrimeExponentList& list, unsigned limit);

}  // namespace vorlan
