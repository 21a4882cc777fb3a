#pragma once
// The cases of the prime and factor built-ins: isprime, iscomposite, ispseudoprime,
// firstfactor, factorise and expmod (interp/calls_primes.cpp). Each cuts its argument
// out of the call text, tests it, calls the engine's operation of numtheory/ and writes
// its lines; all of them end the run ("returns 0").
#include <string>

#include "interp/builtin_calls.h"

namespace vorlan {

CallOutcome callIsprime(CallContext& call);
CallOutcome callIscomposite(CallContext& call);
CallOutcome callIspseudoprime(CallContext& call);
CallOutcome callFirstfactor(CallContext& call);
CallOutcome callFactorise(CallContext& call);
CallOutcome callExpmod(CallContext& call);

// Helpers shared by the cases of the number-theory built-ins.
// A digit text without its leading zeros ("0" stays, the empty text stays empty).
std::string withoutLeadingZeros(const std::string& digits);
// The test of the digit-argument cases: the empty text, which the digit test lets
// through, has no number to work on (defined in interp/call_arguments.cpp).
bool isNonEmptyDigitText(const std::string& text);
// Cuts the one argument of a digit case (form A) and gives it without its leading zeros in
// `number`; false when the argument is cut wrongly or is no digit text, after the lines
// that say so have been written.
bool cutDigitArgument(CallContext& call, std::string& argument, std::string& number);
// "hint> " + subject + message, the closing; the statement ends there.
CallOutcome hintAndClose(CallContext& call, const std::string& subject, const char* message);
// The one refusal line "hint> " + text for work too big to do, the closing.
CallOutcome refuseWithHint(CallContext& call, const char* text);

}  // namespace vorlan
