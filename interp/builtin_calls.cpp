/*
 * Turns a call statement into a run of one built-in. The statement is loaded into the engine,
 * which preprocesses it into callText; that text is echoed, and a table keyed by hashed name
 * yields the handler that finishes the job. Handlers then work back through the helpers here: the
 * cutters take arguments out of callText, the writers append lines to the shared output stream,
 * and the typed-argument functions recover an argument's full text for messages. Cutting only
 * works after the preparation step, since callText is filled there.
 */
#include "interp/builtin_calls.h"

#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "arith/fraction.h"
#include "engine/calc_engine.h"
#include "engine/limits.h"
#include "interp/call_arguments.h"
#include "interp/calls_bases.h"
#include "interp/calls_euclid.h"
#include "interp/calls_factors.h"
#include "interp/calls_prime_steps.h"
#include "interp/calls_prime_table.h"
#include "interp/calls_primes.h"
#include "interp/calls_puzzles.h"
#include "interp/calls_series.h"
#include "interp/calls_solvers.h"
#include "interp/function_registry.h"
#include "interp/interpreter.h"
#include "interp/text_helpers.h"
#include "interp/window_services.h"

namespace vorlan {

namespace {

// One row of the list that callTable turns into its hash map; the name is hashed once, when the
// map is built.
struct CallCase {
    const char* name;
    CallHandler handler;
};

// Every registered built-in and its case. Names that share a case (ln and log, Fibonacci
// and fibonacci, Farey and farey) point at one handler.
const CallCase CALL_CASES[] = {
    // Workspace and engine built-ins (interp/calls_workspace.cpp).
    {"decimal2fraction", callDecimal2fraction},
    {"decimalToFraction", callDecimalToFraction},
    {"fix_variables", callFixVariables},
    {"det", callDet},
    {"disp", callDisp},
    {"getValueFromMemAddr", callGetValueFromMemAddr},
    {"len", callLen},
    {"simplify", callSimplify},
    {"p", callP},
    {"getprecision", callGetprecision},
    {"setprecision", callSetprecision},
    {"trimzeros", callTrimzeros},
    {"help", callHelp},
    {"listfunctions", callListfunctions},
    {"reverse", callReverse},
    {"reverse_plus", callReversePlus},
    {"symbol", callSymbol},
    // Number bases, conversions and elementary functions.
    {"binary2decimal", callBinary2decimal},
    {"binary2graycode", callBinary2graycode},
    {"graycode2binary", callGraycode2binary},
    {"decimal2binary", callDecimal2binary},
    {"decimal2hex", callDecimal2hex},
    {"decimal2octal", callDecimal2octal},
    {"hex2decimal", callHex2decimal},
    {"octal2decimal", callOctal2decimal},
    {"xor", callXor},
    {"any2decimal", callAny2decimal},
    {"decimal2any", callDecimal2any},
    {"exp", callExp},
    {"ln", callLn},
    {"log", callLn},
    {"pi", callPi},
    {"round", callRound},
    {"sqrt", callSqrt},
    {"sqrtn", callSqrtn},
    // Primes and factors.
    {"isprime", callIsprime},
    {"iscomposite", callIscomposite},
    {"ispseudoprime", callIspseudoprime},
    {"firstfactor", callFirstfactor},
    {"factorise", callFactorise},
    {"Factorise", callFactoriseDecomposition},
    {"factorial", callFactorial},
    {"Factorial", callFactorialDecomposition},
    {"mobius", callMobius},
    {"Primes", callPrimes},
    {"index_of_prime", callIndexOfPrime},
    {"listpseudoprimes", callListpseudoprimes},
    {"nextprime", callNextprime},
    {"prevprime", callPrevprime},
    {"nextMRprime", callNextMRprime},
    {"prevMRprime", callPrevMRprime},
    {"goldbach", callGoldbach},
    {"EulerVarphi", callEulerVarphi},
    {"list_pi_x", callListPiX},
    // Euclid, sequences and symbols.
    {"Fibonacci", callFibonacci},
    {"fibonacci", callFibonacci},
    {"Farey", callFarey},
    {"farey", callFarey},
    {"binom", callBinom},
    {"gcd2", callGcd2},
    {"gcd", callGcd},
    {"lcm", callLcm},
    {"EulerBrackets", callEulerBrackets},
    {"continued_fraction", callContinuedFraction},
    {"ord_p", callOrdP},
    {"norm_p", callNormP},
    {"expmod", callExpmod},
    {"Jacobi", callJacobi},
    {"Legendre", callLegendre},
    // Series, solvers and puzzles.
    {"q_duanwu", callQDuanwu},
    {"q_DuanwuPlus", callQDuanwuPlus},
    {"Collatz", callCollatz},
    {"print3x1Maps", callPrint3x1Maps},
    {"IndefiniteEquation", callIndefiniteEquation},
    {"subset", callSubset},
    {"cubicsum", callCubicsum},
    {"cubicsum2", callCubicsum2},
    {"solve_n3plus_until_m3_eq_p3", callSolveN3PlusUntilM3EqP3},
    {"solve_x3plusy3_zn", callSolveX3PlusY3Zn},
    {"eq24", callEq24},
    {"solve", callSolve},
    {"printSeries", callPrintSeries},
    {"sum", callSum},
    {"printRecursiveSeries", callPrintRecursiveSeries},
};

const std::unordered_map<std::uint64_t, CallHandler>& callTable()
{
    // Built on the first call and kept for the rest of the program, so later lookups cost one hash
    // and one find.
    static const std::unordered_map<std::uint64_t, CallHandler> table = [] {
        std::unordered_map<std::uint64_t, CallHandler> byHash;
        // emplace leaves an existing key alone, so if two rows hash alike the earlier one stays in
        // force.
        for (const CallCase& entry : CALL_CASES)
            byHash.emplace(hashName(entry.name), entry.handler);
        return byHash;
    }();
    return table;
}

}  // namespace

// Defined here because the header only forward-declares WindowServices, whose full type this call
// needs.
FunctionRegistry& CallContext::registry() const { return window.functionRegistry(); }

// Only the hash is compared, not the name itself; runBuiltinCall also asks the registry about the
// name before it uses the handler.
CallHandler findCallHandler(const std::string& name)
{
    const auto& table = callTable();
    const auto found = table.find(hashName(name));
    return found == table.end() ? nullptr : found->second;
}

CallOutcome runBuiltinCall(CallContext& call)
{
    CalcEngine& engine = call.engine;
    // The steps down to preprocessEngineExpression work on the engine's stored expression, so the
    // statement must be loaded first.
    engine.setExpression(call.statementText);
    // det and disp keep their blanks: a matrix literal may separate its elements by blanks.
    if (call.name != "det" && call.name != "disp")
        engine.replaceInExpression(" ", "");
    rewriteOperatorWords(engine.getExpression());
    // Copied before preprocessing, because a refusal replaces the whole call text and the echo
    // still has to show the statement.
    const std::string typed = engine.getExpression();
    // The series built-ins put their values in for the names of a term before computing
    // it: "n!2" is the falling product n!2 at each value, not n against the sum !2.
    const bool valuesLater =
        call.name == "sum" || call.name == "printSeries" || call.name == "printRecursiveSeries" || call.name == "solve";
    // The flag is raised for this one preprocessing step and lowered right after it, so that later
    // work on the same engine does not inherit it.
    engine.setNamesTakeValuesLater(valuesLater);
    call.callText = preprocessEngineExpression(engine);
    engine.setNamesTakeValuesLater(false);
    if (isRefusalText(call.callText)) {
        // A "!n" whose sum is refused has replaced the whole call text by the refusal.
        call.out << "in> " << typed << std::endl;
        refusedArgument(call, call.callText);
        // A refusal ends the whole input, whereas an undefined name further down lets the next
        // statement run.
        return CallOutcome::END_RUN;
    }
    // The normal echo shows the preprocessed text, not the typed one, and comes before any line of
    // the handler.
    call.out << "in> " << call.callText << std::endl;
    readDigitArgumentsAsNumbers(call.name, call.callText);

    const CallHandler handler = findCallHandler(call.name);
    // A name needs both a registry entry and a table row. Lacking either gives the same message,
    // and the null test keeps the call below from going through an empty pointer.
    if (!call.registry().contains(call.name) || handler == nullptr) {
        call.out << ">> function " << call.name << "() is not defined.\n" << std::endl << PROMPT;
        return CallOutcome::NEXT_STATEMENT;
    }
    return handler(call);
}

// ---- Texts ---------------------------------------------------------------------------------

void writeLine(CallContext& call, const std::string& text) { call.out << text << std::endl; }

void writeResult(CallContext& call, const std::string& value) { call.out << "out> " << value << std::endl; }

void writeHint(CallContext& call, const std::string& argument, const char* message)
{
    // Argument and message are joined without a separator, so a message brings its own leading
    // blank, as NON_DIGIT does: "12a" gives "hint> 12a contains non digit char."
    call.out << "hint> " << argument << message << std::endl;
}

// FRAME already ends with a line end, so the one added here leaves an empty line before the
// prompt.
void writeClosing(CallContext& call) { call.out << FRAME << std::endl << PROMPT; }

CallOutcome wrongInput(CallContext& call, CallOutcome outcome)
{
    call.out << "hint> the input is wrong." << std::endl;
    writeClosing(call);
    return outcome;
}

// ---- Cutting -------------------------------------------------------------------------------

bool cutFormA(const std::string& callText, std::string& argument)
{
    const std::size_t open = callText.find('(');
    argument = open == std::string::npos ? std::string() : callText.substr(open + 1);
    const std::size_t close = argument.find(')');
    // The empty test must come first: for an empty text, find gives npos and size() - 1 wraps to
    // the same value, so the comparison alone would let pop_back run on an empty string. "f()"
    // passes with an empty argument, while "f((3))" fails because its first ")" is not the last
    // character. After a failure the argument still holds the uncut rest.
    if (argument.empty() || close != argument.size() - 1)
        return false;
    argument.pop_back();
    return true;
}

bool cutFormB(const std::string& callText, std::string& argument)
{
    const std::size_t open = callText.find('(');
    argument = open == std::string::npos ? std::string() : callText.substr(open + 1);
    // Searching from the right admits inner brackets: "f((3+2)*2)" gives "(3+2)*2". Only the last
    // character is tested, not the balance, so "f(1)+(2)" gives "1)+(2".
    const std::size_t close = argument.rfind(')');
    if (argument.empty() || close != argument.size() - 1)
        return false;
    argument.pop_back();
    return true;
}

namespace {

// The first "," between `from` and `to` outside the brackets opened after `from`.
std::size_t firstOuterComma(const std::string& text, std::size_t from, std::size_t to)
{
    // Depth starts at 0 because `from` lies just past the call's own bracket. In "f(g(1,2),3)" the
    // comma at index 5 is met at depth 1 and passed over, and the one at index 8 is returned.
    long depth = 0;
    for (std::size_t i = from; i < to; ++i) {
        if (text[i] == '(')
            ++depth;
        else if (text[i] == ')')
            --depth;
        else if (text[i] == ',' && depth == 0)
            return i;
    }
    return std::string::npos;
}

// Where the call's argument list ends: at the ")" that closes the call's first "(", or,
// when the text never closes it, at the first ")".
std::size_t argumentListEnd(const std::string& callText, std::size_t open)
{
    // Without a "(" the bracket search is skipped, yet the fallback may still find a ")", so
    // callers must test `open` themselves. For "f((3)", never closed, the end is the ")" at index
    // 4 and the argument becomes "(3".
    const std::size_t close = open == std::string::npos ? open : closingBracket(callText, open);
    return close != std::string::npos ? close : callText.find(')');
}

}  // namespace

bool cutFormC(const std::string& callText, std::string& argument)
{
    const std::size_t open = callText.find('(');
    const std::size_t close = argumentListEnd(callText, open);
    // The fallback end can lie before the "(", as in ")f(", and the length computed below would
    // then wrap. Unlike forms A and B, a failure clears the argument, and text after the closing
    // bracket is ignored: "f(3)+1" gives "3".
    if (open == std::string::npos || close == std::string::npos || open > close) {
        argument.clear();
        return false;
    }
    argument = callText.substr(open + 1, close - open - 1);
    return true;
}

bool cutFormD(const std::string& callText, std::string& first, std::string& second)
{
    // Cutting into a local list keeps a half-finished cut from reaching the caller; on failure
    // both outputs are emptied.
    std::vector<std::string> pieces;
    if (!cutArguments(callText, 2, pieces)) {
        first.clear();
        second.clear();
        return false;
    }
    first = pieces[0];
    second = pieces[1];
    return true;
}

bool cutArguments(const std::string& callText, std::size_t count, std::vector<std::string>& pieces)
{
    pieces.clear();
    const std::size_t open = callText.find('(');
    const std::size_t close = argumentListEnd(callText, open);
    if (open == std::string::npos || close == std::string::npos || open > close)
        return false;
    std::size_t from = open + 1;
    // Writing i + 1 < count avoids the wrap of count - 1 at zero; a count of 0 therefore acts like
    // 1. With count 3, "f(a,(b,c),d,e)" is cut into "a", "(b,c)" and "d,e".
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const std::size_t comma = firstOuterComma(callText, from, close);
        // Pieces cut before the missing comma stay in the list, so callers must go by the return
        // value.
        if (comma == std::string::npos)
            return false;
        pieces.push_back(callText.substr(from, comma - from));
        from = comma + 1;
    }
    pieces.push_back(callText.substr(from, close - from));
    return true;
}

namespace {

// Where an argument of a call text that runs on from `from`, `depth` brackets deep, ends:
// at the first "," or ")" outside its brackets, or at the end of the text.
std::size_t argumentEnd(const std::string& callText, std::size_t from, long depth)
{
    for (; from < callText.size(); ++from) {
        const char c = callText[from];
        // Tested before the depth is updated, so the ")" of the enclosing call stops the scan
        // instead of taking the depth below zero.
        if (depth == 0 && (c == ',' || c == ')'))
            break;
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
    }
    return from;
}

}  // namespace

std::string typedArgument(const std::string& callText, const std::string& argument)
{
    // Counts the brackets the argument leaves open. Zero or less means the cut did not stop inside
    // one, and the argument is returned unchanged.
    long depth = 0;
    for (char c : argument)
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
    const std::size_t open = callText.find('(');
    if (depth <= 0 || open == std::string::npos)
        return argument;
    // The argument is located by its text, so one that was altered after the cut may not be found
    // and then comes back as it is.
    const std::size_t at = callText.find(argument, open + 1);
    if (at == std::string::npos)
        return argument;
    // The scan resumes where the cut stopped, at the depth reached there: "(3" from "f((3)" has
    // depth 1, takes in the next ")" and comes back as "(3)".
    return callText.substr(at, argumentEnd(callText, at + argument.size(), depth) - at);
}

std::string typedArguments(const std::string& callText, const std::string& first, const std::string& second)
{
    const std::string typedFirst = typedArgument(callText, first);
    // An unchanged first argument means the cut fell at its real end, so the second piece can be
    // trusted to start where the second argument does.
    if (typedFirst == first)
        return first + " or " + typedArgument(callText, second);
    // The first argument runs on past the comma of the cut: the second one follows it.
    const std::size_t end = callText.find(typedFirst, callText.find('(') + 1) + typedFirst.size();
    // With no comma after the first argument there is no second one to name: "gcd2(gcd(4,6))"
    // gives "gcd(4,6) or " with nothing behind it.
    if (end >= callText.size() || callText[end] != ',')
        return typedFirst + " or ";
    return typedFirst + " or " + callText.substr(end + 1, argumentEnd(callText, end + 1, 0) - end - 1);
}

void restoreMinus(std::string& argument, std::size_t minimumLength)
{
    // Only the leading "0" goes, so "0-5+2" becomes "-5+2" and "10-5" stays. A "0-5" typed that
    // way is changed too, as the two look alike here. A minimum of 3 leaves a bare "0-" untouched.
    if (argument.size() >= minimumLength && argument.compare(0, 2, "0-") == 0)
        argument.erase(0, 1);
}

}  // namespace vorlan
