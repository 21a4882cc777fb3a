#pragma once
// The cases of prime stepping and the pseudoprime list: nextprime, prevprime,
// nextMRprime, prevMRprime and listpseudoprimes (interp/calls_prime_steps.cpp).
#include "interp/builtin_calls.h"

namespace vorlan {

CallOutcome callNextprime(CallContext& call);
CallOutcome callPrevprime(CallContext& call);
CallOutcome callNextMRprime(CallContext& call);
CallOutcome callPrevMRprime(CallContext& call);
CallOutcome callListpseudoprimes(CallContext& call);

}  // namespace vorlan
