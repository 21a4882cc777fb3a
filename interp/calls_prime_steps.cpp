// The cases of prime stepping and the pseudoprime list. Each cuts its one argument
// (the first ")" must close the call), turns away what is not a digit text, refuses a
// number too long to search, and writes the engine's answer.
#include "interp/calls_prime_steps.h"

#include <ostream>
#include <string>

#include "engine/calc_engine.h"
#include "interp/calls_primes.h"
#include "numtheory/prime_stepping.h"
#include "numtheory/prime_table.h"
#include "numtheory/pseudoprimes.h"

namespace vorlan {
namespace {

using SteppingOperation = std::string& (CalcEngine::*)(const std::string&);

CallOutcome stepTo(CallContext& call, SteppingOperation operation)
{
    std::string argument, number;
    if (!cutDigitArgument(call, argument, number))
        return CallOutcome::END_RUN;
    if (number.size() > MAX_STEPPING_DIGITS)
        return hintLineAndClose(call, STEPPING_TOO_LARGE_TEXT);
    writeResult(call, (call.engine.*operation)(number));
    writeClosing(call);
    return CallOutcome::END_RUN;
}

}  // namespace

CallOutcome callNextprime(CallContext& call) { return stepTo(call, &CalcEngine::nextprime); }
CallOutcome callPrevprime(CallContext& call) { return stepTo(call, &CalcEngine::prevprime); }
CallOutcome callNextMRprime(CallContext& call) { return stepTo(call, &CalcEngine::nextMRprime); }
CallOutcome callPrevMRprime(CallContext& call) { return stepTo(call, &CalcEngine::prevMRprime); }

CallOutcome callListpseudoprimes(CallContext& call)
{
    std::string argument, number;
    if (!cutDigitArgument(call, argument, number))
        return CallOutcome::END_RUN;
    std::uint64_t bound = 0;
    if (!readWord(number, bound) || bound > MAX_PSEUDOPRIME_BOUND)
        return hintLineAndClose(call, PSEUDOPRIME_BOUND_TOO_LARGE_TEXT);
    // The numbers from 2 up to the bound, the bound itself left out; a bound below 2
    // answers -1.
    std::int64_t count = -1;
    if (bound >= 2) {
        const std::vector<std::uint64_t> found = baseTwoPseudoprimes(2, bound);
        for (std::uint64_t n : found)
            call.out << n << "\n";
        count = static_cast<std::int64_t>(found.size());
    }
    call.out << "\n------------------------" << std::endl;
    call.out << "Total: " << count << " pseudo primes.\n" << std::endl << PROMPT;
    return CallOutcome::END_RUN;
}

}  // namespace vorlan
