#include "interp/interpreter.h"

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "arith/fraction.h"
#include "arith/gmp_text.h"
#include "arith/number_text.h"
#include "engine/calc_engine.h"
#include "engine/input_check.h"
#include "engine/limits.h"
#include "interp/builtin_calls.h"
#include "interp/function_registry.h"
#include "interp/statement.h"
#include "interp/text_helpers.h"
#include "interp/window_services.h"

namespace vorlan {

namespace {

// The polynomial pipeline of the engine's current expression, from its own preprocessing.
std::string evaluatePolynomialStatement(CalcEngine& engine)
{
    engine.preprocessPolynomialExpression();
    return engine.evaluatePolynomial();
}

bool allDigitText(const std::string& text) { return !text.empty() && isDigitText(text); }

// A power that the fraction power leaves as text, "(N|D)^(P|Q)": a base N|D (a negative
// one under an even root, or one with parts that are no numbers) to an exponent of digits.
struct FractionPowerText {
    std::string numerator;
    std::string denominator;
    bool negativeExponent = false;
    GmpInteger p;  // the exponent in lowest terms
    GmpInteger q;
};

bool readFractionPowerText(const std::string& text, FractionPowerText& power)
{
    if (text.empty() || text[0] != '(')
        return false;
    const std::size_t baseEnd = closingBracket(text, 0);
    if (baseEnd == std::string::npos || text.compare(baseEnd + 1, 2, "^(") != 0 ||
        closingBracket(text, baseEnd + 2) != text.size() - 1)
        return false;
    const std::string base = text.substr(1, baseEnd - 1);
    std::string exponent = text.substr(baseEnd + 3, text.size() - baseEnd - 4);
    const std::size_t baseBar = topLevelBar(base);
    const std::size_t exponentBar = exponent.find('|');
    if (baseBar == std::string::npos || exponentBar == std::string::npos)
        return false;
    power.negativeExponent = exponent[0] == '-';
    if (power.negativeExponent)
        exponent.erase(0, 1);
    const std::string p = exponent.substr(0, exponentBar - (power.negativeExponent ? 1 : 0));
    const std::string q = exponent.substr(p.size() + 1);
    if (!allDigitText(p) || !allDigitText(q))
        return false;
    power.numerator = base.substr(0, baseBar);
    power.denominator = base.substr(baseBar + 1);
    power.p.setDigits(p);
    power.q.setDigits(q);
    if (mpz_sgn(power.q.get()) == 0)
        return false;
    GmpInteger divisor;
    mpz_gcd(divisor.get(), power.p.get(), power.q.get());
    if (mpz_sgn(divisor.get()) != 0) {
        mpz_divexact(power.p.get(), power.p.get(), divisor.get());
        mpz_divexact(power.q.get(), power.q.get(), divisor.get());
    }
    return true;
}

// part^exponent as a numerical expression: a part of several characters that is not
// already one bracket goes into brackets ("(2*y+1)^2", "(-b)^2", "b^2").
std::string powerExpression(const std::string& part, const std::string& exponent)
{
    const bool plain = std::all_of(part.begin(), part.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '.';
    });
    return (plain || isOneBracket(part) ? part : "(" + part + ")") + "^" + exponent;
}

// The answer of a fraction result in decimals: each part of "p|q" evaluated numerically.
// The parts are cut at the bar outside brackets, and a power left as text is the power of
// its numerator over that of its denominator: "(b|2)^(2|1)" is b^2|4, not the b|4 of a
// cut at its first bar. A negative base under an even root has no real value.
std::string expandedAnswer(CalcEngine& engine, const std::string& fraction)
{
    std::string value;
    FractionPowerText power;
    if (readFractionPowerText(fraction, power)) {
        const bool negativeNumber = power.numerator.size() > 1 && power.numerator[0] == '-' &&
                                    allDigitText(power.numerator.substr(1)) && allDigitText(power.denominator);
        if (negativeNumber && mpz_even_p(power.q.get()) != 0)
            return NEGATIVE_RADICAND_TEXT;
        const std::string exponent = mpz_cmp_ui(power.q.get(), 1) == 0
                                         ? power.p.text()
                                         : "(" + power.p.text() + "/" + power.q.text() + ")";
        std::string numerator;
        std::string denominator;
        evaluateExpression(engine, powerExpression(power.numerator, exponent), numerator, 0);
        evaluateExpression(engine, powerExpression(power.denominator, exponent), denominator, 0);
        for (const std::string* part : {&numerator, &denominator})
            if (isRefusalText(*part))
                return *part;
        return power.negativeExponent ? denominator + "|" + numerator : numerator + "|" + denominator;
    }
    const std::size_t bar = topLevelBar(fraction);
    if (bar == std::string::npos) {
        evaluateExpression(engine, fraction, value, 0);
        return value;
    }
    std::string numerator;
    std::string denominator;
    evaluateExpression(engine, fraction.substr(0, bar), numerator, 0);
    evaluateExpression(engine, fraction.substr(bar + 1), denominator, 0);
    return numerator + "|" + denominator;
}

void writeSyntaxError(CalcEngine& engine, std::ostream& out, const std::string& detail)
{
    engine.setErrorText(detail);
    out << "hint> ===*=== syntax error ===*===\n"
        << "\t > " << engine.getErrorText() << std::endl
        << "\t > type `:help` to view some rules.\n"
        << "\n------------------------\n" << std::endl;
}

// The written text as the check against brackets reads it: a number written right against
// a name ("2n", "4k2") is their product, whose value the substitution puts in brackets of
// its own, so a bracket behind it is one more factor ("2n(n+1)" is 2(3)(3+1) at n = 3) and
// gets a "*" here. So does a bracket right after a name that `multiplies` (a user variable
// with a value: "n(n+1)" is 3(3+1)). Any other name alone before a bracket stays as
// written, for the check to refuse; a product whose name has no value is refused on the
// substituted text, which still holds it as written.
template <typename Multiplies>
std::string markProductsBeforeBrackets(const std::string& named, const Multiplies& multiplies)
{
    const auto nameChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; };
    std::string marked;
    marked.reserve(named.size());
    std::size_t tokenStart = 0;
    bool letter = false;
    for (std::size_t i = 0; i < named.size(); ++i) {
        const char c = named[i];
        const char first = named[tokenStart];
        if (c == '(' && letter &&
            (std::isdigit(static_cast<unsigned char>(first)) != 0 || first == '.' ||
             multiplies(named.substr(tokenStart, i - tokenStart))))
            marked += '*';
        marked += c;
        if (nameChar(c) || c == '.') {
            letter = letter || std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_';
        } else {
            tokenStart = i + 1;
            letter = false;
        }
    }
    return marked;
}

// True when `name` is a user variable whose value multiplies a bracket written right after
// it, as a number does: any variable but a matrix, and no built-in, whose name before a
// bracket is its call.
bool multipliesBracket(const std::string& name, const VariableTable& table, const FunctionRegistry& registry)
{
    if (registry.contains(name))
        return false;
    const auto variable = std::find_if(table.begin(), table.end(),
                                       [&name](const VariableRecord& record) { return record.name == name; });
    return variable != table.end() && variable->typeTag != VariableType::MATRIX;
}

// Preprocessing may replace the expression by a numbered input error or by a refusal of
// its size; the error is shown as a syntax error and the refusal as the answer instead of
// being evaluated as an expression. An operand against a bracket that the checks could
// not see is refused as well: a sum of factorials right behind a bracket ("(5)!3" becomes
// "(5)9"), or a name against one as it was written (`named`, before the variables were
// put in: "1+a(3)" becomes "1+(6)(3)"; "2a(3)" is the product 2*a*3). In polynomial mode
// only an operand after a bracket is refused: one before it multiplies. True when the
// expression was refused.
bool preprocessRefused(CalcEngine& engine, std::ostream& out, const std::string& typed, const std::string& named,
                       const NameSet& valuedNames)
{
    engine.preprocessExpression();
    if (!engine.hasInputError()) {
        const bool polynomial = engine.getMode() == 2;
        const auto multiplies = [&valuedNames](const std::string& name) { return valuedNames.contains(name); };
        if (findOperandAgainstBracket(engine.getExpression(), true, polynomial) == std::string::npos
            && findOperandAgainstBracket(markProductsBeforeBrackets(named, multiplies), true, polynomial)
                   == std::string::npos)
            return false;
        writeSyntaxError(engine, out, "It is not a valid expression.");
        return true;
    }
    const std::string& message = engine.getExpression();
    out << engine.getTrace().str();
    if (isRefusalText(message)) {
        // Work refused for its size is no syntax error: the refusal is the answer.
        out << "\nout> " << message << "\n\n------------------------\n" << std::endl;
        return true;
    }
    writeSyntaxError(engine, out, message != typed ? message : "It is not a valid expression.");
    return true;
}

// An expression statement: the raw copy (blanks removed) is evaluated in the engine's mode
// and its "in> " and "out> " lines written. The output of earlier statements is dropped.
void runExpressionStatement(CalcEngine& engine, const VariableTable& table, const FunctionRegistry& registry,
                            RunState& run, std::string expression)
{
    const std::string misplacedCall = misplacedCallText(registry, expression);
    if (!misplacedCall.empty()) {
        run.out.str(std::string());
        run.out << "in> " << expression << std::endl
                << "hint> " << misplacedCall << std::endl
                << "\n------------------------\n" << std::endl
                << "\n>> ";
        return;
    }
    const std::string named = expression;  // as written, names and all
    NameSet valuedNames;                   // the names whose values multiply a bracket
    std::string plain = expression;
    if (isPlainArithmetic(plain)) {
        expression = plain;
    } else {
        std::string substituted;
        substituteVariables(expression, nameSeparators(engine.getMode(), run.operatorChars), run.knownNames,
                            run.undefinedNames, table, substituted);
        // The statement's own "==" were read before the values were put in; a quoted value
        // brings its own as written.
        if (substituted.find("==") != std::string::npos)
            replaceEqualsOperator(substituted);
        expression = substituted;
        for (const std::string& name : run.knownNames)
            if (multipliesBracket(name, table, registry))
                valuedNames.insert(name);
    }

    std::ostringstream& out = run.out;
    const int mode = engine.getMode();
    engine.setExpression(expression);
    out.str(std::string());
    out << "in> " << engine.getExpression() << std::endl;
    // A fraction typed back as "p|q" is the quotient in the numerical mode.
    if (mode == 0 && expression.find('|') != std::string::npos) {
        std::size_t wrong = 0;
        std::string rewritten = expression;
        if (!readFractionBars(rewritten, wrong)) {
            writeSyntaxError(engine, out, fractionBarErrorText(expression, wrong));
            out << "\n>> ";
            return;
        }
        expression = rewritten;
        engine.setExpression(expression);
    }

    // A text with letters takes the same stages as one without, except that both the
    // numerical and the fraction mode read it with the tokeniser for letters, and the
    // expanded answer of a fraction is introduced differently.
    const bool plainSyntax = engine.checkInfixSyntax();
    if (plainSyntax || engine.checkInfixSyntaxAlpha()) {
        // A fraction bar with no operand on one side is refused as numerical mode refuses it.
        const std::string barError = fractionBarError(mode, expression);
        if (!barError.empty()) {
            writeSyntaxError(engine, out, barError);
            out << "\n>> ";
            return;
        }
        if (preprocessRefused(engine, out, expression, named, valuedNames)) {
            out << "\n>> ";
            return;
        }
        if (mode == 0) {
            engine.setExpression(plainSyntax ? engine.tokenizeNumeric() : engine.tokenizeWithLetters());
            engine.toPostfix();
            const std::string postfixText = engine.formatPostfix();
            out << "\nout> ";
            engine.evalPostfixWithTrace(postfixText);
            out << engine.getTrace().str();
        } else if (mode == 1) {
            engine.setExpression(plainSyntax ? engine.tokenizeFraction() : engine.tokenizeWithLetters(true));
            engine.toPostfixFraction();
            const std::string postfixText = engine.formatPostfix();
            out << "\nout> ";
            const std::string value = engine.evalFractionPostfixWithTrace(postfixText);
            out << engine.getTrace().str() << "\n" << value << "\n";
            if (engine.getExpand())
                out << (plainSyntax ? "ans: " : " ==> ") << expandedAnswer(engine, value) << "\n\n";
        } else {
            out << "\nout> " << evaluatePolynomialStatement(engine);
        }
        out << "\n------------------------\n" << std::endl;
    } else {
        writeSyntaxError(engine, out, "It is not a valid expression.");
    }
    out << "\n>> ";
}

// A built-in call's output does not copy the lines it wrote into the engine's trace; the
// window is handed them instead.
void passOnCallTrace(CalcEngine& engine, WindowServices& window, std::streampos before)
{
    std::stringstream& trace = engine.getTrace();
    const std::streampos after = trace.tellp();
    if (before == std::streampos(-1))
        before = 0;
    if (after == std::streampos(-1) || after <= before)
        return;
    window.explanationLines(trace.str().substr(static_cast<std::size_t>(before)));
}

// In polynomial mode "x(x+1)" has the form of a call, but x is the variable of the
// polynomials, which is no built-in: the letter before the bracket multiplies, as in
// "3x(x+1)". So does a user variable with a value ("n(n+1)" at n = 3 is 3(3+1)). Any other
// name before a bracket stays a call.
bool readsAsProduct(const CalcEngine& engine, const FunctionRegistry& registry, const VariableTable& table,
                    const StatementRecord& record)
{
    if (record.kind != StatementKind::BUILTIN_CALL || registry.contains(record.name))
        return false;
    return (engine.getMode() == 2 && record.name == "x") || multipliesBracket(record.name, table, registry);
}

// A built-in call stands alone only when the bracket after its name closes at the end of
// the statement. "binom(10,3)-binom(9,3)" and "sqrtn(8,3)(2)" end with a bracket as well,
// and "binom(5,2)==10" is read around its "==", but the call case would cut each as one
// call and answer its first call alone; they are expressions that hold a call, refused as
// "binom(5,2)+1" is.
bool callInsideExpression(const FunctionRegistry& registry, const StatementRecord& record, const std::string& text)
{
    if (record.kind != StatementKind::BUILTIN_CALL || !registry.contains(record.name))
        return false;
    const std::size_t open = text.find('(');
    if (open == std::string::npos)
        return false;
    const std::size_t close = closingBracket(text, open);
    return close != std::string::npos && close + 1 != text.size();
}

// The statement text as the parser reads it once its blanks are gone: a "mod" written after
// a blank is the operator word, as the expression itself reads it, so that taking the
// blanks out does not join it to the name before it ("k mod (5)" is no call of "kmod").
void markModAfterBlanks(std::string& text)
{
    if (text.empty() || text.front() == ':')
        return;
    const auto nameChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; };
    for (std::size_t i = 1; i + 3 <= text.size(); ++i) {
        if (text[i - 1] == ' ' && text.compare(i, 3, "mod") == 0 && (i + 3 == text.size() || !nameChar(text[i + 3])))
            text.replace(i, 3, "@");
    }
}

}  // namespace

// ---- Bridges to the pipeline ---------------------------------------------------------------

bool polynomialStatementValue(CalcEngine& engine, const std::string& text, std::string& answer)
{
    answer.clear();
    std::string expression = text;
    replaceAll(expression, ")(", ")*(");
    engine.setExpression(expression);
    if (!engine.checkInfixSyntax() && !engine.checkInfixSyntaxAlpha())
        return false;
    if (!fractionBarError(2, expression).empty())
        return false;
    std::ostringstream unshown;
    if (preprocessRefused(engine, unshown, expression, expression, NameSet())) {
        if (isRefusalText(engine.getExpression()))
            answer = engine.getExpression();
        return false;
    }
    answer = evaluatePolynomialStatement(engine);
    return engine.lastPolynomialGaveValue();
}

std::string preprocessEngineExpression(CalcEngine& engine) { return engine.preprocessExpression(); }

void evaluateExpression(CalcEngine& engine, const std::string& expr, std::string& out, int evalType)
{
    engine.evaluate(expr, out, evalType);
}

std::string exactOrNumericalValue(CalcEngine& engine, const std::string& expr, bool* exact)
{
    std::string value;
    engine.evaluate(expr, value, 1);
    const bool fraction = isExactFractionText(value);
    if (exact != nullptr)
        *exact = fraction;
    if (fraction)
        return decimalOrFractionText(value);
    engine.evaluate(expr, value, 0);
    return value;
}

bool isArithmeticExpression(CalcEngine& engine, const std::string& text) { return engine.checkOperatorSequence(text); }

std::string decimal2fractionText(CalcEngine& engine, const std::string& text) { return engine.decimal2fraction(text); }

std::string decimalToFractionText(CalcEngine& engine, const std::string& text)
{
    return engine.decimalToFraction(text);
}

void rewriteOperatorWords(std::string& text)
{
    replaceModOperator(text);
    replaceEqualsOperator(text);
    replaceAll(text, ")(", ")*(");
}

std::string misplacedCallText(const FunctionRegistry& registry, const std::string& text)
{
    std::string compact = text;
    removeBlanks(compact);
    const auto nameChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; };
    for (std::size_t open = compact.find('('); open != std::string::npos; open = compact.find('(', open + 1)) {
        std::size_t start = open;
        while (start > 0 && nameChar(compact[start - 1]))
            --start;
        while (start < open && std::isdigit(static_cast<unsigned char>(compact[start])) != 0)
            ++start;  // "2sqrt(4)" is the number 2 against the call
        const std::string name = compact.substr(start, open - start);
        if (!name.empty() && registry.contains(name))
            return name + "(...) is a built-in call; a built-in call must stand alone as a statement.";
    }
    return std::string();
}

// ---- The run -----------------------------------------------------------------------------------

int interpretStatements(CalcEngine& engine, VariableTable& table, WindowServices& window, std::ostringstream& out)
{
    engine.clearTrace();
    std::vector<std::string>& statements = window.statements();
    if (statements.empty())
        return 0;

    RunState run{out, {}, {}, {}, OPERATOR_CHARS};
    std::vector<StatementRecord> records;

    // The statement list may be replaced while it runs (a matrix assignment leaves one
    // statement), so its length is read again for every statement.
    for (std::size_t index = 0; index < statements.size(); ++index) {
        std::string text = statements[index];
        trimBlanks(text);
        if (text.empty()) {
            out << ">> ";
            return 0;
        }
        if (text == LAST_RESULT_STATEMENT) {
            out << "\nout> " << engine.getResult() << "\n\n------------------------\n" << std::endl << ">> ";
            return 0;
        }
        if (!checkBrackets(text)) {
            out << text << std::endl;
            if (text.find('[') == std::string::npos) {
                out << "\ninfo> The symbols () [] {} are NOT matched, please input again." << std::endl
                    << "------------------------\n\n>>";
                return 0;
            }
            window.matrixInputState().literalOpen = true;
        }

        // A statement that is a bare matrix literal is parsed a second time as the
        // assignment to "__Matrix__".
        bool parseAgain = true;
        while (parseAgain) {
            parseAgain = false;
            std::string rawCopy = text;
            if (text.find('[') == std::string::npos) {
                markModAfterBlanks(text);
                removeBlanks(text);
            }
            if (!parseStatement(text, records, table)) {
                out << "info> The input is error." << std::endl << "--------------------------------" << std::endl
                    << ">> ";
                break;
            }
            const StatementRecord& record = records.back();
            const bool expression = readsAsProduct(engine, window.functionRegistry(), table, record) ||
                                    callInsideExpression(window.functionRegistry(), record, text);
            switch (expression ? StatementKind::EXPRESSION : record.kind) {
            case StatementKind::COLON_COMMAND:
                return runColonCommand(engine, table, window, run, record);
            case StatementKind::ASSIGNMENT:
                if (!runAssignment(engine, table, window, run, rawCopy))
                    return 0;
                break;
            case StatementKind::BUILTIN_CALL: {
                const std::string name = record.name;
                CallContext call{engine, table, window, out, name, rawCopy, std::string(),
                                 run.knownNames, run.undefinedNames, run.variableNames, run.operatorChars};
                const std::streampos traceBefore = engine.getTrace().tellp();
                const CallOutcome outcome = runBuiltinCall(call);
                passOnCallTrace(engine, window, traceBefore);
                if (outcome == CallOutcome::END_RUN)
                    return 0;
                break;
            }
            case StatementKind::EXPRESSION: {
                rewriteOperatorWords(rawCopy);
                if (!rawCopy.empty() && rawCopy.front() == '[') {
                    text = "__Matrix__=" + rawCopy;
                    parseAgain = true;
                    break;
                }
                if (rawCopy.find('[') == std::string::npos)
                    removeBlanks(rawCopy);
                runExpressionStatement(engine, table, window.functionRegistry(), run, rawCopy);
                break;
            }
            }
        }
    }
    return 0;
}

}  // namespace vorlan
