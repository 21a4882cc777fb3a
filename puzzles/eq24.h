#pragma once
// The 24 game: four numbers are put into a fixed table of expression templates over the
// letters a, b, c and d, and every text that the engine evaluates to exactly "24" is a
// solution. There is no search over expression trees: the table decides what is tried and
// in which order.
#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace vorlan {

class CalcEngine;

inline constexpr std::size_t EQ24_TEMPLATE_COUNT = 1384;

// The table, in its fixed order (puzzles/eq24_templates.cpp).
const std::array<const char*, EQ24_TEMPLATE_COUNT>& eq24Templates();

// A template with each of the letters a, b, c and d replaced by its text.
std::string fillEq24Template(const char* pattern, const std::array<std::string, 4>& values);

// The filled templates that give exactly 24, in table order, repeats kept. Every mode
// counts a template by its fraction-mode value, and numerical and polynomial mode one
// that fraction mode has no fraction for by its numerical value (for four small whole
// numbers the templates are computed on exact rationals directly, which gives the same
// texts, unless `shortcut` is off). The engine is left on the last row, evaluated in its
// mode (polynomial mode: in fraction mode). The variables of the workspace are never
// touched.
std::vector<std::string> eq24Solutions(CalcEngine& engine, const std::array<std::string, 4>& values,
                                       bool shortcut = true);

// The most digits the values of the four numbers may have together: each of the 1384
// templates evaluates all four, some half a second at this length and ever longer beyond.
inline constexpr std::size_t MAX_EQ24_DIGITS = 10'000;
inline constexpr const char* EQ24_TOO_LONG_TEXT =
    "The numbers have more than 10000 digits together; the search for 24 would take too long.";

// The length of the four exact values, as fraction mode writes them, together (a digit
// text counts its length unevaluated): every mode searches on them. With `refusal`, the
// first of the texts too large to compute in the engine's mode (fraction mode for fraction
// mode, numerical mode otherwise) leaves its refusal there and ends the count: no template
// can use a value the engine refuses.
std::size_t eq24ValueDigits(CalcEngine& engine, const std::array<std::string, 4>& values,
                            std::string* refusal = nullptr);

// Writes every solution followed by "==24" and a line end to `console`; answers their count.
int eq24(CalcEngine& engine, const std::array<std::string, 4>& values, std::ostream& console);

}  // namespace vorlan
