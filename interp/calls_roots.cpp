// The cases of sqrt, sqrtn and round.
#include <cstdint>
#include <ostream>
#include <string>

#include "arith/fraction.h"
#include "arith/gmp_text.h"
#include "arith/number_text.h"
#include "engine/calc_engine.h"
#include "engine/console.h"
#include "engine/limits.h"
#include "interp/call_arguments.h"
#include "interp/calls_euclid.h"
#include "interp/calls_primes.h"

namespace vorlan {

namespace {

inline constexpr const char* NOT_INFIX = " is not a valid infix expression.";
inline constexpr const char* ROOT_INDEX_TEXT = "The root index k should be a positive integer below 4294967296.";

}  // namespace

CallOutcome callSqrt(CallContext& call)
{
    CalcEngine& engine = call.engine;
    const NumericalModeScope numerical(engine);
    std::string argument;
    if (!cutFormA(call.callText, argument))
        return wrongInput(call, CallOutcome::END_RUN);
    if (!engine.checkOperatorSequence(argument))
        return hintAndClose(call, argument, NOT_INFIX);
    std::string value;
    engine.evaluate(argument, value, 0);
    if (refusedArgument(call, value))
        return CallOutcome::END_RUN;
    coreOut() << "in>> sqrt(" << value << ")" << std::endl;
    // A value that is no number (an infinity, a message of the evaluation) has no root.
    if (!isNumber(value) || value.empty()) {
        writeResult(call, value);
        writeClosing(call);
        return CallOutcome::END_RUN;
    }
    // A quotient rounded to the precision would move the root's last digit (sqrt(40/99)
    // rooted 0.40404040): an argument that may hold one is rooted from its exact value when
    // it has one. A precision past the root work limit refuses every root before any work.
    const std::uint64_t places = engine.getprecision() > 0 ? static_cast<std::uint64_t>(engine.getprecision()) : 0;
    if (argument.find_first_of("/|%^") != std::string::npos && places <= rootDigitLimit(1, 2)) {
        std::string exact;
        engine.evaluate(argument, exact, 1);
        if (isExactFractionText(exact)) {
            writeResult(call, std::string(engine.sqrtNegativeFraction(exact, value)));
            writeClosing(call);
            return CallOutcome::END_RUN;
        }
    }
    writeResult(call, std::string(engine.sqrtNegative(value)));
    writeClosing(call);
    return CallOutcome::END_RUN;
}

CallOutcome callSqrtn(CallContext& call)
{
    CalcEngine& engine = call.engine;
    std::string num, k;
    if (!cutFormD(call.callText, num, k))
        return wrongInput(call, CallOutcome::END_RUN);
    // No minus sign is restored here: "sqrtn(-8,3)" arrives as "0-8" and is no number.
    if (!isNumber(num) || !engine.isDigits(k))
        return hintAndClose(call, typedArguments(call.callText, num, k), NON_DIGIT);
    const std::string digits = withoutLeadingZeros(k);
    if (digits.empty() || digits.size() > 10 || std::stoull(digits) > 4294967295ULL)
        return hintLineAndClose(call, ROOT_INDEX_TEXT);
    writeResult(call, engine.sqrtn(num, static_cast<std::int64_t>(std::stoull(digits))));
    writeClosing(call);
    return CallOutcome::END_RUN;
}

CallOutcome callRound(CallContext& call)
{
    CalcEngine& engine = call.engine;
    std::string argument;
    if (!cutFormB(call.callText, argument))
        return wrongInput(call, CallOutcome::END_RUN);
    restoreMinus(argument, 2);
    if (isNumber(argument))
        writeResult(call, engine.round(argument));
    else
        writeHint(call, argument, NON_DIGIT);
    writeClosing(call);
    return CallOutcome::END_RUN;
}

}  // namespace vorlan
