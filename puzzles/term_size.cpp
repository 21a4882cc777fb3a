// SizeReader (puzzles/walk_cost_measures.h): the sizes of a term's values, read from its
// text, and the work of its long numbers by operator on integers and on the engine.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <numeric>

#include "engine/limits.h"
#include "puzzles/integer_term.h"
#include "puzzles/walk_cost_measures.h"

namespace vorlan::walkcost {

namespace {

// The engine's cost of each digit of an operator that takes more than ENGINE_DIGIT_COST.
constexpr double ENGINE_FRACTION_SUM_DIGIT_COST = 0.087;
constexpr double ENGINE_FRACTION_POWER_DIGIT_COST = 0.011;
// A numerical quotient of long numbers divides their digit texts to the precision (n!/2^n,
// n!/(n-1)!). One by a short divisor (10^n/7) takes a pass over the digits, and so does one
// whose divisor is the longer (1/2^n, 1/n!, 2^n/3^n): its quotient is below 1, a few digits.
constexpr double ENGINE_NUMERICAL_QUOTIENT_DIGIT_COST = 0.015;
constexpr double ENGINE_NUMERICAL_SHORT_DIVISOR_DIGIT_COST = 0.008;
constexpr double ENGINE_NUMERICAL_SHORT_QUOTIENT_DIGIT_COST = 0.0062;
// A fraction power of a short number takes a little for every digit of its value beyond
// the first ten (1.5^100 is 3^100|2^100).
constexpr double FRACTION_SHORT_POWER_DIGIT_COST = 0.055;
// A numerical power of a decimal base works on the digit texts of the decimals.
constexpr double NUMERICAL_DECIMAL_POWER_COST = 2.0;
// A fraction's quotient reduces by the common divisor, without the cross products of a sum.
constexpr double ENGINE_FRACTION_QUOTIENT_DIGIT_COST = 0.02;
// The remainder of a long number by a short one: a pass over its digits in numerical mode,
// a division of fractions in fraction mode.
constexpr double ENGINE_REMAINDER_DIGIT_COST = 0.0025;
constexpr double ENGINE_FRACTION_REMAINDER_DIGIT_COST = 0.012;
// A factorial multiplies as many numbers as its argument says, twice a power's work.
constexpr double ENGINE_FACTORIAL_DIGIT_COST = 0.010;
constexpr double ENGINE_FRACTION_FACTORIAL_DIGIT_COST = 0.016;

// The cost of each digit of the longest operand or result of `op` on the engine.
double engineDigitCost(char op, int mode)
{
    if (op == '!')
        return mode == 1 ? ENGINE_FRACTION_FACTORIAL_DIGIT_COST : ENGINE_FACTORIAL_DIGIT_COST;
    if (op == '@')
        return mode == 1 ? ENGINE_FRACTION_REMAINDER_DIGIT_COST : ENGINE_REMAINDER_DIGIT_COST;
    if (mode == 1 && (op == '/' || op == '|'))
        return ENGINE_FRACTION_QUOTIENT_DIGIT_COST;
    if (mode == 1 && (op == '+' || op == '-'))
        return ENGINE_FRACTION_SUM_DIGIT_COST;
    if (mode == 1 && op == '^')
        return ENGINE_FRACTION_POWER_DIGIT_COST;
    return ENGINE_DIGIT_COST;
}
// The kind of work of `op` on the engine.
WorkKind engineKind(char op)
{
    switch (op) {
    case '^':
        return WorkKind::Power;
    case '!':
        return WorkKind::Factorial;
    case '@':
        return WorkKind::Remainder;
    case '/':
    case '|':
        return WorkKind::Quotient;
    case '+':
    case '-':
        return WorkKind::Sum;
    default:
        return WorkKind::Product;
    }
}
// The engine reads a long written number at every evaluation, for a little more than an
// operator on a number of its length costs (measured on printSeries and printRecursiveSeries
// of n/2+10^k and a+10^k-10^k with 10^k written out, k from 1000 to 20000).
constexpr double ENGINE_WRITTEN_DIGIT_COST = 0.02;
// The kind of a numerical quotient's work, by its operands' digits.
WorkKind numericalQuotientKind(double dividendDigits, double divisorDigits)
{
    if (divisorDigits <= SHORT_DIGITS)
        return WorkKind::ShortDivisorQuotient;
    // The sizes are bounds: only a divisor longer by more than a short number is surely the
    // longer ((n-1)! is sized as n!).
    if (dividendDigits + SHORT_DIGITS < divisorDigits)
        return WorkKind::LongDivisorQuotient;
    return WorkKind::Quotient;
}
// The cost of each digit of the longest of a numerical quotient's operands and result.
double numericalQuotientDigitCost(WorkKind kind)
{
    if (kind == WorkKind::ShortDivisorQuotient)
        return ENGINE_NUMERICAL_SHORT_DIVISOR_DIGIT_COST;
    if (kind == WorkKind::LongDivisorQuotient)
        return ENGINE_NUMERICAL_SHORT_QUOTIENT_DIGIT_COST;
    return ENGINE_NUMERICAL_QUOTIENT_DIGIT_COST;
}
// A numerical power to an exponent with decimals takes a root to the precision.
constexpr double NUMERICAL_ROOT_COST = 1.3;
// A root of a radicand of up to this many digits costs NUMERICAL_ROOT_COST (n^0.5, n^1.5);
// beyond, its Newton steps cost about ROOT_LIMB_COST times the square root of its limbs
// (2^n% over n up to 140000, radicands of 42,000 digits), and the power of a base other
// than 2 about this share of a power of the radicand's length (n^n% up to 20000).
constexpr double ROOT_SHORT_RADICAND_DIGITS = 1000;
constexpr double ROOT_LIMB_COST = 0.75;
constexpr double ROOT_POWER_SHARE = 1.0;
// "!n" is computed on GMP, written out as a text and read again: its texts cost as much as
// two written numbers of its length.
constexpr double SUM_OF_FACTORIALS_TEXTS = 2;
constexpr double LOW_MARGIN = 1e-9;  // a least magnitude computed in floating point stays below the true one

double writtenWork(double digits)
{
    return digits <= SHORT_DIGITS ? 0 : engineWork(digits, ENGINE_DIGIT_COST) + ENGINE_WRITTEN_DIGIT_COST * digits;
}

}  // namespace

struct SizeReader::Size {
    double log = 0;        // decimal logarithm of the magnitude
    double value = 1;      // the magnitude itself, capped, for an exponent or a factorial
    bool negative = false;  // written with a minus sign in front
    bool zero = false;      // a written 0, and what it makes zero (0*n^100)
    double low = NO_LOW;    // the least decimal logarithm the magnitude can have
    bool nonNegative = false;  // known not to be negative
    // The digits a decimal writes after its point (numerical mode), or those of a
    // fraction's denominator (fraction mode): 0.5^n writes n of them.
    double decimals = 0;
    // In fraction mode, the decimal logarithm of the numerator when it is known apart
    // from the magnitude (0.5 is 1|2, and 0.5^n has a numerator of one digit); else -1.
    double numerator = -1;
    // In fraction mode, a denominator that is a power of 2 (0.5^n is 1|2^n): a sum of
    // such values reduces by a common divisor of twos, which costs nothing.
    bool binary = false;
    bool twos = false;  // a whole power of 2 (2, 64, 2^n)
    // The fewest decimals (numerical mode) or denominator digits (fraction mode) the
    // value's text has: a power of a decimal keeps all of its own (0.75^n has 2n), a
    // sum with a whole number keeps those of the other operand.
    double decimalsLow = 0;
    bool variable = false;  // depends on the walk's name
    bool bounded = true;    // `log` bounds the magnitude (not so for a name or a call)
    double whole = -1;      // a whole number written out of up to 15 digits: its value
    bool percentage = false;  // a percentage after its operand (n%): a hundredth
    // Numerical mode: decimals of a quotient that does not end (1/3, 1+1/n), cut at the
    // precision, and of what is computed from it.
    bool rounded = false;
    bool written = false;  // a decimal written out (0.99)
    // Fraction mode: a power of a constant to the name, with no denominator (3^n), and a
    // value whose denominator is such a power of a constant not written as a decimal
    // ((1/3)^n, 2^n/3^n).
    bool constantPower = false;
    bool constantDenominator = false;
};

double SizeReader::read(double& result, double& low)
{
    result = 0;
    low = NO_LOW;
    bool first = true;
    while (m_at < m_term.size()) {
        const Size size = comparison();
        result = std::max(result, digitsOf(size) - 1);
        m_decimals = std::max(m_decimals, size.decimals);
        m_binary = size.binary && (first || m_binary);
        m_constantDenominator = size.constantDenominator && (first || m_constantDenominator);
        low = first ? size.low : NO_LOW;  // a text of several expressions has no known value
        m_nonNegative = first && size.nonNegative;
        m_decimalsLow = first ? size.decimalsLow : 0;
        first = false;
    }
    return capped(m_work);
}

SizeReader::Size SizeReader::unknownSize()
{
    Size size;
    size.bounded = false;
    return size;
}

SizeReader::Size SizeReader::zeroSize()
{
    Size size;
    size.value = 0;
    size.zero = true;
    return size;
}

SizeReader::Size SizeReader::ofLog(double log)
{
    Size size;
    size.log = std::isnan(log) ? MAX_MAGNITUDE : std::min(std::max(log, 0.0), MAX_MAGNITUDE);
    size.value = size.log < 15 ? std::pow(10.0, size.log) : MAX_MAGNITUDE;
    return size;
}

char SizeReader::peek() const { return m_at < m_term.size() ? m_term[m_at] : '\0'; }
bool SizeReader::isDigit(char c) { return c >= '0' && c <= '9'; }
bool SizeReader::isWordStart(char c) { return c == '_' || std::isalpha(static_cast<unsigned char>(c)) != 0; }

void SizeReader::add(WorkKind kind, double work)
{
    m_work = capped(m_work + work);
    double& part = m_kinds[static_cast<std::size_t>(kind)];
    part = capped(part + work);
}

// A power or factorial longer than the engine computes is refused at once, without
// work, and the term has no value.
bool SizeReader::refused(const Size& r)
{
    if (r.log + 1 <= static_cast<double>(MAX_RESULT_DIGITS))
        return false;
    m_refused = true;
    return true;
}

// The digits of a value's text: with its decimals in numerical mode, its numerator's
// and its denominator's in fraction mode.
double SizeReader::digitsOf(const Size& a) const
{
    return (m_mode == 1 ? numeratorOf(a) : a.log) + 1 + a.decimals;
}

double SizeReader::numeratorOf(const Size& a) { return a.numerator >= 0 ? a.numerator : a.log + a.decimals; }

// The work of an operation `op` with operands `a`, `b` and result `r`.
void SizeReader::operation(char op, const Size& a, const Size& b, const Size& r)
{
    const double longest = std::max({digitsOf(a), digitsOf(b), digitsOf(r)});
    if (op == '*' && (a.zero || b.zero))
        return;  // a product with a written 0 is 0 without reading the other factor
    if (!m_integers) {
        WorkKind kind = engineKind(op);
        if (op == '^' && a.decimals > 0)
            kind = a.rounded ? WorkKind::RoundedPower : WorkKind::DecimalPower;
        if (m_mode != 1 && op == '/') {
            kind = numericalQuotientKind(digitsOf(a), digitsOf(b));
            add(kind, engineWork(longest, numericalQuotientDigitCost(kind)));
        } else
            add(kind, engineWork(longest, engineDigitCost(op, m_mode)));
        if (m_mode == 1 && op == '^' && longest <= SHORT_DIGITS)
            add(kind, FRACTION_SHORT_POWER_DIGIT_COST * std::max(0.0, longest - 10));
        if (m_mode == 0 && op == '^' && a.decimals > 0)
            add(kind, NUMERICAL_DECIMAL_POWER_COST);
        return;
    }
    if (op == '^' || op == '!')
        add(WorkKind::IntegerPower, powerWork(digitsOf(r)));
    else if (op == '*')
        add(WorkKind::IntegerProduct, productWork(digitsOf(a), digitsOf(b)));
    else
        add(WorkKind::IntegerSum, sumWork(longest));
}

// The work of a numerical power to an exponent with decimals beyond NUMERICAL_ROOT_COST:
// the engine raises the base to the exponent's digits p and takes the root of order
// q = 10^decimals of that power and q times the precision's digits (2^n% is the 100th
// root of 2^n*10^900). A power of 2 is a shift; any other base costs a power of the
// radicand's length. The order of a quotient's root (n^(n/2)) is its divisor, which its
// decimals do not tell: the digits of its value count it.
double SizeReader::rootWork(const Size& base, const Size& exponent) const
{
    const double order = std::pow(10.0, std::min(exponent.decimals, 15.0));
    const double radicand = base.log * exponent.value * order + order * (m_precision + 1);
    if (radicand <= ROOT_SHORT_RADICAND_DIGITS)
        return 0;
    const double root = ROOT_LIMB_COST * (std::sqrt(limbs(radicand)) - std::sqrt(limbs(ROOT_SHORT_RADICAND_DIGITS)));
    return root + (base.twos ? 0 : ROOT_POWER_SHARE * powerWork(radicand));
}

// True when the "%" just passed stands after its operand: no operand follows it.
bool SizeReader::percentageAfter() const
{
    const char next = peek();
    return !(isDigit(next) || next == '.' || next == '(' || isWordStart(next));
}

// A percentage after its operand ("n%") is its quotient by 100, exact in both modes: two
// decimals more, or a denominator of two digits more. In numerical mode its magnitude is
// a hundredth of the operand's.
SizeReader::Size SizeReader::percentage(const Size& a)
{
    Size r = a;
    r.decimals = a.zero ? 0 : a.decimals + 2;
    r.whole = -1;
    r.percentage = !a.zero;
    if (m_mode != 1 && !a.zero) {
        r.log = std::max(0.0, a.log - 2);
        r.value = a.value / 100;
        r.low = a.low - 2;
    }
    operation('%', a, Size(), r);
    return r;
}

SizeReader::Size SizeReader::comparison()
{
    Size a = sum();
    while (peek() == '<' || peek() == '>' || peek() == '~' || peek() == '=') {
        ++m_at;
        const Size b = sum();
        operation('~', a, b, Size());
        a = Size();
    }
    return a;
}

SizeReader::Size SizeReader::sum()
{
    Size a = product();
    while (peek() == '+' || peek() == '-') {
        const char op = m_term[m_at++];
        const Size b = product();
        const double high = std::max(a.log, b.log);
        Size r = ofLog(high + std::log10(1 + std::pow(10.0, std::min(a.log, b.log) - high)));
        r.decimals = std::max(a.decimals, b.decimals);
        r.rounded = a.rounded || b.rounded;
        r.bounded = a.bounded && b.bounded;
        r.variable = a.variable || b.variable;
        if (m_mode == 1 && (a.numerator >= 0 || b.numerator >= 0)) {
            // Over a common denominator: each numerator times the other's denominator.
            r.numerator = std::max(numeratorOf(a) + b.decimals, numeratorOf(b) + a.decimals) + std::log10(2.0);
        }
        if (a.decimals == 0 || b.decimals == 0)
            r.decimalsLow = a.decimals == 0 ? b.decimalsLow : a.decimalsLow;
        if (a.zero || b.zero) {
            r = a.zero ? b : a;
            if (a.zero && op == '-')
                r.nonNegative = false;
        } else if (op == '+' && a.nonNegative && b.nonNegative) {
            r.low = std::max(a.low, b.low);  // no smaller than either
            if (m_recursion && std::isfinite(r.low) && std::isfinite(std::min(a.low, b.low)))
                r.low += std::log10(1 + std::pow(10.0, std::min(a.low, b.low) - r.low)) - LOW_MARGIN;
            r.nonNegative = true;
        } else if (a.bounded && b.bounded && std::isfinite(a.low) && a.low > b.log) {
            // The larger operand keeps its sign, and the other takes at most its share
            // (x^2-1 from 3 grows, and so does x^1000-2^1000 from x = 3).
            r.low = a.low + std::log10(1 - std::pow(10.0, b.log - a.low)) - LOW_MARGIN;
            r.nonNegative = a.nonNegative;
        } else if (a.bounded && b.bounded && std::isfinite(b.low) && b.low > a.log) {
            r.low = b.low + std::log10(1 - std::pow(10.0, a.log - b.low)) - LOW_MARGIN;
            r.nonNegative = op == '+' && b.nonNegative;
        }
        operation(op, a, b, r);
        a = r;
    }
    return a;
}

SizeReader::Size SizeReader::product()
{
    Size a = unary();
    for (;;) {
        const char c = peek();
        char op = '*';
        if (c == '*' || c == '/' || c == '%' || c == '@' || c == '|') {
            op = c;
            ++m_at;
        } else if (isMod()) {
            op = '@';  // the letters of "mod" are the remainder, whatever they stand against
            m_at += 3;
        } else if (!(c == '(' || isDigit(c) || isWordStart(c))) {
            return a;  // a value, a bracket or a name right after an operand multiplies
        }
        if (op == '%' && percentageAfter()) {
            a = percentage(a);
            continue;
        }
        const std::size_t before = m_at;
        const Size b = unary();
        if (m_at == before)
            return a;
        Size r;
        if ((a.zero && op != '@') || (b.zero && op == '*')) {
            r = zeroSize();
        } else if (op == '*') {
            r = ofLog(a.log + b.log);
            r.low = a.low + b.low;
            r.nonNegative = a.nonNegative && b.nonNegative;
            r.decimals = a.decimals + b.decimals;
            r.rounded = a.rounded || b.rounded;
            r.constantDenominator =
                (a.constantDenominator && b.decimals == 0) || (b.constantDenominator && a.decimals == 0);
            if (a.numerator >= 0 || b.numerator >= 0)
                r.numerator = numeratorOf(a) + numeratorOf(b);
        } else if (op == '@') {
            r = b;
            r.low = NO_LOW;
            r.zero = false;
        } else if (op == '/' && m_mode == 0) {
            r = ofLog(a.log - b.log);  // to the precision's decimals
            if (b.bounded && std::isfinite(a.low))
                r.low = a.low - b.log;
            r.nonNegative = a.nonNegative && b.nonNegative;
            r.decimals = quotientDecimals(a, b);
            r.rounded = a.rounded || b.rounded || b.whole < 1 || b.decimals > 0 ||
                        endingDecimals(static_cast<std::uint64_t>(b.whole)) < 0;
        } else if (op == '%') {
            r = ofLog(a.log - b.log);
        } else {
            // A fraction keeps both its numerator and denominator; its magnitude is at
            // least that of the numerator over the denominator.
            r = ofLog(a.log + b.log);
            r.decimals = a.decimals + b.decimals;
            if (op == '/' || op == '|') {
                // The divisor's numerator goes below the bar, its denominator above.
                r.numerator = numeratorOf(a) + b.decimals;
                r.decimals = a.decimals + numeratorOf(b);
                r.binary = (a.decimals == 0 || a.binary) && b.decimals == 0 && b.twos;
                r.constantDenominator = a.decimals == 0 && b.decimals == 0 && b.constantPower;
            }
            if (op == '/' && b.bounded && std::isfinite(a.low))
                r.low = a.low - b.log;
            r.nonNegative = a.nonNegative && b.nonNegative;
        }
        r.bounded = r.bounded && a.bounded && b.bounded;
        r.variable = a.variable || b.variable;
        if (op == '/' && a.whole >= 1 && b.whole >= 1)
            r.decimalsLow = quotientDecimalsLow(a.whole, b.whole);
        operation(op, a, b, r);
        a = r;
    }
}

// The decimals (numerical mode) or denominator digits (fraction mode) of the quotient
// of two written whole numbers: exact when it ends, else at least half the precision
// (a quotient rounded to the precision can end in zeros that are not written).
double SizeReader::quotientDecimalsLow(double a, double b) const
{
    const auto numerator = static_cast<std::uint64_t>(a);
    auto denominator = static_cast<std::uint64_t>(b);
    denominator /= std::gcd(numerator, denominator);
    if (m_mode == 1)
        return std::log10(static_cast<double>(denominator));
    const double places = endingDecimals(denominator);
    return places >= 0 ? places : std::floor(m_precision / 2);
}

// The decimals of 1/divisor when they end (a divisor of the factors 2 and 5 only: 1/2 is
// 0.5, 1/4 is 0.25, 1/20 is 0.05), else -1.
double SizeReader::endingDecimals(std::uint64_t divisor)
{
    double twos = 0;
    double fives = 0;
    for (; divisor % 2 == 0; divisor /= 2)
        ++twos;
    for (; divisor % 5 == 0; divisor /= 5)
        ++fives;
    return divisor == 1 ? std::max(twos, fives) : -1;
}

SizeReader::Size SizeReader::unary()
{
    bool negative = false;
    while (peek() == '-' || peek() == '+')
        negative = m_term[m_at++] == '-' ? !negative : negative;
    Size a = power();
    a.negative = a.negative != negative;
    a.nonNegative = a.nonNegative && !negative;
    return a;
}

SizeReader::Size SizeReader::power()
{
    Size base = postfix();
    if (peek() != '^')
        return base;
    ++m_at;
    if (m_depth >= MAX_DEPTH)
        return base;  // the exponent is read flat, as a factor
    ++m_depth;
    Size exponent = unary();
    --m_depth;
    // A percentage binds to the exponent before it: 2^n% is 2^(n/100), a root.
    if (m_mode != 1 && peek() == '%') {
        ++m_at;
        if (percentageAfter())
            exponent = percentage(exponent);
        else
            --m_at;
    }
    // A negative exponent computes the power of its magnitude and divides by it.
    Size r = base.zero ? zeroSize() : ofLog(base.log * exponent.value);
    r.decimals = base.zero ? 0 : base.decimals * exponent.value;
    if (base.zero && base.decimals > 0 && !exponent.negative && exponent.nonNegative) {
        // A power of a zero with decimals is no work, but its text carries the decimals of
        // the power (0.0^n is 0.000...0 with n zeros), which a sum adds and reads again.
        r.decimals = base.decimals * exponent.value;
        return r;
    }
    r.rounded = base.rounded;
    if (!base.variable && exponent.variable) {
        r.constantPower = base.decimals == 0;
        r.constantDenominator = base.decimals > 0 && !base.written;
    }
    if (!base.zero && base.numerator >= 0)
        r.numerator = base.numerator * exponent.value;
    r.binary = base.binary && !exponent.negative;
    r.variable = base.variable || exponent.variable;
    if (base.decimalsLow > 0 && !exponent.negative && exponent.nonNegative && exponent.decimals == 0 &&
        std::isfinite(exponent.low))
        r.decimalsLow = base.decimalsLow * std::pow(10.0, std::min(exponent.low, 15.0));
    if (m_mode == 1 && base.variable && base.decimals > 0 && exponent.variable)
        m_unnested = true;
    r.twos = base.twos && !exponent.negative && exponent.decimals == 0;
    r.bounded = base.bounded && exponent.bounded;
    if (!base.zero && exponent.nonNegative && base.low >= 0) {
        // A base of magnitude 1 or more to an exponent not below 0 is no smaller than 1.
        r.low = std::isfinite(exponent.low)
                    ? base.low * (exponent.low < 15 ? std::pow(10.0, exponent.low) : MAX_MAGNITUDE)
                    : 0;
        r.low = std::min(r.low, MAX_MAGNITUDE);
        r.nonNegative = base.nonNegative;
    }
    if (refused(r))
        return Size();
    // Fraction mode takes the root of a number that is no power by its numerical value.
    if (m_mode == 1 && base.variable && exponent.decimals > 0 && !exponent.variable)
        m_rootOfName = true;
    if (m_mode == 0 && !base.zero && exponent.decimals > 0) {
        r.decimals = m_precision;  // a root, to the precision
        add(WorkKind::Root, NUMERICAL_ROOT_COST);
        if (exponent.percentage)
            add(WorkKind::LongRoot, rootWork(base, exponent));
    }
    // A power longer than the integers compute leaves the whole term to the engine.
    if (m_integers && (std::floor(base.log) + 1) * exponent.value > static_cast<double>(IntegerTerm::MAX_POWER_DIGITS))
        m_offIntegers = true;
    operation('^', base, exponent, r);
    if (exponent.negative) {
        if (m_mode == 0) {
            Size quotient;  // the quotient to the precision
            quotient.decimals = m_precision;
            return quotient;
        }
        Size inverse;  // below 1 in magnitude, with the digits of the power below the bar
        inverse.decimals = r.log + r.decimals;
        inverse.bounded = r.bounded;
        return inverse;
    }
    return r;
}

// The size of a!: its digits from the log-gamma function of a's value and, for a
// small lower bound, of that bound.
SizeReader::Size SizeReader::factorialOf(const Size& a)
{
    Size r = ofLog(std::lgamma(a.value + 1) / std::log(10.0));
    if (a.nonNegative && std::isfinite(a.low) && a.low < 15)
        r.low = std::lgamma(std::pow(10.0, a.low) + 1) / std::log(10.0);
    r.nonNegative = true;
    r.bounded = a.bounded;
    return r;
}

SizeReader::Size SizeReader::postfix()
{
    Size a = primary();
    while (peek() == '!') {
        ++m_at;
        const Size r = factorialOf(a);
        if (refused(r))
            return Size();
        operation('!', a, Size(), r);
        a = r;
    }
    return a;
}

SizeReader::Size SizeReader::primary()
{
    const char c = peek();
    if (isDigit(c) || c == '.') {
        const std::size_t start = m_at;
        while (isDigit(peek()))
            ++m_at;
        const std::size_t digits = m_at - start;
        while (isDigit(peek()) || peek() == '.')
            ++m_at;
        if (digits == 0)
            return Size();
        if (!m_integers)
            add(WorkKind::Written, writtenWork(static_cast<double>(m_at - start)));
        if (m_term.find_first_not_of('0', start) >= start + digits &&
            (m_at == start + digits || m_term.find_first_not_of("0.", start + digits) >= m_at)) {
            // A zero written with decimals keeps one in numerical mode, as the engine
            // does: 0.0^n and 0.00^n write n.
            Size zero = zeroSize();
            if (m_mode != 1 && m_at > start + digits + 1)
                zero.decimals = 1;
            return zero;
        }
        const double value = digits > 15 ? 0 : std::stod(m_term.substr(start, std::min<std::size_t>(m_at - start, 30)));
        Size size = ofLog(digits > 15 ? static_cast<double>(digits - 1) : std::log10(std::max(1.0, value)));
        // A number of at least 1: its magnitude is its own (a decimal may be below 1).
        if (digits > 15 || value >= 1)
            size.low = size.log;
        size.nonNegative = true;
        size.decimals = decimalsOf(start + digits);
        size.binary = size.decimals > 0 && binaryDecimal(start + digits);
        size.written = size.decimals > 0;
        size.decimalsLow = size.decimals;
        if (digits <= 15 && size.decimals == 0) {
            size.whole = value;
            const auto whole = static_cast<std::uint64_t>(value);
            size.twos = whole >= 2 && (whole & (whole - 1)) == 0;
        }
        if (m_mode == 1 && size.decimals > 0 && digits <= 15)
            size.numerator = std::max(0.0, std::log10(value) + size.decimals);
        return size;
    }
    if (isWordStart(c)) {
        // A word ends where the letters of "mod" begin ("nmod7" is n mod 7).
        const std::size_t start = m_at;
        while ((isWordStart(peek()) || isDigit(peek())) && !isMod())
            ++m_at;
        if (m_at == start) {
            m_at += 3;  // "mod" with no operand before it
            return unknownSize();
        }
        for (const Name& name : {Name{m_x, m_xLog, m_xLow, m_xNonNegative}, m_index}) {
            if (!name.text.empty() && m_term.compare(start, m_at - start, name.text) == 0 &&
                m_at - start == name.text.size()) {
                Size size = ofLog(name.log);
                size.low = name.low;
                size.nonNegative = name.nonNegative;
                size.variable = true;
                return size;
            }
        }
        // The size of a name or of what a call gives is not known.
        if (peek() != '(')
            return unknownSize();
        // A call: its arguments are computed, and its value is taken as long as the
        // longest, with no least magnitude.
        Size call = primary();
        call.low = NO_LOW;
        call.nonNegative = false;
        call.bounded = false;
        return call;
    }
    const char after = m_at + 1 < m_term.size() ? m_term[m_at + 1] : '\0';
    if (c == '!' && m_mode == 0 && (isDigit(after) || isWordStart(after))) {
        // "!n" is 1!+2!+...+n!, as long as n!, written out into the text the engine
        // then reads (fraction mode does not read it).
        ++m_at;
        const Size a = primary();
        const Size r = factorialOf(a);
        if (refused(r))
            return Size();
        operation('!', a, Size(), r);
        if (!m_integers)
            add(WorkKind::Factorial, SUM_OF_FACTORIALS_TEXTS * writtenWork(digitsOf(r)));
        return r;
    }
    if (peek() == '(') {
        ++m_at;
        if (m_depth >= MAX_DEPTH)
            return Size();  // the bracket is passed over; its content is read flat
        ++m_depth;
        Size inner;
        while (m_at < m_term.size() && peek() != ')') {
            if (peek() == ',')
                ++m_at;
            const std::size_t before = m_at;
            const Size item = comparison();
            inner = item.log >= inner.log ? item : inner;
            if (m_at == before)
                ++m_at;  // a character no expression begins with
        }
        if (peek() == ')')
            ++m_at;
        --m_depth;
        return inner;
    }
    if (c != ')' || m_depth == 0)
        ++m_at;  // a character no expression begins with, or a bracket without partner
    return Size();
}

bool SizeReader::isMod() const { return m_at < m_term.size() && m_term.compare(m_at, 3, "mod") == 0; }

// The decimal whose point (if any) stands at `point`, up to m_at, as the fraction of its
// digits after the point without their trailing zeros: `places` of them (0 for none),
// and the numerator and the denominator of the fraction reduced, read for up to 15
// places (0.5 is 1|2, 0.25 is 1|4).
struct SizeReader::DecimalPart {
    std::size_t places = 0;
    std::uint64_t numerator = 0;
    std::uint64_t denominator = 1;
};
SizeReader::DecimalPart SizeReader::decimalPart(std::size_t point) const
{
    DecimalPart part;
    if (point >= m_at || m_term[point] != '.')
        return part;
    std::size_t end = std::min(m_at, m_term.find('.', point + 1));  // "1.2.3" has one point
    while (end > point + 1 && m_term[end - 1] == '0')
        --end;
    part.places = end - point - 1;
    if (part.places == 0 || part.places > 15)
        return part;
    for (std::size_t at = point + 1; at < end; ++at) {
        part.numerator = part.numerator * 10 + static_cast<std::uint64_t>(m_term[at] - '0');
        part.denominator *= 10;
    }
    const std::uint64_t common = std::gcd(part.numerator, part.denominator);
    part.numerator /= common;
    part.denominator /= common;
    return part;
}

// True when the decimal whose point stands at `point` is a fraction over a power of 2
// (0.5, 0.25, 0.125).
bool SizeReader::binaryDecimal(std::size_t point) const
{
    const DecimalPart part = decimalPart(point);
    if (part.places == 0 || part.places > 15)
        return false;
    return (part.denominator & (part.denominator - 1)) == 0;
}

// The decimals of a numerical quotient: exact by a written divisor of the factors 2 and
// 5 only (1/2 is 0.5, 3/4 is 0.75), else to the precision (1/3 is 0.33333333).
double SizeReader::quotientDecimals(const Size& a, const Size& b) const
{
    if (b.whole < 1 || b.decimals > 0)
        return std::max(a.decimals, m_precision);
    const double places = endingDecimals(static_cast<std::uint64_t>(b.whole));
    if (places < 0)
        return std::max(a.decimals, m_precision);
    return a.decimals + places;
}

// The digits of the decimals of the number whose point (if any) stands at `point`,
// up to m_at: those after the point in numerical mode, those of the denominator in
// fraction mode (0.5 is 1|2).
double SizeReader::decimalsOf(std::size_t point) const
{
    const DecimalPart part = decimalPart(point);
    if (m_mode == 0 || part.places == 0 || part.places > 15)
        return static_cast<double>(part.places);
    return std::log10(static_cast<double>(part.denominator));
}

}  // namespace vorlan::walkcost
