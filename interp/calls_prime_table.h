#pragma once
// The cases of the prime table and the prime counts: Primes, index_of_prime, pi,
// list_pi_x and goldbach (interp/calls_prime_table.cpp). The case of p, which reads the
// same table, is among the workspace cases.
#include "interp/builtin_calls.h"

namespace vorlan {

CallOutcome callPrimes(CallContext& call);
CallOutcome callIndexOfPrime(CallContext& call);
CallOutcome callPi(CallContext& call);
CallOutcome callListPiX(CallContext& call);
CallOutcome callGoldbach(CallContext& call);

}  // namespace vorlan
