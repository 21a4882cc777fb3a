// Numerical-mode evaluation of a formatted postfix text ("1,2,+," items, each followed
// by ",") with an operand stack, and the dispatch of each operator to the arithmetic.
#include <gmp.h>

#include <algorithm>
#include <deque>
#include <limits>
#include <string_view>

#include "arith/gmp_text.h"
#include "arith/number_text.h"
#include "engine/calc_engine.h"
#include "engine/limits.h"
#include "engine/statement_estimate.h"

namespace vorlan {
namespace {

constexpr std::string_view OPERATORS = "+-*/%@^!<>[]~\x02";

bool isDigitChar(char c) { return c >= '0' && c <= '9'; }

bool isOperatorToken(const std::string& token)
{
    return token.size() == 1 && OPERATORS.find(token[0]) != std::string_view::npos;
}

// An optional "-" or "+" and at least one digit, nothing else.
bool isIntegerText(const std::string& text)
{
    const std::size_t start = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    return text.size() > start && std::all_of(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(), isDigitChar);
}

// Typed numbers lose the leading zeros of their integer part when they are read: the
// subtraction orders its operands by length, so 007-8 would not be -1 otherwise.
std::string readOperand(const std::string& token)
{
    if (token.empty() || !isNumber(token))
        return token;
    const std::size_t start = (token[0] == '-' || token[0] == '+') ? 1 : 0;
    std::size_t z = start;
    while (z + 1 < token.size() && token[z] == '0' && isDigitChar(token[z + 1]))
        ++z;
    return z == start ? token : token.substr(0, start) + token.substr(z);
}

// The reduced fraction "p|q" of two integer texts, the sign in front; empty for a zero
// divisor.
std::string exactQuotient(const std::string& dividend, const std::string& divisor)
{
    mpq_t value;
    mpq_init(value);
    auto digitsOf = [](const std::string& text) {
        const std::size_t from = (text[0] == '-' || text[0] == '+') ? 1 : 0;
        return text.substr(from);
    };
    std::string text;
    mpz_set_str(mpq_numref(value), digitsOf(dividend).c_str(), 10);
    mpz_set_str(mpq_denref(value), digitsOf(divisor).c_str(), 10);
    if (mpz_sgn(mpq_denref(value)) != 0) {
        mpq_canonicalize(value);
        // A whole quotient is written exactly by the division already.
        if (mpz_cmp_ui(mpq_denref(value), 1) == 0) {
            mpq_clear(value);
            return text;
        }
        const bool negative = (dividend[0] == '-') != (divisor[0] == '-') && mpq_sgn(value) != 0;
        text = (negative ? "-" : "") + mpzText(mpq_numref(value)) + "|" + mpzText(mpq_denref(value));
    }
    mpq_clear(value);
    return text;
}

// The evaluation shared by both evaluators: the items before each "," in order, the
// operands on a stack, each operator applied to the two operands below it. An operator
// that finds fewer than two stops the evaluation (`tooFew` is then set); nothing is
// read below the bottom of the stack. Returns the value of the last operator applied,
// or the single item of a one-item text.
std::string evaluateItems(CalcEngine& engine, const std::string& postfixText, bool& tooFew)
{
    tooFew = false;
    // Products and powers past the digit limit and divisions too long at the precision are
    // refused before the first operator computes anything.
    if (std::string refusal = numericalStatementRefusal(postfixText, static_cast<std::uint64_t>(std::max(engine.getprecision(), 0)));
        !refusal.empty()) {
        engine.result = refusal;
        return refusal;
    }
    const auto n = static_cast<std::size_t>(std::count(postfixText.begin(), postfixText.end(), ','));
    std::deque<std::string> stack;
    // Beside each operand: the exact fraction "p|q" it stands for when it is the quotient
    // of two integers (written to the precision, 1/3 has lost its exact value), so that a
    // power such as 8^(1/3) takes the exact exponent.
    std::deque<std::string> exact;
    std::string running;
    std::string single;
    std::size_t start = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t comma = postfixText.find(',', start);
        std::string token = postfixText.substr(start, comma - start);
        start = comma + 1;
        if (k == 0)
            single = token;
        if (!isOperatorToken(token)) {
            stack.push_back(readOperand(token));
            exact.emplace_back();
            continue;
        }
        if (stack.size() < 2) {
            tooFew = true;
            break;
        }
        CalcEngine::OperationRecord record;
        record.op = std::move(token);
        record.right = std::move(stack.back());
        stack.pop_back();
        record.left = std::move(stack.back());
        stack.pop_back();
        // A percentage is exact wherever an operator applies it (100+12.5% is 112.5 at any
        // precision); one that is the statement's value, alone or with the sign in front of
        // it ("12.5%", "-12.5%"), is written to the precision as its quotient "/" writes it.
        if (record.op[0] == PERCENT_OPERATOR) {
            const bool last = k + 1 == n;
            const bool negatedLast = k + 2 == n && stack.size() == 1 && stack.back() == "0" &&
                                     postfixText.compare(postfixText.size() - 2, 2, "-,") == 0;
            if (last || negatedLast)
                record.op = "/";
        }
        std::string exactRight = std::move(exact.back());
        exact.pop_back();
        exact.pop_back();
        std::string exactResult;
        // Only short quotients are kept: an exponent is typed, and a long quotient would
        // cost a conversion of its digits at every division.
        constexpr std::size_t EXACT_QUOTIENT_DIGITS = 40;
        const bool quotient = record.op == "/" || record.op == std::string(1, PERCENT_OPERATOR);
        if (quotient && record.left.size() <= EXACT_QUOTIENT_DIGITS &&
            record.right.size() <= EXACT_QUOTIENT_DIGITS && isIntegerText(record.left) && isIntegerText(record.right))
            exactResult = exactQuotient(record.left, record.right);
        else if (record.op == "-" && record.left == "0" && !exactRight.empty())
            exactResult = exactRight[0] == '-' ? exactRight.substr(1) : "-" + exactRight;
        else if (record.op == "^" && !exactRight.empty() && isNumber(record.left))
            record.right = exactRight;
        running = engine.applyOperator(record);
        if (isRefusalText(running))
            return running;
        stack.push_back(running);
        exact.push_back(std::move(exactResult));
    }
    return n == 1 ? single : running;
}

// The text "/" writes for b/10^places when the quotient ends within the precision, for a
// number b written "-" (optional), digits and decimals that are not all zeros: the digits
// with the point `places` places further left, the zeros behind the last decimal dropped.
// Empty for any other text. A point moved in the text costs no division, so a long chain
// of percentages of percentages stays cheap.
std::string shiftedLeft(const std::string& b, std::size_t places)
{
    const bool negative = !b.empty() && b[0] == '-';
    const std::size_t from = negative ? 1 : 0;
    const std::size_t point = b.find('.');
    const std::size_t integerEnd = point == std::string::npos ? b.size() : point;
    if (integerEnd == from || integerEnd + 1 == b.size())
        return {};
    std::string digits = b.substr(from, integerEnd - from);
    if (point != std::string::npos)
        digits.append(b, point + 1, std::string::npos);
    if (!std::all_of(digits.begin(), digits.end(), isDigitChar) || digits.find_first_not_of('0') == std::string::npos)
        return {};
    const std::size_t decimals = (point == std::string::npos ? 0 : b.size() - point - 1) + places;
    digits.erase(0, digits.find_first_not_of('0'));
    if (digits.size() < decimals + 1)
        digits.insert(0, decimals + 1 - digits.size(), '0');
    const std::size_t wholeDigits = digits.size() - decimals;
    const std::size_t lastDigit = digits.find_last_not_of('0');
    std::string text = negative ? "-" : "";
    text.append(digits, 0, wholeDigits);
    if (lastDigit >= wholeDigits)
        text.append(".").append(digits, wholeDigits, lastDigit + 1 - wholeDigits);
    return text;
}

// The percentage b/100 of a number b (b/10000 for b%%, and so on), written as "/" writes
// a quotient that ends within the precision, whatever the precision: the divisor 1 and
// its zeros adds as many decimals at most.
std::string percentageQuotient(CalcEngine& engine, const std::string& b, const std::string& power)
{
    const std::size_t places = power.empty() ? 0 : power.size() - 1;
    if (!power.empty() && power[0] == '1' && power.find_first_not_of('0', 1) == std::string::npos) {
        if (std::string shifted = shiftedLeft(b, places); !shifted.empty())
            return shifted;
    }
    const int precision = engine.getprecision();
    if (isNumber(b)) {
        const std::size_t point = b.find('.');
        const std::size_t decimals = point == std::string::npos ? 0 : b.size() - point - 1;
        const std::size_t needed = std::min<std::size_t>(decimals + places, std::numeric_limits<int>::max());
        engine.setprecision(std::max(precision, static_cast<int>(needed)));
    }
    std::string quotient = engine.divideNumbers(b, power);
    engine.setprecision(precision);
    return quotient;
}

// A text that is one number followed by its "," is that number.
bool singleNumber(const std::string& postfixText, std::string& number)
{
    number = postfixText.empty() ? std::string() : postfixText.substr(0, postfixText.size() - 1);
    return isNumber(number);
}

}  // namespace

std::string CalcEngine::evalPostfix(std::string postfixText)
{
    std::string number;
    m_operandsShort = false;
    if (singleNumber(postfixText, number))
        return number;
    bool tooFew = false;
    std::string value = evaluateItems(*this, postfixText, tooFew);
    m_operandsShort = tooFew;
    return value;
}

std::string CalcEngine::evalPostfixWithTrace(std::string postfixText)
{
    std::string number;
    if (singleNumber(postfixText, number)) {
        trace << number << std::endl;
        return number;
    }
    bool tooFew = false;
    const std::string value = evaluateItems(*this, postfixText, tooFew);
    if (tooFew)
        trace << "Error> The input is error. Too few parameters are given." << std::endl;
    trace << value << std::endl;
    return value;
}

std::string CalcEngine::applyOperator(const OperationRecord& record)
{
    const std::string& a = record.left;
    const std::string& b = record.right;
    const char op = record.op.size() == 1 ? record.op[0] : '\0';
    const bool numbers = isNumber(a) && isNumber(b);
    // Answers given here rather than by the arithmetic are left in `result` as well.
    auto setResultText = [this](const char* text) -> std::string {
        result = text;
        return result;
    };
    // The refusal of an operand that is not an integer, worded as the integer quotient's.
    auto operandMustBeInteger = [this](const std::string& operand, const char* name) -> std::string {
        result.clear();
        errorText = std::string("\nhint> ===*=== syntax error ===*===\n") + "    > the operand `" + operand + "` of "
            + name + " must be integers.";
        return errorText;
    };

    switch (op) {
    case '+':
        return plus(a, b);
    case '-':
        return minus(a, b);
    case '*':
        // A product is measured by its operands' digits, as a power is by its base's.
        if (numbers) {
            const ProductDigits digits = productDigits(a, b);
            const auto limit = static_cast<double>(MAX_RESULT_DIGITS);
            if (digits.least > limit)
                return setResultText(RESULT_TOO_LARGE_TEXT);
            if (digits.most > limit) {
                // Its length decides between the two: the product is written and measured.
                std::string& product = multiplyNumbers(a, b);
                return writtenDigits(product) > limit ? setResultText(RESULT_TOO_LARGE_TEXT) : product;
            }
        }
        return multiplyNumbers(a, b);
    case '/':
        return divideNumbers(a, b);
    case '%':
        // The integer quotient reads its operands digit by digit; a name or a special
        // text would be read as digits and give a number that means nothing.
        if (!numbers)
            return operandMustBeInteger(isNumber(a) ? b : a, "%");
        return quotientOperator(a, b);
    case '@':
        // The remainder kernel takes integer texts and knows only "0" as zero.
        if (!isIntegerText(a) || !isIntegerText(b))
            return operandMustBeInteger(isIntegerText(a) ? b : a, "mod");
        if (isZeroNumber(b))
            return setResultText("Inf");
        return integerRemainder(a, b);
    case '^':
        // Zero in every spelling ("0.0", "00", "-0") answers as "0" does. The base, which
        // may be long, is read only for a zero exponent.
        if (isZeroNumber(b))
            return isZeroNumber(a) ? "undefined" : "1";
        if (a == "1")
            return "1";
        return powerOperator(a, b);
    case PERCENT_OPERATOR:
        return result = percentageQuotient(*this, a, b);
    case '!':
        return fallingProduct(a, b);
    case '<':
    case '>': {
        const std::string difference = op == '<' ? minus(a, b) : minus(b, a);
        // A difference written "-0" is zero, not negative.
        return !difference.empty() && difference[0] == '-' && !isZeroNumber(difference) ? "1" : "0";
    }
    case '~':
        return equalsOperator(a, b);
    case '[': {
        const std::string factor = plus(b, "1");
        return multiplyNumbers(a, factor);
    }
    case ']': {
        const std::string negated = multiplyNumbers(b, "-1");
        const std::string factor = plus("1", negated);
        return multiplyNumbers(a, factor);
    }
    default:
        return std::string();
    }
}

}  // namespace vorlan
