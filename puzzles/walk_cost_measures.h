#pragma once
// The measures that the estimates of every family of walks share (puzzles/walk_cost.h):
// the cost of an operator, the work of long numbers on integers and on the engine, the
// pieces a range is read in, and SizeReader, which reads a term for the sizes of its values
// (puzzles/term_size.cpp). Each family keeps beside its estimate the costs that only it
// uses: a term's evaluation in puzzles/walk_cost.cpp, sums and searches in
// puzzles/sum_cost.cpp, listings in puzzles/listing_cost.cpp, recursions in
// puzzles/recursion_cost.cpp.
#include <algorithm>
#include <iterator>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "puzzles/ranges.h"

namespace vorlan::walkcost {

// Microseconds, measured with the evaluation of a term (puzzles/walk_cost.cpp): each
// operator by mode. A decimal quotient is carried to the precision; a sum of fractions
// cross-multiplies, reduces and evaluates its numerator.
struct OperatorCost {
    const char* symbols;
    double numerical;
    double fraction;
};
inline constexpr OperatorCost OPERATOR_COSTS[] = {
    {"+-", 0.55, 3.8}, {"*<>=~", 0.55, 0.7}, {"^", 0.9, 1.6}, {"!", 0.9, 1.2}, {"/|", 1.4, 1.5},
    {"%", 2.6, 1.9},   {"@", 2.4, 0.8},
};

inline constexpr std::size_t OPERATOR_CLASSES = sizeof(OPERATOR_COSTS) / sizeof(OPERATOR_COSTS[0]);

// The class of `symbol` in OPERATOR_COSTS, or OPERATOR_CLASSES for no operator.
inline std::size_t operatorClass(char symbol)
{
    if (symbol == '\0')
        return OPERATOR_CLASSES;  // strchr would find the end of every list
    for (std::size_t at = 0; at < OPERATOR_CLASSES; ++at)
        if (std::strchr(OPERATOR_COSTS[at].symbols, symbol) != nullptr)
            return at;
    return OPERATOR_CLASSES;
}

// The share of each part of a term's evaluation: the bare evaluation with the values put
// in, each class of operator, the brackets, and fraction mode's written decimals.
struct EvaluationShares {
    EvaluationShares() { std::fill(std::begin(operators), std::end(operators), 1.0); }
    double base = 1;
    double operators[OPERATOR_CLASSES];
    double bracket = 1;
    double decimal = 1;
};

// termMicroseconds on the engine, each part weighed by its share in `shares`.
double engineTermMicroseconds(const std::string& term, const std::string& x, std::size_t valueLength, int mode,
                              const EvaluationShares& shares);

inline double operatorCost(char symbol, int mode)
{
    if (symbol == '\0')
        return 0;  // strchr would find the end of every list
    for (const OperatorCost& cost : OPERATOR_COSTS)
        if (std::strchr(cost.symbols, symbol) != nullptr)
            return mode == 1 ? cost.fraction : cost.numerical;
    return 0;
}

// The work of long numbers, in microseconds (measured on GMP and on the engine over ranges
// of powers n^k, 2^n and n!). On integers: a power to r limbs costs about r^1.55 (the
// squarings), a product la*lb limbs la*lb^0.55 with lb the shorter, a sum its length, the
// decimal text of r limbs r^1.5. The engine writes every intermediate value as a text and
// reads it again: an operator on long numbers costs by the digits of the longest of its
// operands and result, more for each digit as they grow (the conversions are superlinear),
// and in fraction mode a sum or quotient ten times more (it cross-multiplies and reduces;
// the costs of each operator are in puzzles/term_size.cpp).
inline constexpr double DIGITS_PER_LIMB = 19.27;
inline constexpr double POWER_LIMB_COST = 0.0009;
inline constexpr double PRODUCT_LIMB_COST = 0.0018;
inline constexpr double SUM_LIMB_COST = 0.0005;
inline constexpr double TEXT_LIMB_COST = 0.0086;
inline constexpr double ENGINE_DIGIT_COST = 0.0047;
// The per-digit cost doubles at this length: the engine's digit arithmetic is quadratic
// (a power of 5,000 digits takes some 30 microseconds, one of 200,000 digits 12 ms).
inline constexpr double ENGINE_DIGITS_DOUBLING = 15000;
// Beyond this length the engine's operations and texts are on GMP's fast algorithms, and the
// per-digit cost grows no more (a power and a text of four million digits take a tenth of a
// second each).
inline constexpr double ENGINE_DIGITS_FAST = 150'000;
// Values up to this many digits cost what termMicroseconds counts for their operators.
inline constexpr double SHORT_DIGITS = 100;

// The largest estimate: beyond it every walk is refused and nothing overflows.
inline constexpr double MAX_ESTIMATE = 1.0e18;
inline constexpr double MAX_MAGNITUDE = 1.0e15;  // of an exponent or factorial argument

inline constexpr int LISTING_PIECES = 256;  // finer: a listing of n up to 1400000 passes its bound by 1%
// The most characters of term read for one estimate: a long term is read in fewer pieces,
// each still weighed at its end of the largest (or, for a listing, least) magnitude.
inline constexpr std::size_t MAX_READ_CHARACTERS = 2'000'000;

inline std::uint64_t piecesOf(const WholeRange& range, int most, const std::string& term)
{
    const std::uint64_t affordable = std::max<std::uint64_t>(1, MAX_READ_CHARACTERS / (term.size() + 1));
    return std::min<std::uint64_t>({static_cast<std::uint64_t>(most), affordable, range.count});
}
inline constexpr double NO_LOW = -HUGE_VAL;  // no lower bound of a magnitude: it may be 0

inline double capped(double value) { return std::isnan(value) ? MAX_ESTIMATE : std::min(value, MAX_ESTIMATE); }

// The work of one operation on numbers of the given decimal lengths beyond that of numbers
// of one limb.
inline double limbs(double digits) { return std::max(1.0, digits / DIGITS_PER_LIMB); }
inline double powerWork(double digits) { return POWER_LIMB_COST * (std::pow(limbs(digits), 1.55) - 1); }
inline double productWork(double a, double b)
{
    const double shorter = limbs(std::min(a, b));
    return PRODUCT_LIMB_COST * (limbs(std::max(a, b)) / shorter * std::pow(shorter, 1.55) - 1);
}
inline double sumWork(double digits) { return SUM_LIMB_COST * (limbs(digits) - 1); }
inline double textWork(double digits) { return TEXT_LIMB_COST * (std::pow(limbs(digits), 1.5) - 1); }
inline double engineWork(double digits, double perDigit)
{
    if (digits <= SHORT_DIGITS)
        return 0;
    return perDigit * digits * (1 + std::min(digits, ENGINE_DIGITS_FAST) / ENGINE_DIGITS_DOUBLING);
}

// The decimal logarithm of the magnitude of a whole number (0 up to 1).
inline double magnitudeLog(const GmpInteger& value)
{
    if (mpz_cmpabs_ui(value.get(), 1) <= 0)
        return 0;
    long exponent = 0;
    const double mantissa = mpz_get_d_2exp(&exponent, value.get());
    return std::log10(std::fabs(mantissa)) + static_cast<double>(exponent) * std::log10(2.0);
}

// Calls visit(from, to, values) for each of `pieces` consecutive pieces of the range, the
// first pieces one value longer where the count does not divide; stops when visit says so.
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

// The engine's decimals of a quotient or root in numerical mode unless a walk says others.
inline constexpr double DEFAULT_PRECISION = 8;

// The kinds of work of a term's long numbers, which a sum and a search weigh apart
// (puzzles/sum_cost.cpp): on the engine by operator, on integers by operation, roots, and
// the reading of written numbers.
enum class WorkKind {
    Power,
    DecimalPower,  // of a base with decimals (0.5^n, (1/2)^n)
    RoundedPower,  // of a base with decimals cut at the precision ((1/3)^n, (1+1/n)^n)
    Factorial,
    Remainder,
    Quotient,
    ShortDivisorQuotient,  // numerical, by a short divisor (10^n/7)
    LongDivisorQuotient,   // numerical, by the longer divisor (1/2^n, 1/n!)
    Sum,
    Product,
    IntegerPower,
    IntegerProduct,
    IntegerSum,
    Root,      // to the precision, of a short radicand (n^0.5)
    LongRoot,  // of a long radicand (2^n% is the 100th root of 2^n*10^900)
    Written,
    Count
};
inline constexpr std::size_t WORK_KINDS = static_cast<std::size_t>(WorkKind::Count);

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
    double read(double& result, double& low);
    double read(double& result)
    {
        double low = 0;
        return read(result, low);
    }
    // The part of the work read that is of `kind`.
    double work(WorkKind kind) const { return m_kinds[static_cast<std::size_t>(kind)]; }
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
    // True when the value read is a fraction whose denominator is a power of a constant
    // not written as a decimal ((1/3)^n, 2^n/3^n): a sum of such values adds each to a
    // sum over a power of the same constant.
    bool constantPowerDenominator() const { return m_constantDenominator; }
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
    // The size of a value read, and the parts of a written decimal (puzzles/term_size.cpp).
    struct Size;
    struct DecimalPart;

    static Size unknownSize();
    static Size zeroSize();
    static Size ofLog(double log);
    char peek() const;
    static bool isDigit(char c);
    static bool isWordStart(char c);
    bool isMod() const;

    void add(WorkKind kind, double work);
    bool refused(const Size& r);
    double digitsOf(const Size& a) const;
    static double numeratorOf(const Size& a);
    void operation(char op, const Size& a, const Size& b, const Size& r);
    double rootWork(const Size& base, const Size& exponent) const;

    bool percentageAfter() const;
    Size percentage(const Size& a);
    Size comparison();
    Size sum();
    Size product();
    double quotientDecimalsLow(double a, double b) const;
    static double endingDecimals(std::uint64_t divisor);
    Size unary();
    Size power();
    static Size factorialOf(const Size& a);
    Size postfix();
    Size primary();

    DecimalPart decimalPart(std::size_t point) const;
    bool binaryDecimal(std::size_t point) const;
    double quotientDecimals(const Size& a, const Size& b) const;
    double decimalsOf(std::size_t point) const;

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
    double m_kinds[WORK_KINDS] = {};
    bool m_refused = false;
    bool m_recursion = false;
    bool m_nonNegative = false;
    bool m_offIntegers = false;
    double m_decimals = 0;
    double m_decimalsLow = 0;
    bool m_unnested = false;
    bool m_rootOfName = false;
    bool m_binary = false;
    bool m_constantDenominator = false;
    double m_precision = DEFAULT_PRECISION;
};

}  // namespace vorlan::walkcost
