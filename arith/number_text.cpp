// Number texts: form tests, the normal form, comparison and conversions.
#include "arith/number_text.h"

#include <algorithm>

#include "engine/calc_engine.h"

namespace vorlan {
namespace {

bool isDigitChar(char c) { return c >= '0' && c <= '9'; }

bool allDigits(const std::string& text, std::size_t from = 0)
{
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(std::min(from, text.size())),
                       text.end(), isDigitChar);
}

// Position after one leading "-" or "+", if there is one.
std::size_t afterSign(const std::string& text)
{
    return (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
}

// True when every character but the one at `skip` (from `from` on) is a digit.
bool allDigitsExcept(const std::string& text, std::size_t from, std::size_t skip)
{
    for (std::size_t i = from; i < text.size(); ++i)
        if (i != skip && !isDigitChar(text[i]))
            return false;
    return true;
}

}  // namespace

bool isNumber(const std::string& text)
{
    const std::size_t from = afterSign(text);
    return allDigitsExcept(text, from, text.find('.', from));
}

bool isDecimal(const std::string& text)
{
    const std::size_t from = afterSign(text);
    const std::size_t point = text.find('.', from);
    if (from >= text.size() || point == std::string::npos)
        return false;
    return allDigitsExcept(text, from, point);
}

bool isInteger(const std::string& text) { return allDigits(text, afterSign(text)); }

bool isZeroNumber(const std::string& text)
{
    // The cheap test first: a number of any other digit is refused at its first one.
    return text.find_first_not_of("+-.0") == std::string::npos && text.find('0') != std::string::npos &&
           isNumber(text);
}

bool isZeroText(const std::string& text)
{
    // A fraction, as the fraction operations write one: "0|5", or "-(0|1)" in brackets.
    const bool bracketed = text.size() > 3 && text.compare(0, 2, "-(") == 0 && text.back() == ')';
    const std::size_t from = bracketed ? 2 : 0;
    // Only signs, points and zeros stand before the bar of a zero: a number or numerator
    // with another digit is refused there, and a long one is not read to its end.
    const std::size_t bar = text.find_first_not_of("+-.0", from);
    if (bar == std::string::npos)
        return isZeroNumber(text);
    if (text[bar] != '|')
        return false;
    const std::size_t end = bracketed ? text.size() - 1 : text.size();
    const std::size_t zeros = text.find_first_not_of('0', bar + 1);
    return isZeroNumber(text.substr(from, bar - from)) && bar + 1 < end && zeros < end &&
           allDigits(text.substr(bar + 1, end - bar - 1));
}

std::string trimzeros(std::string text)
{
    if (text.empty())
        return text;
    bool negative = false;
    if (text[0] == '-') {
        negative = true;
        text.erase(0, 1);
    } else if (text[0] == '+') {
        text.erase(0, 1);
    }
    if (text.empty())
        return negative ? "-" : "";

    const std::size_t n = text.size();
    const std::size_t point = text.find('.');
    std::size_t zeros = 0;
    while (zeros < n && text[zeros] == '0')
        ++zeros;
    // The zeros run up to the point: one of them stays before it.
    if (point != std::string::npos && zeros == point && zeros != 0)
        --zeros;

    std::size_t last = n - 1;
    if (point != std::string::npos) {
        while (last > point && text[last] == '0')
            --last;
        // One digit stays after the point when there is one.
        if (last == point && point + 1 < n)
            ++last;
    }
    std::string out = (point == std::string::npos && zeros == n) ? std::string("0")
                                                                 : text.substr(zeros, last - zeros + 1);
    return negative ? "-" + out : out;
}

std::string stripLeadingZeros(const std::string& text)
{
    std::size_t from = 0;
    while (text.size() - from >= 2 && text[from] == '0')
        ++from;
    return text.substr(from);
}

bool dropCommonMinus(std::string& x, std::string& y)
{
    const bool xNegative = !x.empty() && x[0] == '-';
    const bool yNegative = !y.empty() && y[0] == '-';
    if (xNegative != yNegative)
        return false;
    if (xNegative) {
        x.erase(0, 1);
        y.erase(0, 1);
    }
    return true;
}

std::string appendZeros(std::string& text, std::uint32_t count)
{
    text.append(count, '0');
    return text;
}

std::string prependZeros(std::string& text, std::uint32_t count)
{
    text.insert(0, count, '0');
    return text;
}

std::string uintToString(std::uint32_t value) { return std::to_string(value); }

std::string int64ToString(std::int64_t value)
{
    if (value == 0)
        return "0";
    // The magnitude is taken unsigned so that the most negative value has a text too.
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits;
    while (magnitude != 0) {
        digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    }
    return value < 0 ? "-" + digits : digits;
}

// ---- CalcEngine members ----------------------------------------------------------------

bool CalcEngine::isDigits(const std::string& text) const { return allDigits(text); }

bool CalcEngine::isFraction(const std::string& text) const
{
    const std::size_t from = afterSign(text);
    std::size_t bar = text.find('/', from);
    if (bar == std::string::npos)
        bar = text.find('|', from);
    if (bar == std::string::npos)
        return false;
    return allDigitsExcept(text, from, bar);
}

bool CalcEngine::isEven(const std::string& text) const
{
    // Callers pass integer texts; the empty text has no last digit and is not even.
    return !text.empty() && static_cast<unsigned char>(text.back()) % 2 == 0;
}

bool CalcEngine::isPositiveInteger(std::string& text)
{
    if (text.empty())
        return false;
    const std::size_t from = text[0] == '+' ? 1 : 0;
    if (!allDigits(text, from))
        return false;
    std::string normal = trimzeros(text.substr(from));
    if (normal == "0")
        return false;
    text = normal;
    return true;
}

bool CalcEngine::isLess(const std::string& a, const std::string& b)
{
    // The order is the sign of a + (-b), so it follows the addition in every detail.
    const std::string negated = (!b.empty() && b[0] == '-') ? b.substr(1) : "-" + b;
    const std::string& sum = plus(a, negated);
    return !sum.empty() && sum[0] == '-';
}

bool CalcEngine::isGreater(const std::string& a, const std::string& b) { return isLess(b, a); }

bool CalcEngine::isLessOrEqual(const std::string& a, const std::string& b)
{
    return isLess(a, b) || isEqualNumber(a, b);
}

bool CalcEngine::isEqualNumber(const std::string& a, const std::string& b)
{
    std::string x = stripLeadingZeros(a);
    std::string y = stripLeadingZeros(b);
    if (x == y)
        return true;
    if (!dropCommonMinus(x, y))
        return false;
    const std::string difference = trimzeros(minus(x, y));
    return difference == "0" || difference == "0.0";
}

std::string CalcEngine::equalsOperator(const std::string& a, const std::string& b)
{
    std::string x = trimzeros(a);
    std::string y = trimzeros(b);
    if (!x.empty() && x[0] == '.')
        x.insert(x.begin(), '0');
    if (!y.empty() && y[0] == '.')
        y.insert(y.begin(), '0');
    if (x == y || (isZeroText(x) && isZeroText(y)))
        return "1";
    if (!dropCommonMinus(x, y))
        return "0";
    const std::string difference = minus(x, y);
    if (difference == "0" || difference == "0.0")
        return "1";
    const std::string normal = trimzeros(difference);
    return (normal == "0" || normal == "0.0") ? "1" : "0";
}

std::string& CalcEngine::stripSign(const std::string& text)
{
    std::string stripped = (!text.empty() && text[0] == '-') ? text.substr(1) : text;
    result = std::move(stripped);
    return result;
}

std::int64_t CalcEngine::stringToInt64(std::string digits) const
{
    // Place values and sums wrap modulo 2^64, as the conversion always did; up to 18
    // digits convert exactly.
    std::uint64_t sum = 0;
    std::uint64_t place = 1;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        sum += static_cast<std::uint64_t>(static_cast<std::int64_t>(*it) - '0') * place;
        place *= 10;
    }
    return static_cast<std::int64_t>(sum);
}

}  // namespace vorlan
