// The estimate of a walk over a range (a sum, a listing of values, a search): each piece of
// the range read for the work of its long numbers at its values, and the costs that only
// sums and searches take beside those of the term's operators.
#include <algorithm>
#include <iterator>
#include <cmath>
#include <functional>

#include "puzzles/integer_term.h"
#include "puzzles/walk_cost.h"
#include "puzzles/walk_cost_measures.h"

namespace vorlan {

using namespace walkcost;

namespace {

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
// A numerical sum adds a value with decimals to its running sum on the engine's digits.
constexpr double ENGINE_DECIMAL_SUM_DIGIT_COST = 0.0032;
// A numerical sum adds a value with decimals on the engine's texts, not on integers.
constexpr double NUMERICAL_DECIMAL_SUM_COST = 2.3;
// A piece of a walk that may stop at its values' digits is halved down to this many values.
constexpr std::uint64_t MIN_SPLIT_VALUES = 8;
constexpr int MAX_SPLITS = 4096;
// A fraction-mode root of the sum's name (n^0.5, n^(1/3)) is added by its numerical value:
// the root to the precision and its decimal read back as a fraction, some 10 microseconds a
// value at idle with the term's operators (sum(n^0.5,n,1,236518): 2.3 s); a search compares
// such a root by its value too.
constexpr double FRACTION_ROOT_VALUE_COST = 8;
// The evaluations of a numerical sum's short terms were fitted to times taken on a busy
// machine: at idle, where a boundary is set, they take about this share of their costs, and
// the shares of each kind below refine it for sums and searches
// (sum(n mod 3) over 1.4 million values: 1.85 s at idle, 4.2 s by the costs; n/7, n%, 0.1*n
// and 1/n alike), and so do those of a search on the engine (solve(x mod 7==9)).
// The work of long numbers and fraction mode's evaluations keep theirs.
constexpr double NUMERICAL_SUM_IDLE_SHARE = 0.6;
// The work of fraction mode's long values was fitted on a busy machine too: at idle it takes
// about this share of its costs (2^n, n^n, n!, 0.5^n, 2^(2n) and (n+0.5)^10 where they were
// refused took 1.2-1.7 s).
constexpr double FRACTION_LONG_IDLE_SHARE = 0.6;

// The share of its costs that each kind of a sum's or a search's work takes at idle, where
// the boundaries are set: the work of long numbers by kind (SizeReader), and beside it the
// reading of a value's text again (with decimals or without), the additions of values with
// decimals or denominators, the numerical values of roots, and the parts of the term's
// evaluation. The costs were measured on a busy machine; the shares were fitted at idle
// over the sums and searches whose estimates they weigh (CPU time at the boundary of 74
// families, from n mod 3 and n/7 to 2^n, 0.5^n, (1/3)^n, n!/2^n and 2^n%), so that each is
// computed where it ends in about 2.5 seconds. No share passes 1: where the kinds do not
// tell two families apart, the one that would be refused while it ends in time is the one
// that wins, and the other runs somewhat past three seconds. A fraction sum over powers of
// one constant ((1/3)^n, 2^n/3^n) adds each value to a sum over a power of the same
// constant and costs a small share of a sum that reduces by a new divisor (1/n!, 0.99^n).
struct IdleShares {
    IdleShares() { std::fill(std::begin(kinds), std::end(kinds), 1.0); }
    double kinds[WORK_KINDS];
    double text = 1;
    double decimalText = 1;
    double decimalSum = 1;
    double exactSum = 1;
    double constantPowerSum = 1;
    double unnestedSum = 1;
    double rootValue = 1;
    EvaluationShares evaluation;
};
const IdleShares AS_COSTED;

IdleShares numericalIdleShares()
{
    IdleShares idle;
    const auto kind = [&](WorkKind k) -> double& { return idle.kinds[static_cast<std::size_t>(k)]; };
    kind(WorkKind::Power) = 0.69;
    kind(WorkKind::DecimalPower) = 0.5;
    kind(WorkKind::RoundedPower) = 0.9;
    kind(WorkKind::Factorial) = 0.5;
    kind(WorkKind::Remainder) = 0.5;
    kind(WorkKind::ShortDivisorQuotient) = 0.97;
    kind(WorkKind::LongDivisorQuotient) = 0.88;
    kind(WorkKind::Product) = 0.5;
    kind(WorkKind::IntegerPower) = 0.9;
    kind(WorkKind::Root) = 0.65;
    kind(WorkKind::LongRoot) = 0.87;
    idle.text = 0.69;
    idle.decimalText = 0.5;
    idle.decimalSum = 0.71;
    idle.evaluation.operators[operatorClass('%')] = 0.85;
    idle.evaluation.operators[operatorClass('@')] = 0.75;
    idle.evaluation.bracket = 0.77;
    return idle;
}

IdleShares fractionIdleShares()
{
    IdleShares idle;
    const auto kind = [&](WorkKind k) -> double& { return idle.kinds[static_cast<std::size_t>(k)]; };
    kind(WorkKind::Power) = 0.84;
    kind(WorkKind::DecimalPower) = 0.74;
    kind(WorkKind::Factorial) = 0.85;
    kind(WorkKind::Quotient) = 0.47;
    idle.text = 0.68;
    idle.decimalText = 0.82;
    idle.exactSum = 0.8;
    idle.constantPowerSum = 0.05;
    idle.unnestedSum = 0.78;
    idle.rootValue = 0.95;
    idle.evaluation.operators[operatorClass('+')] = 0.72;
    idle.evaluation.operators[operatorClass('^')] = 0.85;
    idle.evaluation.operators[operatorClass('/')] = 0.64;
    idle.evaluation.operators[operatorClass('%')] = 0.68;
    idle.evaluation.operators[operatorClass('@')] = 0.58;
    idle.evaluation.decimal = 0.58;
    return idle;
}

const IdleShares SUM_IDLE_SHARES[2] = {numericalIdleShares(), fractionIdleShares()};

double weighedWork(const SizeReader& reader, const IdleShares& idle)
{
    double work = 0;
    for (std::size_t kind = 0; kind < WORK_KINDS; ++kind)
        work += idle.kinds[kind] * reader.work(static_cast<WorkKind>(kind));
    return capped(work);
}

// The fewest digits a value whose magnitude is at least 10^low writes, with its decimals
// (no magnitude is known for a negative `low`).
double leastDigits(double low, double decimals)
{
    return (low >= 0 ? std::floor(std::min(low, MAX_MAGNITUDE)) + 1 : 0) + decimals;
}

// The pieces a range is read in where no digits of its values may stop the walk.
constexpr int SIZE_PIECES = 32;

}  // namespace

double walkMicroseconds(const std::string& term, const std::string& x, const WholeRange& range, int mode,
                        const IntegerTerm* integers, bool texts, const WalkBounds& bounds, int precision)
{
    const std::uint64_t valueDigits = bounds.valueDigits;
    if (range.count == 0)
        return 0;
    const bool onIntegers = integers != nullptr && integers->compiled();
    const std::size_t valueLength = longestValueLength(range);
    // A sum or a search weighs each kind of its work by the share it takes at idle; a listing
    // keeps the costs as they are.
    const bool weighed = !texts || valueDigits != 0;
    const IdleShares& idle = weighed ? SUM_IDLE_SHARES[mode == 1 ? 1 : 0] : AS_COSTED;
    const double engineOperators = engineTermMicroseconds(term, x, valueLength, mode, idle.evaluation);
    const double operators = onIntegers ? termMicroseconds(term, x, valueLength, mode, integers) : engineOperators;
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
                     if (weighed)
                         work = weighedWork(reader, idle);
                     bool engine = !onIntegers;
                     bool refusedTop = reader.valueRefused();
                     if (onIntegers && reader.offIntegers()) {
                         SizeReader again(term, x, xLog, mode, false, xLow, nonNegative);
                         again.setPrecision(precision);
                         work = again.read(result, low);
                         if (weighed)
                             work = weighedWork(again, idle);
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
                         // the sum reads the value's text again
                         work += (reader.hasDecimals() ? idle.decimalText : idle.text) * share *
                                 engineWork(result + 1, ENGINE_DIGIT_COST);
                         if (mode == 1 && reader.unnestedDenominators()) {
                             // The sum's denominator holds about half of all the terms'
                             // denominators so far.
                             const double common =
                                 reader.denominatorDigits() * (walkedBefore + static_cast<double>(values)) / 2;
                             work += idle.unnestedSum * FRACTION_UNNESTED_SUM_COST *
                                     std::pow(common, FRACTION_UNNESTED_SUM_EXPONENT);
                         }
                         if (mode == 1 && reader.hasDecimals() && !reader.binaryDenominator())
                             work += (reader.constantPowerDenominator() ? idle.constantPowerSum : idle.exactSum) *
                                     engineWork(reader.denominatorDigits(), FRACTION_EXACT_SUM_DIGIT_COST) *
                                     (1 + std::min(reader.denominatorDigits(), ENGINE_DIGITS_FAST) /
                                              FRACTION_EXACT_SUM_DIGITS_DOUBLING);
                         if (mode == 0 && reader.hasDecimals()) {
                             work += idle.decimalSum * (NUMERICAL_DECIMAL_SUM_COST * NUMERICAL_SUM_IDLE_SHARE +
                                                        engineWork(result + 1, ENGINE_DECIMAL_SUM_DIGIT_COST));
                         }
                     }
                     if (weighed && reader.rootOfName())
                         work += idle.rootValue * FRACTION_ROOT_VALUE_COST;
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

}  // namespace vorlan
