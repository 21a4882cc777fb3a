#pragma once
// sum: the general term added over x = min, min+1, ..., max; the sum is written into the
// output as an "out> " line, exactly in fraction mode.
#include <ostream>
#include <string>

#include "puzzles/ranges.h"

namespace vorlan {

class CalcEngine;

// Adds the term over the range and writes its lines into `out`:
// - a term without variable (plain arithmetic) is evaluated once (in fraction mode
//   exactly, see exactConstantValue) and multiplied by the number of values: "out> " + sum;
// - otherwise every value is put in for `x`; with `expand` the substituted terms are
//   written first, joined by "+"; then an empty line and "out> " + sum ("0", or "0|1" in
//   fraction mode, for an empty range).
// A term that has no value (a division by zero, a name without a value) ends the
// sum with one line naming it, and no sum is written. Polynomial mode sums as numerical
// mode does.
// Answers the sum, or the empty text when it was refused.
std::string sum(CalcEngine& engine, const std::string& term, const std::string& x, const WholeRange& range,
                std::ostream& out, bool expand);

}  // namespace vorlan
