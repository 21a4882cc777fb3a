// The estimate of a walk over a range (a sum, a listing of values, a search): each piece of
// the range read for the work of its long numbers at its values, and the costs that only
// sums and searches take beside those of the term's operators.
#include <algorithm>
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

}  // namespace vorlan
