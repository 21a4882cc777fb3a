#pragma once
// The cases of the built-ins of Euclid's algorithm, continued fractions, sequences,
// factorials and binomials, p-adic order and norm, roots and rounding.
#include "interp/builtin_calls.h"

namespace vorlan {

// interp/calls_euclid.cpp
CallOutcome callGcd(CallContext& call);
CallOutcome callLcm(CallContext& call);
CallOutcome callGcd2(CallContext& call);
CallOutcome callEulerBrackets(CallContext& call);
CallOutcome callContinuedFraction(CallContext& call);
CallOutcome callOrdP(CallContext& call);
CallOutcome callNormP(CallContext& call);

// interp/calls_sequences.cpp
CallOutcome callFibonacci(CallContext& call);
CallOutcome callFarey(CallContext& call);
CallOutcome callBinom(CallContext& call);
CallOutcome callFactorial(CallContext& call);

// interp/calls_roots.cpp
CallOutcome callSqrt(CallContext& call);
CallOutcome callSqrtn(CallContext& call);
CallOutcome callRound(CallContext& call);

}  // namespace vorlan
