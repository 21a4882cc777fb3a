// The cases of IndefiniteEquation, Collatz, print3x1Maps and subset: each cuts and tests
// its arguments and hands them to its solver in puzzles/, which writes the answer.
//
// What the solvers cannot work on is answered here in one line before any work: a Collatz
// start that is not a positive integer (0, negatives, decimals and the empty text never
// reach 1), a range or a subset list too long to write.
#include "interp/calls_solvers.h"

#include <gmp.h>

#include <ostream>
#include <string>
#include <vector>

#include "arith/gmp_text.h"
#include "engine/calc_engine.h"
#include "engine/console.h"
#include "interp/call_arguments.h"
#include "interp/calls_series.h"
#include "interp/function_registry.h"
#include "interp/text_helpers.h"
#include "puzzles/collatz.h"
#include "puzzles/diophantine.h"
#include "puzzles/indefinite_equation.h"
#include "puzzles/solver_output.h"
#include "puzzles/subset.h"

namespace vorlan {

namespace {

inline constexpr const char* NOT_INFIX = " is not a valid infix expression.";
inline constexpr const char* INDEFINITE_SYNTAX = "syntax> IndefiniteEquation(a1,a2,...,aK;b)\n";
inline constexpr const char* MAPS_ERROR = "\n----------error--------------\n";
// A refusal names the value when it is short enough to read.
inline constexpr std::size_t MAX_NAMED_VALUE = 64;

// The call prologue writes a leading minus of the first argument as "0-"; a plain number
// gets its sign back, so that "-25" stays a number in every calculating mode.
void restoreFirstMinus(std::string& list)
{
    if (list.compare(0, 2, "0-") != 0)
        return;
    std::size_t end = 2;
    while (end < list.size() && list[end] >= '0' && list[end] <= '9')
        ++end;
    if (end > 2 && (end == list.size() || list[end] == ','))
        list.erase(0, 1);
}

}  // namespace

CallOutcome callIndefiniteEquation(CallContext& call)
{
    const std::size_t open = call.callText.find('(');
    const std::string argument = open == std::string::npos ? call.callText : call.callText.substr(open + 1);
    const std::size_t close = argument.rfind(')');
    if (close == std::string::npos || close + 1 != argument.size()) {
        writePositionReport(call, argument);
        return CallOutcome::NEXT_STATEMENT;
    }
    const std::size_t semicolon = argument.find(';');
    const bool withRightSide = semicolon != std::string::npos;
    const std::string b = withRightSide ? argument.substr(semicolon + 1, close - semicolon - 1) : "1";
    std::string list = withRightSide ? argument.substr(0, semicolon) : argument.substr(0, close);

    std::vector<std::string> items;
    restoreFirstMinus(list);
    std::string reason;
    if (list.find(',') == std::string::npos || !expandEllipsis(call.engine, list, items, ',', &reason)) {
        if (reason == ELLIPSIS_TOO_LONG_TEXT)
            return hintLineAndClose(call, reason, CallOutcome::NEXT_STATEMENT);
        call.out << INDEFINITE_SYNTAX << FRAME << "\n" << PROMPT;
        return CallOutcome::NEXT_STATEMENT;
    }
    // Without ";b" the right-hand side is 1, as the help text says, for any number of
    // unknowns; the form a*x + b*y = 1 opens with its "out> " line.
    if (items.size() == 2) {
        if (!isSignedIntegerText(items[0]) || !isSignedIntegerText(items[1]) || !isSignedIntegerText(b)) {
            call.out << "hint> " << NOT_INTEGER_COEFFICIENTS_TEXT << std::endl;
        } else {
            if (!withRightSide)
                call.out << "out> \n";
            solveLinearDiophantine(items[0], items[1], call.out, b);
        }
    } else {
        std::vector<std::string> lines;
        if (solveIndefiniteEquation(items, b, lines, call.out)) {
            call.out << "---------------" << std::endl;
            for (const std::string& line : lines)
                call.out << line << std::endl;
        }
    }
    writeClosing(call);
    return CallOutcome::NEXT_STATEMENT;
}

CallOutcome callCollatz(CallContext& call)
{
    std::string argument;
    if (!cutFormC(call.callText, argument))
        return wrongInput(call, CallOutcome::END_RUN);
    CalcEngine& engine = call.engine;
    if (!engine.checkOperatorSequence(argument))
        return hintAndClose(call, argument, NOT_INFIX);
    std::string value = argument;
    if (!isDigitText(argument))
        engine.evaluateWithTrace(argument, value);
    if (refusedArgument(call, value))
        return CallOutcome::END_RUN;
    if (!isCollatzStart(value))
        return hintAndClose(call, !value.empty() && value.size() <= MAX_NAMED_VALUE ? value : argument, NEVER_REACHES_ONE);
    collatzMap(value, call.out);
    writeClosing(call);
    return CallOutcome::END_RUN;
}

CallOutcome callPrint3x1Maps(CallContext& call)
{
    std::string from;
    std::string to;
    if (!cutFormD(call.callText, from, to))
        return wrongInput(call, CallOutcome::END_RUN);
    if (!isDigitText(from) || !isDigitText(to)) {
        call.out << MAPS_ERROR << std::endl << PROMPT;
        return CallOutcome::END_RUN;
    }
    const std::string refusal = mapRangeRefusal(from, to);
    if (!refusal.empty()) {
        return hintLineAndClose(call, refusal);
    }
    call.out << std::endl;
    const std::int64_t count = print3x1Maps(from, to, call.out);
    if (count == -2)
        writeClosing(call);
    else
        call.out << "Total: " << count << "\n" << PROMPT;
    return CallOutcome::END_RUN;
}

CallOutcome callSubset(CallContext& call)
{
    std::string n;
    std::string m;
    if (!cutFormD(call.callText, n, m))
        return wrongInput(call, CallOutcome::END_RUN);
    if (!isDigitText(n) || !isDigitText(m)) {
        return hintAndClose(call, typedArguments(call.callText, n, m), NON_DIGIT);
    }
    const GmpInteger size(n);
    const GmpInteger chosen(m);
    if (mpz_cmp(size.get(), chosen.get()) < 0) {
        call.out << "Error: " << n << " is less than " << m << "." << std::endl << PROMPT;
        return CallOutcome::END_RUN;
    }
    if (mpz_sgn(chosen.get()) == 0) {
        writeResult(call, "-1");
        writeClosing(call);
        return CallOutcome::END_RUN;
    }
    if (!subsetListFits(n, m)) {
        return hintLineAndClose(call, SUBSETS_TOO_MANY_TEXT);
    }
    const int code = subset(mpz_get_ui(size.get()), mpz_get_ui(chosen.get()), coreOut());
    writeResult(call, std::to_string(code));
    writeClosing(call);
    return CallOutcome::END_RUN;
}

}  // namespace vorlan
