#pragma once
// The statement interpreter: runs the statements of one input into one output text.
#include <sstream>
#include <string>

#include "interp/variable_table.h"

namespace vorlan {

class CalcEngine;
class FunctionRegistry;
class WindowServices;

// Runs the statements of the current input (window.statements(), filled by
// parseMatrixLine) on the window's engine and variable table and writes everything they
// say into `out`: results, hints and errors, each statement closed by its frame and the
// prompt ">> ". Answers -1 when ":quit", ":q" or ":exit" stopped the run, else 0; the
// program goes on either way, the caller only decides whether to show `out`.
int interpretStatements(CalcEngine& engine, VariableTable& table, WindowServices& window, std::ostringstream& out);

// ---- Steps of the run ------------------------------------------------------------------------
struct StatementRecord;

// The state of one run, made fresh at every call of interpretStatements.
struct RunState {
    std::ostringstream& out;
    NameSet knownNames;
    NameSet undefinedNames;
    // Names defined through defineIntVariable during the run (symbol, eq24).
    NameSet variableNames;
    std::string operatorChars;
};

// A colon command (":help", ":mode=fraction", ...). Every colon command ends the run: the
// answer is -1 after ":quit", ":q" and ":exit" and 0 after any other.
int runColonCommand(CalcEngine& engine, VariableTable& table, WindowServices& window, RunState& run,
                    const StatementRecord& record);

// An assignment "name=value" from the statement's raw copy (trimmed, blanks kept). False
// when it ended the run (an invalid name, a name that no statement reads back, or a fixed
// variable redefined).
bool runAssignment(CalcEngine& engine, VariableTable& table, WindowServices& window, RunState& run,
                   const std::string& rawCopy);

// The answer that a typed statement gives for `text` in polynomial mode, the names already
// replaced by their values; true when that answer is a value. False for a text the
// statement refuses as a syntax error (the answer is empty then), for a refusal of the
// work's size (which is the answer) and for an answer that is no value (an empty one, a
// message in its place).
bool polynomialStatementValue(CalcEngine& engine, const std::string& text, std::string& answer);

// The statement that shows the last result instead of being computed.
inline constexpr const char* LAST_RESULT_STATEMENT = "_";

// For a valid variable name that a statement would not read back as itself ("mod1" is
// read as "@1", "_" alone is the last result), the line (without "hint> ") that refuses
// it; the empty text for every other name.
std::string unreadableNameText(const std::string& name);

// What assignValue did with a value.
enum class AssignedValue {
    STORED,  // the variable holds it (an old one of the name is gone)
    LISTED,  // listed with a refusal of its size as its computed value; nothing stored
    REFUSED,  // refused in one "hint> " line; nothing listed or stored
};

// Gives the variable `name` (a name already checked) the value that the assignment
// "name=value" gives, `value` trimmed of blanks, and writes the variable's listing into
// run.out, the listing of a matrix also into the Hint pane. When `quiet`, nothing but a
// refusal line is written, and a value that leaves a name without a value or that is
// refused for its size is refused in one line as well.
AssignedValue assignValue(CalcEngine& engine, VariableTable& table, WindowServices& window, RunState& run,
                          const std::string& name, const std::string& value, bool quiet);

// The rewrites made before an expression or a call is evaluated: the operator word "mod"
// becomes "@" (not inside a name such as "expmod" or "model"), "==" becomes "~" and ")("
// becomes ")*(".
void rewriteOperatorWords(std::string& text);

// A built-in call stands alone as a statement; inside an expression or an assignment's
// value ("1+sqrt(4)", "a=sqrt(4)") it is refused with this line (without "hint> "). The
// empty text when `text` names no built-in right before a "(".
std::string misplacedCallText(const FunctionRegistry& registry, const std::string& text);

// The text that stands for the address of a variable's value object in ":list", ":clear"
// and getValueFromMemAddr.
std::string addressText(const void* address);

// ---- Bridges to the expression pipeline ---------------------------------------------------
// The interpreter and the call cases run the pipeline stages themselves.

// The engine's preprocessing of its `expression` (also sets `inputCopy`); gives the result.
std::string preprocessEngineExpression(CalcEngine& engine);
// `evaluate` of the pipeline: `expr` in the pipeline of `evalType` (0 numerical,
// 1 fraction, 2 polynomial); `out` receives the value.
void evaluateExpression(CalcEngine& engine, const std::string& expr, std::string& out, int evalType);
// The value of `expr` as exactly as a number text can show it, whatever the mode: its
// fraction-mode value as a decimal when that expansion ends, or as "p|q" when it does not;
// the numerical value when fraction mode gives no exact fraction (`exact`, when given, then
// becomes false).
std::string exactOrNumericalValue(CalcEngine& engine, const std::string& expr, bool* exact = nullptr);
// `checkOperatorSequence`: the text is an arithmetic expression without names.
bool isArithmeticExpression(CalcEngine& engine, const std::string& text);
// The conversions of number texts to fractions.
std::string decimal2fractionText(CalcEngine& engine, const std::string& text);
std::string decimalToFractionText(CalcEngine& engine, const std::string& text);

}  // namespace vorlan
