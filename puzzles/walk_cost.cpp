#include "puzzles/walk_cost.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <numeric>

#include "engine/limits.h"
#include "puzzles/integer_term.h"
#include "puzzles/substitute.h"

namespace vorlan {

namespace {

// Microseconds, measured on terms over 100000 values (bench/puzzles/series_bench.cpp): the
// evaluation of a bare number, each operator by mode, each pair of brackets, and each
// character of a value put in. A decimal quotient is carried to the precision; a sum of
// fractions cross-multiplies, reduces and evaluates its numerator.
constexpr double BASE_COST = 0.5;
// Fraction mode reads the term through its fraction stages and adds the value as a fraction
// (measured over 10^6 values of n/3 and n mod 3).
constexpr double FRACTION_BASE_COST = 1.2;
constexpr double BRACKET_COST = 0.15;
constexpr double VALUE_CHARACTER_COST = 0.014;
// A numerical recursion's step beyond its term: the previous term in brackets and the text
// of the next (measured over 10^6 steps of x+1, x/3, x/2+1, 2/x, 1/x, 1/(1+x) and 1+1/x).
constexpr double NUMERICAL_RECURSION_STEP_COST = 0.9;
constexpr double NUMERICAL_QUOTIENT_BY_NUMBER_COST = 0.3;
// A numerical recursion written with its index (a_{n+1}==a_n+n) puts the index's value in
// as well and reads the term's name apart at every step: such a step takes some 3.3
// microseconds at idle where x+1 takes 1.4, whatever the number of the term's digits.
constexpr double NUMERICAL_INDEXED_STEP_COST = 0.55;
// A term of whole numbers in numerical mode, computed on integers (puzzles/integer_term.h):
// the step to the next value and the text of the result, each operator, and each character
// of a value put in.
constexpr double INTEGER_BASE_COST = 0.1;
constexpr double INTEGER_OPERATION_COST = 0.02;
constexpr double INTEGER_CHARACTER_COST = 0.006;

struct OperatorCost {
    const char* symbols;
    double numerical;
    double fraction;
};
constexpr OperatorCost OPERATOR_COSTS[] = {
    {"+-", 0.55, 3.8}, {"*<>=~", 0.55, 0.7}, {"^", 0.9, 1.6}, {"!", 0.9, 1.2}, {"/|", 1.4, 1.5},
    {"%", 2.6, 1.9},   {"@", 2.4, 0.8},
};
// Fraction mode turns a written decimal into a fraction at every evaluation (1.5 is 3|2).
// Its sums, quotients, powers, percentages and decimals take what they take at idle (n/7 over 1.47
// million values 3.5 s, 0.1*n over 836000 2.7 s, n% over a million 2.7 s, 1/(n*(n+1)) over
// 500000 3.4 s); "mod" kept its fit (n mod 3 over 2.4 million values, 5.0 s).
constexpr double FRACTION_DECIMAL_COST = 1.8;

double operatorCost(char symbol, int mode)
{
    if (symbol == '\0')
        return 0;  // strchr would find the end of every list
    for (const OperatorCost& cost : OPERATOR_COSTS)
        if (std::strchr(cost.symbols, symbol) != nullptr)
            return mode == 1 ? cost.fraction : cost.numerical;
    return 0;
}

// Occurrences of `name` in `text` as a text, also inside longer words.
double textOccurrences(const std::string& text, const std::string& name)
{
    double count = 0;
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + name.size()))
        ++count;
    return count;
}

// The work of long numbers, in microseconds (measured on GMP and on the engine over ranges
// of powers n^k, 2^n and n!). On integers: a power to r limbs costs about r^1.55 (the
// squarings), a product la*lb limbs la*lb^0.55 with lb the shorter, a sum its length, the
// decimal text of r limbs r^1.5. The engine writes every intermediate value as a text and
// reads it again: an operator on long numbers costs by the digits of the longest of its
// operands and result, more for each digit as they grow (the conversions are superlinear),
// and in fraction mode a sum or quotient ten times more (it cross-multiplies and reduces).
constexpr double DIGITS_PER_LIMB = 19.27;
constexpr double POWER_LIMB_COST = 0.0009;
constexpr double PRODUCT_LIMB_COST = 0.0018;
constexpr double SUM_LIMB_COST = 0.0005;
constexpr double TEXT_LIMB_COST = 0.0086;
constexpr double ENGINE_DIGIT_COST = 0.0047;
constexpr double ENGINE_FRACTION_SUM_DIGIT_COST = 0.087;
constexpr double ENGINE_FRACTION_POWER_DIGIT_COST = 0.011;
// A numerical quotient of long numbers divides their digit texts to the precision (n!/2^n,
// n!/(n-1)!). One by a short divisor (10^n/7) takes a pass over the digits, and so does one
// whose divisor is the longer (1/2^n, 1/n!, 2^n/3^n): its quotient is below 1, a few digits.
constexpr double ENGINE_NUMERICAL_QUOTIENT_DIGIT_COST = 0.015;
constexpr double ENGINE_NUMERICAL_SHORT_DIVISOR_DIGIT_COST = 0.008;
constexpr double ENGINE_NUMERICAL_SHORT_QUOTIENT_DIGIT_COST = 0.0062;
// A fraction-mode sum adds a value with a long denominator on a GMP rational, which
// reduces by the common divisor at every term (1/n!, 0.99^n).
constexpr double FRACTION_EXACT_SUM_DIGIT_COST = 0.018;
// The common divisor of long numbers grows faster than their products: its cost per digit
// grows again by this length.
constexpr double FRACTION_EXACT_SUM_DIGITS_DOUBLING = 8000;
// A sum whose denominators share few divisors ((1+1/n)^n) reduces a denominator that grows
// with every term: its cost at a denominator of d digits is this times d^1.25 (measured on
// (1+1/n)^n up to 1500 terms).
constexpr double FRACTION_UNNESTED_SUM_COST = 1.3e-4;
constexpr double FRACTION_UNNESTED_SUM_EXPONENT = 1.25;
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
// A numerical sum adds a value with decimals to its running sum on the engine's digits.
constexpr double ENGINE_DECIMAL_SUM_DIGIT_COST = 0.0032;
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
// The per-digit cost doubles at this length: the engine's digit arithmetic is quadratic
// (a power of 5,000 digits takes some 30 microseconds, one of 200,000 digits 12 ms).
constexpr double ENGINE_DIGITS_DOUBLING = 15000;
// Beyond this length the engine's operations and texts are on GMP's fast algorithms, and the
// per-digit cost grows no more (a power and a text of four million digits take a tenth of a
// second each).
constexpr double ENGINE_DIGITS_FAST = 150'000;
// The engine reads a long written number at every evaluation, for a little more than an
// operator on a number of its length costs (measured on printSeries and printRecursiveSeries
// of n/2+10^k and a+10^k-10^k with 10^k written out, k from 1000 to 20000).
constexpr double ENGINE_WRITTEN_DIGIT_COST = 0.02;
// Values up to this many digits cost what termMicroseconds counts for their operators.
constexpr double SHORT_DIGITS = 100;
// The cost of each digit of the longest of a numerical quotient's operands and result.
double numericalQuotientDigitCost(double dividendDigits, double divisorDigits)
{
    if (divisorDigits <= SHORT_DIGITS)
        return ENGINE_NUMERICAL_SHORT_DIVISOR_DIGIT_COST;
    // The sizes are bounds: only a divisor longer by more than a short number is surely the
    // longer ((n-1)! is sized as n!).
    if (dividendDigits + SHORT_DIGITS < divisorDigits)
        return ENGINE_NUMERICAL_SHORT_QUOTIENT_DIGIT_COST;
    return ENGINE_NUMERICAL_QUOTIENT_DIGIT_COST;
}
// The engine's decimals of a quotient or root in numerical mode unless a walk says others.
constexpr double DEFAULT_PRECISION = 8;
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
// A numerical sum adds a value with decimals on the engine's texts, not on integers.
constexpr double NUMERICAL_DECIMAL_SUM_COST = 2.3;
// A piece of a walk that may stop at its values' digits is halved down to this many values.
constexpr std::uint64_t MIN_SPLIT_VALUES = 8;
constexpr int MAX_SPLITS = 4096;
// A fraction-mode root of the sum's name (n^0.5, n^(1/3)) is added by its numerical value:
// the root to the precision and its decimal read back as a fraction, some 10 microseconds a
// value at idle with the term's operators (sum(n^0.5,n,1,236518): 2.3 s).
constexpr double FRACTION_ROOT_VALUE_COST = 8;
// The evaluations of a numerical sum's short terms were fitted to times taken on a busy
// machine: at idle, where a boundary is set, they take about this share of their costs
// (sum(n mod 3) over 1.4 million values: 1.85 s at idle, 4.2 s by the costs; n/7, n%, 0.1*n
// and 1/n alike), and so do those of a search on the engine (solve(x mod 7==9)).
// The work of long numbers and fraction mode's evaluations keep theirs.
constexpr double NUMERICAL_SUM_IDLE_SHARE = 0.6;
// The work of fraction mode's long values was fitted on a busy machine too: at idle it takes
// about this share of its costs (2^n, n^n, n!, 0.5^n, 2^(2n) and (n+0.5)^10 where they were
// refused took 1.2-1.7 s).
constexpr double FRACTION_LONG_IDLE_SHARE = 0.6;
// The largest estimate: beyond it every walk is refused and nothing overflows.
constexpr double MAX_ESTIMATE = 1.0e18;
constexpr double MAX_MAGNITUDE = 1.0e15;  // of an exponent or factorial argument

// The fewest digits a value whose magnitude is at least 10^low writes, with its decimals
// (no magnitude is known for a negative `low`).
double leastDigits(double low, double decimals)
{
    return (low >= 0 ? std::floor(std::min(low, MAX_MAGNITUDE)) + 1 : 0) + decimals;
}

constexpr int SIZE_PIECES = 32;
// The steps of a recursion followed one by one, each reading the iteration once.
constexpr std::uint64_t MAX_RECURSION_STEPS_READ = 10000;
constexpr int LISTING_PIECES = 256;  // finer: a listing of n up to 1400000 passes its bound by 1%
// The most characters of term read for one estimate: a long term is read in fewer pieces,
// each still weighed at its end of the largest (or, for a listing, least) magnitude.
constexpr std::size_t MAX_READ_CHARACTERS = 2'000'000;

std::uint64_t piecesOf(const WholeRange& range, int most, const std::string& term)
{
    const std::uint64_t affordable = std::max<std::uint64_t>(1, MAX_READ_CHARACTERS / (term.size() + 1));
    return std::min<std::uint64_t>({static_cast<std::uint64_t>(most), affordable, range.count});
}
constexpr double NO_LOW = -HUGE_VAL;  // no lower bound of a magnitude: it may be 0
constexpr double LOW_MARGIN = 1e-9;  // a least magnitude computed in floating point stays below the true one

double capped(double value) { return std::isnan(value) ? MAX_ESTIMATE : std::min(value, MAX_ESTIMATE); }

// The work of one operation on numbers of the given decimal lengths beyond that of numbers
// of one limb.
double limbs(double digits) { return std::max(1.0, digits / DIGITS_PER_LIMB); }
double powerWork(double digits) { return POWER_LIMB_COST * (std::pow(limbs(digits), 1.55) - 1); }
double productWork(double a, double b)
{
    const double shorter = limbs(std::min(a, b));
    return PRODUCT_LIMB_COST * (limbs(std::max(a, b)) / shorter * std::pow(shorter, 1.55) - 1);
}
double sumWork(double digits) { return SUM_LIMB_COST * (limbs(digits) - 1); }
double textWork(double digits) { return TEXT_LIMB_COST * (std::pow(limbs(digits), 1.5) - 1); }
double engineWork(double digits, double perDigit)
{
    if (digits <= SHORT_DIGITS)
        return 0;
    return perDigit * digits * (1 + std::min(digits, ENGINE_DIGITS_FAST) / ENGINE_DIGITS_DOUBLING);
}
double writtenWork(double digits)
{
    return digits <= SHORT_DIGITS ? 0 : engineWork(digits, ENGINE_DIGIT_COST) + ENGINE_WRITTEN_DIGIT_COST * digits;
}

// Reads a term for the sizes of its values at one value of the name and adds up the work
// of its long numbers. A size is the decimal logarithm of the magnitude (0 up to 1). It
// reads any text: what it does not know (a name, a call) counts as a short number, and
// brackets nested too deep are passed over rather than followed.
class SizeReader {
public:
    // `xLog` the size of the name's value; `xLow` the least decimal logarithm of its
    // magnitude (-infinity when it may be 0), `xNonNegative` when it is not negative.
    SizeReader(const std::string& term, const std::string& x, double xLog, int mode, bool integers,
               double xLow = NO_LOW, bool xNonNegative = false)
        : m_term(term), m_x(x), m_xLog(xLog), m_xLow(xLow), m_xNonNegative(xNonNegative), m_mode(mode),
          m_integers(integers)
    {
    }

    // The work of the whole term, the size of its value in `result`, and in `low` the least
    // decimal logarithm that the magnitude of its value can have (-infinity when unknown).
    double read(double& result, double& low)
    {
        result = 0;
        low = NO_LOW;
        bool first = true;
        while (m_at < m_term.size()) {
            const Size size = comparison();
            result = std::max(result, digitsOf(size) - 1);
            m_decimals = std::max(m_decimals, size.decimals);
            m_binary = size.binary && (first || m_binary);
            low = first ? size.low : NO_LOW;  // a text of several expressions has no known value
            m_nonNegative = first && size.nonNegative;
            m_decimalsLow = first ? size.decimalsLow : 0;
            first = false;
        }
        return capped(m_work);
    }
    double read(double& result)
    {
        double low = 0;
        return read(result, low);
    }
    // True when a power or a factorial of the term is too long to be computed at all.
    bool valueRefused() const { return m_refused; }
    // True when the value of the term read is known not to be negative.
    bool nonNegative() const { return m_nonNegative; }
    // A second name, the index of a recursion, with the sizes of its value.
    void setIndex(const std::string& name, double log, double low)
    {
        m_index = Name{name, log, low, std::isfinite(low)};
    }
    // True when a power of the term computed on integers is longer than the integers
    // compute it: the engine then computes the term at that value.
    bool offIntegers() const { return m_offIntegers; }
    // True when the value read has decimals (a numerical value) or a denominator.
    bool hasDecimals() const { return m_decimals > 0; }
    // The fewest decimals, or denominator digits, that the text of the value read has.
    double decimalsLow() const { return m_decimalsLow; }
    // True when the value read is a fraction whose denominator is a power of a base that
    // changes with the name ((1+1/n)^n is (n+1)^n|n^n): the denominators of a sum of such
    // values have few common divisors, and the sum's denominator grows with every term.
    bool unnestedDenominators() const { return m_unnested; }
    // True when the term takes a root of the name in fraction mode (n^0.5): consecutive
    // values are not all powers, and a sum stops at the first that has no fraction.
    bool rootOfName() const { return m_rootOfName; }
    // The digits of the decimals, or of the denominator in fraction mode, of the value read.
    double denominatorDigits() const { return m_decimals + 1; }
    // True when the value read is a fraction whose denominator is a power of 2.
    bool binaryDenominator() const { return m_binary; }
    // The term is a recursion's step, whose least magnitude is the next step's: that of a
    // sum of values not negative is kept as that of both together (x^2+1 from 1 grows,
    // though 1^2 does not).
    void followRecursion() { m_recursion = true; }
    // The decimals of a quotient or a root in numerical mode.
    void setPrecision(int precision) { m_precision = std::max(0, precision); }

private:
    struct Name {
        std::string text;
        double log = 0;
        double low = NO_LOW;
        bool nonNegative = false;
    };
    struct Size {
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
    };
    static Size unknownSize()
    {
        Size size;
        size.bounded = false;
        return size;
    }
    static Size zeroSize()
    {
        Size size;
        size.value = 0;
        size.zero = true;
        return size;
    }
    static Size ofLog(double log)
    {
        Size size;
        size.log = std::isnan(log) ? MAX_MAGNITUDE : std::min(std::max(log, 0.0), MAX_MAGNITUDE);
        size.value = size.log < 15 ? std::pow(10.0, size.log) : MAX_MAGNITUDE;
        return size;
    }
    char peek() const { return m_at < m_term.size() ? m_term[m_at] : '\0'; }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static bool isWordStart(char c) { return c == '_' || std::isalpha(static_cast<unsigned char>(c)) != 0; }

    void add(double work) { m_work = capped(m_work + work); }
    // A power or factorial longer than the engine computes is refused at once, without
    // work, and the term has no value.
    bool refused(const Size& r)
    {
        if (r.log + 1 <= static_cast<double>(MAX_RESULT_DIGITS))
            return false;
        m_refused = true;
        return true;
    }
    // The digits of a value's text: with its decimals in numerical mode, its numerator's
    // and its denominator's in fraction mode.
    double digitsOf(const Size& a) const
    {
        return (m_mode == 1 ? numeratorOf(a) : a.log) + 1 + a.decimals;
    }
    static double numeratorOf(const Size& a) { return a.numerator >= 0 ? a.numerator : a.log + a.decimals; }
    // The work of an operation `op` with operands `a`, `b` and result `r`.
    void operation(char op, const Size& a, const Size& b, const Size& r)
    {
        const double longest = std::max({digitsOf(a), digitsOf(b), digitsOf(r)});
        if (op == '*' && (a.zero || b.zero))
            return;  // a product with a written 0 is 0 without reading the other factor
        if (!m_integers) {
            if (m_mode != 1 && op == '/')
                add(engineWork(longest, numericalQuotientDigitCost(digitsOf(a), digitsOf(b))));
            else
                add(engineWork(longest, engineDigitCost(op, m_mode)));
            if (m_mode == 1 && op == '^' && longest <= SHORT_DIGITS)
                add(FRACTION_SHORT_POWER_DIGIT_COST * std::max(0.0, longest - 10));
            if (m_mode == 0 && op == '^' && a.decimals > 0)
                add(NUMERICAL_DECIMAL_POWER_COST);
            return;
        }
        if (op == '^' || op == '!')
            add(powerWork(digitsOf(r)));
        else if (op == '*')
            add(productWork(digitsOf(a), digitsOf(b)));
        else
            add(sumWork(longest));
    }

    // The work of a numerical power to an exponent with decimals beyond NUMERICAL_ROOT_COST:
    // the engine raises the base to the exponent's digits p and takes the root of order
    // q = 10^decimals of that power and q times the precision's digits (2^n% is the 100th
    // root of 2^n*10^900). A power of 2 is a shift; any other base costs a power of the
    // radicand's length. The order of a quotient's root (n^(n/2)) is its divisor, which its
    // decimals do not tell: the digits of its value count it.
    double rootWork(const Size& base, const Size& exponent) const
    {
        const double order = std::pow(10.0, std::min(exponent.decimals, 15.0));
        const double radicand = base.log * exponent.value * order + order * (m_precision + 1);
        if (radicand <= ROOT_SHORT_RADICAND_DIGITS)
            return 0;
        const double root = ROOT_LIMB_COST * (std::sqrt(limbs(radicand)) - std::sqrt(limbs(ROOT_SHORT_RADICAND_DIGITS)));
        return root + (base.twos ? 0 : ROOT_POWER_SHARE * powerWork(radicand));
    }

    // True when the "%" just passed stands after its operand: no operand follows it.
    bool percentageAfter() const
    {
        const char next = peek();
        return !(isDigit(next) || next == '.' || next == '(' || isWordStart(next));
    }
    // A percentage after its operand ("n%") is its quotient by 100, exact in both modes: two
    // decimals more, or a denominator of two digits more. In numerical mode its magnitude is
    // a hundredth of the operand's.
    Size percentage(const Size& a)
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

    Size comparison()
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

    Size sum()
    {
        Size a = product();
        while (peek() == '+' || peek() == '-') {
            const char op = m_term[m_at++];
            const Size b = product();
            const double high = std::max(a.log, b.log);
            Size r = ofLog(high + std::log10(1 + std::pow(10.0, std::min(a.log, b.log) - high)));
            r.decimals = std::max(a.decimals, b.decimals);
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

    Size product()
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
    double quotientDecimalsLow(double a, double b) const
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
    static double endingDecimals(std::uint64_t divisor)
    {
        double twos = 0;
        double fives = 0;
        for (; divisor % 2 == 0; divisor /= 2)
            ++twos;
        for (; divisor % 5 == 0; divisor /= 5)
            ++fives;
        return divisor == 1 ? std::max(twos, fives) : -1;
    }

    Size unary()
    {
        bool negative = false;
        while (peek() == '-' || peek() == '+')
            negative = m_term[m_at++] == '-' ? !negative : negative;
        Size a = power();
        a.negative = a.negative != negative;
        a.nonNegative = a.nonNegative && !negative;
        return a;
    }

    Size power()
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
            add(NUMERICAL_ROOT_COST + (exponent.percentage ? rootWork(base, exponent) : 0));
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
    static Size factorialOf(const Size& a)
    {
        Size r = ofLog(std::lgamma(a.value + 1) / std::log(10.0));
        if (a.nonNegative && std::isfinite(a.low) && a.low < 15)
            r.low = std::lgamma(std::pow(10.0, a.low) + 1) / std::log(10.0);
        r.nonNegative = true;
        r.bounded = a.bounded;
        return r;
    }

    Size postfix()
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

    Size primary()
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
                add(writtenWork(static_cast<double>(m_at - start)));
            if (m_term.find_first_not_of('0', start) >= start + digits &&
                (m_at == start + digits || m_term.find_first_not_of("0.", start + digits) >= m_at))
                return zeroSize();
            const double value = digits > 15 ? 0 : std::stod(m_term.substr(start, std::min<std::size_t>(m_at - start, 30)));
            Size size = ofLog(digits > 15 ? static_cast<double>(digits - 1) : std::log10(std::max(1.0, value)));
            // A number of at least 1: its magnitude is its own (a decimal may be below 1).
            if (digits > 15 || value >= 1)
                size.low = size.log;
            size.nonNegative = true;
            size.decimals = decimalsOf(start + digits);
            size.binary = size.decimals > 0 && binaryDecimal(start + digits);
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
                add(SUM_OF_FACTORIALS_TEXTS * writtenWork(digitsOf(r)));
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

    bool isMod() const { return m_at < m_term.size() && m_term.compare(m_at, 3, "mod") == 0; }

    // The decimal whose point (if any) stands at `point`, up to m_at, as the fraction of its
    // digits after the point without their trailing zeros: `places` of them (0 for none),
    // and the numerator and the denominator of the fraction reduced, read for up to 15
    // places (0.5 is 1|2, 0.25 is 1|4).
    struct DecimalPart {
        std::size_t places = 0;
        std::uint64_t numerator = 0;
        std::uint64_t denominator = 1;
    };
    DecimalPart decimalPart(std::size_t point) const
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
    bool binaryDecimal(std::size_t point) const
    {
        const DecimalPart part = decimalPart(point);
        if (part.places == 0 || part.places > 15)
            return false;
        return (part.denominator & (part.denominator - 1)) == 0;
    }

    // The decimals of a numerical quotient: exact by a written divisor of the factors 2 and
    // 5 only (1/2 is 0.5, 3/4 is 0.75), else to the precision (1/3 is 0.33333333).
    double quotientDecimals(const Size& a, const Size& b) const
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
    double decimalsOf(std::size_t point) const
    {
        const DecimalPart part = decimalPart(point);
        if (m_mode == 0 || part.places == 0 || part.places > 15)
            return static_cast<double>(part.places);
        return std::log10(static_cast<double>(part.denominator));
    }

    static constexpr int MAX_DEPTH = 200;
    const std::string& m_term;
    const std::string& m_x;
    Name m_index;
    double m_xLog;
    double m_xLow;
    bool m_xNonNegative;
    int m_mode;
    bool m_integers;
    std::size_t m_at = 0;
    int m_depth = 0;
    double m_work = 0;
    bool m_refused = false;
    bool m_recursion = false;
    bool m_nonNegative = false;
    bool m_offIntegers = false;
    double m_decimals = 0;
    double m_decimalsLow = 0;
    bool m_unnested = false;
    bool m_rootOfName = false;
    bool m_binary = false;
    double m_precision = DEFAULT_PRECISION;
};

// The decimal logarithm of the magnitude of a whole number (0 up to 1).
double magnitudeLog(const GmpInteger& value)
{
    if (mpz_cmpabs_ui(value.get(), 1) <= 0)
        return 0;
    long exponent = 0;
    const double mantissa = mpz_get_d_2exp(&exponent, value.get());
    return std::log10(std::fabs(mantissa)) + static_cast<double>(exponent) * std::log10(2.0);
}

}  // namespace

double termMicroseconds(const std::string& term, const std::string& x, std::size_t valueLength, int mode,
                        const IntegerTerm* integers)
{
    const SubstitutionTemplate pattern(term, {x});
    const double valueCharacters = static_cast<double>(valueLength) * static_cast<double>(pattern.slots());
    if (integers != nullptr && integers->compiled())
        return INTEGER_BASE_COST + INTEGER_OPERATION_COST * static_cast<double>(integers->operations())
               + INTEGER_CHARACTER_COST * valueCharacters;
    double cost = (mode == 1 ? FRACTION_BASE_COST : BASE_COST) + VALUE_CHARACTER_COST * valueCharacters;
    // "mod" is "@" once the blanks are gone ("n mod 3" arrives as "nmod3").
    cost += operatorCost('@', mode) * textOccurrences(term, "mod");
    // The term as the engine reads it, with the brackets that a value put in against an
    // operand adds ("2n" at 1 is "2(1)"); a bracket right after a number or a bracket
    // multiplies.
    char before = '\0';
    const std::string filled = pattern.fill("1");
    for (std::size_t at = 0; at < filled.size(); ++at) {
        const char c = filled[at];
        if (c == '(') {
            cost += BRACKET_COST;
            if ((before >= '0' && before <= '9') || before == '.' || before == ')')
                cost += operatorCost('*', mode);
        } else if (mode == 1 && (c == '+' || c == '-') &&
                   (filled.compare(at + 1, std::string::npos, "(0)") == 0 ||
                    filled.compare(at + 1, std::string::npos, "0") == 0)) {
            // A fraction sum with a written 0 (a search for the zeros of a term) has
            // nothing to bring to a common denominator.
        } else {
            cost += operatorCost(c, mode);
            if (mode == 1 && c == '.' && at + 1 < filled.size() && filled[at + 1] >= '0' && filled[at + 1] <= '9')
                cost += FRACTION_DECIMAL_COST;
        }
        before = c;
    }
    return cost;
}

double recursionStepMicroseconds(const std::string& iteration, const std::string& x, std::size_t valueLength, int mode)
{
    double cost = termMicroseconds(iteration, x, valueLength, mode);
    if (mode != 0)
        return cost;
    // A quotient by a written number of the precision's decimals (x/3, x/2+1) costs little
    // beside one by a term's value.
    for (std::size_t at = iteration.find('/'); at != std::string::npos; at = iteration.find('/', at + 1))
        if (at + 1 < iteration.size() && iteration[at + 1] >= '0' && iteration[at + 1] <= '9')
            cost -= operatorCost('/', mode) - NUMERICAL_QUOTIENT_BY_NUMBER_COST;
    return cost + NUMERICAL_RECURSION_STEP_COST;
}

std::size_t longestValueLength(const WholeRange& range)
{
    if (range.count == 0)
        return 0;
    GmpInteger last;
    mpz_add_ui(last.get(), range.first.get(), range.count - 1);
    return std::max(range.first.text().size(), last.text().size());
}

bool walkTooSlow(double microseconds, std::uint64_t count)
{
    return BUILD_SLOWDOWN * microseconds * static_cast<double>(count) > MAX_WALK_SECONDS * 1.0e6;
}

// Calls visit(from, to, values) for each of `pieces` consecutive pieces of the range, the
// first pieces one value longer where the count does not divide; stops when visit says so.
namespace {

template <typename Visit>
void forEachPiece(const WholeRange& range, std::uint64_t pieces, Visit visit)
{
    GmpInteger from, to;
    mpz_set(from.get(), range.first.get());
    for (std::uint64_t piece = 0; piece < pieces; ++piece) {
        const std::uint64_t values = range.count / pieces + (piece < range.count % pieces ? 1 : 0);
        mpz_add_ui(to.get(), from.get(), values - 1);
        if (!visit(from, to, values))
            return;
        mpz_add_ui(from.get(), to.get(), 1);
    }
}

}  // namespace

double listingCharactersAtLeast(const std::string& term, const std::string& x, const WholeRange& range, int mode,
                                std::size_t separatorLength)
{
    if (range.count == 0)
        return 0;
    double total = 0;
    forEachPiece(range, piecesOf(range, LISTING_PIECES, term),
                 [&](const GmpInteger& from, const GmpInteger& to, std::uint64_t values) {
                     // The value of least magnitude in the piece; none when it holds 0.
                     const bool throughZero = mpz_sgn(from.get()) * mpz_sgn(to.get()) <= 0;
                     const double xLow = throughZero ? NO_LOW : std::min(magnitudeLog(from), magnitudeLog(to));
                     double result = 0;
                     double low = NO_LOW;
                     SizeReader reader(term, x, std::max(magnitudeLog(from), magnitudeLog(to)), mode, false, xLow,
                                       mpz_sgn(from.get()) >= 0);
                     reader.read(result, low);
                     if (reader.valueRefused())
                         return false;  // the listing may stop at a value of this piece
                     const double digits = low >= 0 ? std::floor(std::min(low, MAX_MAGNITUDE)) + 1 : 1;
                     total = capped(total + (digits + static_cast<double>(separatorLength)) * static_cast<double>(values));
                     return true;
                 });
    return total;
}

double walkMicroseconds(const std::string& term, const std::string& x, const WholeRange& range, int mode,
                        const IntegerTerm* integers, bool texts, const WalkBounds& bounds, int precision)
{
    const std::uint64_t valueDigits = bounds.valueDigits;
    if (range.count == 0)
        return 0;
    const bool onIntegers = integers != nullptr && integers->compiled();
    const std::size_t valueLength = longestValueLength(range);
    const double operators = termMicroseconds(term, x, valueLength, mode, integers);
    const double engineOperators = onIntegers ? termMicroseconds(term, x, valueLength, mode) : operators;
    // The work grows with the magnitude of the value, so each piece of the range counts as
    // many times as it has values the work at its value of the largest magnitude, up to the
    // value where the digits of the long values together pass `valueDigits`, counted at
    // the least magnitude of each piece.
    double total = 0;
    double digits = 0;
    double textDigits = 0;
    double walkedBefore = 0;
    int splits = 0;
    // A piece in which the walk may stop at its values' digits is read in halves, down to
    // a few values, so that the values beyond the stop are not counted at the largest
    // magnitude of a long piece (2^x stops near x = 8000, whatever the range typed).
    std::function<bool(const GmpInteger&, const GmpInteger&, std::uint64_t)> piece;
    piece = [&](const GmpInteger& from, const GmpInteger& to, std::uint64_t values) -> bool {
                     const double xLog = std::max(magnitudeLog(from), magnitudeLog(to));
                     const bool throughZero = mpz_sgn(from.get()) * mpz_sgn(to.get()) <= 0;
                     const double xLow = throughZero ? NO_LOW : std::min(magnitudeLog(from), magnitudeLog(to));
                     const bool nonNegative = mpz_sgn(from.get()) >= 0;
                     double result = 0;
                     double low = NO_LOW;
                     SizeReader reader(term, x, xLog, mode, onIntegers, xLow, nonNegative);
                     reader.setPrecision(precision);
                     double work = reader.read(result, low);
                     bool engine = !onIntegers;
                     bool refusedTop = reader.valueRefused();
                     if (onIntegers && reader.offIntegers()) {
                         SizeReader again(term, x, xLog, mode, false, xLow, nonNegative);
                         again.setPrecision(precision);
                         work = again.read(result, low);
                         refusedTop = again.valueRefused();
                         engine = true;
                     }
                     // The fewest digits of a value at the piece's end of largest magnitude:
                     // the walk may stop in the piece only when they count.
                     double topLeast = 0;
                     if (valueDigits != 0 && values > MIN_SPLIT_VALUES && result + 1 > SHORT_DIGITS &&
                         splits < MAX_SPLITS) {
                         double topResult = 0;
                         double topLow = NO_LOW;
                         SizeReader top(term, x, xLog, mode, false, xLog, nonNegative);
                         top.setPrecision(precision);
                         top.read(topResult, topLow);
                         topLeast = leastDigits(topLow, top.decimalsLow());
                     }
                     // The digits of the value's text: those of its magnitude, and its
                     // decimals (a power of 1/3 writes 8 more at every step).
                     const double least = leastDigits(low, reader.decimalsLow());
                     // A piece is halved where the walk may stop in it, and where its values
                     // grow so much that its least count of digits would move the stop far.
                     // So is a piece whose value of largest magnitude is too long to be
                     // computed: its values below that one are computed, and they may be
                     // the longest of all (2^(n*n) up to n = 5764, 10^7 digits).
                     if ((refusedTop && values > 1 && splits < MAX_SPLITS) ||
                         (topLeast > SHORT_DIGITS &&
                          (topLeast * static_cast<double>(values) > static_cast<double>(valueDigits) - digits ||
                           topLeast > 2 * least + SHORT_DIGITS))) {
                         ++splits;
                         const std::uint64_t half = values / 2;
                         GmpInteger middle;
                         mpz_add_ui(middle.get(), from.get(), half - 1);
                         if (!piece(from, middle, half))
                             return false;
                         mpz_add_ui(middle.get(), middle.get(), 1);
                         return piece(middle, to, values - half);
                     }
                     // The reduction of a fraction sum's long denominators keeps its fit (1/n!).
                     const double share = mode == 1 ? FRACTION_LONG_IDLE_SHARE : 1.0;
                     work *= share;
                     if (engine && !texts) {
                         work += share * engineWork(result + 1, ENGINE_DIGIT_COST);  // the sum reads the value's text again
                         if (mode == 1 && reader.unnestedDenominators()) {
                             // The sum's denominator holds about half of all the terms'
                             // denominators so far.
                             const double common =
                                 reader.denominatorDigits() * (walkedBefore + static_cast<double>(values)) / 2;
                             work += FRACTION_UNNESTED_SUM_COST * std::pow(common, FRACTION_UNNESTED_SUM_EXPONENT);
                         }
                         if (mode == 1 && reader.hasDecimals() && !reader.binaryDenominator())
                             work += engineWork(reader.denominatorDigits(), FRACTION_EXACT_SUM_DIGIT_COST) *
                                     (1 + std::min(reader.denominatorDigits(), ENGINE_DIGITS_FAST) /
                                              FRACTION_EXACT_SUM_DIGITS_DOUBLING);
                         if (mode == 0 && reader.hasDecimals()) {
                             work += NUMERICAL_DECIMAL_SUM_COST * NUMERICAL_SUM_IDLE_SHARE;
                             work += engineWork(result + 1, ENGINE_DECIMAL_SUM_DIGIT_COST);
                         }
                     }
                     if (!texts && reader.rootOfName())
                         work += FRACTION_ROOT_VALUE_COST;
                     work += (engine ? engineOperators : operators) *
                             (mode == 0 && (!texts || (engine && valueDigits != 0)) ? NUMERICAL_SUM_IDLE_SHARE : 1.0);
                     double walked = static_cast<double>(values);
                     // The texts of long values computed on integers: no more of them than
                     // the walk writes before it stops at its bound, whatever their length.
                     double texted = 0;
                     if (!engine && texts && result + 1 > SHORT_DIGITS) {
                         texted = walked;
                         if (bounds.textDigits != 0) {
                             const double room = std::max(0.0, static_cast<double>(bounds.textDigits) - textDigits);
                             texted = std::min(texted, std::floor(room / (result + 1)) + 1);
                             textDigits += texted * (result + 1);
                         }
                     }
                     bool goOn = true;
                     if (valueDigits != 0 && least > SHORT_DIGITS) {
                         const double room = static_cast<double>(valueDigits) - digits;
                         if (least * walked > room) {
                             walked = std::floor(room / least) + 1;  // the value that passes the bound is the last
                             goOn = false;
                         }
                         digits += least * walked;
                     }
                     total = capped(total + work * walked + textWork(result + 1) * std::min(texted, walked));
                     walkedBefore += walked;
                     return goOn;
    };
    forEachPiece(range, piecesOf(range, valueDigits != 0 ? LISTING_PIECES : SIZE_PIECES, term), piece);
    return total;
}

double recursionSizeMicroseconds(const std::string& iteration, const std::string& x, const std::string& initialValue,
                                 std::uint64_t terms, int mode, const RecursionBounds& bounds,
                                 std::uint64_t* computed, const std::string& index, std::int64_t firstIndex)
{
    std::uint64_t dummy = 0;
    std::uint64_t& made = computed != nullptr ? *computed : dummy;
    made = terms;
    // The first term, and the size of the value that the first step puts in. A term goes
    // into the next step at the least size known of it, else as a short number: a sum
    // such as a+10^5000-10^5000 may be small, and a fraction's text grows beyond what its
    // magnitude says, so only the least size is sure (2*x, x*x and x^2+1 keep theirs).
    double result = 0;
    double xLow = NO_LOW;
    SizeReader first(initialValue, x, 0, mode, false);
    double total = first.read(result, xLow);
    bool xNonNegative = first.nonNegative();
    auto sizeOf = [](double low) { return low >= 0 ? std::min(low, MAX_MAGNITUDE) : 0.0; };
    // Every term is written: the listing stops before the term that passes its bound, and
    // a fraction too long ends the series.
    double characters = std::floor(sizeOf(xLow)) + 1 + static_cast<double>(bounds.perTerm);
    const std::uint64_t followed = std::min<std::uint64_t>(
        MAX_RECURSION_STEPS_READ, std::max<std::size_t>(1, MAX_READ_CHARACTERS / (iteration.size() + 1)));
    for (std::uint64_t step = 1; step < terms; ++step) {
        SizeReader reader(iteration, x, sizeOf(xLow), mode, false, xLow, xNonNegative);
        reader.followRecursion();
        if (!index.empty()) {
            // The step puts in the index of the term before: it grows by one at every step.
            const double value = static_cast<double>(firstIndex) + static_cast<double>(step - 1);
            if (value >= 1)
                reader.setIndex(index, std::log10(value), std::log10(value));
            else
                reader.setIndex(index, std::log10(std::max(1.0, std::fabs(value))), NO_LOW);
        }
        double low = NO_LOW;
        double work = reader.read(result, low);
        if (reader.valueRefused()) {
            made = step + 1;
            break;  // a power too long: the term has no value and the series stops
        }
        if (mode == 0 && !index.empty())
            work += NUMERICAL_INDEXED_STEP_COST;
        const double written = std::floor(sizeOf(low)) + 1 + static_cast<double>(bounds.perTerm);
        // A term whose size no longer changes costs the same at every later step, and so
        // do the steps beyond those followed, up to where the listing stops.
        if (step >= followed || (low == xLow && index.empty())) {
            const double room = std::max(0.0, static_cast<double>(bounds.characters) - characters);
            const double rest = std::min(static_cast<double>(terms - step), std::floor(room / written) + 1);
            made = step + static_cast<std::uint64_t>(rest);
            return capped(total + work * rest);
        }
        total = capped(total + work);
        characters += written;
        if (characters > static_cast<double>(bounds.characters) ||
            (bounds.termDigits != 0 && sizeOf(low) + 1 > static_cast<double>(bounds.termDigits))) {
            made = step + 1;
            break;
        }
        if (total >= MAX_ESTIMATE)
            break;
        xLow = low;
        xNonNegative = reader.nonNegative();
    }
    return total;
}

}  // namespace vorlan
