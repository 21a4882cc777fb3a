#pragma once
// The schoolbook digit-by-digit roots, kept as the oracle of the fast roots: one root
// digit per group of radicand digits (2 for the square root, k for the k-th root), each
// found by trials, then one more decimal that rounds the rest half up.
#include <cstdint>
#include <string>

namespace vorlan::test {

// The square root of a non-negative number text with exactly `precision` (>= 0) decimals;
// a radicand written with a final "." whose integer part is a perfect square stops at
// the point ("4." gives "2.").
std::string referenceSquareRoot(const std::string& radicand, int precision);

// The k-th root (k >= 1) of a non-negative number text with exactly `precision` decimals.
std::string referenceNthRoot(const std::string& radicand, std::uint32_t k, int precision);

}  // namespace vorlan::test
