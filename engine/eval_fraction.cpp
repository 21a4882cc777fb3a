// Fraction-mode evaluation of a formatted postfix text: every number token is read as an
// exact fraction ("7" as "7|1", "2.5" as "5|2") and the operators are those of the
// fraction arithmetic. A zero denominator has no fraction: alone it is the text of a
// division by zero ("+Inf", "-Inf", "NaN"), and under a later operator the statement takes
// the value numerical mode gives it.
#include <gmp.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "arith/fraction.h"
#include "arith/number_text.h"
#include "engine/calc_engine.h"
#include "engine/limits.h"
#include "engine/statement_estimate.h"

namespace vorlan {
namespace {

constexpr const char* TOO_FEW_OPERANDS_LINE = "Error> The input is error. Too few parameters are given.";

bool isOperatorToken(const std::string& token)
{
    return token.size() == 1 && std::string("+-*/%@^!<>[]~\x02").find(token[0]) != std::string::npos;
}

bool allDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isZeroDigits(const std::string& digits)
{
    return allDigits(digits) && digits.find_first_not_of('0') == std::string::npos;
}

// The texts of a quotient by zero: those of "/" and, as numerical mode writes them, those
// of the integer quotient "%" ("+∞", "-∞") and of "mod" ("Inf").
bool isDivisionByZeroText(const std::string& text)
{
    return text == "+Inf" || text == "-Inf" || text == "NaN" || text == "+∞" || text == "-∞" || text == "Inf";
}

// A value that no fraction holds: a quotient by zero or 0^0.
bool isValueWithoutFraction(const std::string& text)
{
    return isDivisionByZeroText(text) || text == ZERO_TO_ZERO_TEXT;
}

// A number that the fraction arithmetic holds only as a written root or power
// ("sqrtn(2,2)|sqrtn(1,2)", "(-2|1)^(1|2)"): no falling product can count down from it
// or to it, and no comparison, "%" or "mod" can read its value. A text with a
// name in it is no such number.
bool isWrittenRootOrPower(const std::string& text)
{
    return (text.find('^') != std::string::npos || text.find(WRITTEN_ROOT_CALL) != std::string::npos) && !holdsNameBesidesRoots(text);
}

// The operators that need the value of a root or a power that stays written: "+", "-",
// "*", "/", "^" and the raise and lowering by a percentage write it on into their exact
// text.
bool readsWrittenValue(const std::string& token)
{
    return token.size() == 1 && std::string_view("<>~%@").find(token[0]) != std::string_view::npos;
}

// The fraction postfix as numerical mode reads the same statement: a fraction "p|q" is
// the quotient of its parts there, as the bar is read when it is typed in that mode.
std::string numericalPostfix(const std::string& postfixText)
{
    std::string out;
    out.reserve(postfixText.size() + postfixText.size() / 2);
    std::size_t start = 0;
    for (std::size_t comma = postfixText.find(','); comma != std::string::npos;
         start = comma + 1, comma = postfixText.find(',', start)) {
        const std::string_view item = std::string_view(postfixText).substr(start, comma - start);
        const std::size_t bar = item.find('|');
        if (bar == std::string_view::npos)
            out.append(item).push_back(',');
        else
            out.append(item.substr(0, bar)).append(",").append(item.substr(bar + 1)).append(",/,");
    }
    return out;
}

// The digits of an integer written "n", "-n" or "n|1" (the sign dropped), or empty for any
// other text.
std::string integerPart(const std::string& text)
{
    const std::size_t from = !text.empty() && text[0] == '-' ? 1 : 0;
    std::size_t end = text.find('|');
    if (end != std::string::npos && text.compare(end, std::string::npos, "|1") != 0)
        return {};
    if (end == std::string::npos)
        end = text.size();
    const std::string digits = text.substr(from, end - from);
    return allDigits(digits) ? digits : std::string();
}

std::string withoutLeadingZeros(const std::string& digits)
{
    const auto first = digits.find_first_not_of('0');
    return first == std::string::npos ? std::string("0") : digits.substr(first);
}

// A typed fraction with a zero denominator ("3|0") has no value.
std::string zeroDenominatorText(const std::string& token)
{
    const auto bar = token.find('|');
    if (bar == std::string::npos || !isZeroDigits(token.substr(bar + 1)))
        return {};
    std::string numerator = token.substr(0, bar);
    const bool negative = !numerator.empty() && numerator[0] == '-';
    if (!numerator.empty() && (numerator[0] == '-' || numerator[0] == '+'))
        numerator.erase(0, 1);
    if (!allDigits(numerator))
        return {};
    if (isZeroDigits(numerator))
        return "NaN";
    return negative ? "-Inf" : "+Inf";
}

// One operand of "^" read as sign, numerator and denominator.
struct PowerOperand {
    bool fraction = false;     // contains "|" and its denominator is not zero
    bool negative = false;
    std::string numerator;     // without the sign
    std::string denominator;   // "1" for a plain operand
};

PowerOperand readPowerOperand(const std::string& text)
{
    PowerOperand operand;
    const auto bar = text.find('|');
    if (bar == std::string::npos)
        return operand;
    std::size_t start = 0;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        operand.negative = text[0] == '-';
        start = 1;
    }
    operand.numerator = text.substr(start, bar - start);
    operand.denominator = text.substr(bar + 1);
    operand.fraction = !isZeroDigits(operand.denominator);
    return operand;
}

bool isOne(const std::string& digits) { return allDigits(digits) && withoutLeadingZeros(digits) == "1"; }

// The value of a digit text when it fits a signed 32-bit integer.
bool machineValue(const std::string& digits, std::uint32_t& value)
{
    if (!allDigits(digits))
        return false;
    const std::string significant = withoutLeadingZeros(digits);
    if (significant.size() > 10)
        return false;
    const auto v = std::stoull(significant);
    if (v > static_cast<unsigned long long>(std::numeric_limits<std::int32_t>::max()))
        return false;
    value = static_cast<std::uint32_t>(v);
    return true;
}

double log10OfDigits(const std::string& digits)
{
    const std::string significant = withoutLeadingZeros(digits);
    const std::size_t head = std::min<std::size_t>(significant.size(), 17);
    return static_cast<double>(significant.size() - head) + std::log10(std::stod(significant.substr(0, head)));
}

std::string decimalText(const mpz_t value)
{
    std::string text(mpz_sizeinbase(value, 10) + 2, '\0');
    mpz_get_str(text.data(), 10, value);
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

const char* const NAME_CHARS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_.";

// A number text as the fraction the power reads; other texts unchanged.
std::string asFraction(CalcEngine& engine, const std::string& text)
{
    if (!isNumber(text) || text == "+" || text == "-")
        return text;
    const bool negative = text[0] == '-';
    const std::string magnitude = (text[0] == '-' || text[0] == '+') ? text.substr(1) : text;
    std::string fraction = engine.decimalToFraction(magnitude);
    if (fraction.rfind("0|", 0) == 0 || !negative)
        return fraction;
    return "-" + fraction;
}

// The power of a base that is no number: written out, its sign kept where it counts.
std::string plainBasePower(const std::string& a, const std::string& b, const PowerOperand& exponent)
{
    const bool aNegative = !a.empty() && a[0] == '-';
    const bool bNegative = !b.empty() && b[0] == '-';
    if (!exponent.fraction) {
        // An exponent of several factors or terms keeps its parentheses: 2^10*e is another power.
        const bool grouped = b.find_first_not_of(NAME_CHARS) == std::string::npos || isOneBracket(b);
        const std::string power = grouped ? b : "(" + b + ")";
        if (aNegative)
            return bNegative ? "(" + a + ")^(" + b + ")" : "(" + a + ")^" + power;
        return bNegative ? a + "^(" + b + ")" : a + "^" + power;
    }
    std::uint32_t p = 1;
    const bool pKnown = machineValue(exponent.numerator, p);
    std::uint32_t q = 1;
    const bool qKnown = machineValue(exponent.denominator, q);
    if (pKnown && p == 0)
        return "1|1";
    const std::string sign = exponent.negative ? "-" : "";
    const bool even = pKnown && p % 2 == 0;
    const std::string plainBase = aNegative && even ? a.substr(1) : a;
    if (qKnown && q == 1)
        return exponent.negative ? plainBase + "^(" + sign + exponent.numerator + ")" : plainBase + "^" + exponent.numerator;
    const std::string power = "(" + sign + exponent.numerator + "|" + exponent.denominator + ")";
    if (aNegative && pKnown && !even && qKnown && q % 2 == 0)
        return "(" + a + ")^" + power;
    return plainBase + "^" + power;
}

// An operand of "%" or "mod" as the integer text it stands for: a number or a fraction
// whose reduced denominator is 1 ("7|1", "14|2", "-(21|3)"). False for anything else.
bool integerOperand(CalcEngine& engine, const std::string& operand, std::string& integer)
{
    std::string text = isNumber(operand) && operand != "+" && operand != "-" ? engine.decimalToFraction(operand) : operand;
    bool negative = false;
    if (text.size() > 2 && text.compare(0, 2, "-(") == 0 && text.back() == ')') {
        negative = true;
        text = text.substr(2, text.size() - 3);
    }
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = negative != (text[0] == '-');
        text.erase(0, 1);
    }
    const auto bar = text.find('|');
    const std::string numerator = text.substr(0, bar);
    const std::string denominator = bar == std::string::npos ? std::string("1") : text.substr(bar + 1);
    if (!allDigits(numerator) || !allDigits(denominator) || isZeroDigits(denominator))
        return false;
    mpz_t n, d;
    mpz_inits(n, d, nullptr);
    mpz_set_str(n, withoutLeadingZeros(numerator).c_str(), 10);
    mpz_set_str(d, withoutLeadingZeros(denominator).c_str(), 10);
    const bool whole = mpz_divisible_p(n, d) != 0;
    if (whole) {
        mpz_divexact(n, n, d);
        if (negative)
            mpz_neg(n, n);
        integer = decimalText(n);
    }
    mpz_clears(n, d, nullptr);
    return whole;
}

// "%" and "mod" between integers answer as in numerical mode; an operand that is no
// integer is refused.
std::string integerOperation(CalcEngine& engine, char op, const std::string& left, const std::string& right)
{
    const char* const name = op == '%' ? "%" : "mod";
    CalcEngine::OperationRecord record;
    record.op = std::string(1, op);
    if (!integerOperand(engine, left, record.left))
        return operandNotIntegerText(left, name);
    if (!integerOperand(engine, right, record.right))
        return operandNotIntegerText(right, name);
    return engine.applyOperator(record);
}

// A fraction exponent in digits whose numerator or denominator passes the machine range.
bool isLongExponent(const PowerOperand& exponent)
{
    std::uint32_t unused = 0;
    return exponent.fraction && allDigits(exponent.numerator) && allDigits(exponent.denominator) &&
           (!machineValue(exponent.numerator, unused) || !machineValue(exponent.denominator, unused));
}

// A base whose powers are known without computing them: 0, 1 or -1.
bool isZeroOrUnit(const PowerOperand& base)
{
    if (!allDigits(base.numerator) || !allDigits(base.denominator))
        return false;
    return isZeroDigits(base.numerator) || withoutLeadingZeros(base.numerator) == withoutLeadingZeros(base.denominator);
}

// The exponent as the short one of the same kind that 0, 1 and -1 raised to either
// give the same value for (shortenUnitPowerExponent).
std::string shortExponentOfSameKind(const PowerOperand& exponent)
{
    mpq_t r;
    mpq_init(r);
    mpz_set_str(mpq_numref(r), withoutLeadingZeros(exponent.numerator).c_str(), 10);
    mpz_set_str(mpq_denref(r), withoutLeadingZeros(exponent.denominator).c_str(), 10);
    mpq_canonicalize(r);
    shortenUnitPowerExponent(r);
    const std::string text = std::string(exponent.negative ? "-" : "") + std::to_string(mpz_get_ui(mpq_numref(r))) +
                             "|" + std::to_string(mpz_get_ui(mpq_denref(r)));
    mpq_clear(r);
    return text;
}

}  // namespace

std::string CalcEngine::evalFractionPostfix(const std::string& postfixText)
{
    bool tooFew = false;
    std::string value = evalFractionTokens(postfixText, tooFew);
    m_operandsShort = tooFew;
    return value;
}

std::string CalcEngine::evalFractionTokens(const std::string& postfixText, bool& tooFew)
{
    tooFew = false;
    m_fractionValueNumerical = false;
    m_rootReadByValue = false;
    const std::string text = postfixText;  // nested evaluations rewrite `postfix`
    std::vector<std::string> stack;
    std::string value;
    // Products and powers past the digit limit and arithmetic on long fractions beyond the
    // time bound are refused before the first operator computes anything.
    if (std::string refusal = fractionStatementRefusal(text); !refusal.empty()) {
        result = refusal;
        return refusal;
    }
    const auto n = static_cast<std::size_t>(std::count(text.begin(), text.end(), ','));
    std::size_t start = 0;
    std::string lastToken;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t comma = text.find(',', start);
        std::string token = text.substr(start, comma - start);
        start = comma + 1;
        if (!isOperatorToken(token)) {
            if (const std::string undefined = zeroDenominatorText(token); !undefined.empty()) {
                result = undefined;
                token = undefined;
            }
            if (isNumber(token) && token != "+" && token != "-")
                token = decimalToFraction(token);
            lastToken = token;
            stack.push_back(token);
            continue;
        }
        if (stack.size() < 2) {
            tooFew = true;
            return value;
        }
        // Moved, not copied: an operand can have millions of digits.
        const std::string right = std::move(stack.back());
        stack.pop_back();
        const std::string left = std::move(stack.back());
        stack.pop_back();
        // A quotient by zero and 0^0 have no fraction, and no later operator can give them
        // one: the statement is what numerical mode makes of it, which writes the infinity
        // on as a name with its sign ("5-1/0" is -Inf+5, "1/(1/0)" is +1/Inf, "0^0/0" is
        // +undefined/+0). So is a falling product of a root or a power that stays written
        // ("(9^0.5)!" is 6, "(-2^(1/2))!" is refused), and a comparison, "%", "mod" or a
        // power with such a root or power and a number ("9^0.5==3" is 1, "2^0.5>1" is 1).
        if (isValueWithoutFraction(right) || isValueWithoutFraction(left) ||
            (token == "!" && (isWrittenRootOrPower(left) || isWrittenRootOrPower(right))) ||
            (readsWrittenValue(token) && (isWrittenRootOrPower(left) || isWrittenRootOrPower(right)) &&
             !holdsNameBesidesRoots(left) && !holdsNameBesidesRoots(right))) {
            m_fractionValueNumerical = true;
            return evalPostfix(numericalPostfix(text));
        }
        value = applyFractionOperator(token, right, left);
        if (isRefusalText(value))
            return value;
        stack.push_back(value);
    }
    if (n == 1)
        value = lastToken;
    return value;
}

std::string CalcEngine::evalFractionPostfixWithTrace(const std::string& postfixText)
{
    bool tooFew = false;
    const std::string value = evalFractionTokens(postfixText, tooFew);
    if (tooFew)
        trace << TOO_FEW_OPERANDS_LINE << std::endl;
    trace << value << std::endl;
    return value;
}

std::string CalcEngine::applyFractionOperator(const std::string& op, const std::string& right, const std::string& left)
{
    const std::string& a = left;
    const std::string& b = right;
    if (op.size() != 1)
        return {};
    switch (op[0]) {
    case '+':
        return fr_addition(a, b);
    case '-':
        return fr_subtraction(a, b);
    case '*': {
        // A product of integers is measured by its operands' digits, as a power is.
        const std::string x = integerPart(a);
        const std::string y = integerPart(b);
        if (!x.empty() && !y.empty()) {
            const ProductDigits digits = productDigits(x, y);
            const auto limit = static_cast<double>(MAX_RESULT_DIGITS);
            if (digits.least > limit) {
                result = RESULT_TOO_LARGE_TEXT;
                return result;
            }
            if (digits.most > limit) {
                // Its length decides between the two: the product is written and measured,
                // and is the answer, as the product of two integers writes it, when it fits.
                std::string product = multiplyNumbers(x, y);
                if (writtenDigits(product) > limit)
                    product = RESULT_TOO_LARGE_TEXT;
                else if ((a[0] == '-') != (b[0] == '-'))
                    product.insert(product.begin(), '-');
                result = product;
                return result;
            }
        }
        return fr_multiplication(a, b);
    }
    case '/':
    case PERCENT_OPERATOR:  // a fraction is exact already
        return fr_division(a, b);
    case '!':
        return fr_fallingProduct(a, b);
    case '<':
        return fr_less(a, b);
    case '>':
        return fr_greater(a, b);
    case '~':
        return fr_equals(a, b);
    case '[': {
        const std::string factor = fr_addition(b, "1|1");
        return fr_multiplication(a, factor);
    }
    case ']': {
        const std::string negated = fr_multiplication(b, "-1|1");
        const std::string factor = fr_addition("1|1", negated);
        return fr_multiplication(a, factor);
    }
    case '^':
        return fractionPower(a, b);
    case '%':
    case '@':
        return integerOperation(*this, op[0], a, b);
    default:
        return {};
    }
}

std::string CalcEngine::fractionPower(const std::string& aIn, const std::string& bIn)
{
    // Operators hand on an integer result without its "|1" ("(1+1)" arrives as "2"): such
    // numbers are fractions too, or the power would stay a text such as "2^2" that no
    // later sum can read.
    const std::string a = asFraction(*this, aIn);
    const std::string b = asFraction(*this, bIn);
    const PowerOperand base = readPowerOperand(a);
    const PowerOperand exponent = readPowerOperand(b);
    const bool bNegative = !b.empty() && b[0] == '-';

    if (!base.fraction) {
        // A base of several factors or terms keeps its parentheses: 2*y^2 or y^2^3
        // would be other powers.
        const bool aNegative = !a.empty() && a[0] == '-';
        const std::string core = aNegative ? a.substr(1) : a;
        const std::string& plain = core.find_first_not_of(NAME_CHARS) == std::string::npos || isOneBracket(core)
                                       ? a
                                       : (aNegative ? "-(" : "(") + core + ")";
        return plainBasePower(plain, b, exponent);
    }

    // A fraction base N|D.
    if (isZeroOrUnit(base) && isLongExponent(exponent)) {
        // -1 to an even root of an odd power has no real value and stays written.
        const std::string shortExponent = shortExponentOfSameKind(exponent);
        if (base.negative && shortExponent.back() == '2' && !isZeroDigits(base.numerator))
            return "(" + a + ")^(" + b + ")";
        return fractionPower(a, shortExponent);
    }
    std::uint32_t p = 1;
    if (exponent.fraction && !machineValue(exponent.numerator, p) && allDigits(exponent.numerator))
        return EXPONENT_OUT_OF_RANGE_TEXT;
    const bool pKnown = !exponent.fraction || machineValue(exponent.numerator, p);
    if (a == "0|1")
        return pKnown && p == 0 ? ZERO_TO_ZERO_TEXT : (exponent.negative || bNegative ? "+Inf" : "0|1");
    if (a == "1|1" || (pKnown && p == 0))
        return "1|1";
    const bool zeroBase = isZeroDigits(base.numerator);
    if (zeroBase && (exponent.fraction ? exponent.negative : bNegative))
        return "+Inf";  // zero to a negative power: a division by zero

    if (!exponent.fraction) {
        // A plain exponent: powers of numerator and denominator, evaluated when numeric.
        // A negative base gives its sign to an odd integer power and stays in
        // parentheses under any other exponent.
        std::string k = bNegative ? b.substr(1) : b;
        if (k.find_first_not_of(NAME_CHARS) != std::string::npos && !isOneBracket(k))
            k = "(" + k + ")";
        const std::string power = bNegative ? b : k;
        std::string numerator = base.numerator;
        std::string sign;
        if (base.negative) {
            if (allDigits(k))
                sign = (k.back() - '0') % 2 == 1 ? "-" : "";
            else
                numerator = "(-" + numerator + ")";
        }
        if (isOne(base.denominator))
            return sign + (bNegative ? "1|" + numerator + "^" + k : numerator + "^" + power);
        std::string u = bNegative ? base.denominator + "^" + k : numerator + "^" + power;
        std::string v = bNegative ? numerator + "^" + k : base.denominator + "^" + power;
        for (std::string* part : {&u, &v}) {
            if (!checkOperatorSequence(*part))
                continue;
            std::string value;
            evaluate(*part, value, 0);
            if (value == RESULT_TOO_LARGE_TEXT || value == EXPONENT_OUT_OF_RANGE_TEXT)
                return value;
            *part = value;
        }
        return sign + u + "|" + v;
    }

    // A fraction base to a fraction exponent: the exact power, or roots of it.
    std::uint32_t q = 1;
    if (!machineValue(exponent.denominator, q) || !pKnown)
        return allDigits(exponent.numerator) && allDigits(exponent.denominator) ? EXPONENT_OUT_OF_RANGE_TEXT
                                                                                : "(" + a + ")^(" + b + ")";
    if (!allDigits(base.numerator) || !allDigits(base.denominator))
        return "(" + a + ")^(" + b + ")";
    // The reduced numerator is at least N/D, so a power of N/D past the limit is refused
    // before millions of digits are read and written again.
    if (!zeroBase && static_cast<double>(p / std::gcd(p, q)) *
                             (log10OfDigits(base.numerator) - log10OfDigits(base.denominator)) >
                         static_cast<double>(MAX_RESULT_DIGITS))
        return RESULT_TOO_LARGE_TEXT;

    mpz_t n, d, g, pq, qq;
    mpz_inits(n, d, g, pq, qq, nullptr);
    mpz_set_str(n, withoutLeadingZeros(base.numerator).c_str(), 10);
    mpz_set_str(d, withoutLeadingZeros(base.denominator).c_str(), 10);
    mpz_gcd(g, n, d);
    if (mpz_sgn(g) != 0) {
        mpz_divexact(n, n, g);
        mpz_divexact(d, d, g);
    }
    mpz_set_ui(pq, p);
    mpz_set_ui(qq, q);
    mpz_gcd(g, pq, qq);
    p /= static_cast<std::uint32_t>(mpz_get_ui(g));
    q /= static_cast<std::uint32_t>(mpz_get_ui(g));
    const std::string nText = decimalText(n);
    const std::string dText = decimalText(d);
    mpz_clears(n, d, g, pq, qq, nullptr);

    // A negative base has a real q-th root only for an odd q.
    if (base.negative && p % 2 == 1 && q % 2 == 0)
        return "(" + a + ")^(" + b + ")";
    const std::string sign = base.negative && p % 2 == 1 ? "-" : "";
    const double powerDigits = static_cast<double>(p) * std::max(log10OfDigits(nText), log10OfDigits(dText));
    if (powerDigits > static_cast<double>(MAX_RESULT_DIGITS))
        return RESULT_TOO_LARGE_TEXT;

    const std::string x = powerByInteger(nText, static_cast<std::int32_t>(p));
    const std::string y = powerByInteger(dText, static_cast<std::int32_t>(p));
    std::string top = x;
    std::string bottom = y;
    if (q != 1) {
        const std::string qText = std::to_string(q);
        // A root stays only when it is written exactly as long as its radicand and its
        // q-th power gives the radicand back, which at precision 0 it can.
        auto rootOrCall = [&](const std::string& radicand) {
            const std::string root = nthRoot(radicand, q);
            if (root.size() == radicand.size()) {
                const auto point = root.find('.');
                const std::string whole = root.substr(0, point);
                const bool integral = point == std::string::npos ||
                                      root.find_first_not_of('0', point + 1) == std::string::npos;
                mpz_t r, power, want;
                mpz_inits(r, power, want, nullptr);
                mpz_set_str(r, whole.empty() ? "0" : whole.c_str(), 10);
                mpz_pow_ui(power, r, q);
                mpz_set_str(want, radicand.c_str(), 10);
                const bool exact = integral && mpz_cmp(power, want) == 0;
                mpz_clears(r, power, want, nullptr);
                if (exact)
                    return root;
            }
            return "sqrtn(" + radicand + "," + qText + ")";
        };
        top = rootOrCall(x);
        bottom = rootOrCall(y);
    }
    if (exponent.negative)
        std::swap(top, bottom);
    return sign + top + "|" + bottom;
}

}  // namespace vorlan
