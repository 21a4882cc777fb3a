#pragma once
// The call step of the interpreter: a statement "name(arguments)" whose record is a call
// reaches runBuiltinCall, which prepares the call text, writes the "in> " line, reports a
// name that is not registered, and hands the statement to the case of the built-in, chosen
// by hashName of its name in one table (interp/builtin_calls.cpp).
//
// How to add the case of a built-in (one per built-in, in the file of its area, e.g.
// interp/calls_primes.cpp):
//   1. Write the case as a function of type CallHandler:
//          CallOutcome callIsprime(CallContext& call);
//      It cuts its arguments out of `call.callText` with the cutters below (forms A to E),
//      tests them, calls its handler on `call.engine`, writes its lines into `call.out`
//      and usually ends with writeClosing(call). It returns END_RUN when the interpreter
//      stops after it ("returns 0") and NEXT_STATEMENT when the input's next statement runs.
//   2. Declare it in the header of that file (e.g. interp/calls_primes.h).
//   3. Hook it in: in the table of interp/builtin_calls.cpp, add the line of that built-in
//      with the function, and include the header there. That line is the only change
//      outside the area's own files.
// Transcript tests of the cases go into tests/cases/<area>_transcript.txt (format in
// tests/interp/transcript_test.cpp); every such file runs through vorlan_run by itself.
//
// Conventions shared by every case:
// - A line end is "\n" written with std::endl (it flushes).
// - A malformed call (the cutting characters missing or out of order) writes the
//   wrong-input lines once and the case ends there: the cutters answer false and the case
//   returns wrongInput(call, ...) at once.
// - The lines a handler writes into the engine's trace are never shown for a call; a case
//   that has something to show writes it into `call.out`.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "interp/variable_table.h"

namespace vorlan {

class CalcEngine;
class FunctionRegistry;
class WindowServices;

// Where the interpreter goes on after a case.
enum class CallOutcome {
    END_RUN,         // the interpreter returns 0 at once; later statements of the input do not run
    NEXT_STATEMENT,  // the input's next statement runs
};

// What a case receives. The references live for the whole run of the interpreter.
struct CallContext {
    CalcEngine& engine;              // the window's engine, with the user's settings
    VariableTable& table;            // the window's variables
    WindowServices& window;          // statements, matrix rows, panes, registry, sorted lists
    std::ostringstream& out;         // the output of the current input
    const std::string& name;         // the built-in's name as called ("isprime")
    const std::string& statementText;  // the trimmed statement, blanks kept
    std::string callText;            // the statement after the call prologue; cases cut from it
    NameSet& knownNames;             // the run's name sets (substituteVariables, eq24)
    NameSet& undefinedNames;
    NameSet& variableNames;          // names defined through defineIntVariable in this run
    const std::string& operatorChars;  // OPERATOR_CHARS

    FunctionRegistry& registry() const;
};

using CallHandler = CallOutcome (*)(CallContext& call);

// Runs the call step for a statement whose record is a call named `name`.
CallOutcome runBuiltinCall(CallContext& call);

// The handler for a name, found by its hash; nullptr when no built-in has that name.
CallHandler findCallHandler(const std::string& name);

// ---- Cases of the workspace and engine built-ins (interp/calls_workspace.cpp) --------------
CallOutcome callDecimal2fraction(CallContext& call);
CallOutcome callDecimalToFraction(CallContext& call);
CallOutcome callFixVariables(CallContext& call);
CallOutcome callDet(CallContext& call);
CallOutcome callDisp(CallContext& call);
CallOutcome callGetValueFromMemAddr(CallContext& call);
CallOutcome callLen(CallContext& call);
CallOutcome callSimplify(CallContext& call);
CallOutcome callP(CallContext& call);
CallOutcome callGetprecision(CallContext& call);
CallOutcome callSetprecision(CallContext& call);
CallOutcome callTrimzeros(CallContext& call);
CallOutcome callHelp(CallContext& call);
CallOutcome callListfunctions(CallContext& call);
CallOutcome callReverse(CallContext& call);
CallOutcome callReversePlus(CallContext& call);
CallOutcome callSymbol(CallContext& call);

// ---- Texts of the calls ------------------------------------------------------------------
inline constexpr const char* FRAME = "\n------------------------\n";
inline constexpr const char* PROMPT = ">> ";
inline constexpr const char* NON_DIGIT = " contains non digit char.";
inline constexpr const char* REGARDED_AS_STRING = " contains non digit char, it is regarded as a string.";
inline constexpr const char* NOT_DECIMAL = " is not a decimal number.";
inline constexpr const char* NOT_BINARY = " is not a binary number.";
inline constexpr const char* INVALID_FUNCTION_NAME = " is invalid function name.";
inline constexpr const char* NOT_POLYNOMIAL = " is NOT a polynomial.";

// text + line end.
void writeLine(CallContext& call, const std::string& text);
// "out> " + value + line end.
void writeResult(CallContext& call, const std::string& value);
// "hint> " + argument + message + line end.
void writeHint(CallContext& call, const std::string& argument, const char* message);
// The standard closing: the frame, a line end, the prompt.
void writeClosing(CallContext& call);
// The wrong-input lines: "hint> the input is wrong." + line end, the frame + line end, the
// prompt. Returns `outcome`, so a case can end with `return wrongInput(call, ...)`.
CallOutcome wrongInput(CallContext& call, CallOutcome outcome);

// ---- Cutting the argument text out of the call text ---------------------------------------
// Each answers false, with nothing written, when the call is malformed for its form.
// Form A: after the first "(" to the end; the first ")" must be the last character.
bool cutFormA(const std::string& callText, std::string& argument);
// Form B: as A, but the last ")" must be the last character (nested parentheses allowed).
bool cutFormB(const std::string& callText, std::string& argument);
// Form C (and E): strictly between the first "(" and the ")" that closes it, so that an
// argument holding brackets of its own ("(3+2)*2") is read whole.
bool cutFormC(const std::string& callText, std::string& argument);
// Form D: between the first "(" and the first "," outside the argument's own brackets, and
// between that "," and the ")" that closes the first "(" (which keeps any later commas).
bool cutFormD(const std::string& callText, std::string& first, std::string& second);
// `count` arguments, cut as form D cuts two: at the first count - 1 commas outside the
// arguments' own brackets, the last one running to the ")" that closes the first "(" (it
// keeps any later commas). False when the call has fewer commas.
bool cutArguments(const std::string& callText, std::size_t count, std::vector<std::string>& pieces);

// An argument that a cutter took out of the call text, as it was typed, for the messages
// that name it: a cut at the first ")" or "," can fall inside a bracket of the argument
// itself ("(3" of "ord_p(81,(3))"); such an argument runs on in the call text to the first
// "," or ")" outside its brackets. Any other text comes back as it is.
std::string typedArgument(const std::string& callText, const std::string& argument);
// The two arguments of form D as typed, for the messages that name both: "first or second".
// When the first one runs on past the comma of the cut ("gcd(4" of "gcd2(gcd(4,6),2)"),
// the second is the argument typed after it.
std::string typedArguments(const std::string& callText, const std::string& first, const std::string& second);

// Drops the "0" that preprocessing put before a leading minus ("0-5" becomes "-5") when
// the text begins with "0-" and has at least `minimumLength` characters.
void restoreMinus(std::string& argument, std::size_t minimumLength);

}  // namespace vorlan
