// The cases of Fibonacci and fibonacci, Farey and farey, binom and factorial.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "arith/gmp_text.h"
#include "arith/number_text.h"
#include "engine/calc_engine.h"
#include "engine/limits.h"
#include "interp/call_arguments.h"
#include "interp/calls_euclid.h"
#include "interp/calls_primes.h"
#include "interp/calls_series.h"
#include "interp/interpreter.h"
#include "interp/text_helpers.h"
#include "numtheory/farey.h"
#include "numtheory/fibonacci.h"
#include "puzzles/solver_output.h"

namespace vorlan {

namespace {

inline constexpr const char* NOT_NONNEGATIVE = " must be a nonnegative integer.";
inline constexpr const char* NOT_POSITIVE = " is not a positive integer.";
inline constexpr const char* FIBONACCI_LIST_TOO_LONG_TEXT =
    "The list of terms would have more than 10000000 digits; it is too long to write.";

// The introduction of the option "formula".
inline constexpr const char* FIBONACCI_INTRODUCTION =
    "\n斐波那契数列 Fibonacci(n), 或简记为 F(n), 定义为 F(n)=F(n-1)+F(n-2). F(0)=0, F(1)=1. 这里 n 为非负整数.\n"
    "定义 F(-n)=(-1)^{n-1}F(n).\n"
    "Fibonacci 数列的前几个值为:\n 0,1,1,2,3,5,8,13,21,34,55,...\n可以使用下面的函数生成\n Fibonacci(10,yes)\n\n"
    "通项 F_n=F(n) 的公式为:\n"
    "F_n = \\frac{1}{\\sqrt{5}}(\\frac{1+\\sqrt{5}}{2})^n-\\frac{1}{\\sqrt{5}}(\\frac{1-\\sqrt{5}}{2})^n\n"
    "\n由此可以推出\n"
    "F_n = \\frac{1}{2^{n-1}}\\cdot(C_n^1+C_n^3\\cdot 5+C_n^5\\cdot 5^2+\\cdots+C_n^m\\cdot 5^{\\frac{m-1}{2}})";

// Rounds a number text into the index label and reads the index; false when its F(n)
// would pass the digit limit.
bool readFibonacciIndex(CalcEngine& engine, const std::string& text, std::string& label, std::int64_t& n)
{
    label = engine.round(text);
    const bool negative = !label.empty() && label[0] == '-';
    std::string digits = (!label.empty() && (label[0] == '-' || label[0] == '+')) ? label.substr(1) : label;
    digits = withoutLeadingZeros(digits);
    if (digits.size() > 12)
        return false;
    const std::int64_t value = digits.empty() ? 0 : std::stoll(digits);
    if (value > maxFibonacciIndex())
        return false;
    n = negative ? -value : value;
    return true;
}

bool isListOption(const std::string& option)
{
    for (const char* word : {"True", "true", "T", "t", "Yes", "yes", "Y", "y"})
        if (option == word)
            return true;
    return false;
}

// The value of binom for arguments written otherwise than in digits that stand for whole
// numbers, valued by the numerical evaluation as the symbolic form values n - k: 0 for any
// k < 0 and for n >= 0 with k above n ("10,-3", "3,(5)"); for a negative n and k >= 0 the
// coefficient of the negative top, (-1)^k C(k-n-1, k) ("-5,2" is 15), never a factorial of
// a negative number. Empty for the other arguments, which keep the symbolic form. A value
// that is refused for its size comes back in `refusal`.
std::string wholeBinomial(CalcEngine& engine, const std::string& nText, const std::string& kText, std::string& refusal)
{
    if (!isArithmeticExpression(engine, nText) || !isArithmeticExpression(engine, kText))
        return std::string();
    std::string n = nText;
    std::string k = kText;
    if (!isDigitText(n))
        evaluateExpression(engine, nText, n, 0);
    if (!isDigitText(k))
        evaluateExpression(engine, kText, k, 0);
    for (const std::string* value : {&n, &k}) {
        if (isRefusalText(*value)) {
            refusal = *value;
            return std::string();
        }
    }
    if (!isSignedIntegerText(n) || !isSignedIntegerText(k))
        return std::string();
    const auto magnitude = [](const std::string& text) {
        return normalDigitText(text[0] == '-' || text[0] == '+' ? text.substr(1) : text);
    };
    const std::string top = magnitude(n);
    const std::string bottom = magnitude(k);
    if (k[0] == '-' && bottom != "0")
        return "0";
    if (n[0] == '-' && top != "0") {
        GmpInteger shifted(bottom);
        mpz_add(shifted.get(), shifted.get(), GmpInteger(top).get());
        mpz_sub_ui(shifted.get(), shifted.get(), 1);
        const std::string value = engine.binomialCoefficient(shifted.text(), bottom);
        const bool odd = (bottom.back() - '0') % 2 != 0;
        return odd && !isRefusalText(value) ? "-" + value : value;
    }
    if (bottom.size() > top.size() || (bottom.size() == top.size() && bottom > top))
        return "0";
    return std::string();
}

}  // namespace

CallOutcome callFibonacci(CallContext& call)
{
    CalcEngine& engine = call.engine;
    std::string argument;
    if (!cutFormA(call.callText, argument))
        return wrongInput(call, CallOutcome::END_RUN);
    restoreMinus(argument, 2);
    std::string label;
    std::int64_t n = 0;
    std::vector<std::string> list;
    if (isNumber(argument)) {
        if (!readFibonacciIndex(engine, argument, label, n))
            return hintLineAndClose(call, RESULT_TOO_LARGE_TEXT);
        const std::string value = fibonacciNumber(engine, n, list, false);
        call.out << "\nF(" << label << ") = " << value << std::endl;
        writeClosing(call);
        return CallOutcome::END_RUN;
    }
    const std::size_t comma = argument.find(',');
    if (comma == std::string::npos)
        return hintAndClose(call, argument, NOT_NONNEGATIVE);
    std::string first = argument.substr(0, comma);
    restoreMinus(first, 2);
    if (!isNumber(first))
        return hintAndClose(call, first, NOT_NONNEGATIVE);
    if (!readFibonacciIndex(engine, first, label, n))
        return hintLineAndClose(call, RESULT_TOO_LARGE_TEXT);
    const std::string option = argument.substr(comma + 1);
    std::string value;
    if (isListOption(option)) {
        if (n > maxFibonacciListIndex() || n < -maxFibonacciListIndex())
            return hintLineAndClose(call, FIBONACCI_LIST_TOO_LONG_TEXT);
        value = fibonacciNumber(engine, n, list, true);
        call.out << std::endl;
        for (const std::string& term : list)
            call.out << term << ",";
        call.out << std::endl;
    } else if (option == "formula" || option == "intro" || option == "introduction") {
        call.out << FIBONACCI_INTRODUCTION << std::endl;
        value = fibonacciNumber(engine, n, list, false);
    } else {
        value = fibonacciNumber(engine, n, list, false);
        call.out << "Usage:\nFibonacci(n) or Fibonacci(n,true) or Fibonacci(n,formula) " << std::endl;
    }
    call.out << FRAME << std::endl;
    call.out << "F(" << label << ") = " << value << std::endl;
    writeClosing(call);
    return CallOutcome::END_RUN;
}

CallOutcome callFarey(CallContext& call)
{
    CalcEngine& engine = call.engine;
    std::string argument;
    if (!cutFormA(call.callText, argument))
        return wrongInput(call, CallOutcome::END_RUN);
    const std::string typed = argument;
    // A lone "+" passes the positive-integer test as an empty text.
    if (!engine.isPositiveInteger(argument) || argument.empty())
        return hintAndClose(call, typed, NOT_POSITIVE);
    if (!fareyOrderWithinLimit(argument))
        return hintLineAndClose(call, FAREY_TOO_LONG_TEXT);
    // Millions of terms: written straight into one text, not kept one by one.
    std::string line = "out> (";
    const std::uint64_t count =
        appendFareySeries(std::stoull(argument), line, call.name == "farey" ? &engine.getTrace() : nullptr);
    line += ')';
    engine.setResult(std::to_string(count));
    call.out << line << std::endl;
    call.out << "\nTotal = " << count << std::endl;
    writeClosing(call);
    return CallOutcome::END_RUN;
}

CallOutcome callBinom(CallContext& call)
{
    CalcEngine& engine = call.engine;
    std::string n, k;
    if (!cutFormD(call.callText, n, k))
        return wrongInput(call, CallOutcome::END_RUN);
    if (refusedBuiltInCall(call, n) || refusedBuiltInCall(call, k))
        return CallOutcome::END_RUN;
    // A comma left in an argument is a third one.
    if (n.find(',') != std::string::npos || k.find(',') != std::string::npos)
        return hintLineAndClose(call, call.name + "() takes at most 2 arguments.");
    if (engine.isDigits(n) && engine.isDigits(k)) {
        if (engine.isLess(n, k)) {
            call.out << "Error: " << n << " is less than " << k << "." << std::endl << PROMPT;
            return CallOutcome::END_RUN;
        }
        writeResult(call, engine.binomialCoefficient(n, k));
    } else {
        std::string refusal;
        if (const std::string value = wholeBinomial(engine, n, k, refusal); !value.empty())
            writeResult(call, value);
        else if (refusedArgument(call, refusal))
            return CallOutcome::END_RUN;
        else
            writeResult(call, engine.binomialExpression(n, k));
    }
    writeClosing(call);
    return CallOutcome::END_RUN;
}

CallOutcome callFactorial(CallContext& call)
{
    CalcEngine& engine = call.engine;
    std::string argument;
    if (!cutFormA(call.callText, argument))
        return wrongInput(call, CallOutcome::END_RUN);
    // The empty text names no number.
    if (!isNonEmptyDigitText(argument)) {
        writeHint(call, argument, NON_DIGIT);
    } else if (argument.find_first_not_of('0') == std::string::npos) {
        writeResult(call, "1");  // 0! = 1, as the operator "!" says too
    } else {
        writeResult(call, engine.productDownTo(argument, "1"));
    }
    writeClosing(call);
    return CallOutcome::END_RUN;
}

}  // namespace vorlan
