/*
 * Prepares the argument text of built-in calls and writes the answers that end a call early.
 * Leading zeros are first dropped from the call text, except where a built-in reads its argument
 * as text. A case then cuts and values its argument, and a helper that refuses one has already
 * written the hint and the closing, so the caller only has to return. The mode scope changes the
 * shared engine for the length of a block.
 */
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
    // The prefix decides how much is skipped: "0-77" gives 2, "-77" gives 1, and 0 means there is
    // no minus. A lone "-" leaves an empty rest, which the next test rejects, and `magnitude` is
    // then left untouched.
    const std::size_t from = text.compare(0, 2, "0-") == 0 ? 2 : text.compare(0, 1, "-") == 0 ? 1 : 0;
    if (from == 0 || !isNonEmptyDigitText(text.substr(from)))
        return false;
    magnitude = normalDigitText(text.substr(from));
    return true;
}

NumericalModeScope::NumericalModeScope(CalcEngine& engine) : m_engine(engine), m_mode(engine.getMode())
{
    // Only mode 2 is switched; the destructor writes the saved mode back on every way out, early
    // returns included.
    if (m_mode == 2)
        m_engine.setMode(0);
}

NumericalModeScope::~NumericalModeScope() { m_engine.setMode(m_mode); }

namespace {

bool isNameOrPointChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '.';
}

// Whether a built-in reads its argument number `index` (from 0) as a number. Texts are
// kept: the arguments of the text built-ins, the bit strings of the binary built-ins
// (xor pads the shorter text and keeps its leading zeros), a number written in base p
// for any2decimal (a leading "0" there marks an octal text), and the counts, delimiters
// and flags that follow the terms of printSeries and printRecursiveSeries.
bool readsNumberAt(const std::string& name, std::size_t index)
{
    static const char* const TEXT_BUILTINS[] = {
        "len",  "reverse", "octal2decimal", "hex2decimal",    "binary2decimal",      "binary2graycode",
        "xor",  "disp",    "det",           "graycode2binary", "help",               "symbol",
        "getValueFromMemAddr",
    };
    for (const char* text : TEXT_BUILTINS)
        if (name == text)
            return false;
    if (name == "any2decimal")
        return index >= 1;
    if (name == "printSeries")
        return index < 4;
    if (name == "printRecursiveSeries")
        return index < 3;
    return true;
}

}  // namespace

void readDigitArgumentsAsNumbers(const std::string& name, std::string& callText)
{
    const std::size_t open = callText.find('(');
    if (open == std::string::npos)
        return;
    std::string read = callText.substr(0, open + 1);
    std::size_t argument = 0;
    // Counted from inside the call's own bracket, so a separator in a nested bracket or list does
    // not advance `argument`.
    long depth = 0;
    for (std::size_t i = open + 1; i < callText.size();) {
        const char c = callText[i];
        if (c == '(' || c == '[') {
            ++depth;
        } else if (c == ')' || c == ']') {
            --depth;
        } else if (depth == 0 && (c == ',' || c == ';')) {
            // Looking back at the unedited text keeps inner zeros: in "100" the first 0 follows a
            // digit, and in "1.05" it follows the point. The index is valid because i starts after
            // the "(".
            ++argument;
        } else if (c == '0' && readsNumberAt(name, argument) && !isNameOrPointChar(callText[i - 1])) {
            std::size_t end = i;
            while (end < callText.size() && callText[end] >= '0' && callText[end] <= '9')
                ++end;
            // The whole part of a decimal is copied unchanged, so "007.5" stays as typed.
            if (end < callText.size() && callText[end] == '.') {
                read.append(callText, i, end - i);
            } else {
                std::size_t first = i;
                // Stopping before the last digit leaves one zero of "00", while "007" becomes "7".
                while (first + 1 < end && callText[first] == '0')
                    ++first;
                read.append(callText, first, end - first);
            }
            i = end;
            continue;
        }
        read.push_back(c);
        ++i;
    }
    callText = read;
}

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
        // The outcome is dropped here, so the caller chooses its own when it gets false.
        wrongInput(call, CallOutcome::END_RUN);
        return false;
    }
    if (!call.engine.checkOperatorSequence(argument)) {
        hintAndClose(call, argument, " is not a valid infix expression.");
        return false;
    }
    value = argument;
    // A plain digit text is its own value and skips the evaluation with its trace.
    if (!isDigitText(argument))
        call.engine.evaluateWithTrace(argument, value);
    return !refusedArgument(call, value);
}

}  // namespace vorlan
