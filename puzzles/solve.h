#pragma once
// solve: the whole numbers x from min up to, not including, max at which an equation
// holds, found by putting every value into the equation and evaluating it on the engine.
#include <ostream>
#include <string>

#include "puzzles/ranges.h"

namespace vorlan {

class CalcEngine;

// `equation` holds "~" for "==" (an equation without it is read as "= 0", and a comparison
// "<" or ">" outside brackets without it as holding, "== 1"). When the left
// side is a call "name(...)", the value of the left side must equal the right side as a
// text (the right side must be plain arithmetic, or "The value is invalid." is written);
// otherwise the difference of the two sides must evaluate to exactly "0". Every value
// found is written as "ans>> " + x + "=" + value; past a million of them the listing stops
// with one line. An equation that the engine cannot read at a value (its checks refuse
// the text), or that names a variable without a value, ends the search with one line that
// names it. A search estimated to take more
// than MAX_WALK_SECONDS (puzzles/walk_cost.h) is refused in one line before the first
// value; polynomial mode searches as numerical mode does.
void solve(CalcEngine& engine, const std::string& equation, const std::string& x, const WholeRange& range,
           std::ostream& out);

// An equation that the cutting at commas has broken inside a call ("gcd(x" of
// "gcd(x,6)==2"): its parentheses do not pair. The refusal line for it.
bool isCutEquation(const std::string& equation);
std::string cutEquationText(const std::string& equation);

}  // namespace vorlan
