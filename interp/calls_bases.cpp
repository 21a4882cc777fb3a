// The cases of the number-base, binary and elementary-function built-ins. Each cuts its
// arguments out of the call text, tests them, calls the conversion and writes
// "out> " with its answer; a conversion's own failure texts come back as that answer.
//
// Only any2decimal, decimal2any (the number) and exp take a "0-" that preprocessing put
// before a leading minus back to "-"; the others receive "0-..." and refuse it.
#include "interp/calls_bases.h"

#include <string>

#include "arith/number_text.h"
#include "engine/calc_engine.h"
#include "interp/call_arguments.h"
#include "interp/calls_primes.h"
#include "interp/text_helpers.h"
#include "numtheory/bases.h"
#include "numtheory/binary_texts.h"
#include "numtheory/exp_ln_builtins.h"

namespace vorlan {

namespace {

using Conversion = std::string (*)(const std::string&);
using BaseConversion = std::string (*)(const std::string&, const std::string&);

// "out> " + value and the closing.
CallOutcome answer(CallContext& call, const std::string& value, CallOutcome outcome = CallOutcome::END_RUN)
{
    call.engine.setResult(value);
    writeResult(call, value);
    writeClosing(call);
    return outcome;
}

// A text of digits after one optional "-" or "+".
bool isSignedDigitText(const std::string& text)
{
    const std::size_t from = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    return isDigitText(std::string_view(text).substr(from));
}

// binary2graycode and graycode2binary: digits only, then "0" and "1" only.
CallOutcome grayCase(CallContext& call, Conversion convert)
{
    std::string binary;
    if (!cutFormC(call.callText, binary))
        return wrongInput(call, CallOutcome::END_RUN);
    if (!isDigitText(binary))
        return hintAndClose(call, typedArgument(call.callText, binary), NON_DIGIT);
    if (!isBinaryNumber(binary))
        return hintAndClose(call, binary, NOT_BINARY);
    return answer(call, convert(binary));
}

// decimal2hex and decimal2octal: a decimal integer with an optional sign.
CallOutcome decimalIntegerCase(CallContext& call, Conversion convert)
{
    std::string number;
    if (!cutFormC(call.callText, number))
        return wrongInput(call, CallOutcome::END_RUN);
    if (!isSignedDigitText(number))
        return hintAndClose(call, typedArgument(call.callText, number), NOT_DECIMAL);
    return answer(call, convert(number));
}

// hex2decimal and octal2decimal: the conversion answers every text itself.
CallOutcome prefixedCase(CallContext& call, Conversion convert)
{
    std::string text;
    if (!cutFormC(call.callText, text))
        return wrongInput(call, CallOutcome::END_RUN);
    return answer(call, convert(text));
}

// any2decimal and decimal2any: a number (its minus taken back) and a base from 2 to 36.
CallOutcome baseCase(CallContext& call, BaseConversion convert)
{
    std::string number, base;
    if (!cutFormD(call.callText, number, base))
        return wrongInput(call, CallOutcome::END_RUN);
    restoreMinus(number, 3);
    if (!isDigitText(base))
        return hintAndClose(call, typedArgument(call.callText, base), NON_DIGIT);
    if (base.empty())
        return hintLineAndClose(call, EMPTY_BASE);
    if (!isValidBase(base))
        return hintAndClose(call, base, BASE_OUT_OF_RANGE);
    return answer(call, convert(number, base));
}

}  // namespace

CallOutcome callBinary2decimal(CallContext& call)
{
    std::string binary;
    if (!cutFormC(call.callText, binary))
        return wrongInput(call, CallOutcome::END_RUN);
    if (!isNumber(binary))
        return hintAndClose(call, typedArgument(call.callText, binary), NON_DIGIT);
    if (!isBinaryNumber(binary))
        return hintAndClose(call, binary, NOT_BINARY);
    return answer(call, binary2decimal(binary, call.engine.getprecision()));
}

CallOutcome callBinary2graycode(CallContext& call) { return grayCase(call, binary2graycode); }

CallOutcome callGraycode2binary(CallContext& call) { return grayCase(call, graycode2binary); }

CallOutcome callDecimal2binary(CallContext& call)
{
    std::string number;
    if (!cutFormC(call.callText, number))
        return wrongInput(call, CallOutcome::NEXT_STATEMENT);
    if (!isNumber(number))
        return hintAndClose(call, typedArgument(call.callText, number), NOT_DECIMAL, CallOutcome::NEXT_STATEMENT);
    return answer(call, decimal2binary(number, call.engine.getprecision()), CallOutcome::NEXT_STATEMENT);
}

CallOutcome callDecimal2hex(CallContext& call) { return decimalIntegerCase(call, decimal2hex); }

CallOutcome callDecimal2octal(CallContext& call) { return decimalIntegerCase(call, decimal2octal); }

CallOutcome callHex2decimal(CallContext& call) { return prefixedCase(call, hex2decimal); }

CallOutcome callOctal2decimal(CallContext& call) { return prefixedCase(call, octal2decimal); }

CallOutcome callXor(CallContext& call)
{
    std::string first, second;
    if (!cutFormD(call.callText, first, second))
        return wrongInput(call, CallOutcome::END_RUN);
    if (!isBinaryNumber(first) || !isBinaryNumber(second))
        return hintAndClose(call, typedArguments(call.callText, first, second), NOT_BINARY);
    return answer(call, xorBinary(first, second));
}

CallOutcome callAny2decimal(CallContext& call) { return baseCase(call, any2decimal); }

CallOutcome callDecimal2any(CallContext& call) { return baseCase(call, decimal2any); }

CallOutcome callExp(CallContext& call)
{
    std::string number;
    if (!cutFormA(call.callText, number))
        return wrongInput(call, CallOutcome::END_RUN);
    restoreMinus(number, 3);
    if (!isNumber(number))
        return hintAndClose(call, number, NON_DIGIT);
    return answer(call, expOfText(number, call.engine.getprecision()));
}

CallOutcome callLn(CallContext& call)
{
    std::string number;
    if (!cutFormA(call.callText, number))
        return wrongInput(call, CallOutcome::END_RUN);
    if (!isNumber(number))
        return hintAndClose(call, number, NON_DIGIT);
    return answer(call, lnOfText(number, call.engine.getprecision()));
}

}  // namespace vorlan
