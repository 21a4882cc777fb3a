// The cases of the search built-ins. Each cuts and tests its arguments, tells before any
// work whether the search is within what a desktop can do (one refusal line otherwise),
// and hands the search to puzzles/.
#include "interp/calls_puzzles.h"

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "engine/calc_engine.h"
#include "engine/console.h"
#include "interp/call_arguments.h"
#include "interp/calls_series.h"
#include "interp/text_helpers.h"
#include "puzzles/cube_searches.h"
#include "puzzles/eq24.h"
#include "puzzles/ranges.h"
#include "puzzles/solve.h"

namespace vorlan {

namespace {

inline constexpr const char* SOLVE_SYNTAX = "syntax> solve(equation,x,minValue,maxValue)";

// Reports two arguments with one hint when either has failed its test. The outcome passes through
// unchanged, so the caller still decides whether the run ends or goes on to the next statement.
CallOutcome hintTwo(CallContext& call, const std::string& first, const std::string& second, const char* message,
                    CallOutcome outcome)
{
    return hintAndClose(call, typedArguments(call.callText, first, second), message, outcome);
}

// The next argument of solve: the text before the next comma, or, with no comma left, all
// that remains; an argument that was not written is empty.
std::string nextPiece(std::string& rest)
{
    // The cut piece and its comma leave `rest`, so repeated calls walk the list: "x^2=4,x,1,9"
    // gives "x^2=4", "x" and "1" and leaves "9".
    const std::size_t comma = rest.find(',');
    if (comma == std::string::npos) {
        std::string piece;
        // Swapping empties `rest`, so the calls after the last argument give empty texts instead
        // of repeating it.
        piece.swap(rest);
        return piece;
    }
    std::string piece = rest.substr(0, comma);
    rest.erase(0, comma + 1);
    return piece;
}

}  // namespace

// The values are tested and made into single operands first, then measured, and only then
// searched. The order matters because measuring already computes with them.
CallOutcome callEq24(CallContext& call)
{
    std::vector<std::string> pieces;
    if (!cutArguments(call.callText, 4, pieces))
        return wrongInput(call, CallOutcome::END_RUN);
    std::array<std::string, 4> values{pieces[0], pieces[1], pieces[2], pieces[3]};
    // One flag is kept for each value, so that a failed call gets a hint for every wrong value and
    // not just the first.
    std::array<bool, 4> valid{};
    for (std::size_t i = 0; i < 4; ++i) {
        valid[i] = call.engine.checkOperatorSequence(values[i]);
        // An expression must stay one operand when operators are put around it: "1+2" becomes
        // "(1+2)", so that times 3 it gives 9 and not 7.
        if (valid[i] && !isDigitText(values[i]))
            values[i] = "(" + values[i] + ")";
    }
    if (valid[0] && valid[1] && valid[2] && valid[3]) {
        // A value too large to compute refuses the search at once, instead of failing in
        // each of its templates twice over.
        std::string refusal;
        // The measuring can end in two ways: a refusal text, which is shown as it stands, or a
        // digit count, which is looked at only when there is no refusal.
        const std::size_t digits = eq24ValueDigits(call.engine, values, &refusal);
        if (!refusal.empty())
            return hintLineAndClose(call, refusal, CallOutcome::END_RUN);
        if (digits > MAX_EQ24_DIGITS)
            return hintLineAndClose(call, EQ24_TOO_LONG_TEXT, CallOutcome::END_RUN);
        call.out << std::endl;
        // The search is given `coreOut()`, while the frame, the total and the prompt go to
        // `call.out`.
        const int count = eq24(call.engine, values, coreOut());
        if (count == 0)
            call.out << "No solution.\n" << std::endl;
        else
            call.out << FRAME << std::endl << "Total: " << count << "\n" << std::endl;
        call.out << PROMPT;
        return CallOutcome::END_RUN;
    }
    for (std::size_t i = 0; i < 4; ++i)
        if (!valid[i])
            writeHint(call, values[i], NOT_DECIMAL);
    writeClosing(call);
    return CallOutcome::END_RUN;
}

// The equation is checked before the bounds are read, so a call with both wrong is told about the
// equation only.
CallOutcome callSolve(CallContext& call)
{
    std::string rest;
    if (!cutFormB(call.callText, rest)) {
        // The outcome is not returned at once here, because the syntax line and the closing still
        // have to follow.
        wrongInput(call, CallOutcome::END_RUN);
        writeLine(call, SOLVE_SYNTAX);
        writeClosing(call);
        return CallOutcome::END_RUN;
    }
    const std::string typedEquation = nextPiece(rest);
    const std::string x = nextPiece(rest);
    const std::string minValue = nextPiece(rest);
    // This is a reference to what the three cuts left, so it must come after them. A surplus
    // argument stays inside it: "1,9,5" ends with a maximum of "9,5".
    const std::string& maxValue = rest;
    if (typedEquation.empty())
        return hintLineAndClose(call, "The equation is empty; there is nothing to solve.", CallOutcome::END_RUN);
    if (isCutEquation(typedEquation))
        return hintLineAndClose(call, cutEquationText(typedEquation), CallOutcome::END_RUN);
    // The helper has already written its hint and the closing when it gives true, so nothing more
    // may be written here.
    if (refusedBuiltInCall(call, typedEquation))
        return CallOutcome::END_RUN;
    // The unknown is kept out of the replacement: with a stored x of 5, "x^2=4" must still reach
    // the search with its x.
    const std::string equation = withUserVariables(call, typedEquation, {x});
    // A bound that was not written is refused as sum and printSeries refuse it.
    WholeRange range;
    // Bounds may name any stored variable: with n stored as 3, "n+2" is read as 5. One that does
    // not come out as a whole number goes on as typed.
    const std::string refusal = decideRange(boundWithUserVariables(call, minValue),
                                            boundWithUserVariables(call, maxValue), false, MAX_RANGE_TERMS, range);
    if (!refusal.empty())
        return hintLineAndClose(call, refusal, CallOutcome::END_RUN);
    // `range` may be used only from here on, after an empty refusal.
    solve(call.engine, equation, x, range, call.out);
    writeClosing(call);
    return CallOutcome::END_RUN;
}

CallOutcome callCubicsum(CallContext& call)
{
    std::string max;
    std::string compareWith;
    if (!cutFormD(call.callText, max, compareWith))
        return wrongInput(call, CallOutcome::END_RUN);
    if (!isDigitText(max) || !isDigitText(compareWith))
        return hintTwo(call, max, compareWith, NOT_DECIMAL, CallOutcome::END_RUN);
    // The work is estimated from the digit texts alone, so the digit test has to come first. An
    // estimate equal to the limit is still accepted.
    if (cubicsumWork(max) > MAX_SEARCH_EVALUATIONS)
        return hintLineAndClose(call, SEARCH_TOO_LONG_TEXT, CallOutcome::END_RUN);
    cubicsum(max, compareWith, call.out);
    writeResult(call, "");
    writeClosing(call);
    return CallOutcome::END_RUN;
}

CallOutcome callCubicsum2(CallContext& call)
{
    std::vector<std::string> pieces;
    if (!cutArguments(call.callText, 3, pieces))
        return wrongInput(call, CallOutcome::END_RUN);
    const std::string& min = pieces[0];
    const std::string& max = pieces[1];
    const std::string& compareWith = pieces[2];
    if (!isDigitText(min) || !isDigitText(max) || !isDigitText(compareWith)) {
        writeLine(call, "error:");
        return hintTwo(call, min, max, NOT_DECIMAL, CallOutcome::END_RUN);
    }
    // The limit here is on lines listed, not on evaluations as in `callCubicsum`.
    if (cubicsum2Work(min, max) > MAX_LISTING_LINES)
        return hintLineAndClose(call, LISTING_TOO_LONG_TEXT, CallOutcome::END_RUN);
    cubicsum2(min, max, compareWith, call.out);
    writeResult(call, "");
    writeClosing(call);
    return CallOutcome::END_RUN;
}

// Every way out, errors included, gives NEXT_STATEMENT, so the statements after this call still
// run; the other cases here end the run.
CallOutcome callSolveN3PlusUntilM3EqP3(CallContext& call)
{
    std::string num1;
    std::string num2;
    if (!cutFormD(call.callText, num1, num2))
        return wrongInput(call, CallOutcome::NEXT_STATEMENT);
    if (!isDigitText(num1) || !isDigitText(num2))
        return hintTwo(call, num1, num2, NON_DIGIT, CallOutcome::NEXT_STATEMENT);
    if (consecutiveCubesWork(num1, num2) > MAX_SEARCH_EVALUATIONS)
        return hintLineAndClose(call, SEARCH_TOO_LONG_TEXT, CallOutcome::NEXT_STATEMENT);
    // The label must be written first, because the search writes straight into the same stream.
    call.out << "out> ";
    const int count = solve_n3plus_until_m3_eq_p3(num1, num2, call.out);
    call.out << "\n---------\nTotal: " << count << " solutions.\n" << std::endl;
    writeClosing(call);
    return CallOutcome::NEXT_STATEMENT;
}

CallOutcome callSolveX3PlusY3Zn(CallContext& call)
{
    std::string min;
    std::string max;
    if (!cutFormD(call.callText, min, max))
        return wrongInput(call, CallOutcome::END_RUN);
    if (!isDigitText(min) || !isDigitText(max))
        return hintTwo(call, min, max, NON_DIGIT, CallOutcome::END_RUN);
    if (cubePowersWork(min, max) > MAX_SEARCH_EVALUATIONS)
        return hintLineAndClose(call, SEARCH_TOO_LONG_TEXT, CallOutcome::END_RUN);
    call.out << "out> ";
    // The findings are collected in a text and written after the search, together with the total.
    std::string report;
    // Bounds typed in falling order are exchanged, so "9,2" is searched from 2 to 9. An empty
    // bound counts as 0 in this comparison only; the search receives it still empty.
    const bool swapped = call.engine.isGreater(min.empty() ? "0" : min, max.empty() ? "0" : max);
    const int count = swapped ? solve_x3plusy3_zn(max, min, report) : solve_x3plusy3_zn(min, max, report);
    call.out << report << std::endl << "\n---------\nTotal: " << count << " solutions.\n" << std::endl;
    writeClosing(call);
    return CallOutcome::END_RUN;
}

}  // namespace vorlan
