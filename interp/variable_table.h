#pragma once
// Lookups in the variable table, the integer variables that built-ins define, and the
// routines that put variables into expressions.
#include <ostream>
#include <set>
#include <string>

#include "interp/variable.h"

namespace vorlan {

class CalcEngine;

// The names that substituteVariables replaced (knownNames) and left as they were
// (undefinedNames); the interpreter makes a fresh pair for each run.
using NameSet = std::set<std::string>;

// The characters at which substituteVariables cuts an expression into names.
inline constexpr const char* OPERATOR_CHARS = "+-*/%^@!()<>[]~";

// True when a record has that name.
bool variableExists(const std::string& name, const VariableTable& table);

// The value of an int or double variable as its listing shows it: the number as the stream
// writes it, or the typed text when the digits do not fit the 32-bit reading behind the
// stored number (which would show 4294967297 as 1).
std::string shownNumberText(const std::string& typed, VariableType type, double stored);

// `value` is emptied, then receives the value text of the first record of that name.
bool getVariableValue(const std::string& name, const VariableTable& table, std::string& value);

// `record` receives the first record of that name (its slot of `typeTag` holds the value
// object); nothing changes when there is none.
bool findVariable(const std::string& name, VariableTable& table, VariableRecord*& record);

// Erases the first record of that name from the table (freeing its value object) and the
// name from `knownNames`. False, and nothing changed, when the table has no such variable.
bool removeVariable(const std::string& name, NameSet& knownNames, VariableTable& table);

// The name test of the built-ins that define variables: "_" is refused quietly, an invalid
// name writes its message to `out`. True when the name passes.
bool acceptsIntVariableName(const std::string& name, std::ostream& out);

// Appends an int variable with `valueText` (read as a wrapping 32-bit integer for the
// value object) and adds the name to `knownNames`. "_" is refused quietly; an invalid name
// writes its message to `out`. A name the table already holds is only overwritten (every
// record of it gets the new value text) when `overwrite` is set. The table, not
// `knownNames`, decides whether the name is new.
bool defineIntVariable(const std::string& name, const std::string& valueText, NameSet& knownNames,
                       VariableTable& table, std::ostream& out, bool overwrite);

// Replaces each name of a defined variable in `text` by its value text, cutting the text
// at the characters of `operatorChars`. A name written right after a number ("2n") gets
// its value in brackets ("2(5)"), which the number multiplies. Both sets are emptied
// first; replaced names go to `knownNames`, other tokens that are not numbers to
// `undefinedNames`. True when none was undefined.
bool substituteVariables(const std::string& text, const std::string& operatorChars, NameSet& knownNames,
                         NameSet& undefinedNames, const VariableTable& table, std::string& result);

// The characters that end a name for substituteVariables in `mode`: fraction mode reads a
// bar between two operands, so a name beside one ("1|n") is a name of its own there.
std::string nameSeparators(int mode, const std::string& operatorChars);

// In fraction mode (`mode` 1), the syntax error for a fraction bar of `text` that has no
// operand on one side, as numerical mode refuses it; in the other modes, and for a text
// without such a bar, the empty text.
std::string fractionBarError(int mode, const std::string& text);

// Removes the blanks of `text`, substitutes the variables (unless it is plain arithmetic)
// and evaluates the result: in fraction mode to the exact fraction a statement gives (or
// the answer of a quotient by zero), falling back to the numerical value where there is no
// exact one; numerically in the other modes. Both out texts receive the text that was
// evaluated. Undefined names give the substituted text back
// unevaluated (listed on the core's standard output); a rejected expression gives the
// syntax-error block as the value.
std::string evaluateWithVariables(CalcEngine& engine, std::string& text, std::string& statementText,
                                  const std::string& operatorChars, NameSet& knownNames, NameSet& undefinedNames,
                                  const VariableTable& table, std::string& substituted);

}  // namespace vorlan
