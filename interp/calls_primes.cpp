// The cases of the prime and factor built-ins. The mathematics lies in numtheory/; a case
// only cuts and tests its argument, calls the engine and writes the lines.
//
// Where an argument would lead the engine astray, the case answers with one hint line
// instead: an empty argument, a value that is no integer (a decimal, a fraction, an error
// text of the evaluation), a number too long to test in seconds. Leading zeros are
// dropped before the tests ("007" is the prime 7, not a multiple of 7 by a digit rule
// that reads "007" as three digits).
#include "interp/calls_primes.h"

#include <ostream>
#include <string>

#include "engine/calc_engine.h"
#include "interp/call_arguments.h"
#include "interp/text_helpers.h"
#include "numtheory/factorise.h"
#include "numtheory/lucas_lehmer.h"
#include "numtheory/miller_rabin.h"
#include "numtheory/primality.h"

namespace vorlan {

bool cutDigitArgument(CallContext& call, std::string& argument, std::string& number, bool negativeByMagnitude)
{
    if (!cutFormA(call.callText, argument)) {
        wrongInput(call, CallOutcome::END_RUN);
        return false;
    }
    if (negativeByMagnitude && negativeIntegerMagnitude(argument, number)) {
        restoreMinus(argument, 3);
        return true;
    }
    if (!isNonEmptyDigitText(argument)) {
        hintAndClose(call, argument, NON_DIGIT);
        return false;
    }
    number = argument;
    return true;
}

namespace {

inline constexpr const char* NOT_INTEGER = " is not an integer, so it is neither a prime nor a composite number.";
inline constexpr const char* NEITHER_PRIME_NOR_COMPOSITE = " is neither a prime nor a composite number.";
inline constexpr const char* NOT_NATURAL = " is not a non-negative integer, so it has no prime factors.";

// An optional "-" or "+" followed by at least one digit.
bool isSignedInteger(const std::string& text)
{
    const std::size_t from = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    return text.size() > from && isDigitText(std::string_view(text).substr(from));
}

// The quick test's divisor lines, shared by isprime and iscomposite.
void writeDivisor(CallContext& call, const std::string& subject, int code)
{
    call.out << subject << " is a composite number.\n" << "It has a divisor: " << code << std::endl;
}

// The Mersenne branches of isprime for an argument that is not a digit text. Answers true
// when one of them has written the answer and the closing; otherwise `value` holds the
// argument's value for the quick test.
bool answerMersenne(CallContext& call, const std::string& argument, std::string& value)
{
    CalcEngine& engine = call.engine;
    std::string exponent;
    const bool mersenne = engine.isMersenneText(argument, exponent);
    if (mersenne && (exponent.size() > 7 || std::stoull(exponent) > MAX_LUCAS_LEHMER_EXPONENT)) {
        // 2^p-1 is not even evaluated: its digits alone would take long to write.
        call.out << "hint> " << argument << " is too large for the Lucas-Lehmer test: the exponent should be at most "
                 << MAX_LUCAS_LEHMER_EXPONENT << "." << std::endl;
        writeClosing(call);
        return true;
    }
    if (engine.lucasLehmer(argument, value)) {
        call.out << std::endl;
        call.out << argument << " is a Mersenne number, we use Lucas-Lehmer test." << std::endl;
        call.out << argument << " is a Mersenne prime." << std::endl;
        writeClosing(call);
        return true;
    }
    if (mersenne) {
        call.out << "\nwe use Lucas-Lehmer test." << std::endl;
        call.out << argument << " is a Mersenne number, but" << std::endl;
        call.out << argument << "=" << value << " is NOT a Mersenne prime." << std::endl;
        writeClosing(call);
        return true;
    }
    if (exponent == "1") {
        call.out << argument << "is NOT a Mersenne number, of course, it is NOT a Mersenne prime." << std::endl;
        writeClosing(call);
        return true;
    }
    return false;
}

}  // namespace

CallOutcome callIsprime(CallContext& call)
{
    CalcEngine& engine = call.engine;
    call.out << "This is function isprime" << std::endl;
    std::string argument;
    if (!cutFormB(call.callText, argument))
        return wrongInput(call, CallOutcome::END_RUN);
    if (!engine.checkOperatorSequence(argument))
        return hintAndClose(call, argument, NON_DIGIT);
    std::string value = argument;
    if (!isDigitText(argument) && answerMersenne(call, argument, value))
        return CallOutcome::END_RUN;
    if (refusedArgument(call, value))
        return CallOutcome::END_RUN;
    if (!isSignedInteger(value))
        return hintAndClose(call, argument + " = " + value, NOT_INTEGER);
    const bool negative = value[0] == '-';
    const std::string magnitude = normalDigitText(value.substr(negative || value[0] == '+' ? 1 : 0));
    if (!negative)
        value = magnitude;
    if (magnitude == "0") {
        writeLine(call, argument + " = " + value + NEITHER_PRIME_NOR_COMPOSITE);
        writeClosing(call);
        return CallOutcome::END_RUN;
    }
    const int code = engine.smallPrimeFactorTest(magnitude);  // -7 is judged as 7, a prime
    if (code == 0 && value.size() > MAX_PRIME_TEST_DIGITS + 1)
        return hintLineAndClose(call, NUMBER_TOO_LARGE_TEXT);
    if (code > 1) {
        writeDivisor(call, argument + " = " + value, code);
    } else if (code == 1) {
        call.out << argument << " = " << value << " is a prime number.\n";
    } else {
        writeLine(call, engine.isprime(value));
    }
    writeClosing(call);
    return CallOutcome::END_RUN;
}

CallOutcome callIscomposite(CallContext& call)
{
    CalcEngine& engine = call.engine;
    std::string argument, number;
    if (!cutDigitArgument(call, argument, number, true))  // -77 is judged as 77
        return CallOutcome::END_RUN;
    const int code = engine.smallPrimeFactorTest(number);
    if (number == "0" || number == "1") {
        writeResult(call, "0");  // neither prime nor composite
    } else if (code > 1) {
        writeDivisor(call, argument, code);
    } else {
        if (number.size() > MAX_PRIME_TEST_DIGITS)
            return hintLineAndClose(call, NUMBER_TOO_LARGE_TEXT);
        writeResult(call, engine.iscomposite(number) ? "1" : "0");
    }
    writeClosing(call);
    return CallOutcome::END_RUN;
}

CallOutcome callIspseudoprime(CallContext& call)
{
    CalcEngine& engine = call.engine;
    std::string argument, number;
    if (!cutDigitArgument(call, argument, number))
        return CallOutcome::END_RUN;
    if (number.size() > MAX_PRIME_TEST_DIGITS)
        return hintLineAndClose(call, NUMBER_TOO_LARGE_TEXT);
    writeLine(call, engine.ispseudoprime(number) ? "1" : "0");
    writeClosing(call);
    return CallOutcome::END_RUN;
}

CallOutcome callFirstfactor(CallContext& call)
{
    CalcEngine& engine = call.engine;
    std::string argument, number;
    if (!cutDigitArgument(call, argument, number, true))  // -77 is judged as 77
        return CallOutcome::END_RUN;
    if (number.size() > MAX_PRIME_TEST_DIGITS && engine.smallPrimeFactorTest(number) <= 1)
        return hintLineAndClose(call, NUMBER_TOO_LARGE_TEXT);
    engine.factorSearchIncomplete = false;
    const std::string factor = engine.smallestFactor(number, "2", FIRSTFACTOR_DIGIT_LIMIT);
    if (engine.factorSearchIncomplete)
        writeLine(call, number + SMALLEST_FACTOR_NOT_FOUND_TEXT);
    else
        writeLine(call, factor);
    writeClosing(call);
    return CallOutcome::END_RUN;
}

CallOutcome callFactorise(CallContext& call)
{
    CalcEngine& engine = call.engine;
    std::string argument, value;
    if (!cutInfixValue(call, argument, value))
        return CallOutcome::END_RUN;
    std::string number;
    if (!negativeIntegerMagnitude(value, number)) {  // -77 is factorised as 77
        if (!isNonEmptyDigitText(value))
            return hintAndClose(call, value, NOT_NATURAL);
        number = normalDigitText(value);
    }
    if (number.size() > MAX_PRIME_TEST_DIGITS)
        return hintLineAndClose(call, NUMBER_TOO_LARGE_TEXT);
    engine.factorSearchIncomplete = false;
    const std::string factors = engine.factorString(number, FACTORISE_DIGIT_LIMIT, true);
    if (!engine.factorSearchIncomplete) {
        writeResult(call, factors);
    } else {
        // The composite parts stand in the string as if they were primes; name them.
        std::string unsplit;
        for (const std::string& part : factorStringParts(factors)) {
            BigNatural partValue;
            if (partValue.assignDigits(part) && !isPrimeOrBpsw(partValue.get()))
                unsplit += (unsplit.empty() ? "" : ", ") + part;
        }
        writeLine(call, "hint> The factorisation of " + number + FACTORISATION_INCOMPLETE_TEXT + unsplit + ".");
    }
    writeClosing(call);
    return CallOutcome::END_RUN;
}

CallOutcome callExpmod(CallContext& call)
{
    CalcEngine& engine = call.engine;
    const std::string& text = call.callText;
    const std::size_t open = text.find('(');
    const std::size_t comma1 = open == std::string::npos ? std::string::npos : text.find(',', open + 1);
    const std::size_t comma2 = comma1 == std::string::npos ? std::string::npos : text.find(',', comma1 + 1);
    const std::size_t close = comma2 == std::string::npos ? std::string::npos : text.find(')', comma2 + 1);
    auto between = [&](std::size_t from, std::size_t to) {
        if (from == std::string::npos)
            return std::string();
        return to == std::string::npos ? text.substr(from + 1) : text.substr(from + 1, to - from - 1);
    };
    std::string base = between(open, comma1);
    std::string power = comma1 == std::string::npos ? std::string() : between(comma1, comma2);
    std::string modulus = comma2 == std::string::npos ? std::string() : between(comma2, close);
    call.out << "calculate: " << base << "^" << power << "(mod " << modulus << ")" << std::endl;
    if (close == std::string::npos)
        return wrongInput(call, CallOutcome::END_RUN);

    // The tests run in this order and each only when the one before passed; the two
    // positive-integer tests write their text in normal form.
    const std::size_t from = (!base.empty() && (base[0] == '-' || base[0] == '+')) ? 1 : 0;
    if (!isNonEmptyDigitText(base.substr(from)) || !engine.isPositiveInteger(power) ||
        !engine.isPositiveInteger(modulus)) {
        call.out << "hint> " << base << ", " << power << ", " << modulus << ", one of them is not a decimal number. "
                 << std::endl;
        call.out << "Furthermore, the parameters in function exp_mod(a, m, p) are required to satisfies:" << std::endl;
        call.out << "\t a should be a decimal number." << std::endl;
        call.out << "\t m and p should be positive numbers." << std::endl;
        writeClosing(call);
        return CallOutcome::END_RUN;
    }
    if (!modularPowerWithinLimit(power, modulus))
        return hintLineAndClose(call, MODULAR_POWER_TOO_LARGE_TEXT);
    writeResult(call, engine.powMod(base, power, modulus));
    writeClosing(call);
    return CallOutcome::END_RUN;
}

}  // namespace vorlan
