#pragma once
// The cases of the series built-ins: printSeries, sum and printRecursiveSeries
// (interp/calls_series.cpp). The mathematics lies in puzzles/.
#include "interp/builtin_calls.h"

namespace vorlan {

CallOutcome callPrintSeries(CallContext& call);
CallOutcome callSum(CallContext& call);
CallOutcome callPrintRecursiveSeries(CallContext& call);

// True, after the hint line and the closing, when the term of a series, sum or search holds
// a built-in call ("fibonacci(n)"), which stands alone as a statement and never inside
// an expression.
bool refusedBuiltInCall(CallContext& call, const std::string& term);

// The lines of a call whose argument text does not end in its last ")": the position
// report (the argument text, the position of its last ")" or -1, its length) and the
// wrong-input lines.
void writePositionReport(CallContext& call, const std::string& argument);

}  // namespace vorlan
