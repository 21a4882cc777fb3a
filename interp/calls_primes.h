#pragma once
// The cases of the prime and factor built-ins: isprime, iscomposite, ispseudoprime,
// firstfactor, factorise and expmod (interp/calls_primes.cpp). Each cuts its argument
// out of the call text, tests it, calls the engine's operation of numtheory/ and writes
// its lines; all of them end the run ("returns 0").
#include "interp/builtin_calls.h"

namespace vorlan {

CallOutcome callIsprime(CallContext& call);
CallOutcome callIscomposite(CallContext& call);
CallOutcome callIspseudoprime(CallContext& call);
CallOutcome callFirstfactor(CallContext& call);
CallOutcome callFactorise(CallContext& call);
CallOutcome callExpmod(CallContext& call);

}  // namespace vorlan
