#pragma once
// Limits that keep one input within what a desktop can hold. Work beyond them is
// refused with one line instead of exhausting memory or running for hours.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "arith/fraction.h"

namespace vorlan {

// How many times slower than a release build this build runs. The fuzz build's sanitizers
// make it some ten times slower while its run still reports an input as a hang at three
// seconds, so the bounds that are estimates of seconds count there at its own speed
// (VORLAN_BUILD_SLOWDOWN, set only for it); everywhere else they stand as measured.
#ifdef VORLAN_BUILD_SLOWDOWN
inline constexpr double BUILD_SLOWDOWN = VORLAN_BUILD_SLOWDOWN;
#else
inline constexpr double BUILD_SLOWDOWN = 1.0;
#endif

// The longest result (in decimal digits) that a power, factorial or falling product may have.
inline constexpr std::uint64_t MAX_RESULT_DIGITS = 10'000'000;

// The refusal line for such a result.
inline constexpr const char* RESULT_TOO_LARGE_TEXT =
    "The result would have more than 10000000 digits; it is too large to compute.";

// The most digits that the sums 1!+2!+...+n! written "!n" may put into one expression.
// The sum stands in the expression as its digit text, which every later stage reads
// again; a million digits (n up to about 205000) keep that within a second.
inline constexpr std::uint64_t MAX_FACTORIAL_SUM_DIGITS = 1'000'000;

inline constexpr const char* FACTORIAL_SUM_TOO_LARGE_TEXT =
    "The sums of factorials !n would have more than 1000000 digits; it is too large to compute.";

// The work of a root of a power x^(p/q) to the precision (roots, and powers whose
// exponent is no integer): the digits of the result weighed by rootDigitWeight. Beyond it
// the Newton steps, each a q-th power and a division at the full length, and the p-th
// power after them take more than a second.
inline constexpr double MAX_ROOT_WORK = 4'000'000;

// The weight of one digit of x^(p/q): the bits of q (at least 1) and a quarter of the bits of p.
inline double rootDigitWeight(double p, double q)
{
    return std::max(1.0, std::log2(q)) + std::log2(std::max(p, 1.0)) / 4;
}

// The most digits x^(p/q) may have (integer digits and decimals together).
inline std::uint64_t rootDigitLimit(double p, double q)
{
    return static_cast<std::uint64_t>(MAX_ROOT_WORK / rootDigitWeight(p, q));
}

// The refusal line of a `what` ("power", "root") longer than `digits` digits.
inline std::string tooManyDigitsText(const char* what, std::uint64_t digits)
{
    return std::string("The ") + what + " would have more than " + std::to_string(digits) +
           " digits; it is too large to compute.";
}

// The longest expanded symbolic text (a product of sums, terms that are never combined)
// that an operator may build; beyond it the expansion takes more than a second.
inline constexpr std::uint64_t MAX_SYMBOLIC_LENGTH = 1'000'000;

inline constexpr const char* SYMBOLIC_TOO_LARGE_TEXT =
    "The expanded expression would be longer than 1000000 characters; it is too large to compute.";

// The most characters the step-by-step expansion of a symbolic power may write (the
// product is written again at every step); beyond it the expansion takes more than a second.
inline constexpr std::uint64_t MAX_SYMBOLIC_POWER_WRITES = 200'000'000;

inline constexpr const char* SYMBOLIC_POWER_TOO_LONG_TEXT =
    "Expanding the power would write more than 200000000 characters; it is too large to compute.";

// The refusal of an operand of the integer operators "%" and "mod" in fraction mode that
// is no integer ("1|2"); `op` is the operator as typed.
inline std::string operandNotIntegerText(const std::string& operand, const std::string& op)
{
    return "The operand `" + operand + "` of " + op + " is not an integer; it cannot be computed.";
}

// What fraction mode gives for 0^0, which has no value: no fraction holds it, and no
// expression may be built on its words.
inline constexpr const char* ZERO_TO_ZERO_TEXT = "0^0 is undefined";

// The refusals of a statement's estimates (engine/statement_estimate.h): divisions and
// roots at a high precision, and the sums and products of long fractions, whose work
// together passes the three seconds that a statement may take.
inline constexpr const char* DIVISIONS_TOO_LONG_TEXT =
    "The divisions and roots would take more than 3 seconds at this precision; it is too long to compute.";
inline constexpr const char* FRACTION_ARITHMETIC_TOO_LONG_TEXT =
    "The fraction arithmetic would take more than 3 seconds; it is too long to compute.";

// A refusal or an error message returned as an operator's value. It ends the evaluation:
// as an operand of a further operator it would be pasted into a meaningless expression.
inline bool isRefusalText(const std::string& text)
{
    // The size refusals all end in the same phrase; error messages begin with a hint.
    auto endsWith = [&text](const std::string& tail) {
        return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    };
    return text == EXPONENT_OUT_OF_RANGE_TEXT || endsWith("; it is too large to compute.") ||
           endsWith(" is not an integer; it cannot be computed.") || text == DIVISIONS_TOO_LONG_TEXT ||
           text == FRACTION_ARITHMETIC_TOO_LONG_TEXT ||
           text.rfind("\nhint> ", 0) == 0;
}

}  // namespace vorlan
