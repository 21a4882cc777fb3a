#pragma once
// One statement text turned into a StatementRecord, the unit of work of the interpreter.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "interp/text_helpers.h"
#include "interp/variable.h"

namespace vorlan {

enum class StatementKind : std::int32_t { COLON_COMMAND = 0, ASSIGNMENT = 1, BUILTIN_CALL = 2, EXPRESSION = 3 };

using ParameterPairs = std::vector<std::pair<std::string, std::string>>;

struct StatementRecord {
    // Colon command: the command; assignment: the variable; call: the function;
    // expression: the whole statement.
    std::string name;
    StatementKind kind = StatementKind::EXPRESSION;
    // ":" colon command, "=" assignment, "[" matrix-literal assignment, "()" call read by
    // parseCallArguments; "" expression and a call recognised around "==".
    std::string operatorText;
    // Colon command: everything after its first blank; assignment: the value.
    std::string argumentText;
    // Colon command without a blank: everything after its first "=".
    std::string valueText;
    // Call: one (argument as written, value of the variable it names) pair per argument.
    ParameterPairs parameters;
};

// Parses one statement (trimmed, and free of blanks unless it holds "[") and appends its
// record to `records`. False, with nothing appended, for a text that fits no form
// (":list;", "x+1=5", "f(x)=3").
bool parseStatement(const std::string& text, std::vector<StatementRecord>& records, const VariableTable& table);

// "name(a,b,...)": the name, and one pair per comma-cut argument (not minding nested
// parentheses) with the value text of the variable it names. True when the text has the
// call form with a valid name.
bool parseCallArguments(const std::string& text, const VariableTable& table, std::string& name,
                        ParameterPairs& parameters);

}  // namespace vorlan
