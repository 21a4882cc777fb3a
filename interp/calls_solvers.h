#pragma once
// The cases of the integer solvers and small puzzles: IndefiniteEquation, Collatz,
// print3x1Maps and subset (interp/calls_solvers.cpp). The mathematics lies in puzzles/.
#include "interp/builtin_calls.h"

namespace vorlan {

CallOutcome callIndefiniteEquation(CallContext& call);
CallOutcome callCollatz(CallContext& call);
CallOutcome callPrint3x1Maps(CallContext& call);
CallOutcome callSubset(CallContext& call);

}  // namespace vorlan
