#pragma once
// Primality tests on digit texts. The tests themselves are members of CalcEngine
// (engine/calc_engine.h, defined in primality.cpp); this header holds the fixed texts of
// their verdicts and the helpers that other number-theory files share.
#include "numtheory/big_natural.h"

#include <cstddef>
#include <string>

namespace vorlan {

// The verdict of isprime for a number of more than ten digits that passes the rounds.
inline constexpr const char* PRIME_PROBABILITY_TEXT =
    " is prime with probability 99.9999999999999999999999999999211139095%";

// The verdict of isprime for a composite number whose smallest divisor the bounded factor
// search did not find (after "out> " and the number).
inline constexpr const char* DIVISOR_NOT_FOUND_TEXT =
    " is not a prime, but its smallest divisor was not found within the search limit.";

// Numbers of more than this many digits go through the probable-prime rounds before the
// verdict (trace lines of isprime). A prime among them still gets the verdict of trial
// division ("is a prime") wherever primeVerdict (prime_proof.h) proves it, and the
// probability line only beyond that.
inline constexpr std::size_t TRIAL_VERDICT_DIGITS = 10;

// The longest number the primality tests and the factor search take on: a probable-prime
// round costs a modular power of the number's own length, some 1 s at 5000 digits and
// 4 s at 10000. Longer numbers get NUMBER_TOO_LARGE_TEXT (the quick test by the primes
// below 23 still answers for them).
inline constexpr std::size_t MAX_PRIME_TEST_DIGITS = 5000;
inline constexpr const char* NUMBER_TOO_LARGE_TEXT =
    "The number has more than 5000 digits; it is too large to test.";

// True when a modular power with these texts (digit texts, leading zeros allowed) ends
// within seconds: its cost grows with the exponent's bits times the 1.6th power of the
// modulus' limbs. expmod refuses longer ones with MODULAR_POWER_TOO_LARGE_TEXT.
bool modularPowerWithinLimit(const std::string& exponent, const std::string& modulus);
inline constexpr const char* MODULAR_POWER_TOO_LARGE_TEXT =
    "The exponent and the modulus are too long; this modular power is too large to compute.";

// The square root of n as the division routines write it: exactly `precision` decimals
// (at least 0), one further digit computed and rounded half up.
std::string squareRootText(const BigNatural& n, int precision);

// Reads a digit text, leading zeros allowed; false for the empty text and any other text.
inline bool readNatural(const std::string& text, BigNatural& value) { return value.assignDigits(text); }

}  // namespace vorlan
