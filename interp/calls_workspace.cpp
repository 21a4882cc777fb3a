// The cases of the workspace and engine built-ins: precision and settings, texts and
// lengths, help and the function lists, variables, matrices, fractions and the prime table.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <ostream>
#include <string>

#include "arith/fraction.h"
#include "arith/number_text.h"
#include "engine/calc_engine.h"
#include "engine/input_check.h"
#include "engine/limits.h"
#include "engine/polyn/polyn.h"
#include "interp/builtin_calls.h"
#include "interp/calls_prime_table.h"
#include "interp/function_registry.h"
#include "interp/interpreter.h"
#include "interp/matrix.h"
#include "interp/text_helpers.h"
#include "interp/variable_table.h"
#include "interp/window_services.h"
#include "numtheory/prime_table.h"

namespace vorlan {

namespace {

// The wrong-input answer of form E: the message and the frame, no prompt.
CallOutcome wrongInputFormE(CallContext& call)
{
    call.out << "hint> the input is wrong.\n" << FRAME;
    return CallOutcome::NEXT_STATEMENT;
}

CallOutcome writeFraction(CallContext& call, std::string (*convert)(CalcEngine&, const std::string&))
{
    std::string argument;
    if (!cutFormC(call.callText, argument))
        return wrongInput(call, CallOutcome::END_RUN);
    // The first ")" closes a bracket of the argument itself in "2*(0.25))": the argument
    // then runs to the call's last ")".
    std::string whole;
    if (!checkBrackets(argument) && cutFormB(call.callText, whole) && checkBrackets(whole))
        argument = whole;
    // A sign alone, or nothing, is no number: it would come out as the half fraction "|1".
    if (isNumber(argument) && argument.find_first_of("0123456789.") != std::string::npos) {
        writeResult(call, convert(call.engine, argument));
    } else if (isArithmeticExpression(call.engine, argument)) {
        std::string value;
        // Fraction mode hands on the exact value: a decimal when its expansion ends, else
        // the fraction itself (23|35, not the 32857143/50000000 of its rounded quotient).
        if (call.engine.getMode() == 1)
            value = exactOrNumericalValue(call.engine, argument);
        else
            evaluateExpression(call.engine, argument, value, 0);
        if (value.empty())
            writeHint(call, argument, NOT_DECIMAL);  // an expression without a value
        else
            writeResult(call, convert(call.engine, value));
    } else {
        writeHint(call, argument, NOT_DECIMAL);
    }
    writeClosing(call);
    return CallOutcome::END_RUN;
}

// The computed value of a variable's value object (a matrix variable keeps its determinant).
std::string computedValue(const VariableRecord& record)
{
    switch (record.typeTag) {
    case VariableType::INT:
        return record.intVar ? record.intVar->getValueComputed() : std::string();
    case VariableType::FLOAT:
        return record.floatVar ? record.floatVar->getValueComputed() : std::string();
    case VariableType::DOUBLE:
        return record.doubleVar ? record.doubleVar->getValueComputed() : std::string();
    case VariableType::STRING:
        return record.stringVar ? record.stringVar->getValueComputed() : std::string();
    case VariableType::BOOL:
        return record.boolVar ? record.boolVar->getValueComputed() : std::string();
    case VariableType::MATRIX:
        return record.matrixVar ? record.matrixVar->getValueComputed() : std::string();
    }
    return std::string();
}

}  // namespace

CallOutcome callGetprecision(CallContext& call)
{
    std::string argument;
    if (!cutFormA(call.callText, argument))
        return wrongInput(call, CallOutcome::END_RUN);
    if (isDigitText(argument))
        writeLine(call, "Now the precision is: " + std::to_string(call.engine.getprecision()));
    else
        writeHint(call, argument, NON_DIGIT);
    writeClosing(call);
    return CallOutcome::END_RUN;
}

CallOutcome callSetprecision(CallContext& call)
{
    std::string argument;
    if (!cutFormA(call.callText, argument))
        return wrongInput(call, CallOutcome::END_RUN);
    if (isDigitText(argument)) {
        // A precision beyond the longest result we compute would make every division
        // exhaust memory. The text is measured before it is read: a 32-bit reading wraps
        // (4294967297 would read as 1).
        const bool tooLong = argument.size() > 9;
        std::int32_t precision = tooLong ? -1 : digitsToInt(argument);
        if (precision == 0)
            precision = 8;
        if (precision < 0 || static_cast<std::uint64_t>(precision) > MAX_RESULT_DIGITS) {
            writeHint(call, argument, " is too large for the precision; it should be at most 10000000.");
        } else {
            call.engine.setprecision(precision);
            writeLine(call, "Now the precision is: " + std::to_string(precision));
        }
    } else {
        writeHint(call, argument, NON_DIGIT);
    }
    writeClosing(call);
    return CallOutcome::END_RUN;
}

CallOutcome callFixVariables(CallContext& call)
{
    std::string argument;
    if (!cutFormA(call.callText, argument))
        return wrongInput(call, CallOutcome::END_RUN);
    if (isDigitText(argument)) {
        const std::int32_t value = digitsToInt(argument);
        call.engine.fix_variables(value);
        writeLine(call, std::string("Now variables ") + (value >= 1 ? "are fixed" : "can be changed."));
    } else {
        writeHint(call, argument, NON_DIGIT);
    }
    writeClosing(call);
    return CallOutcome::END_RUN;
}

CallOutcome callTrimzeros(CallContext& call)
{
    std::string argument;
    if (!cutFormA(call.callText, argument))
        return wrongInput(call, CallOutcome::END_RUN);
    if (isNumber(argument))
        writeResult(call, trimzeros(argument));
    else
        writeHint(call, argument, NON_DIGIT);
    writeClosing(call);
    return CallOutcome::END_RUN;
}

CallOutcome callHelp(CallContext& call)
{
    std::string argument;
    if (!cutFormA(call.callText, argument))
        return wrongInput(call, CallOutcome::END_RUN);
    if (isNameText(argument)) {
        std::string text;
        call.registry().helpText(argument, text);
        writeResult(call, text);
    } else {
        writeHint(call, argument, INVALID_FUNCTION_NAME);
    }
    writeClosing(call);
    return CallOutcome::END_RUN;
}

CallOutcome callListfunctions(CallContext& call)
{
    std::string argument;
    if (!cutFormA(call.callText, argument))
        return wrongInput(call, CallOutcome::END_RUN);
    if (argument == "1") {
        const std::vector<std::string>& prototypes = call.window.functionPrototypes();
        for (const std::string& prototype : prototypes)
            writeLine(call, prototype);
        writeLine(call, "\nTotal: " + std::to_string(prototypes.size()));
    } else {
        for (const std::string& name : call.window.functionNames())
            writeLine(call, name);
    }
    writeClosing(call);
    return CallOutcome::END_RUN;
}

CallOutcome callLen(CallContext& call)
{
    std::string argument;
    if (!cutFormB(call.callText, argument))
        return wrongInput(call, CallOutcome::END_RUN);
    if (!isNumber(argument))
        writeHint(call, argument, REGARDED_AS_STRING);
    writeResult(call, std::to_string(argument.size()));
    writeClosing(call);
    return CallOutcome::END_RUN;
}

CallOutcome callReverse(CallContext& call)
{
    // Cut from the input as typed, before preprocessing wrote "0-" for a leading minus.
    std::string argument;
    if (!cutFormB(call.engine.getInputCopy(), argument))
        return wrongInput(call, CallOutcome::END_RUN);
    writeResult(call, call.engine.reverse(argument));
    writeClosing(call);
    return CallOutcome::END_RUN;
}

CallOutcome callP(CallContext& call)
{
    std::string argument;
    if (!cutFormB(call.callText, argument))
        return wrongInput(call, CallOutcome::END_RUN);
    if (!isDigitText(argument)) {
        writeHint(call, argument, REGARDED_AS_STRING);
    } else {
        // A number of more than 19 digits is past any table; shorter ones are read exactly,
        // so that a long argument never wraps into a small index.
        const std::string& digits = argument;
        const bool beyondWord = digits.size() > 19;
        const std::uint64_t n = beyondWord ? 0 : digitsToUInt64(digits);
        const long double size = beyondWord ? std::strtold(digits.c_str(), nullptr) : static_cast<long double>(n);
        const std::vector<std::uint64_t>& primes = call.engine.primeTable;
        if (!beyondWord && n == 0) {
            writeResult(call, "The parameter n in function p(n) should be a positive integer.");
        } else if (beyondWord || n > primes.size()) {
            // The estimate 2 n ln n of the bound is twice the size of the n-th prime: past
            // the largest bound Primes takes, the hint names that bound when the prime lies
            // below it, and otherwise says that no table reaches the prime.
            const long double estimate = size <= 25 ? 50.0L : std::floor(size * std::log(size));
            if (2 * estimate <= static_cast<long double>(MAX_PRIME_TABLE_BOUND))
                writePrimesFirstHint(call, std::to_string(2 * static_cast<std::uint64_t>(estimate)));
            else if (!beyondWord && n <= primeCount(MAX_PRIME_TABLE_BOUND))
                writePrimesFirstHint(call, std::to_string(MAX_PRIME_TABLE_BOUND));
            else
                writeBeyondPrimeTableHint(call, "p(" + argument + ")");
        } else {
            writeResult(call, std::to_string(primes[n - 1]));
        }
    }
    writeClosing(call);
    return CallOutcome::END_RUN;
}

CallOutcome callSimplify(CallContext& call)
{
    std::string argument;
    if (!cutFormB(call.callText, argument))
        return wrongInput(call, CallOutcome::NEXT_STATEMENT);
    restoreMinus(argument, 2);
    bool parsed = false;
    const PolyList terms = parse_polynomial(argument, parsed);
    if (parsed)
        writeResult(call, poly_print_reverse(poly_merge_like_terms(terms)));
    else
        writeHint(call, argument, NOT_POLYNOMIAL);
    writeClosing(call);
    return CallOutcome::NEXT_STATEMENT;
}

CallOutcome callDecimal2fraction(CallContext& call) { return writeFraction(call, decimal2fractionText); }

CallOutcome callDecimalToFraction(CallContext& call) { return writeFraction(call, decimalToFractionText); }

CallOutcome callReversePlus(CallContext& call)
{
    std::string first;
    std::string second;
    if (!cutFormD(call.callText, first, second))
        return wrongInput(call, CallOutcome::END_RUN);
    restoreMinus(first, 2);
    restoreMinus(second, 2);
    if (isNumber(first) && isNumber(second)) {
        std::string signedText[2];
        std::string shown[2];
        const std::string* arguments[2] = {&first, &second};
        for (int i = 0; i < 2; ++i) {
            std::string digits = *arguments[i];
            std::string sign;
            if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
                sign = digits.substr(0, 1);
                digits.erase(0, 1);
            }
            call.engine.reverse(digits);
            signedText[i] = sign + digits;
            shown[i] = sign.empty() ? signedText[i] : "(" + signedText[i] + ")";
        }
        writeLine(call, "hint> " + shown[0] + "+" + shown[1]);
        writeResult(call, call.engine.plus(signedText[0], signedText[1]));
    } else {
        writeLine(call, "hint> " + typedArguments(call.callText, first, second) + NON_DIGIT);
    }
    writeClosing(call);
    return CallOutcome::END_RUN;
}

// The name and the value of symbol(name,value), cut as form D cuts (a bracketed value is
// read whole, as name=value reads it); false unless the ")" that closes the call ends the
// text.
bool cutSymbolArguments(const std::string& text, std::string& name, std::string& value)
{
    std::string all;
    return cutFormD(text, name, value) && cutFormB(text, all) && all == name + "," + value;
}

CallOutcome callSymbol(CallContext& call)
{
    const std::string& text = call.callText;
    std::string name;
    std::string value;
    if (!cutSymbolArguments(text, name, value))
        return wrongInput(call, CallOutcome::END_RUN);
    // The name and the value as typed: the call text has had its operator words rewritten
    // ("mod1" is "@1" there), and the value is read as the assignment name=value reads its
    // value, "mod" between blanks and all.
    std::string typedName;
    std::string typedValue;
    if (cutSymbolArguments(call.statementText, typedName, typedValue)) {
        removeBlanks(typedName);
        trimBlanks(typedValue);
        name = typedName;
        value = typedValue;
    }
    if (!name.empty()) {
        // The variable table decides whether the name is taken, whatever the run has seen.
        if (!acceptsIntVariableName(name, call.out) || variableExists(name, call.table)) {
            writeResult(call, "0");
        } else if (const std::string unreadableName = unreadableNameText(name); !unreadableName.empty()) {
            writeLine(call, "hint> " + unreadableName);
        } else {
            RunState run{call.out, {}, {}, {}, call.operatorChars};
            if (assignValue(call.engine, call.table, call.window, run, name, value, true) == AssignedValue::STORED)
                writeResult(call, "1");
        }
    } else {
        writeHint(call, name, NON_DIGIT);
    }
    writeClosing(call);
    return CallOutcome::END_RUN;
}

CallOutcome callDisp(CallContext& call)
{
    std::string argument;
    if (!cutFormC(call.callText, argument))
        return wrongInputFormE(call);
    std::string value = argument;
    if (!isNumber(argument)) {
        if (isArithmeticExpression(call.engine, argument))
            evaluateExpression(call.engine, argument, value, 0);
        else if (variableExists(argument, call.table))
            getVariableValue(argument, call.table, value);
    }
    call.out << "out> " << value << "\n" << FRAME;
    return CallOutcome::NEXT_STATEMENT;
}

CallOutcome callDet(CallContext& call)
{
    std::string argument;
    if (!cutFormC(call.callText, argument))
        return wrongInputFormE(call);
    // A literal runs to the last ")": its elements may hold parentheses of their own.
    const std::size_t open = call.callText.find('(');
    const std::size_t close = call.callText.rfind(')');
    if (open + 1 < close && call.callText[open + 1] == '[')
        argument = call.callText.substr(open + 1, close - open - 1);
    restoreMinus(argument, 3);

    std::string plain = argument;
    if (isPlainArithmetic(plain)) {
        call.out << plain << "\n";
        return CallOutcome::NEXT_STATEMENT;
    }
    // Blanks around a name are no part of it: "det( A )" is the determinant of A.
    std::string name = argument;
    trimBlanks(name);
    if (call.engine.isIdentifier(name)) {
        VariableRecord* record = nullptr;
        if (findVariable(name, call.table, record) && record != nullptr) {
            // A number variable keeps no computed text: its value is the text it stands for,
            // as det(5) shows 5.
            const std::string computed = computedValue(*record);
            call.out << (computed.empty() ? record->valueText : computed) << "\n";
        } else {
            call.out << name << "\n";
        }
        return CallOutcome::NEXT_STATEMENT;
    }

    std::string body;
    if (argument.size() >= 2 && argument.front() == '[' && argument.back() == ']') {
        body = argument.substr(1, argument.size() - 2);
    } else {
        // A built-in call is no element: its commas would cut it into elements of a matrix
        // ("gcd(10" and "10)"), whose determinant nobody asked for.
        const std::string misplacedCall = misplacedCallText(call.registry(), argument);
        if (!misplacedCall.empty()) {
            call.out << "hint> " << misplacedCall << "\n" << FRAME << PROMPT;
            return CallOutcome::NEXT_STATEMENT;
        }
        body = argument;
        removeBlanks(body);
    }
    std::string substituted;
    // A name ends at the separators of the literal as well as at an operator: with n = 5,
    // every n of "n,1;2,n" is 5. A matrix is no element: its name stays a letter.
    VariableTable elementValues;
    for (const VariableRecord& record : call.table)
        if (record.typeTag != VariableType::MATRIX)
            elementValues.push_back(record);
    substituteVariables(body, nameSeparators(call.engine.getMode(), call.operatorChars) + ",; ", call.knownNames,
                        call.undefinedNames, elementValues, substituted);

    std::string literalName;
    std::string literalValue;
    std::int32_t rowCount = 0;
    std::int32_t colCount = 0;
    parseMatrixLine(call.window, "__Matrix__=[" + substituted + "]", literalName, literalValue, rowCount, colCount);
    if (matrixTooLarge(rowCount, colCount)) {
        call.out << "hint> " << MATRIX_TOO_LARGE_TEXT << "\n" << FRAME << PROMPT;
        return CallOutcome::NEXT_STATEMENT;
    }
    // Rows of different lengths would be padded with zeros: a determinant of elements
    // nobody typed.
    const MatrixRows& rows = call.window.matrixRows();
    for (const auto& row : rows) {
        if (row.size() != rows.front().size()) {
            call.out << "hint> " << RAGGED_MATRIX_TEXT << "\n" << FRAME << PROMPT;
            return CallOutcome::NEXT_STATEMENT;
        }
    }
    Matrix matrix(call.window.matrixRows(), rowCount, colCount);
    // The determinant of a literal is always computed in numerical arithmetic.
    matrixModeFlag = 0;
    matrix.disp(call.out);
    const std::string determinantText = matrix.det();
    call.out << "out> " << determinantText << "\n" << FRAME << PROMPT;
    matrix.clear();
    return CallOutcome::NEXT_STATEMENT;
}

CallOutcome callGetValueFromMemAddr(CallContext& call)
{
    // Works on the statement as typed, blanks included.
    const std::string& text = call.statementText;
    const std::size_t open = text.find('(');
    const std::size_t close = text.find(')');
    if (open == std::string::npos || close == std::string::npos || open > close) {
        call.out << "ERROR: the input is wrong. Please try again." << std::endl;
        return CallOutcome::END_RUN;
    }
    std::string address = text.substr(open + 1, close - open - 1);
    trimBlanks(address);

    // Only the address texts are compared; no memory is ever read at a typed address.
    for (const VariableRecord& record : call.table) {
        const bool listed = record.typeTag == VariableType::INT || record.typeTag == VariableType::DOUBLE ||
                            record.typeTag == VariableType::STRING;
        if (!listed) {
            call.out << "\n>> ";
            continue;
        }
        if (addressText(record.valueAddress()) != address)
            continue;
        if (record.typeTag == VariableType::INT)
            call.out << shownNumberText(record.valueText, record.typeTag, record.intVar->value());
        else if (record.typeTag == VariableType::DOUBLE)
            call.out << shownNumberText(record.valueText, record.typeTag, record.doubleVar->value());
        else
            call.out << record.stringVar->getValue();
        call.out << std::endl << "\n>> ";
        return CallOutcome::END_RUN;
    }
    call.out << "\n>> ";
    return CallOutcome::END_RUN;
}

}  // namespace vorlan
