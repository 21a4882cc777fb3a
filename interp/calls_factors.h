#pragma once
// The cases of the factorisation built-ins: Factorise, Factorial, EulerVarphi, mobius,
// the factor chains q_duanwu and q_DuanwuPlus, and the symbols Jacobi and Legendre
// (interp/calls_factors.cpp). Each cuts its arguments out of the call text, tests them,
// calls the mathematics of numtheory/ and writes its lines.
#include "interp/builtin_calls.h"

namespace vorlan {

CallOutcome callFactoriseDecomposition(CallContext& call);  // Factorise
CallOutcome callFactorialDecomposition(CallContext& call);
CallOutcome callEulerVarphi(CallContext& call);
CallOutcome callMobius(CallContext& call);
CallOutcome callQDuanwu(CallContext& call);
CallOutcome callQDuanwuPlus(CallContext& call);
CallOutcome callJacobi(CallContext& call);
CallOutcome callLegendre(CallContext& call);

}  // namespace vorlan
