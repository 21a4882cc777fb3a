// Assignment statements: "a=12" (int), "a=1.25" (double), "s='a+b'" (the text as written),
// "b=a*2" (the value computed at once), "A=[1,2;3,4]" (a matrix).
#include <algorithm>
#include <cctype>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "arith/fraction.h"
#include "engine/calc_engine.h"
#include "engine/console.h"
#include "engine/input_check.h"
#include "engine/limits.h"
#include "engine/polyn/polyn.h"
#include "interp/interpreter.h"
#include "interp/matrix.h"
#include "interp/text_helpers.h"
#include "interp/variable_table.h"
#include "interp/window_services.h"

namespace vorlan {

namespace {

const char* const LISTING_RULE = "----------------------------";

std::string typeName(VariableType type) { return VARIABLE_TYPE_NAMES[static_cast<int>(type)]; }

template <typename T>
void writeHeader(std::ostream& out, const Variable<T>& variable)
{
    out << LISTING_RULE << std::endl
        << " type: " << variable.getType() << std::endl
        << " name: " << variable.getName() << std::endl;
}

// The value of a decimal text as a double: its digits read as one wrapping 32-bit integer,
// divided by ten once per fraction digit.
double readDecimal(const std::string& value)
{
    const char sign = value.empty() ? '\0' : value.front();
    std::string digits = value;
    if (sign == '-' || sign == '+')
        digits.erase(0, 1);
    const std::size_t point = digits.find('.');
    const std::string integerPart = digits.substr(0, point);
    const std::string fractionPart = point == std::string::npos ? std::string() : digits.substr(point + 1);
    double number = digitsToInt(integerPart + fractionPart);
    for (std::size_t i = 0; i < fractionPart.size(); ++i)
        number /= 10;
    return sign == '-' ? -number : number;
}

// The string variable of a quoted or computed value; gives its computed value. The value
// is read as a typed statement reads it: "==" is the comparison before the names are put
// in, so that it cuts the names and numbers beside it ("3==3" is no name). The run's name
// sets tell afterwards which names the value left without a value.
// `substituted` receives the text with the values put in.
std::string computeText(CalcEngine& engine, const VariableTable& table, RunState& run, const std::string& text,
                        std::string& substituted)
{
    std::string evaluated = text;
    replaceEqualsOperator(evaluated);
    std::string statementText = text;
    run.knownNames.clear();
    run.undefinedNames.clear();
    return evaluateWithVariables(engine, evaluated, statementText, run.operatorChars, run.knownNames,
                                 run.undefinedNames, table, substituted);
}

// A value that failed with a message of several lines: the syntax-error block of a text
// that is no expression, or the error block of an operator ("1.5%2", "2!5").
bool isErrorBlock(const std::string& computed)
{
    return computed.rfind("hint> ", 0) == 0 || computed.rfind("\nhint> ", 0) == 0;
}

// True when `name` is the variable of the polynomials as the substitution leaves it: "x",
// or a number written against it ("2x", "1.5x").
bool isPolynomialVariable(const std::string& name)
{
    const std::size_t factor = name.find_first_not_of("0123456789.");
    return factor != std::string::npos && name.compare(factor, std::string::npos, "x") == 0;
}

// True when `text`, the value with the values of its names put in, names the variable of
// the polynomials: a name the value left as it is, or one a variable's value brought in
// ("p*2" with p = x+1).
bool namesPolynomialVariable(const std::string& text)
{
    const auto nameChar = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '.';
    };
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = start;
        while (end < text.size() && nameChar(text[end]))
            ++end;
        if (end > start && isPolynomialVariable(text.substr(start, end - start)))
            return true;
        start = end + 1;
    }
    return false;
}

// `text` without the brackets that enclose all of it.
std::string withoutOuterBrackets(std::string text)
{
    while (isOneBracket(text))
        text = text.substr(1, text.size() - 2);
    return text;
}

// True when the value left a name without a value, so that it is a text and no value. In
// polynomial mode x is the variable of the polynomials, which the text keeps as such.
bool leftUndefinedName(const CalcEngine& engine, const NameSet& undefinedNames)
{
    for (const std::string& name : undefinedNames)
        if (engine.getMode() != 2 || !isPolynomialVariable(name))
            return true;
    return false;
}

// True when the polynomial reader takes `text` back as the polynomial it writes: a
// coefficient the arithmetic writes as a fraction ("1|2x^1") is not read back, nor is
// the report of a division.
bool readsBackAsPolynomial(const std::string& text)
{
    bool ok = false;
    const PolyList terms = parse_polynomial(text, ok);
    return ok && !terms.empty();
}

// The one line that refuses a value, naming it as `shown`.
void refuseValue(std::ostream& out, const std::string& name, const std::string& shown)
{
    out << "hint> The value `" << shown << "` cannot be computed; " << name << " is not changed." << std::endl;
}

// True when the value is a matrix literal of more elements than a matrix may hold. Read
// before an old variable of the same name is deleted, so that a refused literal loses
// nothing.
bool matrixLiteralTooLarge(WindowServices& window, const std::string& value)
{
    std::string probe = value;
    if (stripQuotes(probe) || isDigitText(value) || isDecimalText(value) || !containsBracket(value))
        return false;
    std::string literalName;
    std::string literalValue;
    std::int32_t rowCount = 0;
    std::int32_t colCount = 0;
    parseMatrixLine(window, "__Matrix__=" + value, literalName, literalValue, rowCount, colCount);
    return matrixTooLarge(rowCount, colCount);
}

// True when the value is one matrix literal and nothing else: it begins with "[" and its
// first "]" is its last character, or it has none (a literal still open). "-[1,2;3,4]",
// "[1,2;3,4]+1" and "A+[1,0;0,1]" would be matrix arithmetic.
bool isWholeMatrixLiteral(const std::string& value)
{
    if (value.empty() || value.front() != '[')
        return false;
    const std::size_t close = value.find(']');
    return close == std::string::npos || close + 1 == value.size();
}

// An int or double variable: the listing shows the value as the stream writes it, the
// record keeps the text as typed.
template <typename T>
void appendNumberVariable(VariableTable& table, std::ostream& out, const std::string& name, const std::string& value,
                          VariableType type, T number, std::shared_ptr<Variable<T>> VariableRecord::*slot)
{
    auto variable = std::make_shared<Variable<T>>();
    variable->setType(typeName(type));
    variable->setName(name);
    variable->value() = number;
    writeHeader(out, *variable);
    out << "value: " << shownNumberText(value, type, static_cast<double>(number)) << std::endl;
    VariableRecord record;
    record.typeName = variable->getType();
    record.name = name;
    record.valueText = value;
    record.typeTag = type;
    record.*slot = std::move(variable);
    table.push_back(std::move(record));
}

// A string variable of the text in parentheses `text`, computed at once, its listing
// written into `listing`. The record keeps the text without blanks when it was quoted,
// else the computed value in parentheses. A value that computes to nothing at all (an
// operator with no operand behind it, as "3<" read in its parentheses) or only to an error
// (a syntax error, "2*-3") is refused in one line that names it as `shown`: nothing is
// listed or stored. So is, for `requireValue`, a value that leaves a name without a value
// or that is refused for its size (the refusal is that line then).
AssignedValue appendStringVariable(CalcEngine& engine, VariableTable& table, RunState& run, std::ostream& listing,
                                   const std::string& name, const std::string& text, const std::string& shown,
                                   bool quoted, bool requireValue)
{
    auto variable = std::make_shared<Variable<std::string>>();
    variable->setType(typeName(VariableType::STRING));
    variable->setName(name);
    variable->setValue(text);
    std::string substituted;
    std::string computed = computeText(engine, table, run, text, substituted);
    // In polynomial mode a value that names x, the variable of the polynomials, is what
    // the same text typed gives there: one the statement cannot give ("(x+1)%0") is
    // refused. The polynomial is kept as the statement writes it when it reads back as
    // one, else as the text that computes it ("(x+1)%2", whose coefficients are fractions);
    // a polynomial that the statement gives back as written keeps its text.
    // A value of numbers keeps its number, but only when the statement gives a value too
    // ("5!" gives none there).
    const bool polynomial = !quoted && engine.getMode() == 2 && !leftUndefinedName(engine, run.undefinedNames) &&
                            !isRefusalText(computed);
    const bool namesX = namesPolynomialVariable(substituted);
    if (polynomial && (namesX || (!computed.empty() && !isErrorBlock(computed)))) {
        std::string answer;
        bool value = false;
        {
            // The statement's console line of its answer is no part of an assignment.
            std::ostringstream unshown;
            const CoreOutRedirect quiet(unshown);
            value = polynomialStatementValue(engine, substituted, answer);
        }
        if (!value) {
            if (isRefusalText(answer))
                run.out << "hint> " << answer << std::endl;
            else
                refuseValue(run.out, name, shown);
            return AssignedValue::REFUSED;
        }
        if (namesX) {
            // A written polynomial comes back as written, or with the "0" that a leading
            // minus gets ("-x" gives "0-x"). An answer with a leading minus is kept as the
            // text that computes it: read back alone, it would be shown as "0-1x^1-1".
            const std::string written = withoutOuterBrackets(substituted);
            const bool asWritten = answer == written || answer == "0" + written;
            const bool leadingMinus = answer.rfind('-', 0) == 0;
            computed = readsBackAsPolynomial(answer) && !asWritten && !leadingMinus ? answer : substituted;
        }
    }
    if (computed.empty() || isErrorBlock(computed) ||
        (requireValue && leftUndefinedName(engine, run.undefinedNames))) {
        refuseValue(run.out, name, shown);
        return AssignedValue::REFUSED;
    }
    const bool refused = isRefusalText(computed);
    if (refused && requireValue) {
        run.out << "hint> " << computed << std::endl;
        return AssignedValue::REFUSED;
    }
    variable->setValueComputed(computed);
    writeHeader(listing, *variable);
    listing << "value: " << variable->getValue() << std::endl
            << "value_computed: " << computed << std::endl;
    // A value refused for its size is shown but not stored: as a variable it would be
    // pasted into every later expression that names it.
    if (refused)
        return AssignedValue::LISTED;
    VariableRecord record;
    record.typeName = variable->getType();
    record.name = name;
    if (quoted) {
        record.valueText = variable->getValue();
        removeBlanks(record.valueText);
    } else {
        record.valueText.reserve(computed.size() + 2);
        record.valueText.append("(").append(computed).append(")");
    }
    record.typeTag = VariableType::STRING;
    record.stringVar = std::move(variable);
    table.push_back(std::move(record));
    return AssignedValue::STORED;
}

// A matrix variable of a literal. The matrix, the "input> " line and the determinant go
// into `listing`; when `show` is set the listing of the variable goes to the Hint pane.
void appendMatrixVariable(CalcEngine& engine, VariableTable& table, WindowServices& window, std::ostream& listing,
                          const std::string& name, const std::string& value, bool show)
{
    auto variable = std::make_shared<Variable<Matrix>>();
    variable->setType(typeName(VariableType::MATRIX));
    variable->setName(name);

    std::string literalName;
    std::string literalValue;
    std::int32_t rowCount = 0;
    std::int32_t colCount = 0;
    parseMatrixLine(window, "__Matrix__=" + value, literalName, literalValue, rowCount, colCount);
    Matrix matrix(window.matrixRows(), rowCount, colCount);
    matrixModeFlag = engine.getMode();
    matrix.disp(listing);
    variable->value() = matrix;
    variable->shownValue = &variable->value();
    listing << "input> " << value << std::endl;

    const std::string determinantText = matrix.det();
    listing << "det(" << name << ")=" << determinantText << std::endl;
    variable->setValueComputed(determinantText);

    if (show) {
        std::ostringstream hint;
        writeHeader(hint, *variable);
        hint << " size: " << matrix.rows << "x" << matrix.cols << std::endl << "value: \n" << std::endl;
        matrix.disp(hint);
        hint << "determinant: " << variable->getValueComputed() << std::endl;
        window.clearHint();
        window.setHintText(hint.str());
        window.showHint();
    }
    matrix.clear();

    VariableRecord record;
    record.typeName = variable->getType();
    record.name = name;
    record.valueText = value;
    record.computedText = determinantText;
    record.typeTag = VariableType::MATRIX;
    record.matrixVar = std::move(variable);
    table.push_back(std::move(record));
}

}  // namespace

std::string unreadableNameText(const std::string& name)
{
    // A statement that is "_" alone shows the last result; any other text is read after
    // the rewrites of the operator words.
    std::string read = name;
    rewriteOperatorWords(read);
    if (read == name && name != LAST_RESULT_STATEMENT)
        return std::string();
    if (name == LAST_RESULT_STATEMENT)
        read = "the last result";
    else
        read = "`" + read + "`";
    return "A statement reads `" + name + "` as " + read + "; it cannot name a variable.";
}

AssignedValue assignValue(CalcEngine& engine, VariableTable& table, WindowServices& window, RunState& run,
                          const std::string& name, const std::string& value, bool quiet)
{
    std::ostringstream& out = run.out;
    // Nothing of the listing is shown when quiet.
    std::ostringstream unshown;
    std::ostream& listing = quiet ? static_cast<std::ostream&>(unshown) : out;
    if (value.empty()) {
        refuseValue(out, name, value);
        return AssignedValue::REFUSED;
    }
    // A built-in call in the value is refused before anything is computed or stored; the
    // elements of a matrix literal are read by the matrix itself.
    std::string unquotedProbe = value;
    if (stripQuotes(unquotedProbe) || !containsBracket(value)) {
        const std::string misplacedCall = misplacedCallText(window.functionRegistry(), value);
        if (!misplacedCall.empty()) {
            out << "hint> " << misplacedCall << std::endl;
            return AssignedValue::REFUSED;
        }
    }
    if (matrixLiteralTooLarge(window, value)) {
        out << "hint> " << MATRIX_TOO_LARGE_TEXT << std::endl;
        return AssignedValue::REFUSED;
    }
    // The old variable of the name stays until the new value is stored: a value that fails
    // (a syntax error, a refusal) leaves it as it was, and "a=a+1" computes with the old a.
    AssignedValue assigned = AssignedValue::STORED;
    std::string unquoted = value;
    if (stripQuotes(unquoted)) {
        assigned = appendStringVariable(engine, table, run, listing, name, "(" + unquoted + ")", unquoted, true, quiet);
    } else if (isDigitText(value)) {
        appendNumberVariable(table, listing, name, value, VariableType::INT, digitsToInt(value),
                             &VariableRecord::intVar);
    } else if (isDecimalText(value)) {
        appendNumberVariable(table, listing, name, value, VariableType::DOUBLE, readDecimal(value),
                             &VariableRecord::doubleVar);
    } else if (containsBracket(value)) {
        // Matrices have no arithmetic: a literal is the whole value or nothing is stored.
        if (!isWholeMatrixLiteral(value)) {
            refuseValue(out, name, value);
            return AssignedValue::REFUSED;
        }
        appendMatrixVariable(engine, table, window, listing, name, value, !quiet);
    } else {
        // "mod" between blanks is the remainder, as in a typed statement: without the
        // blanks "4 mod 3" would read as one name.
        std::string text = value;
        replaceModOperator(text);
        removeBlanks(text);
        const std::string shown = text;
        if (text.empty() || text.front() != '(' || text.back() != ')') {
            text.insert(text.begin(), '(');
            text.push_back(')');
        }
        assigned = appendStringVariable(engine, table, run, listing, name, text, shown, false, quiet);
    }
    if (assigned == AssignedValue::STORED) {
        // Stored: the new record is the last one; the old one of the name goes.
        const auto old = std::find_if(table.begin(), table.end() - 1,
                                      [&name](const VariableRecord& record) { return record.name == name; });
        if (old != table.end() - 1) {
            old->releaseValue();
            table.erase(old);
        }
    }
    return assigned;
}

bool runAssignment(CalcEngine& engine, VariableTable& table, WindowServices& window, RunState& run,
                   const std::string& rawCopy)
{
    std::ostringstream& out = run.out;
    const std::size_t equals = rawCopy.find('=');
    std::string name = rawCopy.substr(0, equals);
    std::string value = equals == std::string::npos ? std::string() : rawCopy.substr(equals + 1);
    trimBlanks(name);
    trimBlanks(value);

    out << "[var] " << name << std::endl;
    if (!isVariableName(name)) {
        out << " The name of variable should not start with number." << std::endl << ">> ";
        return false;
    }
    const std::string unreadableName = unreadableNameText(name);
    if (!unreadableName.empty()) {
        out << "hint> " << unreadableName << std::endl << ">> ";
        return false;
    }
    if (engine.getVariablesFixed() == 1 && variableExists(name, table)) {
        out << " The variable " << name << " has been defined. Try again." << std::endl << ">> ";
        return false;
    }
    if (assignValue(engine, table, window, run, name, value, false) == AssignedValue::REFUSED) {
        // Refused in one line.
        out << ">> ";
        return true;
    }
    out << "--------------------" << std::endl << ">> ";
    return true;
}

}  // namespace vorlan
