#pragma once
// Goldbach decompositions: an even number as a sum of two odd primes, an odd number as a
// sum of three, every way listed in the output stream.
#include <cstdint>
#include <ostream>
#include <string>

namespace vorlan {

class CalcEngine;

// Arguments whose listing would pass about this many lines are refused before any work.
inline constexpr double MAX_GOLDBACH_LINES = 1.0e6;
inline constexpr const char* GOLDBACH_TOO_LARGE_TEXT =
    "The number is too large: its decompositions would fill more than about 1000000 lines.";

// An estimate of the lines that the decompositions of n fill (Hardy and Littlewood's
// asymptotic counts, which stay within some 15% from a few thousand on; for odd n the
// empty lines between the groups of the long form included).
double goldbachLineEstimate(std::uint64_t n);

// The 64-bit form: refills the engine's prime table with the primes up to n and writes the
// lines "n == p + q" (even n) or "n == p + q + r" (odd n); the count written.
// Precondition: goldbachLineEstimate(n) is within MAX_GOLDBACH_LINES.
std::int64_t goldbachSmall(CalcEngine& engine, std::uint64_t n, std::ostream& out);

// The long form for a digit text (leading zeros allowed) whose value is within the same
// estimate: the lines "p + q", nested "start + p + q" grouped by start and separated by
// empty lines. Its special cases compare the text as written ("4", not "0004"). `start`
// is the first odd candidate ("3"); the count written.
std::int32_t goldbachBig(const std::string& n, bool nested, std::string& start, std::ostream& out);

}  // namespace vorlan
