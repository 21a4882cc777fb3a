#include "interp/call_arguments.h"

#include "arith/number_text.h"
#include "engine/calc_engine.h"
#include "engine/limits.h"
#include "interp/text_helpers.h"
#include "numtheory/big_natural.h"

namespace vorlan {

std::string normalDigitText(const std::string& digits) { return stripLeadingZeros(digits); }

bool isNonEmptyDigitText(const std::string& text) { return isDigitString(text); }

bool negativeIntegerMagnitude(const std::string& text, std::string& magnitude)
{
    const std::size_t from = text.compare(0, 2, "0-") == 0 ? 2 : text.compare(0, 1, "-") == 0 ? 1 : 0;
    if (from == 0 || !isNonEmptyDigitText(text.substr(from)))
        return false;
    magnitude = normalDigitText(text.substr(from));
    return true;
}

NumericalModeScope::NumericalModeScope(CalcEngine& engine) : m_engine(engine), m_mode(engine.getMode())
{
    if (m_mode == 2)
        m_engine.setMode(0);
}

NumericalModeScope::~NumericalModeScope() { m_engine.setMode(m_mode); }

CallOutcome hintAndClose(CallContext& call, const std::string& subject, const char* message, CallOutcome outcome)
{
    writeHint(call, subject, message);
    writeClosing(call);
    return outcome;
}

CallOutcome hintLineAndClose(CallContext& call, const std::string& line, CallOutcome outcome)
{
    writeLine(call, "hint> " + line);
    writeClosing(call);
    return outcome;
}

bool refusedArgument(CallContext& call, const std::string& value)
{
    if (!isRefusalText(value))
        return false;
    // An error message arrives with its own "hint> " on a line of its own.
    if (value.rfind("\nhint> ", 0) == 0)
        writeLine(call, value.substr(1));
    else
        writeLine(call, "hint> " + value);
    writeClosing(call);
    return true;
}

bool cutInfixValue(CallContext& call, std::string& argument, std::string& value)
{
    if (!cutFormA(call.callText, argument)) {
        wrongInput(call, CallOutcome::END_RUN);
        return false;
    }
    if (!call.engine.checkOperatorSequence(argument)) {
        hintAndClose(call, argument, " is not a valid infix expression.");
        return false;
    }
    value = argument;
    if (!isDigitText(argument))
        call.engine.evaluateWithTrace(argument, value);
    return !refusedArgument(call, value);
}

}  // namespace vorlan
