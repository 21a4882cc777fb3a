#pragma once
// Fermat pseudoprimes to base 2: odd composite n with 2^(n-1) = 1 (mod n).
#include <cstdint>
#include <vector>

namespace vorlan {

// The largest bound listpseudoprimes takes: 5*10^7 odd numbers to examine, about a
// second; below it lie 2057 pseudoprimes.
inline constexpr std::uint64_t MAX_PSEUDOPRIME_BOUND = 100'000'000;
inline constexpr const char* PSEUDOPRIME_BOUND_TOO_LARGE_TEXT =
    "The bound is above 100000000; the search for pseudoprimes would take too long.";

// Every base-2 Fermat pseudoprime n with from <= n < to, ascending (to <= MAX_PSEUDOPRIME_BOUND).
std::vector<std::uint64_t> baseTwoPseudoprimes(std::uint64_t from, std::uint64_t to);

}  // namespace vorlan
