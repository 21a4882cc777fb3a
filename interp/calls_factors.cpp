// The cases of the factorisation built-ins. The mathematics lies in numtheory/; a case only
// cuts and tests its arguments, calls it and writes the lines.
//
// Arguments outside the domain of the mathematics (0, a decimal, an error text of an
// evaluation, the empty text) get one hint line instead of an answer, and so does a
// number too long to factorise in seconds. A negative integer is taken by its absolute
// value, as its factors are. Leading zeros are dropped ("0012" is 12). A factorisation
// the bounded search cannot finish is named as such instead of showing a composite part
// as a prime.
#include "interp/calls_factors.h"

#include <ostream>
#include <string>
#include <vector>

#include "arith/number_text.h"
#include "engine/calc_engine.h"
#include "interp/call_arguments.h"
#include "interp/function_registry.h"
#include "interp/text_helpers.h"
#include "numtheory/factor_chains.h"
#include "numtheory/factorial_factorisation.h"
#include "numtheory/factorise.h"
#include "numtheory/prime_exponents.h"
#include "numtheory/primality.h"
#include "numtheory/symbols.h"

namespace vorlan {

namespace {

inline constexpr const char* NOT_POSITIVE = " is not a positive integer.";
inline constexpr const char* NEGATIVE_CHAIN_START = " is negative; a factor chain starts at a non-negative integer.";
inline constexpr const char* SYMBOL_ARGUMENTS = "hint> a and p should be integers.";
inline constexpr const char* SYMBOL_STEPS_TOO_LONG =
    "hint> The modulus has more than 100 digits; its steps are too long to show.";

// The positive integer a number text stands for, without sign and leading zeros: false
// for 0, negative values and decimals (a "+" and a point followed by zeros only pass).
bool positiveIntegerOf(const std::string& text, std::string& number)
{
    std::string t = text;
    if (!t.empty() && t[0] == '+')
        t.erase(0, 1);
    const std::size_t point = t.find('.');
    if (point != std::string::npos) {
        if (t.find_first_not_of('0', point + 1) != std::string::npos)
            return false;
        t.erase(point);
    }
    if (!isNonEmptyDigitText(t))
        return false;
    number = normalDigitText(t);
    return number != "0";
}

// Runs `answer` on the positive integer `number` and writes its result line, or the hint
// that the number is too long or could not be factorised completely.
template <class Answer>
void writeFactoredAnswer(CallContext& call, const std::string& number, Answer answer)
{
    CalcEngine& engine = call.engine;
    if (number.size() > MAX_PRIME_TEST_DIGITS) {
        writeLine(call, std::string("hint> ") + NUMBER_TOO_LARGE_TEXT);
        return;
    }
    engine.factorSearchIncomplete = false;
    const std::string value = answer(number);
    if (!engine.factorSearchIncomplete) {
        writeResult(call, value);
        return;
    }
    // The answers work on one factor string of the engine, which it keeps as its result.
    const std::string unsplit = unsplitFactorParts(engine.result);
    writeLine(call, "hint> The factorisation of " + number + FACTORISATION_INCOMPLETE_TEXT + unsplit + ".");
}

}  // namespace

CallOutcome callFactoriseDecomposition(CallContext& call)
{
    CalcEngine& engine = call.engine;
    std::string argument;
    if (!cutFormB(call.callText, argument))
        return wrongInput(call, CallOutcome::END_RUN);
    std::string magnitude;
    if (negativeIntegerMagnitude(argument, magnitude))
        argument = magnitude;  // -77 is factorised as 77
    if (isNumber(argument)) {
        std::string number;
        if (!positiveIntegerOf(argument, number))
            return hintAndClose(call, argument, NOT_POSITIVE);
        writeFactoredAnswer(call, number, [&](const std::string& n) { return printFactorisation(engine, n); });
        writeClosing(call);
        return CallOutcome::END_RUN;
    }
    const std::string n = argument.empty() ? argument : argument.substr(0, argument.size() - 1);
    if (argument.empty() || argument.back() != '!' || !isNonEmptyDigitText(n))
        return hintAndClose(call, argument, REGARDED_AS_STRING);
    const FactorialFactorisation f = factorialFactorisation(engine, n, true);
    if (!f.ok)
        return hintAndClose(call, f.refusal, "");
    // The Result shows the value; the decomposition is the explanation.
    engine.trace << "expr> " << f.decomposition << std::endl;
    call.out << n << "!=";
    writeResult(call, f.value);
    writeClosing(call);
    return CallOutcome::END_RUN;
}

CallOutcome callFactorialDecomposition(CallContext& call)
{
    // This case writes no line end between the frame and the prompt.
    std::string argument;
    if (!cutFormA(call.callText, argument)) {
        call.out << "hint> the input is wrong.\n" << FRAME << PROMPT;
        return CallOutcome::NEXT_STATEMENT;
    }
    if (!isNonEmptyDigitText(argument)) {
        call.out << "hint> " << argument << NON_DIGIT << "\n" << FRAME << PROMPT;
        return CallOutcome::NEXT_STATEMENT;
    }
    const FactorialFactorisation f = factorialFactorisation(call.engine, argument, true);
    if (!f.ok)
        call.out << "hint> " << f.refusal << "\n" << FRAME << PROMPT;
    else
        call.out << "out> expr = " << f.decomposition << "\n\n" << f.value << "\n\n" << FRAME << PROMPT;
    return CallOutcome::NEXT_STATEMENT;
}

CallOutcome callEulerVarphi(CallContext& call)
{
    CalcEngine& engine = call.engine;
    std::string argument;
    if (!cutFormB(call.callText, argument))
        return wrongInput(call, CallOutcome::NEXT_STATEMENT);
    std::string magnitude;
    if (negativeIntegerMagnitude(argument, magnitude))
        argument = magnitude;  // phi(-7) is phi(7)
    if (!isNumber(argument) || argument.empty())
        return hintAndClose(call, argument, REGARDED_AS_STRING, CallOutcome::NEXT_STATEMENT);
    std::string number;
    if (!positiveIntegerOf(argument, number))
        return hintAndClose(call, argument, NOT_POSITIVE, CallOutcome::NEXT_STATEMENT);
    writeFactoredAnswer(call, number, [&](const std::string& n) { return eulerVarphi(engine, n); });
    writeClosing(call);
    return CallOutcome::NEXT_STATEMENT;
}

CallOutcome callMobius(CallContext& call)
{
    CalcEngine& engine = call.engine;
    std::string argument, value;
    if (!cutInfixValue(call, argument, value))
        return CallOutcome::END_RUN;
    std::string number;
    if (negativeIntegerMagnitude(value, number))
        value = number;  // mu(-7) is mu(7)
    if (!isNumber(value) || !positiveIntegerOf(value, number))
        return hintAndClose(call, value, NOT_POSITIVE);
    writeFactoredAnswer(call, number, [&](const std::string& n) { return std::to_string(mobiusValue(engine, n)); });
    writeClosing(call);
    return CallOutcome::END_RUN;
}

namespace {

CallOutcome chainCase(CallContext& call,
                      ChainOutcome (*chain)(const std::string&, const std::string&, std::ostream&, int))
{
    std::string argument;
    if (!cutFormC(call.callText, argument)) {
        const std::size_t open = call.callText.find('(');
        if (open == std::string::npos || call.callText.find(')') != std::string::npos)
            return wrongInput(call, CallOutcome::END_RUN);
        // No ")" at all: the argument runs to the end of the statement.
        argument = call.callText.substr(open + 1);
    }
    const bool signed_ = !argument.empty() && (argument[0] == '-' || argument[0] == '+');
    const std::string digits = signed_ ? argument.substr(1) : argument;
    if (!isNonEmptyDigitText(digits))
        return hintAndClose(call, typedArgument(call.callText, argument), NOT_DECIMAL);
    const std::string& start = digits;
    if (argument[0] == '-' && start != "0")
        return hintAndClose(call, argument, NEGATIVE_CHAIN_START);
    if (start.size() > CHAIN_MAX_DIGITS)
        return hintAndClose(call, "The start has more than " + std::to_string(CHAIN_MAX_DIGITS),
                            " digits; the chain is too long to follow.");
    const ChainOutcome outcome = chain(argument, start, call.out, CHAIN_FACTOR_SECONDS);
    if (!outcome.reachedPrime)
        return hintAndClose(call, outcome.stopLine, "");
    writeResult(call, std::to_string(outcome.steps));
    writeClosing(call);
    return CallOutcome::END_RUN;
}

// "a" or "-a" with at least one digit.
bool isIntegerText(const std::string& text)
{
    const std::size_t from = !text.empty() && text[0] == '-' ? 1 : 0;
    return isNonEmptyDigitText(text.substr(from));
}

// An integer text in normal form: no leading zeros, "-0" as "0".
std::string normalInteger(const std::string& text)
{
    const bool negative = text[0] == '-';
    const std::string digits = normalDigitText(negative ? text.substr(1) : text);
    return negative && digits != "0" ? "-" + digits : digits;
}

CallOutcome symbolCase(CallContext& call, const char* name, const char* syntax,
                       int (*symbol)(const std::string&, const std::string&, std::ostream&, bool))
{
    // The syntax line and the closing end every call that cannot be read.
    const auto syntaxAndClose = [&] {
        writeLine(call, syntax);
        writeClosing(call);
        return CallOutcome::NEXT_STATEMENT;
    };
    const std::string& text = call.callText;
    const std::size_t open = text.find('(');
    std::string argument = open == std::string::npos ? std::string() : text.substr(open + 1);
    const std::size_t close = argument.rfind(')');
    if (argument.empty() || close != argument.size() - 1) {
        call.out << "paraLongString = " << argument << "\n"
                 << "pos2=" << (close == std::string::npos ? -1 : static_cast<long long>(close)) << "\n"
                 << "length=" << argument.size() << std::endl;
        wrongInput(call, CallOutcome::NEXT_STATEMENT);
        return syntaxAndClose();
    }
    argument.pop_back();
    std::vector<std::string> pieces;
    if (!call.registry().parseArguments(name, argument, pieces) || pieces.size() < 3)
        return syntaxAndClose();
    std::string a = pieces[0], p = pieces[1];
    // Preprocessing writes a minus after "(" or "," as "0-".
    restoreMinus(a, 3);
    restoreMinus(p, 3);
    const bool show = pieces[2] == "show";
    if (!isIntegerText(a) || !isIntegerText(p)) {
        writeLine(call, SYMBOL_ARGUMENTS);
        return syntaxAndClose();
    }
    a = normalInteger(a);
    p = normalInteger(p);
    const std::size_t pDigits = p.size() - (p[0] == '-' ? 1 : 0);
    if (show && pDigits > SYMBOL_STEPS_MAX_DIGITS) {
        writeLine(call, SYMBOL_STEPS_TOO_LONG);
        writeClosing(call);
        return CallOutcome::NEXT_STATEMENT;
    }
    if (symbol == legendreSymbol && pDigits > MAX_PRIME_TEST_DIGITS)
        return hintAndClose(call, NUMBER_TOO_LARGE_TEXT, "", CallOutcome::NEXT_STATEMENT);
    const int v = symbol(a, p, call.out, show);
    if (show)
        call.out << "\n-------\n";
    call.out << "result> " << v << std::endl;
    writeClosing(call);
    return CallOutcome::NEXT_STATEMENT;
}

}  // namespace

CallOutcome callQDuanwu(CallContext& call) { return chainCase(call, qDuanwu); }

CallOutcome callQDuanwuPlus(CallContext& call) { return chainCase(call, qDuanwuPlus); }

CallOutcome callJacobi(CallContext& call)
{
    return symbolCase(call, "Jacobi", "syntax> Jacobi(a,p) or Jacobi(a,p,show)", jacobiSymbol);
}

CallOutcome callLegendre(CallContext& call)
{
    return symbolCase(call, "Legendre", "syntax> Legendre(a,p) or Legendre(a,p,show)", legendreSymbol);
}

}  // namespace vorlan
