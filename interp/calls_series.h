#pragma once
// The cases of the series built-ins: printSeries, sum and printRecursiveSeries
// (interp/calls_series.cpp). The mathematics lies in puzzles/.
#include <string>
#include <vector>

#include "interp/builtin_calls.h"

namespace vorlan {

CallOutcome callPrintSeries(CallContext& call);
CallOutcome callSum(CallContext& call);
CallOutcome callPrintRecursiveSeries(CallContext& call);

// True, after the hint line and the closing, when the term of a series, sum or search holds
// a built-in call ("fibonacci(n)"), which stands alone as a statement and never inside
// an expression.
bool refusedBuiltInCall(CallContext& call, const std::string& term);

// The term of a series, sum or search with the user's variables put in as a typed statement
// puts them in (substituteVariables): the names of `own` (the variable of the walk, a
// recursion's item and its index) stay in place for the walk's values, so that they win
// over a user's variable of the same name. The letters "mod" are the remainder operator,
// as the walk reads them ("kmodn" is k mod n). A matrix has no value in a term: its name
// stays, as does every name without a variable. A term that names no user's variable comes
// back as it is.
std::string withUserVariables(const CallContext& call, const std::string& term, const std::vector<std::string>& own);

// A bound or a count of a series, sum or search that names the user's variables: the whole
// number it then stands for, as a typed statement computes it ("N" after N=1000, "-a").
// Any other text, and one whose value is no whole number, comes back as it is, to be
// refused in its own words.
std::string boundWithUserVariables(const CallContext& call, const std::string& bound);

// The lines of a call whose argument text does not end in its last ")": the position
// report (the argument text, the position of its last ")" or -1, its length) and the
// wrong-input lines.
void writePositionReport(CallContext& call, const std::string& argument);

}  // namespace vorlan
