// The natural-number kernels of CalcEngine: the digit-text contract (widths, signs,
// leading zeros, "-0", "Inf", the "[empty]^" message) on top of the limb arithmetic of
// arith/limbs. Clean operands (digits after the sign the kernel reads) go through Natural;
// texts with other characters keep the digit-by-digit reading in which such a character
// counts with its code minus the code of "0".
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "arith/limbs/natural.h"
#include "arith/number_text.h"
#include "engine/calc_engine.h"
#include "engine/limits.h"

namespace vorlan {
namespace {

const std::string INFINITY_SIGN = "\xE2\x88\x9E";  // "∞"

// Stores an answer in the engine's result field (moved, not copied) and returns the field.
std::string& store(std::string& field, std::string text)
{
    field = std::move(text);
    return field;
}

std::string signed_(bool negative, std::string magnitude)
{
    if (!negative)
        return magnitude;
    std::string out;
    out.reserve(magnitude.size() + 1);
    out.push_back('-');
    out.append(magnitude);
    return out;
}

bool isDigitText(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Removes one leading "-"; true when there was one.
bool dropMinus(std::string_view& text)
{
    if (!text.empty() && text.front() == '-') {
        text.remove_prefix(1);
        return true;
    }
    return false;
}

std::string_view dropLeadingZeros(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == '0')
        ++i;
    return text.substr(i);
}

int digitValue(char c) { return static_cast<int>(c) - '0'; }
char digitChar(int value) { return static_cast<char>('0' + value); }

// ---- The digit-by-digit reading for texts with other characters ------------------------

std::string looseAdd(std::string_view a, std::string_view b)
{
    std::string sum(std::max(a.size(), b.size()), '0');
    int carry = 0;
    std::size_t ia = a.size(), ib = b.size(), out = sum.size();
    while (ia > 0 || ib > 0) {
        int s = carry;
        if (ia > 0)
            s += digitValue(a[--ia]);
        if (ib > 0)
            s += digitValue(b[--ib]);
        sum[--out] = digitChar(s % 10);
        carry = s / 10;
    }
    if (carry == 1)
        sum.insert(sum.begin(), '1');
    return sum;
}

std::string looseSubtract(std::string_view a, std::string_view b)
{
    if (a == b)
        return "0";
    bool negative = false;
    const bool bLarger = b.size() != a.size()
                             ? b.size() > a.size()
                             : std::string_view(b).compare(a) > 0;  // byte order, as std::string compares
    if (bLarger) {
        std::swap(a, b);
        negative = true;
    }
    std::string diff;
    diff.reserve(a.size() + 1);
    int borrow = 0;
    std::size_t i = 0;
    for (; i < b.size(); ++i) {
        const int m = digitValue(a[a.size() - 1 - i]);
        const int s = digitValue(b[b.size() - 1 - i]);
        const int d = m - s - borrow;
        if (m - borrow < s) {
            diff.push_back(digitChar(d + 10));
            borrow = 1;
        } else {
            diff.push_back(digitChar(d));
            borrow = 0;
        }
    }
    for (; i < a.size(); ++i) {
        const char c = a[a.size() - 1 - i];
        if (borrow == 0) {
            diff.push_back(c);
        } else if (c == '0') {
            diff.push_back('9');
        } else {
            diff.push_back(static_cast<char>(c - 1));
            borrow = 0;
        }
    }
    std::reverse(diff.begin(), diff.end());
    std::size_t zeros = 0;
    while (zeros + 1 < diff.size() && diff[zeros] == '0')
        ++zeros;
    diff.erase(0, zeros);
    return signed_(negative, std::move(diff));
}

// The rows of the schoolbook product, each added to the total (operands without sign).
std::string looseMultiply(std::string_view a, std::string_view b)
{
    std::string total = "0";
    for (std::size_t p = 0; p < b.size(); ++p) {
        const int d = digitValue(b[b.size() - 1 - p]);
        std::string row;
        int carry = 0;
        for (std::size_t i = a.size(); i-- > 0;) {
            const int s = digitValue(a[i]) * d + carry;
            row.push_back(digitChar(s % 10));
            carry = s / 10;
        }
        if (carry != 0)
            row.push_back(digitChar(carry));
        std::reverse(row.begin(), row.end());
        row.append(p, '0');
        total = looseAdd(total, row);
    }
    return total;
}

// The value of a text in which every character counts with its code minus the code of
// "0" at its decimal place; `negative` is set when that value is below zero.
Natural looseValue(std::string_view text, bool& negative)
{
    // Carry the places from the right so that every digit ends in 0..9.
    std::string digits(text.size(), '0');
    long long carry = 0;
    for (std::size_t i = text.size(); i-- > 0;) {
        long long v = digitValue(text[i]) + carry;
        long long digit = v % 10;
        if (digit < 0)
            digit += 10;
        carry = (v - digit) / 10;
        digits[i] = static_cast<char>('0' + digit);
    }
    const Natural low = Natural::fromDigits(digits);
    negative = carry < 0;
    const Natural high = mulPow10(Natural(static_cast<std::uint64_t>(carry < 0 ? -carry : carry)), text.size());
    if (!negative)
        return high + low;
    if (high < low) {  // cannot happen: |carry| >= 1 outweighs any text.size() digits
        negative = false;
        return low - high;
    }
    return high - low;
}

Natural readValue(std::string_view text, bool& negative)
{
    if (isDigitText(text)) {
        negative = false;
        return Natural::fromDigits(text);
    }
    return looseValue(text, negative);
}

// ---- Widths of the digit-text product ------------------------------------------------

// A product text as the schoolbook builds it: sign, value and width (leading zeros kept).
struct ProductText {
    bool negative = false;
    Natural value;
    std::size_t width = 1;
    bool isZeroText() const { return !negative && width == 1 && value.isZero(); }
    std::string text() const
    {
        std::string out(negative ? 1 : 0, '-');
        value.appendDigits(out, width);
        return out;
    }
};

// The product of two digit texts of widths wa and wb: its rows reach wa + wb - 1 places,
// and a last carry may add one more; no width below one.
std::size_t productWidth(std::size_t wa, std::size_t wb, const Natural& product)
{
    if (wb == 0)
        return 1;
    return std::max({std::size_t{1}, wa + wb - 1, product.digitCount()});
}

ProductText multiplyTexts(const ProductText& x, const ProductText& y)
{
    if (x.isZeroText() || y.isZeroText())
        return ProductText{};
    ProductText r;
    r.negative = x.negative != y.negative;
    r.value = y.width == 0 ? Natural() : x.value * y.value;
    r.width = productWidth(x.width, y.width, r.value);
    return r;
}

}  // namespace

std::string& CalcEngine::addNaturals(const std::string& a, const std::string& b)
{
    if (!isDigitText(a) || !isDigitText(b)) {
        return store(result, looseAdd(a, b));
    }
    const std::size_t width = std::max(a.size(), b.size());
    if (width == 0) {
        return store(result, std::string());
    }
    const Natural sum = Natural::fromDigits(a) + Natural::fromDigits(b);
    return store(result, sum.toDigits(width));
}

std::string& CalcEngine::subtractNaturals(const std::string& a, const std::string& b)
{
    if (a == b) {
        return store(result, "0");
    }
    if (!isDigitText(a) || !isDigitText(b)) {
        return store(result, looseSubtract(a, b));
    }
    if (a.empty() && b == "0")
        return store(result, "-0");  // the longer text counts as the larger: 0 - "" with a "-"
    // By value, so that operands with leading zeros give the true difference too.
    const Natural x = Natural::fromDigits(a);
    const Natural y = Natural::fromDigits(b);
    return store(result, x >= y ? (x - y).toDigits() : signed_(true, (y - x).toDigits()));
}

std::string& CalcEngine::multiplyIntegers(const std::string& a, const std::string& b)
{
    if (a == "0" || b == "0") {
        return store(result, "0");
    }
    std::string_view x = a, y = b;
    const bool negative = dropMinus(x) != dropMinus(y);
    std::string magnitude;
    if (!isDigitText(x) || !isDigitText(y)) {
        magnitude = looseMultiply(x, y);
    } else if ((x == "1" && !y.empty()) || (y == "1" && !x.empty())) {
        // The fraction arithmetic multiplies by the denominator 1 all the time: the other
        // factor is the product, written as wide as the product of the two would be, so a
        // number of millions of digits is not converted to limbs and back for it.
        magnitude = std::string(x == "1" ? y : x);
    } else {
        const Natural product = y.empty() ? Natural() : Natural::fromDigits(x) * Natural::fromDigits(y);
        magnitude = product.toDigits(productWidth(x.size(), y.size(), product));
    }
    return store(result, signed_(negative, std::move(magnitude)));
}

std::string& CalcEngine::IntDivision(const std::string& a, const std::string& b)
{
    if (b == "1") {
        return store(result, a);
    }
    if (a == "0") {
        return store(result, "0");
    }
    std::string_view x = a, y = b;
    bool negative = dropMinus(x) != dropMinus(y);
    x = dropLeadingZeros(x);
    y = dropLeadingZeros(y);
    if (x.size() < y.size()) {
        return store(result, "0");
    }
    bool xNegative = false, yNegative = false;
    const Natural dividend = readValue(x, xNegative);
    const Natural divisor = readValue(y, yNegative);
    negative = negative != (xNegative != yNegative);
    if (divisor.isZero()) {
        // A zero divisor that its caller let through: the texts of the operator "%".
        return store(result, dividend.isZero() ? std::string("NaN") : (negative ? "-" : "+") + INFINITY_SIGN);
    }
    return store(result, signed_(negative, (dividend / divisor).toDigits()));
}

std::string& CalcEngine::integerRemainder(const std::string& a, const std::string& b)
{
    if (b == "0") {
        return store(result, "Inf");
    }
    if (b == "1" || a == "0") {
        return store(result, "0");
    }
    std::string_view x = a, y = b;
    bool negative = dropMinus(x);
    dropMinus(y);
    bool xNegative = false, yNegative = false;
    const Natural dividend = readValue(x, xNegative);
    const Natural divisor = readValue(dropLeadingZeros(y), yNegative);
    negative = negative != xNegative;
    if (divisor.isZero()) {
        return store(result, "Inf");  // "-0", "00": the same answer as for "0"
    }
    const Natural rest = dividend % divisor;
    return store(result, negative && !rest.isZero() ? (divisor - rest).toDigits() : rest.toDigits());
}

std::string& CalcEngine::powerByInteger(const std::string& x, std::int32_t n)
{
    if (n == 0) {
        return store(result, "1");
    }
    const std::string base = trimzeros(x);
    if (base.empty()) {
        return store(result, "[empty]^" + int64ToString(n) + " is not allowed.");
    }
    std::string digits = base;
    std::size_t decimals = 0;
    if (isDecimal(base)) {
        const std::size_t point = base.find('.');
        decimals = base.size() - point - 1;
        digits.erase(point, 1);
    }
    std::string_view magnitude = digits;
    const bool negative = dropMinus(magnitude);
    if (n < 0 || !isDigitText(magnitude)) {
        // No caller passes these; a negative power has no integer digits and a text that is
        // not a number stays a symbolic power.
        return store(result, base + "^" + int64ToString(n) + (n < 0 ? " is not allowed." : ""));
    }
    ProductText s;
    s.negative = negative;
    s.value = Natural::fromDigits(magnitude);
    s.width = magnitude.size();
    if (digits == "0")
        s = ProductText{};

    // Refuse before computing what no desktop can hold: the width alone grows by at least
    // width - 1 per factor, the value by log10 of the base.
    const double exponent = static_cast<double>(n);
    const double byWidth = exponent * (static_cast<double>(s.width) - 1.0) + 1.0;
    const double byValue = s.value.isZero() ? 0.0 : exponent * s.value.log10();
    if (std::max(byWidth, byValue) > static_cast<double>(MAX_RESULT_DIGITS)) {
        return store(result, RESULT_TOO_LARGE_TEXT);
    }

    // From the highest bit of n down: square, and multiply by the base for a set bit.
    int bit = 31;
    while (((static_cast<std::uint32_t>(n) >> bit) & 1) == 0)
        --bit;
    ProductText power = s;
    while (bit-- > 0) {
        power = multiplyTexts(power, power);
        if ((static_cast<std::uint32_t>(n) >> bit) & 1)
            power = multiplyTexts(power, s);
    }
    if (decimals == 0) {
        return store(result, power.text());
    }
    // Exactly n * d digits follow the point; a base without a digit before its point may
    // need zeros in front to reach them.
    const std::size_t places = static_cast<std::size_t>(n) * decimals;
    std::string out(power.negative ? 1 : 0, '-');
    std::string body = power.value.toDigits(std::max(power.width, places));
    const std::size_t point = body.size() - places;
    out.append(body, 0, point);
    out.push_back('.');
    out.append(body, point, std::string::npos);
    return store(result, std::move(out));
}

std::int32_t CalcEngine::integerLog(const std::string& p, std::int32_t base)
{
    // The largest k with base^k <= p: only the integer part of p matters. No k exists
    // below 1, and none is largest for a base below 2.
    std::int32_t k = -1;
    std::string_view text = p;
    if (base >= 2 && isNumber(p) && !text.empty() && text.front() != '-') {
        if (text.front() == '+')
            text.remove_prefix(1);
        const std::string_view whole = text.substr(0, text.find('.'));
        const Natural value = Natural::fromDigits(whole);
        if (!value.isZero()) {
            const Natural b(static_cast<std::uint64_t>(base));
            const double estimate = std::floor(value.log10() / std::log10(static_cast<double>(base)));
            std::uint64_t guess = estimate > 0 ? static_cast<std::uint64_t>(estimate) : 0;
            Natural power = pow(b, guess);
            while (power > value) {
                power = power / b;
                --guess;
            }
            Natural next = power * b;
            while (next <= value) {
                power = std::move(next);
                next = power * b;
                ++guess;
            }
            k = static_cast<std::int32_t>(std::min<std::uint64_t>(guess, std::numeric_limits<std::int32_t>::max()));
        }
    }
    store(result, int64ToString(k));
    return k;
}

}  // namespace vorlan
