// The cases of the series built-ins. Each cuts its parameter list, decides the range of
// values on the numbers before any work, and hands the term to puzzles/: printSeries
// writes its terms to the process's standard output, sum and printRecursiveSeries into
// the output of the input.
#include "interp/calls_series.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/calc_engine.h"
#include "engine/console.h"
#include "interp/call_arguments.h"
#include "interp/function_registry.h"
#include "interp/interpreter.h"
#include "interp/text_helpers.h"
#include "puzzles/ranges.h"
#include "puzzles/recursive_series.h"
#include "puzzles/series.h"
#include "puzzles/solver_output.h"
#include "puzzles/substitute.h"
#include "puzzles/sums.h"
#include "puzzles/term_value.h"

namespace vorlan {

namespace {

inline constexpr const char* PRINT_SERIES_SYNTAX = "syntax> printSeries(general_term,n,minValue,maxValue,delimiter)";
inline constexpr const char* SUM_SYNTAX = "syntax> sum(general_term,n,minValue,maxValue)";
inline constexpr const char* RECURSIVE_SYNTAX =
    "syntax> printRecursiveSeries(Iteration_expression, general_item, initialValue, numberOfItems, delimiter)";
inline constexpr const char* RECURSIVE_EXAMPLE = "        printRecursiveSeries((a_n+n+1)/(1+a_n*(n+1)),a_n,2,100)";
// Typed as shown, this example runs: "==" states the recursion, "linenumber" turns the
// numbers on.
inline constexpr const char* RECURSIVE_EQUATION_EXAMPLE =
    "        printRecursiveSeries(a_{n+1}==(a_n+n+1)/(1+a_n*(n+1)),a_3=2,100,\\n,linenumber)";
inline constexpr const char* BAD_ITEM_COUNT =
    " is not a valid number of items; it should be a whole number from 1 to 10000000.";

// The parameters of a call, cut at the commas; false (and one hint line) when the call has
// more arguments than the built-in takes.
bool parameters(CallContext& call, const std::string& argument, std::vector<std::string>& pieces)
{
    if (call.registry().parseArguments(call.name, argument, pieces))
        return true;
    const FunctionInfo* info = call.registry().find(call.name);
    call.out << "hint> " << call.name << "() takes at most " << (info ? info->parameterCount : 0) << " arguments."
             << std::endl;
    return false;
}

std::string delimiterRule(const std::string& delimiter)
{
    if (delimiter.empty())
        return ",";
    if (delimiter == "\\b")
        return " ";
    return delimiter;
}

bool isLineNumberFlag(const std::string& text)
{
    return text == "linenumber" || text == "lineNumber" || text == "line_number";
}

// The item count of printRecursiveSeries: digits only, from 1 to the longest range.
bool readItemCount(const std::string& text, std::int32_t& count)
{
    if (text.empty() || !isDigitText(text))
        return false;
    const std::size_t first = text.find_first_not_of('0');
    if (first == std::string::npos || text.size() - first > 8)
        return false;
    const std::uint64_t value = digitsToUInt64(text.substr(first));
    if (value < 1 || value > MAX_RANGE_TERMS)
        return false;
    count = static_cast<std::int32_t>(value);
    return true;
}

// The text between the first "{" and the last "}" when both stand in this order; else,
// when the text has neither brace, the text after its first "_" (all of it without "_");
// false otherwise.
bool subscriptOf(const std::string& text, std::string& subscript)
{
    const std::size_t open = text.find('{');
    const std::size_t close = text.rfind('}');
    if (open != std::string::npos && close != std::string::npos && open < close) {
        subscript = text.substr(open + 1, close - open - 1);
        return true;
    }
    if (open != std::string::npos || close != std::string::npos)
        return false;
    const std::size_t underscore = text.find('_');
    subscript = underscore == std::string::npos ? text : text.substr(underscore + 1);
    return true;
}

// The equation form "a_{n+1}==expression, a_3=2, count, delimiter, linenumber".
bool readEquationForm(const std::vector<std::string>& t, RecursiveSeriesParams& params, std::string& countText)
{
    const std::size_t tilde = t[0].find('~');
    const std::string left = t[0].substr(0, tilde);
    params.iteration = t[0].substr(tilde + 1);
    std::string index;
    if (subscriptOf(left, index))
        params.indexText = index;
    if (params.indexText.size() == 1)
        params.indexLetter = params.indexText[0];
    for (const char c : params.indexText) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            params.indexLetter = c;
            break;
        }
    }
    const std::size_t underscore = left.find('_');
    params.itemName = (underscore == std::string::npos ? std::string() : left.substr(0, underscore + 1)) +
                      params.indexLetter;
    params.secondArgument = t[1];
    const std::size_t equals = t[1].find('=');
    if (equals == std::string::npos) {
        params.initialValue = "1";
    } else {
        params.initialItem = t[1].substr(0, equals);
        std::string start;
        if (subscriptOf(params.initialItem, start) && !start.empty())
            params.initialIndex = start;
        params.initialValue = t[1].substr(equals + 1);
        if (params.initialValue.empty())
            params.initialValue = "1";
    }
    countText = t[2];
    params.delimiter = t[3];
    params.lineNumbers = isLineNumberFlag(t[4]);
    return true;
}

// The start that printSeries and sum share: the parameter list (the position report and
// the usage for a wrongly closed call) and the range of values. False when the case has
// said all it says.
bool readSeriesCall(CallContext& call, const char* syntax, std::vector<std::string>& t, WholeRange& range)
{
    std::string argument;
    if (!cutFormB(call.callText, argument)) {
        writePositionReport(call, argument);
        writeLine(call, syntax);
        writeClosing(call);
        return false;
    }
    if (!parameters(call, argument, t)) {
        writeClosing(call);
        return false;
    }
    const std::string refusal =
        decideRange(boundWithUserVariables(call, t[2]), boundWithUserVariables(call, t[3]), true, MAX_RANGE_TERMS, range);
    if (!refusal.empty()) {
        hintLineAndClose(call, refusal, CallOutcome::END_RUN);
        return false;
    }
    return true;
}

}  // namespace

bool refusedBuiltInCall(CallContext& call, const std::string& term)
{
    const std::string misplaced = misplacedCallText(call.registry(), term);
    if (misplaced.empty())
        return false;
    hintLineAndClose(call, misplaced, CallOutcome::END_RUN);
    return true;
}

std::string withUserVariables(const CallContext& call, const std::string& term, const std::vector<std::string>& own)
{
    // The variables the term names, each by its first record.
    VariableTable named;
    NameSet seen;
    for (const VariableRecord& record : call.table) {
        if (!seen.insert(record.name).second || record.typeTag == VariableType::MATRIX
            || std::find(own.begin(), own.end(), record.name) != own.end()
            || wholeNamePlaces(term, record.name).empty())
            continue;
        named.push_back(record);
    }
    if (named.empty())
        return term;
    // The pieces between the letters "mod" get their variables as a typed statement does.
    const std::string separators = nameSeparators(call.engine.getMode(), call.operatorChars);
    NameSet known;
    NameSet undefined;
    std::string result;
    for (std::size_t start = 0;;) {
        const std::size_t mod = term.find("mod", start);
        std::string piece;
        substituteVariables(term.substr(start, mod == std::string::npos ? mod : mod - start), separators, known,
                            undefined, named, piece);
        result += piece;
        if (mod == std::string::npos)
            return result;
        result += "mod";
        start = mod + 3;
    }
}

std::string boundWithUserVariables(const CallContext& call, const std::string& bound)
{
    const std::string named = withUserVariables(call, bound, {});
    if (named == bound)
        return bound;
    // The bound is read before the walk and leaves nothing behind: "_" stays as it was.
    const std::string last = call.engine.getResult();
    std::string value;
    call.engine.evaluate(named, value, 0);
    call.engine.setResult(last);
    return isSignedIntegerText(value) ? value : bound;
}

void writePositionReport(CallContext& call, const std::string& argument)
{
    const std::size_t close = argument.rfind(')');
    call.out << "paraLongString = " << argument << std::endl
             << "pos2=" << (close == std::string::npos ? std::string("-1") : std::to_string(close)) << std::endl
             << "length=" << argument.size() << std::endl;
    wrongInput(call, CallOutcome::END_RUN);
}

CallOutcome callPrintSeries(CallContext& call)
{
    std::vector<std::string> t;
    WholeRange range;
    if (!readSeriesCall(call, PRINT_SERIES_SYNTAX, t, range))
        return CallOutcome::END_RUN;
    if (refusedBuiltInCall(call, t[0]))
        return CallOutcome::END_RUN;
    std::string term = withUserVariables(call, t[0], {t[1]});
    const std::string delimiter = delimiterRule(t[4]);
    if (range.count > MAX_LISTING_LINES && seriesSeparator(delimiter) == "\n")
        return hintLineAndClose(call, LISTING_TOO_LONG_TEXT, CallOutcome::END_RUN);
    const bool plain = isPlainArithmetic(term);
    const std::string cut = printSeries(call.engine, term, t[1], range, delimiter, plain, coreOut());
    if (!cut.empty())
        writeLine(call, "hint> " + cut);
    writeClosing(call);
    return CallOutcome::END_RUN;
}

CallOutcome callSum(CallContext& call)
{
    std::vector<std::string> t;
    WholeRange range;
    if (!readSeriesCall(call, SUM_SYNTAX, t, range))
        return CallOutcome::END_RUN;
    if (refusedBuiltInCall(call, t[0]))
        return CallOutcome::END_RUN;
    const std::string term = withUserVariables(call, t[0], {t[1]});
    sum(call.engine, term, t[1], range, call.out, t[4] == "expand");
    writeClosing(call);
    return CallOutcome::END_RUN;
}

CallOutcome callPrintRecursiveSeries(CallContext& call)
{
    std::string argument;
    if (!cutFormB(call.callText, argument)) {
        writePositionReport(call, argument);
        call.out << RECURSIVE_SYNTAX << std::endl
                 << "example: \n" << RECURSIVE_EXAMPLE << std::endl
                 << "     or: \n" << RECURSIVE_EQUATION_EXAMPLE << std::endl;
        writeClosing(call);
        return CallOutcome::NEXT_STATEMENT;
    }
    std::vector<std::string> t;
    if (!parameters(call, argument, t)) {
        writeClosing(call);
        return CallOutcome::NEXT_STATEMENT;
    }
    RecursiveSeriesParams params;
    std::string countText;
    params.iteration = t[0];
    if (t[0].find('~') == std::string::npos) {
        params.itemName = t[1];
        params.initialValue = t[2];
        countText = t[3];
        params.delimiter = t[4];
        params.lineNumbers = isLineNumberFlag(t[5]);
    } else {
        readEquationForm(t, params, countText);
    }
    params.delimiter = delimiterRule(params.delimiter);
    if (!readItemCount(boundWithUserVariables(call, countText), params.itemCount)) {
        if (countText.empty())
            writeLine(call, "hint> The number of items is missing; it should be a whole number from 1 to 10000000.");
        else
            writeHint(call, countText, BAD_ITEM_COUNT);
        writeClosing(call);
        return CallOutcome::NEXT_STATEMENT;
    }
    const bool lines = params.delimiter.rfind("\\n", 0) == 0;
    if (lines && static_cast<std::uint64_t>(params.itemCount) > MAX_LISTING_LINES) {
        hintLineAndClose(call, LISTING_TOO_LONG_TEXT, CallOutcome::NEXT_STATEMENT);
        return CallOutcome::NEXT_STATEMENT;
    }
    // The item and, for an indexed item ("a_n", "a_{k}"), its index are the recursion's own
    // names; an item without "_" has no index.
    std::vector<std::string> own{params.itemName};
    const std::size_t underscore = params.itemName.find('_');
    if (underscore != std::string::npos) {
        std::string index = params.itemName.substr(underscore + 1);
        if (index.size() >= 2 && index.front() == '{' && index.back() == '}')
            index = index.substr(1, index.size() - 2);
        own.push_back(index.empty() ? "i" : index);
    }
    if (refusedBuiltInCall(call, params.iteration))
        return CallOutcome::NEXT_STATEMENT;
    params.iteration = withUserVariables(call, params.iteration, own);
    params.initialValue = withUserVariables(call, params.initialValue, own);
    std::string iteration = params.iteration;
    printRecursiveSeries(call.engine, call.out, params, isPlainArithmetic(iteration));
    writeClosing(call);
    return CallOutcome::NEXT_STATEMENT;
}

}  // namespace vorlan
