#pragma once
// Limits that keep one input within what a desktop can hold. Work beyond them is
// refused with one line instead of exhausting memory or running for hours.
#include <cstdint>

namespace vorlan {

// The longest result (in decimal digits) that a power, factorial or falling product may have.
inline constexpr std::uint64_t MAX_RESULT_DIGITS = 10'000'000;

// The refusal line for such a result.
inline constexpr const char* RESULT_TOO_LARGE_TEXT =
    "The result would have more than 10000000 digits; it is too large to compute.";

}  // namespace vorlan
