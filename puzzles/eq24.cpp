#include "puzzles/eq24.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "engine/calc_engine.h"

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

// A template read by precedence: sums of products of letters and parenthesised parts.
class TemplateReader {
public:
    TemplateReader(const char* text, const std::array<std::int64_t, 4>& values) : m_text(text), m_values(values) {}

    Rational sum()
    {
        Rational value = product();
        while (*m_text == '+' || *m_text == '-') {
            const char op = *m_text++;
            value = combine(value, op, product());
        }
        return value;
    }

private:
    Rational product()
    {
        Rational value = factor();
        while (*m_text == '*' || *m_text == '/') {
            const char op = *m_text++;
            value = combine(value, op, factor());
        }
        return value;
    }

    Rational factor()
    {
        if (*m_text == '(') {
            ++m_text;
            Rational value = sum();
            ++m_text;  // ")"
            return value;
        }
        const char letter = *m_text++;
        return {m_values[static_cast<std::size_t>(letter - 'a')], 1, true};
    }

    const char* m_text;
    const std::array<std::int64_t, 4>& m_values;
};

bool smallWholeNumbers(const std::array<std::string, 4>& values, std::array<std::int64_t, 4>& numbers)
{
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string& text = values[i];
        if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
            return false;
        numbers[i] = std::stoll(text);
    }
    return true;
}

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
    std::vector<std::string> solutions;
    const int mode = engine.getMode();
    if (mode != 0 && mode != 1)
        return solutions;
    std::array<std::int64_t, 4> numbers{};
    if (shortcut && mode == 1 && smallWholeNumbers(values, numbers)) {
        for (const char* pattern : eq24Templates()) {
            const Rational value = TemplateReader(pattern, numbers).sum();
            if (value.valid && value.denominator == 1 && value.numerator == 24)
                solutions.push_back(fillEq24Template(pattern, values));
        }
        // The engine is left as the search through it would leave it: on the last row.
        std::string last;
        engine.evaluate(fillEq24Template(eq24Templates().back(), values), last, mode);
        return solutions;
    }
    // Numerical mode evaluates the templates to the decimals that exact quotients of these
    // values can need, not to a working precision of up to ten million digits (a million
    // took minutes). A quotient of whole numbers that ends at all ends within 3.33 decimals
    // per digit of its denominator, and a quotient cut at more decimals than the values
    // have digits together cannot round to a value that comes out at 24 by chance: so the
    // texts that give "24" are the same at both precisions.
    const std::int32_t precision = engine.getprecision();
    std::int32_t searched = precision;
    if (mode == 0) {
        const std::size_t digits = eq24ValueDigits(engine, values);
        if (digits <= MAX_EQ24_DIGITS)
            searched = std::min(precision, static_cast<std::int32_t>(EQ24_GUARD_DECIMALS + 4 * digits));
    }
    engine.setprecision(searched);
    std::string result;
    for (const char* pattern : eq24Templates()) {
        const std::string text = fillEq24Template(pattern, values);
        engine.evaluate(text, result, mode);
        if (result == "24")
            solutions.push_back(text);
    }
    engine.setprecision(precision);
    // The engine is left as the search at the working precision would leave it: on the
    // last row.
    if (searched != precision)
        engine.evaluate(fillEq24Template(eq24Templates().back(), values), result, mode);
    return solutions;
}

std::size_t eq24ValueDigits(CalcEngine& engine, const std::array<std::string, 4>& values)
{
    std::size_t digits = 0;
    std::string value;
    for (const std::string& text : values) {
        if (text.find_first_not_of("0123456789") == std::string::npos) {
            digits += text.size();
        } else {
            engine.evaluate(text, value, engine.getMode());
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
