#pragma once
// printSeries: the terms of a series, the general term evaluated for x = min, min+1, ...,
// max, written to the process's standard output.
#include <ostream>
#include <string>

#include "puzzles/ranges.h"

namespace vorlan {

class CalcEngine;

// What follows each term: a line end for the delimiter "\n" (backslash, n), a tab for
// "\t", the delimiter text itself otherwise.
std::string seriesSeparator(const std::string& delimiter);

// Writes the series to `console`. A general term (`plain` false) is evaluated for every
// value of `range`, the value put in for each occurrence of `x`; every term is followed by
// the separator, and the series by a line end. A plain term (no variable) is evaluated
// once and written once per value, the last time without separator and followed by an
// empty line; an empty range writes it once. Numerical and fraction mode as the engine is
// set; polynomial mode evaluates nothing (a general term writes nothing, a plain term "1").
// False when the walk stopped after a term because the values grew too long (ValueDigits
// of term_value.h); the terms so far are written, followed by a line end. A plain term
// whose repetitions would be too long writes nothing.
bool printSeries(CalcEngine& engine, const std::string& term, const std::string& x, const WholeRange& range,
                 const std::string& delimiter, bool plain, std::ostream& console);

}  // namespace vorlan
