#pragma once
// The cases of the prime table and the prime counts: Primes, index_of_prime, pi,
// list_pi_x and goldbach (interp/calls_prime_table.cpp). The case of p, which reads the
// same table, is among the workspace cases.
#include <string>

#include "interp/builtin_calls.h"

namespace vorlan {

CallOutcome callPrimes(CallContext& call);
CallOutcome callIndexOfPrime(CallContext& call);
CallOutcome callPi(CallContext& call);
CallOutcome callListPiX(CallContext& call);
CallOutcome callGoldbach(CallContext& call);

// The hints of index_of_prime and p about the table: fill it up to `bound` first, or
// `subject` lies past the largest bound Primes takes.
void writePrimesFirstHint(CallContext& call, const std::string& bound);
void writeBeyondPrimeTableHint(CallContext& call, const std::string& subject);

}  // namespace vorlan
