#pragma once
// The cases of the search built-ins: eq24, solve, cubicsum, cubicsum2,
// solve_n3plus_until_m3_eq_p3 and solve_x3plusy3_zn (interp/calls_puzzles.cpp). The
// mathematics lies in puzzles/.
#include "interp/builtin_calls.h"

namespace vorlan {

CallOutcome callEq24(CallContext& call);
CallOutcome callSolve(CallContext& call);
CallOutcome callCubicsum(CallContext& call);
CallOutcome callCubicsum2(CallContext& call);
CallOutcome callSolveN3PlusUntilM3EqP3(CallContext& call);
CallOutcome callSolveX3PlusY3Zn(CallContext& call);

}  // namespace vorlan
