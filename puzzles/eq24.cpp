#include "puzzles/eq24.h"

#include <gmpxx.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "arith/fraction.h"
#include "engine/calc_engine.h"
#include "engine/limits.h"
#include "interp/text_helpers.h"
#include "puzzles/term_value.h"

namespace vorlan {

namespace {

// The decimals beyond four per digit of the values that the numerical search carries.
constexpr std::size_t EQ24_GUARD_DECIMALS = 100;

// Exact rationals for the templates of four whole numbers of at most six digits: every
// numerator and denominator is a product of at most four of them (below 10^24), so 128
// bits hold them without overflow.
struct Rational {
    __int128 numerator = 0;
    __int128 denominator = 1;
    bool valid = true;
};

__int128 gcd128(__int128 a, __int128 b)
{
    if (a < 0)
        a = -a;
    while (b != 0) {
        const __int128 t = a % b;
        a = b;
        b = t < 0 ? -t : t;
    }
    return a;
}

Rational reduced(__int128 numerator, __int128 denominator)
{
    if (denominator == 0)
        return {0, 1, false};
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const __int128 g = gcd128(numerator, denominator);
    return {numerator / g, denominator / g, true};
}

Rational combine(const Rational& left, char op, const Rational& right)
{
    if (!left.valid || !right.valid)
        return {0, 1, false};
    switch (op) {
    case '+': return reduced(left.numerator * right.denominator + right.numerator * left.denominator,
                             left.denominator * right.denominator);
    case '-': return reduced(left.numerator * right.denominator - right.numerator * left.denominator,
                             left.denominator * right.denominator);
    case '*': return reduced(left.numerator * right.numerator, left.denominator * right.denominator);
    default: return reduced(left.numerator * right.denominator, left.denominator * right.numerator);
    }
}

// The exact value of a template, or none after a division by zero.
using Exact = std::optional<mpq_class>;

Exact combine(const Exact& left, char op, const Exact& right)
{
    if (!left || !right)
        return std::nullopt;
    switch (op) {
    case '+': return mpq_class(*left + *right);
    case '-': return mpq_class(*left - *right);
    case '*': return mpq_class(*left * *right);
    default: return sgn(*right) == 0 ? Exact() : Exact(mpq_class(*left / *right));
    }
}

// A template read by precedence: sums of products of letters and parenthesised parts, on
// Rational or Exact values.
template <typename Value, typename Letter>
class TemplateReader {
public:
    TemplateReader(const char* text, const std::array<Letter, 4>& values) : m_text(text), m_values(values) {}

    Value sum()
    {
        Value value = product();
        while (*m_text == '+' || *m_text == '-') {
            const char op = *m_text++;
            value = combine(value, op, product());
        }
        return value;
    }

private:
    Value product()
    {
        Value value = factor();
        while (*m_text == '*' || *m_text == '/') {
            const char op = *m_text++;
            value = combine(value, op, factor());
        }
        return value;
    }

    Value factor()
    {
        if (*m_text == '(') {
            ++m_text;
            Value value = sum();
            ++m_text;  // ")"
            return value;
        }
        const char letter = *m_text++;
        return Value(m_values[static_cast<std::size_t>(letter - 'a')]);
    }

    const char* m_text;
    const std::array<Letter, 4>& m_values;
};

bool isTwentyFour(const Rational& value) { return value.valid && value.denominator == 1 && value.numerator == 24; }

bool isTwentyFour(const Exact& value) { return value && *value == 24; }

// The filled templates whose exact value is 24.
template <typename Value, typename Letter>
std::vector<std::string> exactSolutions(const std::array<std::string, 4>& values, const std::array<Letter, 4>& numbers)
{
    std::vector<std::string> solutions;
    for (const char* pattern : eq24Templates())
        if (isTwentyFour(TemplateReader<Value, Letter>(pattern, numbers).sum()))
            solutions.push_back(fillEq24Template(pattern, values));
    return solutions;
}

// A value written in digits alone.
bool writtenInDigits(const std::string& text) { return !text.empty() && isDigitText(text); }

bool smallWholeNumbers(const std::array<std::string, 4>& values, std::array<Rational, 4>& numbers)
{
    for (std::size_t i = 0; i < 4; ++i) {
        if (values[i].size() > 6 || !writtenInDigits(values[i]))
            return false;
        numbers[i] = {std::stoll(values[i]), 1, true};
    }
    return true;
}

// The exact values of the four texts, as fraction mode computes them; false when one has
// none (a root of 2 stays a root there).
bool exactNumbers(CalcEngine& engine, const std::array<std::string, 4>& values, std::array<mpq_class, 4>& numbers)
{
    std::string value;
    for (std::size_t i = 0; i < 4; ++i) {
        if (writtenInDigits(values[i])) {
            numbers[i] = mpz_class(values[i], 10);
            continue;
        }
        engine.evaluate(values[i], value, 1);
        if (!isExactFractionText(value))
            return false;
        readRationalValue(value, numbers[i].get_mpq_t());
    }
    return true;
}

// The mode whose evaluation of a template the engine is left with. Polynomial mode's own
// evaluation of a quotient of numbers writes out a polynomial division: it keeps the exact
// value of the search.
int exactMode(int mode) { return mode == 2 ? 1 : mode; }

}  // namespace

std::string fillEq24Template(const char* pattern, const std::array<std::string, 4>& values)
{
    std::string text;
    for (const char* p = pattern; *p != '\0'; ++p) {
        if (*p >= 'a' && *p <= 'd')
            text += values[static_cast<std::size_t>(*p - 'a')];
        else
            text += *p;
    }
    return text;
}

std::vector<std::string> eq24Solutions(CalcEngine& engine, const std::array<std::string, 4>& values, bool shortcut)
{
    const int mode = engine.getMode();
    const std::string lastRow = fillEq24Template(eq24Templates().back(), values);
    std::string result;
    // Every mode counts a template by its exact value, as fraction mode computes it: a
    // rounded quotient misses 8/(3-8/3), and a decimal comes out as "24.0". Four small
    // whole numbers are computed on rationals of 128 bits directly, which gives the same
    // texts as the engine (unless `shortcut` is off); numerical and polynomial mode compute
    // any four values that have exact values on GMP's rationals.
    std::array<Rational, 4> small;
    std::array<mpq_class, 4> numbers;
    std::vector<std::string> solutions;
    bool computed = false;
    if (shortcut && smallWholeNumbers(values, small)) {
        solutions = exactSolutions<Rational>(values, small);
        computed = true;
    } else if (shortcut && mode != 1 && exactNumbers(engine, values, numbers)) {
        solutions = exactSolutions<Exact>(values, numbers);
        computed = true;
    }
    if (computed) {
        // The engine is left as the search through it would leave it: on the last row.
        engine.evaluate(lastRow, result, exactMode(mode));
        return solutions;
    }
    // Only a template that fraction mode gives no fraction for is decided by its numerical
    // value, which is evaluated to the decimals that exact quotients of these values can
    // need, not to a working precision of up to ten million digits (a million took
    // minutes). A quotient of whole numbers that ends at all ends within 3.33 decimals per
    // digit of its denominator, and a quotient cut at more decimals than the values have
    // digits together cannot round to a value that comes out at 24 by chance: so the texts
    // that give "24" are the same at both precisions.
    const std::int32_t precision = engine.getprecision();
    std::int32_t searched = precision;
    if (mode != 1) {
        const std::size_t digits = eq24ValueDigits(engine, values);
        if (digits <= MAX_EQ24_DIGITS)
            searched = std::min(precision, static_cast<std::int32_t>(EQ24_GUARD_DECIMALS + 4 * digits));
    }
    engine.setprecision(searched);
    for (const char* pattern : eq24Templates()) {
        const std::string text = fillEq24Template(pattern, values);
        engine.evaluate(text, result, 1);
        if (mode != 1 && !isExactFractionText(result))
            engine.evaluate(text, result, 0);
        if (result == "24")
            solutions.push_back(text);
    }
    engine.setprecision(precision);
    // The engine is left as the search in its own mode at the working precision would
    // leave it: on the last row.
    if (exactMode(mode) != 1)
        engine.evaluate(lastRow, result, mode);
    return solutions;
}

std::size_t eq24ValueDigits(CalcEngine& engine, const std::array<std::string, 4>& values, std::string* refusal)
{
    const auto written = [](const std::string& text) { return text.find_first_not_of("0123456789") == std::string::npos; };
    std::string value;
    const bool fractionMode = engine.getMode() == 1;
    if (refusal && !fractionMode) {
        for (const std::string& text : values) {
            if (written(text))
                continue;
            engine.evaluate(text, value, 0);
            if (isRefusalText(value)) {
                *refusal = value;
                return 0;
            }
        }
    }
    std::size_t digits = 0;
    for (const std::string& text : values) {
        if (written(text)) {
            digits += text.size();
        } else {
            engine.evaluate(text, value, 1);
            if (refusal && fractionMode && isRefusalText(value)) {
                *refusal = value;
                return 0;
            }
            digits += value.size();
        }
    }
    return digits;
}

int eq24(CalcEngine& engine, const std::array<std::string, 4>& values, std::ostream& console)
{
    const std::vector<std::string> solutions = eq24Solutions(engine, values);
    for (const std::string& text : solutions)
        console << text << "==24" << std::endl;
    return static_cast<int>(solutions.size());
}

}  // namespace vorlan
