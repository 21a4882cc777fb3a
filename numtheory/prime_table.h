#pragma once
// The engine's prime table and the prime counts (engine members in prime_table.cpp),
// with the limits that keep them within a desktop's memory and a few seconds.
#include <cstdint>
#include <string_view>

namespace vorlan {

// The largest bound Primes takes: 11,078,937 primes, 89 MB of table and some 110 MB of
// listing. Beyond it the table and its listing outgrow what a window can hold.
inline constexpr std::uint64_t MAX_PRIME_TABLE_BOUND = 200'000'000;
inline constexpr const char* PRIME_TABLE_TOO_LARGE_TEXT =
    "The bound is above 200000000; the table of primes would be too large to keep.";

// The largest x whose prime count pi(x) is computed (primecount, Deleglise-Rivat and
// Gourdon's algorithms): well under a second at this size even on two cores; the time
// grows some 3.5-fold with every further power of ten (2 s at 10^15 on two busy cores,
// 25 s at 10^17).
inline constexpr std::uint64_t MAX_PRIME_COUNT_ARGUMENT = 100'000'000'000'000ull;
inline constexpr const char* PRIME_COUNT_TOO_LARGE_TEXT =
    "The number is above 100000000000000; counting the primes up to it would take too long.";

// The most rows list_pi_x writes.
inline constexpr std::uint64_t MAX_PRIME_COUNT_ROWS = 1'000'000;
inline constexpr const char* PRIME_COUNT_ROWS_TEXT =
    "The range has more than 1000000 numbers; the table would be too long to show.";

// The number of primes up to x (x <= MAX_PRIME_COUNT_ARGUMENT).
std::uint64_t primeCount(std::uint64_t x);

// Reads a digit text (leading zeros allowed, the empty text as 0) into `value`; false
// when it is longer than a 64-bit word holds.
bool readWord(const std::string_view digits, std::uint64_t& value);

}  // namespace vorlan
