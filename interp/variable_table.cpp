#include "interp/variable_table.h"

#include <algorithm>
#include <sstream>

#include "arith/fraction.h"
#include "engine/calc_engine.h"
#include "engine/console.h"
#include "engine/input_check.h"
#include "engine/limits.h"
#include "interp/text_helpers.h"

namespace vorlan {

const void* VariableRecord::valueAddress() const
{
    switch (typeTag) {
    case VariableType::INT: return intVar.get();
    case VariableType::FLOAT: return floatVar.get();
    case VariableType::DOUBLE: return doubleVar.get();
    case VariableType::STRING: return stringVar.get();
    case VariableType::BOOL: return boolVar.get();
    case VariableType::MATRIX: return matrixVar.get();
    }
    return nullptr;
}

void VariableRecord::releaseValue()
{
    switch (typeTag) {
    case VariableType::INT: intVar.reset(); break;
    case VariableType::FLOAT: floatVar.reset(); break;
    case VariableType::DOUBLE: doubleVar.reset(); break;
    case VariableType::STRING: stringVar.reset(); break;
    case VariableType::BOOL: boolVar.reset(); break;
    case VariableType::MATRIX: matrixVar.reset(); break;
    }
}

namespace {

VariableTable::const_iterator findFirst(const std::string& name, const VariableTable& table)
{
    return std::find_if(table.begin(), table.end(), [&](const VariableRecord& r) { return r.name == name; });
}

// An unsigned number written with digits, and a point or none ("3", "2.5", ".5").
bool isUnsignedNumberText(std::string_view text)
{
    const bool digit = text.find_first_of("0123456789") != std::string_view::npos;
    return digit && (isDigitText(text) || (isDecimalText(text) && text[0] != '+' && text[0] != '-'));
}

// A token that is no variable and still no undefined name: all digits (the empty token
// too), a sign followed by digits, a decimal text, or a fraction of two numbers ("1|3"),
// which the other modes than fraction mode read as their quotient.
bool isNumberToken(const std::string& token)
{
    if (isDigitText(token))
        return true;
    if ((token[0] == '+' || token[0] == '-') && isDigitText(std::string_view(token).substr(1)))
        return true;
    const std::size_t bar = token.find('|');
    if (bar != std::string::npos)
        return isUnsignedNumberText(std::string_view(token).substr(0, bar)) &&
               isUnsignedNumberText(std::string_view(token).substr(bar + 1));
    return isDecimalText(token);
}

// The length of the number that a token such as "2n" or "2.5n2" writes right before a
// name: its digits and points, when at least one digit is among them and a name follows.
// 0 when the token is no such product.
std::size_t leadingFactorLength(const std::string& token)
{
    std::size_t length = 0;
    bool digit = false;
    while (length < token.size() && ((token[length] >= '0' && token[length] <= '9') || token[length] == '.')) {
        digit = digit || token[length] != '.';
        ++length;
    }
    if (!digit || length == token.size() || !isNameText(std::string_view(token).substr(length)))
        return 0;
    return length;
}

// The hint of a value whose text is no valid expression.
std::string syntaxErrorText(const std::string& detail)
{
    return "hint> ===*=== syntax error ===*===\n\t > " + detail +
           "\n\t > type `:help` to view some rules.\n\n------------------------\n";
}

// The syntax error that a typed statement finds in `text`, a text that names variables
// without a value, before it would evaluate it: a fraction bar that numerical mode cannot
// read as a quotient, an operator sequence that neither syntax check accepts, a bar with
// no operand on one side in fraction mode. The empty text when there is none.
std::string syntaxErrorWithNames(CalcEngine& engine, const std::string& text)
{
    std::string probe = text;
    std::size_t wrong = 0;
    if (engine.getMode() == 0 && !readFractionBars(probe, wrong))
        return fractionBarErrorText(text, wrong);
    engine.setExpression(probe);
    engine.replaceInExpression("mod", "@");
    engine.replaceInExpression("==", "~");
    if (!engine.checkInfixSyntax() && !engine.checkInfixSyntaxAlpha())
        return engine.getErrorText().empty() ? "It is not a valid expression." : engine.getErrorText();
    return fractionBarError(engine.getMode(), text);
}

}  // namespace

std::string shownNumberText(const std::string& typed, VariableType type, double stored)
{
    std::string digits;
    for (char c : typed)
        if (c >= '0' && c <= '9')
            digits += c;
    const std::size_t first = digits.find_first_not_of('0');
    digits.erase(0, std::min(first, digits.size()));
    const bool fits = digits.size() < 10 || (digits.size() == 10 && digits <= "2147483647");
    if (!fits)
        return typed;
    std::ostringstream text;
    if (type == VariableType::INT)
        text << static_cast<std::int32_t>(stored);
    else
        text << stored;
    return text.str();
}

bool variableExists(const std::string& name, const VariableTable& table)
{
    return findFirst(name, table) != table.end();
}

bool getVariableValue(const std::string& name, const VariableTable& table, std::string& value)
{
    value.clear();
    const auto it = findFirst(name, table);
    if (it == table.end())
        return false;
    value = it->valueText;
    return true;
}

bool findVariable(const std::string& name, VariableTable& table, VariableRecord*& record)
{
    const auto it = std::find_if(table.begin(), table.end(), [&](const VariableRecord& r) { return r.name == name; });
    if (it == table.end())
        return false;
    record = &*it;
    return true;
}

bool removeVariable(const std::string& name, NameSet& knownNames, VariableTable& table)
{
    // The table decides whether the variable exists; the name set only follows it.
    const auto it = findFirst(name, table);
    if (it == table.end())
        return false;
    knownNames.erase(name);
    table.erase(it);  // the record's slot is the last owner of its value object
    return true;
}

bool acceptsIntVariableName(const std::string& name, std::ostream& out)
{
    if (name == "_")
        return false;
    if (!isVariableName(name)) {
        out << "Varaible: " << name << std::endl
            << " The name of variable should start with English character or _." << std::endl
            << ">> ";
        return false;
    }
    return true;
}

bool defineIntVariable(const std::string& name, const std::string& valueText, NameSet& knownNames,
                       VariableTable& table, std::ostream& out, bool overwrite)
{
    if (!acceptsIntVariableName(name, out))
        return false;
    // The table decides whether the variable exists: a name set that has lost track of it
    // must neither duplicate it nor hide it.
    if (variableExists(name, table)) {
        if (!overwrite)
            return false;
        for (VariableRecord& record : table)
            if (record.name == name)
                record.valueText = valueText;
        return true;
    }
    knownNames.insert(name);
    auto variable = std::make_shared<Variable<int>>();
    variable->setType("int");
    variable->setName(name);
    variable->value() = digitsToInt(valueText);
    VariableRecord record;
    record.typeName = "int";
    record.name = name;
    record.valueText = valueText;
    record.typeTag = VariableType::INT;
    record.intVar = std::move(variable);
    table.push_back(std::move(record));
    return true;
}

bool substituteVariables(const std::string& text, const std::string& operatorChars, NameSet& knownNames,
                         NameSet& undefinedNames, const VariableTable& table, std::string& result)
{
    knownNames.clear();
    undefinedNames.clear();
    result.clear();
    std::size_t tokenStart = 0;
    const std::size_t length = text.size();
    for (std::size_t i = 0; i < length; ++i) {
        const char c = text[i];
        const bool isOperator = operatorChars.find(c) != std::string::npos;
        const bool last = i + 1 == length;
        if (!isOperator && !last)
            continue;
        // The token and the operator character that ended it (none at the end of the text).
        // A text that ends in an operator other than "!" or ")" is no valid expression; its
        // last operator is kept behind the last token all the same, for the syntax checks.
        const bool endsAtOperator = isOperator;
        const std::string token = text.substr(tokenStart, (isOperator ? i : i + 1) - tokenStart);
        const auto it = findFirst(token, table);
        // A number written right before a name multiplies its value ("2n" is 2*n): the
        // value goes in brackets, which the number before them multiplies, and does not
        // run into the digits ("2n" at n = 5 is no "25"). A longer name keeps its own
        // value ("2n2" is 2*n2).
        const std::size_t factor = it == table.end() ? leadingFactorLength(token) : 0;
        const auto named = factor == 0 ? table.end() : findFirst(token.substr(factor), table);
        if (it != table.end()) {
            knownNames.insert(token);
            // A negative value goes in parentheses: put in bare, a=-1.5 would make a^2
            // the negated square and 3-a the two signs "3--1.5".
            const std::string& value = it->valueText;
            if (!value.empty() && value[0] == '-')
                result.append("(").append(value).append(")");
            else
                result += value;
        } else if (named != table.end()) {
            knownNames.insert(named->name);
            const std::string& value = named->valueText;
            result.append(token, 0, factor);
            if (isOneBracket(value))
                result += value;
            else
                result.append("(").append(value).append(")");
        } else {
            result += token;
            if (!isNumberToken(token))
                undefinedNames.insert(token);
        }
        if (endsAtOperator)
            result += c;
        tokenStart = i + 1;
    }
    return undefinedNames.empty();
}

std::string nameSeparators(int mode, const std::string& operatorChars)
{
    return mode == 1 ? operatorChars + "|" : operatorChars;
}

std::string fractionBarError(int mode, const std::string& text)
{
    if (mode != 1 || text.find('|') == std::string::npos)
        return std::string();
    std::string bars = text;
    std::size_t wrong = 0;
    return readExactFractionBars(bars, wrong) ? std::string() : fractionBarErrorText(text, wrong);
}

std::string evaluateWithVariables(CalcEngine& engine, std::string& text, std::string& statementText,
                                  const std::string& operatorChars, NameSet& knownNames, NameSet& undefinedNames,
                                  const VariableTable& table, std::string& substituted)
{
    removeBlanks(text);
    std::string plain = text;
    if (isPlainArithmetic(plain)) {
        statementText = text;
        substituted = text;
    } else {
        const bool complete = substituteVariables(text, nameSeparators(engine.getMode(), operatorChars), knownNames,
                                                  undefinedNames, table, substituted);
        statementText = substituted;
        if (!complete) {
            std::ostream& console = coreOut();
            console << "Here are Undefined variables: ";
            for (const std::string& name : undefinedNames)
                console << name << ", ";
            console << std::endl;
            // The text stands for the value; one that no statement reads (a syntax error,
            // "y*-3") is no value either.
            const std::string error = syntaxErrorWithNames(engine, substituted);
            return error.empty() ? substituted : syntaxErrorText(error);
        }
    }

    // A fraction typed back as "p|q" is the quotient in the numerical mode.
    std::size_t wrong = 0;
    if (engine.getMode() != 1 && !readFractionBars(substituted, wrong)) {
        return syntaxErrorText(fractionBarErrorText(substituted, wrong));
    }
    engine.setExpression(substituted);
    engine.replaceInExpression("mod", "@");
    engine.replaceInExpression("==", "~");
    engine.preprocessExpression();
    if (engine.hasInputError() && isRefusalText(engine.getExpression()))
        return engine.getExpression();
    if (!engine.checkInfixSyntax()) {
        return syntaxErrorText(engine.getErrorText());
    }
    const std::string barError = fractionBarError(engine.getMode(), substituted);
    if (!barError.empty())
        return syntaxErrorText(barError);
    // The polynomial mode has no conversion of its own here: a variable's value is computed
    // numerically there, as in the numerical mode.
    if (engine.getMode() == 1) {
        engine.setExpression(engine.tokenizeFraction());
        engine.toPostfixFraction();
        const std::string postfixText = engine.formatPostfix();
        // Fraction mode keeps the exact value that a statement would give (q=1/3 is 1|3, so
        // that q*3 is 1), and its answer for a quotient by zero. A value with no exact
        // fraction (a root left as text, an error) is computed numerically as before.
        const std::string exact = engine.evalFractionPostfix(postfixText);
        if (isRefusalText(exact) || isExactFractionText(exact) || exact == "+Inf" || exact == "-Inf" ||
            exact == "NaN" || engine.fractionValueNumerical())
            return exact;
        return engine.evalPostfix(postfixText);
    }
    engine.setExpression(engine.tokenizeNumeric());
    engine.toPostfix();
    return engine.evalPostfix(engine.formatPostfix());
}

}  // namespace vorlan
