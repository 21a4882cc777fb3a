// The cases of the prime table, the prime counts and the Goldbach decompositions. Work
// beyond the limits of numtheory/prime_table.h and numtheory/goldbach.h gets one refusal
// line before anything is computed, and the table stays as it was.
#include "interp/calls_prime_table.h"

#include <ostream>
#include <string>

#include "arith/number_text.h"
#include "engine/calc_engine.h"
#include "interp/calls_primes.h"
#include "interp/text_helpers.h"
#include "numtheory/big_natural.h"
#include "numtheory/goldbach.h"
#include "numtheory/primality.h"
#include "numtheory/prime_proof.h"
#include "numtheory/prime_table.h"

namespace vorlan {
namespace {

// Answers five built-ins about primes. Each case cuts its argument out of the call text, turns
// away text of the wrong kind and then values beyond a limit, and only after that calls the engine
// or the number theory, so a refused call costs little. The calls share one state, the engine's
// primeTable: callPrimes refills it and callIndexOfPrime looks numbers up in it, so a lookup
// succeeds only after a Primes call that reached far enough. Two hint writers, visible outside
// this file, tell the user which bound to sieve first or that no bound will do.
inline constexpr const char* NOT_A_PRIME = " is not a prime.";

// The integer part of a number text that isNumber accepts, without sign and leading
// zeros ("" for ".5"); `negative` tells whether a "-" stood in front.
std::string integerPart(const std::string& text, bool& negative)
{
    negative = !text.empty() && text[0] == '-';
    const std::size_t from = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    // The search starts behind the sign, and the part after the point is cut off, not rounded:
    // "-12.75" gives "12" with negative set.
    const std::size_t point = text.find('.', from);
    return normalDigitText(text.substr(from, point == std::string::npos ? std::string::npos : point - from));
}

// The hint to fill the prime table up to `prime` first, or, for a prime past the largest
// bound Primes takes, that no table reaches it.
void writePrimesHint(CallContext& call, const BigNatural& prime, const std::string& digits)
{
    // The fit test has to come first, because toUint64 is meaningful only for a value that fits 64
    // bits.
    if (prime.fitsUint64() && prime.toUint64() <= MAX_PRIME_TABLE_BOUND)
        writePrimesFirstHint(call, digits);
    else
        writeBeyondPrimeTableHint(call, digits);
}

}  // namespace

void writePrimesFirstHint(CallContext& call, const std::string& bound)
{
    writeLine(call, "hint> You should call function Primes(" + bound + ") first.");
}

void writeBeyondPrimeTableHint(CallContext& call, const std::string& subject)
{
    writeLine(call, "hint> " + subject + " lies above " + std::to_string(MAX_PRIME_TABLE_BOUND) +
                        ", the largest bound of Primes; the prime table cannot hold it.");
}

CallOutcome callPrimes(CallContext& call)
{
    std::string argument;
    if (!cutFormB(call.callText, argument))
        return wrongInput(call, CallOutcome::END_RUN);
    if (!isNumber(argument))
        return hintAndClose(call, argument, REGARDED_AS_STRING);
    bool negative = false;
    std::uint64_t bound = 0;
    // The limit applies to non-negative bounds only, but the integer part has to be readable as a
    // word for either sign.
    if (!readWord(integerPart(argument, negative), bound) || (!negative && bound > MAX_PRIME_TABLE_BOUND))
        return hintLineAndClose(call, PRIME_TABLE_TOO_LARGE_TEXT);
    CalcEngine& engine = call.engine;
    // The old table is dropped only here, behind the last refusal, and the sieve then fills the
    // emptied vector.
    engine.primeTable.clear();
    // Any negative bound is sieved as 0, so its magnitude plays no part.
    const std::int64_t count = engine.sievePrimes(negative ? 0 : static_cast<std::int64_t>(bound), engine.primeTable, true);
    writeResult(call, std::to_string(count));
    writeClosing(call);
    return CallOutcome::END_RUN;
}

CallOutcome callIndexOfPrime(CallContext& call)
{
    std::string argument;
    if (!cutFormB(call.callText, argument))
        return wrongInput(call, CallOutcome::END_RUN);
    if (!isDigitText(argument))
        return hintAndClose(call, argument, REGARDED_AS_STRING);
    // The length is checked before the primality test, whose cost grows with the digits; leading
    // zeros count, as the text is taken as typed.
    if (argument.size() > MAX_PRIME_TEST_DIGITS)
        return hintLineAndClose(call, NUMBER_TOO_LARGE_TEXT);
    BigNatural value;
    // The order matters: primeVerdict may read value only after assignDigits has filled it. Only
    // the verdict COMPOSITE is turned away.
    if (argument.empty() || !value.assignDigits(argument) || primeVerdict(value.get()) == PrimeVerdict::COMPOSITE)
        return hintAndClose(call, argument, NOT_A_PRIME);
    const std::vector<std::uint64_t>& table = call.engine.primeTable;
    // The last entry serves as the table's reach, and back() needs the emptiness test before it.
    // With the primes up to 100 the last entry is 97, so 89 is answered, while 101 falls through
    // to the hint Primes(101).
    if (!table.empty() && value.fitsUint64() && value.toUint64() <= table.back())
        writeResult(call, std::to_string(call.engine.primeOrdinal(value.toUint64())));
    else if (table.empty() && mpz_cmp_ui(value.get(), 100) <= 0)
        writePrimesFirstHint(call, "100");
    else
        writePrimesHint(call, value, argument);
    writeClosing(call);
    return CallOutcome::END_RUN;
}

CallOutcome callPi(CallContext& call)
{
    std::string argument;
    if (!cutFormA(call.callText, argument))
        return wrongInput(call, CallOutcome::END_RUN);
    if (!isNumber(argument))
        return hintAndClose(call, argument, NON_DIGIT);
    bool negative = false;
    std::uint64_t x = 0;
    const std::string whole = integerPart(argument, negative);
    // Only the integer part is held against the limit, while the engine receives the full text.
    // Empty and negative arguments skip the limit and go straight to the engine.
    if (!argument.empty() && !negative && (!readWord(whole, x) || x > MAX_PRIME_COUNT_ARGUMENT))
        return hintLineAndClose(call, PRIME_COUNT_TOO_LARGE_TEXT);
    writeResult(call, call.engine.pi(argument));
    writeClosing(call);
    return CallOutcome::END_RUN;
}

CallOutcome callListPiX(CallContext& call)
{
    std::string a, b;
    if (!cutFormD(call.callText, a, b))
        return wrongInput(call, CallOutcome::END_RUN);
    if (!isDigitText(a) || !isDigitText(b)) {
        call.out << "\n----------error--------------\n" << std::endl << PROMPT;
        return CallOutcome::END_RUN;
    }
    std::uint64_t from = 0, to = 0;
    if (!readWord(a, from) || !readWord(b, to) || std::max(from, to) > MAX_PRIME_COUNT_ARGUMENT)
        return hintLineAndClose(call, PRIME_COUNT_TOO_LARGE_TEXT);
    // Subtracting the smaller from the larger keeps the unsigned difference from wrapping when the
    // ends come in reverse: 20 and 10 give 10.
    if (std::max(from, to) - std::min(from, to) >= MAX_PRIME_COUNT_ROWS)
        return hintLineAndClose(call, PRIME_COUNT_ROWS_TEXT);
    // The table goes to the engine's trace, which the window shows beside the Result
    // pane; the Result pane keeps the empty line and the prompt.
    call.out << std::endl;
    if (!call.engine.list_pi_x(a, b))
        writeLine(call, "hint> No enough memory.");
    call.out << PROMPT;
    return CallOutcome::END_RUN;
}

CallOutcome callGoldbach(CallContext& call)
{
    std::string argument;
    if (!cutFormA(call.callText, argument))
        return wrongInput(call, CallOutcome::END_RUN);
    if (!isDigitText(argument))
        return hintAndClose(call, argument, NON_DIGIT);
    std::uint64_t value = 0;
    // readWord stands first because the estimate needs the value it fills in. The table bound
    // applies only to texts of up to 19 characters, the same split that picks the search below.
    if (!readWord(argument, value) || goldbachLineEstimate(value) > MAX_GOLDBACH_LINES ||
        (argument.size() <= 19 && value > MAX_PRIME_TABLE_BOUND))
        return hintLineAndClose(call, GOLDBACH_TOO_LARGE_TEXT);
    // The length of the text decides, not the value: up to 19 characters the search runs on the
    // 64-bit word, from 20 on it runs on the digit text.
    if (argument.size() <= 19) {
        const std::int64_t count = goldbachSmall(call.engine, value, call.out);
        call.out << "\nTotal: " << count;
    } else {
        std::string start = "3";
        const std::int32_t count = goldbachBig(argument, false, start, call.out);
        call.out << "\nTotal: " << count << std::endl;
    }
    writeClosing(call);
    return CallOutcome::END_RUN;
}

}  // namespace vorlan
