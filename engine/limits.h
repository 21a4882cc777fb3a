#pragma once
// Limits that keep one input within what a desktop can hold. Work beyond them is
// refused with one line instead of exhausting memory or running for hours.
#include <cstdint>
#include <string>

#include "arith/fraction.h"

namespace vorlan {

// The longest result (in decimal digits) that a power, factorial or falling product may have.
inline constexpr std::uint64_t MAX_RESULT_DIGITS = 10'000'000;

// The refusal line for such a result.
inline constexpr const char* RESULT_TOO_LARGE_TEXT =
    "The result would have more than 10000000 digits; it is too large to compute.";

// A refusal or an error message returned as an operator's value. It ends the evaluation:
// as an operand of a further operator it would be pasted into a meaningless expression.
inline bool isRefusalText(const std::string& text)
{
    return text == RESULT_TOO_LARGE_TEXT || text == EXPONENT_OUT_OF_RANGE_TEXT || text.rfind("\nhint> ", 0) == 0;
}

}  // namespace vorlan
