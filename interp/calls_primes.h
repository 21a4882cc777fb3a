#pragma once
// The cases of the prime and factor built-ins: isprime, iscomposite, ispseudoprime,
// firstfactor, factorise and expmod (interp/calls_primes.cpp). Each cuts its argument
// out of the call text, tests it, calls the engine's operation of numtheory/ and writes
// its lines; all of them end the run ("returns 0").
#include <string>

#include "interp/builtin_calls.h"
#include "interp/call_arguments.h"

namespace vorlan {

CallOutcome callIsprime(CallContext& call);
CallOutcome callIscomposite(CallContext& call);
CallOutcome callIspseudoprime(CallContext& call);
CallOutcome callFirstfactor(CallContext& call);
CallOutcome callFactorise(CallContext& call);
CallOutcome callExpmod(CallContext& call);

// Helpers shared by the cases of the number-theory built-ins (with those of
// interp/call_arguments.h).
// Cuts the one argument of a digit case (form A) and gives it without its leading zeros in
// `number`; false when the argument is cut wrongly or is no digit text, after the lines
// that say so have been written. With `negativeByMagnitude` a negative integer is taken
// too: `number` is its magnitude, and `argument` is given back with its minus ("-77").
bool cutDigitArgument(CallContext& call, std::string& argument, std::string& number,
                      bool negativeByMagnitude = false);

}  // namespace vorlan
