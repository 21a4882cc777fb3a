#pragma once
// Factor chains: factorise a number, then factorise the digits of its prime factors
// written side by side (qDuanwu) or their sum (qDuanwuPlus), and so on until a prime is
// reached. Every step is one line "value==p1*p2*..." of the output.
//
// The joined chain grows with every step (the digits of p*q side by side exceed p*q) and
// may never reach a prime (49 is such a start as far as anyone knows); the summed chain
// shrinks, except at 4 = 2*2, which sums to 4 again. So a chain stops, with one line that
// says why, when a value comes back, when a value passes CHAIN_MAX_DIGITS digits or after
// CHAIN_MAX_STEPS steps, when a value's factor searches would take the chain past
// CHAIN_FACTOR_SECONDS, and when a value cannot be factorised within the search limit.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

#include "numtheory/prime_factors.h"

namespace vorlan {

inline constexpr std::size_t CHAIN_MAX_DIGITS = 100;
inline constexpr std::int64_t CHAIN_MAX_STEPS = 1'000'000;

// The bound on the costly factor searches of a whole chain, in seconds of estimated effort
// (see FactorEffortBound in prime_factors.h). A value's searches get what its chain has
// left; a value that would need more stops the chain, so the searches of a whole chain
// stay within this. A single value can need far more (an 83-digit one with two factors
// of over 20 digits: some fifteen seconds), and a chain has dozens of values. The chain
// of 537185, 36 values up to a prime of 54 digits, needs some two seconds.
inline constexpr int CHAIN_FACTOR_SECONDS = 3;

// The digit limit above which a value is announced as taking the probable-prime path.
inline constexpr std::size_t CHAIN_DIGIT_LIMIT = 10;

struct ChainOutcome {
    bool reachedPrime = false;  // false: the chain was stopped, `stopLine` says why
    std::int32_t steps = 0;     // the number of step lines written
    std::string stopLine;       // the line that ends a stopped chain (without "hint> ")
};

// `value` is the start in normal form (digits, no leading zeros); `operand` is the text the
// first line shows for it (the argument as typed). Writes the step lines, and for a chain
// that reaches a prime the empty line after them. `searchSeconds` bounds the factor
// searches of the whole chain.
ChainOutcome qDuanwu(const std::string& operand, const std::string& value, std::ostream& out,
                     int searchSeconds = CHAIN_FACTOR_SECONDS);
ChainOutcome qDuanwuPlus(const std::string& operand, const std::string& value, std::ostream& out,
                         int searchSeconds = CHAIN_FACTOR_SECONDS);

}  // namespace vorlan
