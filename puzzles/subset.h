#pragma once
// The m-element subsets of {0, 1, ..., N-1}, each written as the increasing sequence of its
// elements, in lexicographic order.
#include <cstdint>
#include <ostream>
#include <string>

namespace vorlan {

// The longest list subset writes: its subsets, and its numbers in all.
inline constexpr std::uint64_t MAX_SUBSETS = 1'000'000;
inline constexpr std::uint64_t MAX_SUBSET_NUMBERS = 10'000'000;
inline constexpr const char* SUBSETS_TOO_MANY_TEXT =
    "The list would have more than 1000000 subsets or 10000000 numbers; it is too long to write.";

// Whether the list of the m-subsets of N elements stays within MAX_SUBSETS subsets and
// MAX_SUBSET_NUMBERS numbers, for digit texts of any length with 1 <= m <= N.
bool subsetListFits(const std::string& N, const std::string& m);

// Writes every m-subset of {0..N-1} into `out`, one line each, every number followed by a
// blank, and one more line end after the last; streams the list, one subset at a time.
// Returns -1 when N or m is 0, -2 when N < m, otherwise 0. The caller bounds the list
// (subsetListFits).
int subset(std::uint64_t N, std::uint64_t m, std::ostream& out);

}  // namespace vorlan
