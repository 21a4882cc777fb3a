// The up-front estimates of a statement's products, powers, divisions and fraction
// arithmetic (see statement_estimate.h).
#include "engine/statement_estimate.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string_view>
#include <vector>

#include "engine/calc_engine.h"
#include "engine/limits.h"

namespace vorlan {
namespace {

constexpr double NONE = -std::numeric_limits<double>::infinity();
// Integers up to here are held exactly in a double: exponents such as 10^7 or 5*10^6 are
// known by their value, every larger value only by its size.
constexpr double EXACT_LIMIT = 9007199254740992.0;  // 2^53

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
}

std::string_view withoutLeadingZeros(std::string_view digits)
{
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view() : digits.substr(first);
}

// log10 of a digit text without leading zeros (NONE for zero), read from its length and
// its first 17 digits, as the power's own measure reads it.
double log10OfDigits(std::string_view digits)
{
    if (digits.empty())
        return NONE;
    const std::size_t head = std::min<std::size_t>(digits.size(), 17);
    return static_cast<double>(digits.size() - head) + std::log10(std::stod(std::string(digits.substr(0, head))));
}

bool isOperator(std::string_view token)
{
    return token.size() == 1 && std::string_view("+-*/%@^!<>[]~\x02").find(token[0]) != std::string_view::npos;
}

// The items of a formatted postfix text, each followed by ",".
std::vector<std::string_view> itemsOf(const std::string& postfixText)
{
    std::vector<std::string_view> items;
    std::size_t start = 0;
    for (std::size_t comma = postfixText.find(','); comma != std::string::npos;
         start = comma + 1, comma = postfixText.find(',', start))
        items.push_back(std::string_view(postfixText).substr(start, comma - start));
    return items;
}

// An integer known by the bounds of log10 of its absolute value (`lo` is NONE when it may
// be zero), and by its value while that is small.
struct Size {
    bool known = false;
    double lo = NONE;
    double hi = NONE;
    bool exact = false;
    double value = 0;
};

Size exactSize(double value)
{
    Size s;
    s.known = true;
    s.exact = std::fabs(value) <= EXACT_LIMIT;
    s.value = value;
    s.lo = s.hi = value == 0 ? NONE : std::log10(std::fabs(value));
    return s;
}

// The size of an integer text ("-" and digits), or an unknown size.
Size integerSize(std::string_view text)
{
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        text.remove_prefix(1);
    if (!allDigits(text))
        return {};
    const std::string_view digits = withoutLeadingZeros(text);
    if (digits.size() <= 15) {
        const double value = digits.empty() ? 0.0 : std::stod(std::string(digits));
        return exactSize(negative ? -value : value);
    }
    // Read from its first digits, the size of a long number is rounded: a margin keeps the
    // bounds on either side of it, so that 99...9 (rounded to a power of ten) is never
    // taken for one more digit.
    constexpr double ROUNDING_MARGIN = 1e-6;
    Size s;
    s.known = true;
    s.lo = log10OfDigits(digits) - ROUNDING_MARGIN;
    s.hi = s.lo + 2 * ROUNDING_MARGIN;
    return s;
}

Size productSize(const Size& a, const Size& b)
{
    if (!a.known || !b.known)
        return {};
    if (a.exact && b.exact && std::fabs(a.value * b.value) <= EXACT_LIMIT)
        return exactSize(a.value * b.value);
    Size s;
    s.known = true;
    s.lo = a.lo + b.lo;
    s.hi = a.hi + b.hi;
    return s;
}

// a + b or a - b (`difference`); only the upper bound survives a sum of terms of sizes
// that may cancel.
Size sumSize(const Size& a, const Size& b, bool difference)
{
    if (!a.known || !b.known)
        return {};
    if (a.exact && b.exact) {
        const double value = difference ? a.value - b.value : a.value + b.value;
        if (std::fabs(value) <= EXACT_LIMIT)
            return exactSize(value);
    }
    if (a.exact && a.value == 0)
        return b;
    if (b.exact && b.value == 0)
        return a;
    Size s;
    s.known = true;
    s.hi = std::max(a.hi, b.hi) + std::log10(2.0);
    // A term ten times the other keeps at least nine tenths of its size.
    if (a.lo > b.hi + 1)
        s.lo = a.lo + std::log10(0.9);
    else if (b.lo > a.hi + 1)
        s.lo = b.lo + std::log10(0.9);
    return s;
}

// n-th power of a (n a known exponent >= 0).
Size powerSize(const Size& a, double n)
{
    if (!a.known)
        return {};
    if (n == 0)
        return exactSize(1);
    if (a.exact) {
        const double value = std::pow(a.value, n);
        if (std::fabs(value) <= EXACT_LIMIT)
            return exactSize(value);
    }
    Size s;
    s.known = true;
    s.lo = a.lo == NONE ? NONE : n * a.lo;
    s.hi = a.hi == NONE ? NONE : n * a.hi;
    return s;
}

bool isNonNegativeInteger(const Size& s) { return s.exact && s.value >= 0 && s.value == std::floor(s.value); }

// A product of integers has floor(log10 |a| + log10 |b|) + 1 digits; it passes the limit
// when that sum reaches MAX_RESULT_DIGITS. A power is measured as the power measures itself
// (n log10 x + 1 digits), so that the verdict is the same before and after its operands.
bool productPasses(const Size& s) { return s.known && s.lo >= static_cast<double>(MAX_RESULT_DIGITS); }
bool powerPasses(const Size& s) { return s.known && s.lo + 1 > static_cast<double>(MAX_RESULT_DIGITS); }

// --- Numerical mode -------------------------------------------------------------------

// The work of the divisions and roots of one statement, in digits written at the
// precision: each division writes one precision's worth (0.3 s a million digits at these
// lengths), a root as many, each sum, difference or product of a number with decimals at
// the precision a tenth of that, and the value with those decimals, written out once,
// nine tenths. The bound lets 1/3 alone run to 6578947 decimals, 1/3+1/3 to 4166666 and
// 1/3-1/3+1/3-1/3 to 2403846, each some 2.4 s.
constexpr double MAX_DIVISION_WORK = 12'500'000;
constexpr double WRITTEN_VALUE_SHARE = 0.9;
constexpr double DECIMAL_STEP_SHARE = 0.1;
constexpr double ROOT_SHARE = 1.0;

// A quotient that ends (1/2, 3/40) writes its digits in about half the time.
constexpr double ENDING_QUOTIENT_SHARE = 0.5;

// True when a/b, for small integers, has a finite decimal expansion.
bool endsWithinPrecision(const Size& a, const Size& b)
{
    if (!a.exact || !b.exact || b.value == 0)
        return false;
    auto d = static_cast<long long>(std::fabs(b.value)) / std::gcd(static_cast<long long>(std::fabs(a.value)),
                                                                    static_cast<long long>(std::fabs(b.value)));
    while (d % 2 == 0)
        d /= 2;
    while (d % 5 == 0)
        d /= 5;
    return d == 1;
}

struct Item {
    bool number = false;    // a number, or a value computed from numbers only
    bool decimals = false;  // carries the precision's decimals (a quotient or a root)
    Size size;              // for an integer
};

Item numericalLeaf(std::string_view token)
{
    Item item;
    // Polynomial mode writes a power of numbers as one written term ("10^9999999").
    if (const std::size_t caret = token.find('^'); caret != std::string_view::npos) {
        const Size base = integerSize(token.substr(0, caret));
        const Size exponent = integerSize(token.substr(caret + 1));
        if (base.known && isNonNegativeInteger(exponent)) {
            item.number = true;
            item.size = powerSize(base, exponent.value);
        }
        return item;
    }
    std::string_view body = token;
    if (!body.empty() && (body[0] == '-' || body[0] == '+'))
        body.remove_prefix(1);
    const std::size_t point = body.find('.');
    if (point == std::string_view::npos) {
        item.number = allDigits(body);
        item.size = integerSize(body);
        return item;
    }
    const std::string_view whole = body.substr(0, point);
    const std::string_view fraction = body.substr(point + 1);
    item.number = (whole.empty() || allDigits(whole)) && (fraction.empty() || allDigits(fraction)) &&
                  !(whole.empty() && fraction.empty());
    return item;
}

}  // namespace

std::string numericalStatementRefusal(const std::string& postfixText, std::uint64_t precision)
{
    // Without a power, a product has no more digits than the text, and the text holds at
    // most one division for every two of its characters: a short text at a usual precision
    // (a sum's or a series' term at each of its values) is passed without reading it.
    const double places = static_cast<double>(precision);
    if (postfixText.find('^') == std::string::npos && postfixText.size() < MAX_RESULT_DIGITS &&
        (static_cast<double>(postfixText.size()) / 2 + 1) * std::max(places, 1.0) * BUILD_SLOWDOWN <=
            MAX_DIVISION_WORK)
        return {};
    const std::vector<std::string_view> items = itemsOf(postfixText);
    if (items.size() < 3)
        return {};
    std::vector<Item> stack;
    double work = 0;
    for (const std::string_view token : items) {
        if (!isOperator(token)) {
            stack.push_back(numericalLeaf(token));
            if (powerPasses(stack.back().size))
                return RESULT_TOO_LARGE_TEXT;
            continue;
        }
        if (stack.size() < 2)
            return {};
        const Item b = stack.back();
        stack.pop_back();
        const Item a = stack.back();
        stack.pop_back();
        Item r;
        r.number = a.number && b.number;
        r.decimals = a.decimals || b.decimals;
        switch (token[0]) {
        case '+':
        case '-':
            r.size = sumSize(a.size, b.size, token[0] == '-');
            if (r.number && r.decimals && !(a.size.exact && a.size.value == 0))
                work += DECIMAL_STEP_SHARE * places;
            break;
        case '*':
            r.size = productSize(a.size, b.size);
            if (productPasses(r.size))
                return RESULT_TOO_LARGE_TEXT;
            if (r.number && r.decimals)
                work += DECIMAL_STEP_SHARE * places;
            break;
        case '/':
            if (a.size.exact && b.size.exact && b.size.value != 0 && std::fmod(a.size.value, b.size.value) == 0) {
                r.size = exactSize(a.size.value / b.size.value);  // a whole quotient writes no decimals
            } else if (r.number && !(b.size.exact && b.size.value == 0)) {
                work += endsWithinPrecision(a.size, b.size) ? ENDING_QUOTIENT_SHARE * places : places;
                r.decimals = true;
            }
            break;
        case '^':
            if (isNonNegativeInteger(b.size)) {
                r.size = powerSize(a.size, b.size.value);
                if (powerPasses(r.size))
                    return RESULT_TOO_LARGE_TEXT;
            } else if (r.number && (b.decimals || !b.size.known)) {
                // An exponent that is no integer: a root at the precision.
                work += ROOT_SHARE * places;
                r.decimals = true;
            }
            break;
        case '@':
            if (a.size.known && b.size.known) {
                r.size.known = true;
                r.size.hi = b.size.hi;
            }
            r.decimals = false;
            break;
        default:
            // Comparisons, quotients, percentages and falling products: values this
            // estimate does not follow.
            break;
        }
        stack.push_back(r);
    }
    // From a precision of MAX_RESULT_DIGITS - 1 on, a quotient that does not end refuses
    // itself by its length at once.
    if (work > 0)
        work += WRITTEN_VALUE_SHARE * places;
    if (places + 2 <= static_cast<double>(MAX_RESULT_DIGITS) && work * BUILD_SLOWDOWN > MAX_DIVISION_WORK)
        return DIVISIONS_TOO_LONG_TEXT;
    return {};
}

ProductDigits productDigits(const std::string& a, const std::string& b)
{
    // multiplyNumbers multiplies the digits of both operands without their points and
    // puts the point in front of the decimals of both; a product of digit texts of m and n
    // digits has m + n - 1 or m + n digits.
    std::size_t lengths = 0;
    std::size_t decimals = 0;
    for (const std::string* operand : {&a, &b}) {
        std::string_view body = *operand;
        if (!body.empty() && (body[0] == '-' || body[0] == '+'))
            body.remove_prefix(1);
        const std::size_t point = body.find('.');
        std::string_view whole = body.substr(0, point);
        std::string_view fraction = point == std::string_view::npos ? std::string_view() : body.substr(point + 1);
        decimals += fraction.size();
        whole = withoutLeadingZeros(whole);
        const std::size_t significant =
            whole.empty() ? fraction.size() - std::min(fraction.find_first_not_of('0'), fraction.size())
                          : whole.size() + fraction.size();
        if (significant == 0)
            return {1, 1};  // a zero product
        lengths += significant;
    }
    const auto written = [decimals](std::size_t length) {
        return static_cast<double>(std::max(length, decimals + 1));
    };
    return {written(lengths - 1), written(lengths)};
}

double writtenDigits(const std::string& number)
{
    return static_cast<double>(std::count_if(number.begin(), number.end(), isDigit));
}

// --- Fraction mode --------------------------------------------------------------------

namespace {

// A fraction known by the sizes of its numerator and denominator (their reduced form is
// not known: a product may cancel), and whether it is an integer (denominator 1).
struct Fraction {
    bool known = false;
    bool integer = false;
    Size numerator;
    Size denominator;
    // A power of a small fraction: its base (reduced, the sign left out) and exponent.
    bool power = false;
    double baseNumerator = 0;
    double baseDenominator = 0;
    double exponent = 0;
};

// a*b (or a/b, `over`) of two powers of small fractions to the same exponent whose bases
// multiply to 1: numerator and denominator of the product are the same number, which the
// reduction finds at once.
bool cancelsToOne(const Fraction& a, const Fraction& b, bool over)
{
    if (!a.power || !b.power || a.exponent != b.exponent)
        return false;
    const double top = a.baseNumerator * (over ? b.baseDenominator : b.baseNumerator);
    const double bottom = a.baseDenominator * (over ? b.baseNumerator : b.baseDenominator);
    return top == bottom && top <= EXACT_LIMIT;
}

// n/d reduced, for small integers n and d (d not zero); the sign goes to the numerator.
Fraction exactFraction(double n, double d)
{
    Fraction f;
    const auto top = static_cast<long long>(std::fabs(n));
    const auto bottom = static_cast<long long>(std::fabs(d));
    const long long g = std::max(std::gcd(top, bottom), 1LL);
    const double sign = (n < 0) != (d < 0) ? -1.0 : 1.0;
    f.known = true;
    f.numerator = exactSize(sign * static_cast<double>(top / g));
    f.denominator = exactSize(static_cast<double>(bottom / g));
    f.integer = bottom / g == 1;
    return f;
}

bool isExact(const Fraction& f) { return f.known && f.numerator.exact && f.denominator.exact && f.denominator.value != 0; }

// The exact value of a step on two small fractions, or an unknown fraction when a part
// of it is not small.
Fraction exactStep(char op, const Fraction& a, const Fraction& b)
{
    const double an = a.numerator.value, ad = a.denominator.value, bn = b.numerator.value, bd = b.denominator.value;
    double n = 0, d = 0;
    switch (op) {
    case '+':
        n = an * bd + bn * ad;
        d = ad * bd;
        break;
    case '-':
        n = an * bd - bn * ad;
        d = ad * bd;
        break;
    case '*':
        n = an * bn;
        d = ad * bd;
        break;
    case '/':
        n = an * bd;
        d = ad * bn;
        break;
    default:
        return {};
    }
    if (d == 0 || std::fabs(n) > EXACT_LIMIT || std::fabs(d) > EXACT_LIMIT)
        return {};
    return exactFraction(n, d);
}

Fraction fractionLeaf(std::string_view token)
{
    Fraction f;
    const bool negative = !token.empty() && token[0] == '-';
    if (negative)
        token.remove_prefix(1);
    const std::size_t bar = token.find('|');
    const std::size_t point = token.find('.');
    if (bar != std::string_view::npos) {
        f.numerator = integerSize(token.substr(0, bar));
        f.denominator = integerSize(token.substr(bar + 1));
    } else if (point != std::string_view::npos) {
        // A decimal is its digits over a power of ten.
        const std::string_view whole = token.substr(0, point);
        const std::string_view decimals = token.substr(point + 1);
        if ((!whole.empty() && !allDigits(whole)) || (!decimals.empty() && !allDigits(decimals)))
            return f;
        f.numerator = integerSize(std::string(whole) + std::string(decimals));
        f.denominator.known = true;
        f.denominator.lo = f.denominator.hi = static_cast<double>(decimals.size());
        if (decimals.size() <= 15)
            f.denominator = exactSize(std::pow(10.0, static_cast<double>(decimals.size())));
    } else {
        f.numerator = integerSize(token);
        f.denominator = exactSize(1);
    }
    if (!f.numerator.known || !f.denominator.known)
        return {};
    f.known = true;
    if (isExact(f))
        return exactFraction(negative ? -f.numerator.value : f.numerator.value, f.denominator.value);  // reduced, as every operator reduces it
    f.integer = f.denominator.exact && f.denominator.value == 1;
    return f;
}

// The digits that a product, quotient, sum or difference of fractions of these sizes
// multiplies and reduces: its cross products and the gcd over them.
double fractionDigits(const Fraction& f) { return std::max(f.numerator.hi, 0.0) + std::max(f.denominator.hi, 0.0); }

// The work of fraction arithmetic, in digits multiplied and reduced: the parts of the
// operands of each step on long fractions, weighted by the step, and the parts of each
// power as it writes them. A sum or difference multiplies three cross products and
// reduces their sum by a gcd of its full length; a product or quotient multiplies two
// and reduces by a gcd. A difference of a value and itself reduces 0, and a product of
// powers that cancel to 1 reduces a number by itself: both cost less. Steps on short
// fractions are not counted. The bound is some 2.0-2.5 s: (2/3)^1600000+(3/5)^1600000,
// (2/3)^2970000*(3/5)^2970000, (2/3)^3480000-(2/3)^3480000 and
// (2/3)^5140000*(3/2)^5140000 are the last computed.
constexpr double MAX_FRACTION_WORK = 16'000'000;
constexpr double SUM_WEIGHT = 4.1;
constexpr double PRODUCT_WEIGHT = 1.75;
constexpr double SAME_DIFFERENCE_WEIGHT = 1.95;
constexpr double CANCELLING_PRODUCT_WEIGHT = 1.0;
constexpr double POWER_WEIGHT = 1.0;
constexpr double SHORT_FRACTION_DIGITS = 100'000;

}  // namespace

std::string fractionStatementRefusal(const std::string& postfixText)
{
    // Without a power, the numerator and the denominator of a step have no more digits
    // together than twice the text and a digit for each sum, so a text of less than a
    // quarter of the long fractions' digits (a sum's or a series' term at each of its
    // values) is passed without reading it.
    if (postfixText.find('^') == std::string::npos &&
        static_cast<double>(postfixText.size()) < SHORT_FRACTION_DIGITS / 4)
        return {};
    const std::vector<std::string_view> items = itemsOf(postfixText);
    if (items.size() < 3)
        return {};
    std::vector<Fraction> stack;
    std::vector<std::size_t> begins;  // the first item of each operand's postfix
    double work = 0;
    bool longSteps = false;  // a sum, difference, product or quotient of long fractions
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string_view token = items[i];
        if (!isOperator(token)) {
            stack.push_back(fractionLeaf(token));
            begins.push_back(i);
            continue;
        }
        if (stack.size() < 2)
            return {};
        const Fraction b = stack.back();
        stack.pop_back();
        const Fraction a = stack.back();
        stack.pop_back();
        const std::size_t bBegin = begins.back();
        begins.pop_back();
        const std::size_t aBegin = begins.back();
        // The same postfix on both sides is the same value.
        const bool same = bBegin - aBegin == i - bBegin &&
                          std::equal(items.begin() + static_cast<std::ptrdiff_t>(aBegin),
                                     items.begin() + static_cast<std::ptrdiff_t>(bBegin),
                                     items.begin() + static_cast<std::ptrdiff_t>(bBegin));
        Fraction r;
        const bool known = a.known && b.known;
        const double digits = known ? fractionDigits(a) + fractionDigits(b) : 0;
        const bool counted = known && digits > SHORT_FRACTION_DIGITS;
        if (isExact(a) && isExact(b) && std::string_view("+-*/").find(token[0]) != std::string_view::npos) {
            // The value itself while it is small: exponents such as 10^7 or 5*10^6.
            stack.push_back(exactStep(token[0], a, b));
            continue;
        }
        switch (token[0]) {
        case '+':
        case '-':
            if (!known)
                break;
            if (a.numerator.exact && a.numerator.value == 0 && token[0] == '-') {
                r = b;  // the sign in front of a value
                break;
            }
            r.known = true;
            if (a.integer && b.integer) {
                r.integer = true;
                r.numerator = sumSize(a.numerator, b.numerator, token[0] == '-');
                r.denominator = exactSize(1);
            } else {
                r.numerator.known = r.denominator.known = true;
                r.numerator.hi = std::max(a.numerator.hi + b.denominator.hi, b.numerator.hi + a.denominator.hi) +
                                 std::log10(2.0);
                r.denominator.hi = a.denominator.hi + b.denominator.hi;
            }
            if (counted) {
                work += (same && token[0] == '-' ? SAME_DIFFERENCE_WEIGHT : SUM_WEIGHT) * digits;
                longSteps = longSteps || !(a.integer && b.integer);
            }
            break;
        case '*':
        case '/': {
            if (!known)
                break;
            const bool times = token[0] == '*';
            const Size& bTop = times ? b.numerator : b.denominator;
            const Size& bBottom = times ? b.denominator : b.numerator;
            r.known = true;
            if (a.integer && b.integer && times) {
                r.integer = true;
                r.numerator = productSize(a.numerator, b.numerator);
                r.denominator = exactSize(1);
                if (productPasses(r.numerator))
                    return RESULT_TOO_LARGE_TEXT;
            } else {
                r.numerator.known = r.denominator.known = true;
                r.numerator.hi = a.numerator.hi + bTop.hi;
                r.denominator.hi = a.denominator.hi + bBottom.hi;
            }
            if (counted) {
                work += (cancelsToOne(a, b, !times) ? CANCELLING_PRODUCT_WEIGHT : PRODUCT_WEIGHT) * digits;
                longSteps = longSteps || !(a.integer && b.integer);
            }
            break;
        }
        case '^':
            // An exponent beyond the machine integers has its own refusal.
            if (a.known && b.known && b.integer && b.numerator.exact && b.numerator.value >= 0 &&
                b.numerator.value <= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
                const double n = b.numerator.value;
                r.known = true;
                r.integer = a.integer;
                r.numerator = powerSize(a.numerator, n);
                r.denominator = powerSize(a.denominator, n);
                // The power measures the larger of its parts.
                const double lo = std::max(r.numerator.lo, r.denominator.lo);
                if (lo != NONE && lo > static_cast<double>(MAX_RESULT_DIGITS))
                    return RESULT_TOO_LARGE_TEXT;
                const double written = fractionDigits(r);
                if (written > SHORT_FRACTION_DIGITS)
                    work += POWER_WEIGHT * written;
                if (isExact(a)) {
                    r.power = true;
                    r.baseNumerator = std::fabs(a.numerator.value);
                    r.baseDenominator = a.denominator.value;
                    r.exponent = n;
                }
            }
            break;
        default:
            break;
        }
        stack.push_back(r);
    }
    if (longSteps && work * BUILD_SLOWDOWN > MAX_FRACTION_WORK)
        return FRACTION_ARITHMETIC_TOO_LONG_TEXT;
    return {};
}

}  // namespace vorlan
