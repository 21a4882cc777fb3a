#pragma once
// One term of a series, a sum or a search, evaluated on the window's engine in its
// calculating mode, and the tests of what came back.
#include <gmp.h>

#include <cstdint>
#include <string>

namespace vorlan {

// The most digits the long values of one sum or search may have together: ten
// million terms of a few digits each are a range like any other, but terms that grow
// (2^n, n!, a squaring recursion) would make the walk take hours and its listing fill the
// memory long before the range ends. Values of up to SHORT_VALUE_DIGITS digits are not
// counted, so no range of short terms is ever cut.
inline constexpr std::uint64_t MAX_VALUE_DIGITS = 10'000'000;
inline constexpr std::size_t SHORT_VALUE_DIGITS = 100;
inline constexpr const char* VALUES_TOO_LONG_TEXT = "The values have more than 10000000 digits together; ";

// Counts the digits of the long values of one walk.
class ValueDigits {
public:
    // False once the values taken so far have more digits together than MAX_VALUE_DIGITS.
    bool take(const std::string& value) { return take(value.size()); }
    // The same for a value of `length` characters.
    bool take(std::size_t length)
    {
        if (length > SHORT_VALUE_DIGITS)
            m_digits += length;
        return m_digits <= MAX_VALUE_DIGITS;
    }

private:
    std::uint64_t m_digits = 0;
};

class CalcEngine;

// Series, sums and searches compute terms of numbers in polynomial mode as numerical mode
// computes them: while a walk lasts, a scope of it sets the engine from polynomial to
// numerical mode, and sets polynomial mode back when it ends. Other modes stay as they are.
class WalkModeScope {
public:
    explicit WalkModeScope(CalcEngine& engine);
    ~WalkModeScope();
    WalkModeScope(const WalkModeScope&) = delete;
    WalkModeScope& operator=(const WalkModeScope&) = delete;
    // The mode in which the walk evaluates: 0 numerical or 1 fraction.
    int mode() const { return m_mode == 2 ? 0 : m_mode; }

private:
    CalcEngine& m_engine;
    int m_mode;  // the engine's own, set back at the end
};

// Numerical mode (0): the whole pipeline, divisions and roots to the precision. Fraction
// mode (1): the fraction stages on the text as it stands ("mod" read as the remainder, and
// after the input normalisation when `normalise` is set), exact. Polynomial mode evaluates
// nothing: the empty text.
std::string evaluateTerm(CalcEngine& engine, const std::string& text, int mode, bool normalise);

// evaluateTerm, and whether the text could be read as an expression at all. False when it
// could not: in numerical mode the engine's checks refused it and handed it back as it was
// ("sqrt(2)", "(1)2"); in fraction mode it is no expression of numbers (a name, an operand
// against a bracket) or the fraction stages give no text for it. Such a value is no value
// of the term and must not be listed as one.
bool evaluateReadableTerm(CalcEngine& engine, const std::string& text, int mode, bool normalise, std::string& value);

// The exact value in fraction mode of a term without the walk's variable, as a fraction-mode
// statement computes it ("1/3" is 1|3, "0.5" is 1|2, "-1/7" is -1|7); the empty text when it
// has no fraction (a root left as text, a quotient by zero, a text the fraction stages
// cannot read), which the caller then computes numerically.
std::string exactConstantValue(CalcEngine& engine, const std::string& term);

// A fraction over 1 written as its integer ("4|1" as 4, "-2|1" as -2), as the series write
// every integral value; any other text unchanged.
std::string wholeAsInteger(const std::string& value);

// A number text with at least one digit: an optional sign, digits, at most one ".".
bool isNumberValue(const std::string& text);

// A whole number or a fraction "p|q" of whole numbers with a denominator other than 0.
bool isRationalValue(const std::string& text);
// Sets `value` to the value of such a text (a "+" in front allowed), in lowest terms.
void readRationalValue(const std::string& text, mpq_ptr value);

// A value of fraction mode that later arithmetic can take: a rational, or one of the
// exact texts of powers and roots ("3^2", "sqrtn(4,2)|sqrtn(1,2)"), holding digits and
// operators only. Infinities, "NaN", "undefined", messages and unevaluated names fail.
bool isFractionModeValue(const std::string& text);

}  // namespace vorlan
