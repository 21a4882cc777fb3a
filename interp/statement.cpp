/*
 * Sorts one statement text into a record by its first character and its first "=". parseStatement
 * sends a leading ":" to parseColonCommand, tries parseCallArguments when nothing follows an "=",
 * and otherwise looks at what stands left of the "=" and whether a second "=" follows it. An
 * accepted text adds one record to the caller's list, a refused one adds none. The variable table
 * serves only to look up the values of call arguments.
 */
#include "interp/statement.h"

#include "interp/variable_table.h"

namespace vorlan {

namespace {

StatementRecord makeRecord(std::string name, StatementKind kind, std::string operatorText = {},
                           std::string argumentText = {})
{
    StatementRecord record;
    record.name = std::move(name);
    record.kind = kind;
    record.operatorText = std::move(operatorText);
    record.argumentText = std::move(argumentText);
    return record;
}

bool parseColonCommand(const std::string& text, std::vector<StatementRecord>& records)
{
    StatementRecord record = makeRecord({}, StatementKind::COLON_COMMAND, ":");
    const std::size_t blank = text.find(' ');
    const std::size_t equals = text.find('=');
    // A blank takes precedence over "=": ":set a=b" gives the name "set" and the argument "a=b",
    // while ":a=b" gives the name "a" and the value "b".
    if (blank != std::string::npos) {
        record.name = text.substr(1, blank - 1);
        record.argumentText = text.substr(blank + 1);
    } else if (equals != std::string::npos) {
        record.name = text.substr(1, equals - 1);
        record.valueText = text.substr(equals + 1);
    } else {
        record.name = text.substr(1);
    }
    trimBlanks(record.name);
    if (!isNameText(record.name))
        return false;
    records.push_back(std::move(record));
    return true;
}

}  // namespace

bool parseCallArguments(const std::string& text, const VariableTable& table, std::string& name,
                        ParameterPairs& parameters)
{
    const std::size_t open = splitCallForm(text, name);
    if (open == std::string::npos)
        return false;
    const bool valid = !name.empty();

    parameters.clear();
    // splitCallForm ensures a ")" after the "(", so the length cannot go below zero: "f(a,b)" has
    // 6 characters with "(" at 1, which leaves 3, "a,b".
    const std::string list = text.substr(open + 1, text.size() - open - 2);
    std::size_t start = 0;
    // The loop runs at least once, so "f()" yields one pair of empty texts.
    while (true) {
        const std::size_t comma = list.find(',', start);
        std::string piece = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        std::string value;
        if (isVariableName(piece))
            getVariableValue(piece, table, value);
        parameters.emplace_back(std::move(piece), std::move(value));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return valid;
}

bool parseStatement(const std::string& text, std::vector<StatementRecord>& records, const VariableTable& table)
{
    if (!text.empty() && text[0] == ':')
        return parseColonCommand(text, records);

    const std::size_t equals = text.find('=');
    // A trailing "=" makes no assignment: "x=" becomes an expression. This test also makes sure
    // that text[equals + 1] exists below.
    if (equals == std::string::npos || equals + 1 == text.size()) {
        std::string name;
        ParameterPairs parameters;
        if (parseCallArguments(text, table, name, parameters)) {
            StatementRecord record = makeRecord(name, StatementKind::BUILTIN_CALL, "()");
            record.parameters = std::move(parameters);
            records.push_back(std::move(record));
        } else {
            records.push_back(makeRecord(text, StatementKind::EXPRESSION));
        }
        return true;
    }

    const bool doubled = text[equals + 1] == '=';
    const std::string left = text.substr(0, equals);
    if (isVariableName(left)) {
        if (doubled) {
            records.push_back(makeRecord(text, StatementKind::EXPRESSION));
        } else if (text[equals + 1] == '[') {
            // The literal keeps its "[" and its blanks, because blanks can separate elements.
            records.push_back(makeRecord(left, StatementKind::ASSIGNMENT, "[", text.substr(equals + 1)));
        } else {
            std::string value = text.substr(equals + 1);
            trimBlanks(value);
            records.push_back(makeRecord(left, StatementKind::ASSIGNMENT, "=", value));
        }
        return true;
    }

    const std::size_t open = text.find('(');
    if (open != std::string::npos && open < equals) {
        if (!doubled)
            return false;
        // A call compared with a value: its last bracket ends the text or the call. Any
        // other bracket before "==" is part of a comparison of two expressions.
        const std::string candidate = text.substr(0, open);
        // "(a+b)==c" comes here with an empty candidate and so becomes an expression.
        if (!isNameText(candidate)) {
            records.push_back(makeRecord(text, StatementKind::EXPRESSION));
            return true;
        }
        const std::size_t close = text.rfind(')');
        // In "f(x)==3" the last ")" is at 3, before the "=" at 4, and in "f(x)==(1)" it ends the
        // text; "f(x)==(1)+2" meets neither condition and is refused.
        if (close == std::string::npos || !(close + 1 == text.size() || close < equals))
            return false;
        records.push_back(makeRecord(candidate, StatementKind::BUILTIN_CALL));
        return true;
    }

    if (!doubled)
        return false;
    records.push_back(makeRecord(text, StatementKind::EXPRESSION));
    return true;
}

}  // namespace vorlan
