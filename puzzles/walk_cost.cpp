#include "puzzles/walk_cost.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/limits.h"
#include "puzzles/integer_term.h"
#include "puzzles/substitute.h"
#include "puzzles/walk_cost_measures.h"

namespace vorlan {

using namespace walkcost;

namespace {

// Microseconds, measured on terms over 100000 values (bench/puzzles/series_bench.cpp): the
// evaluation of a bare number, each operator by mode (OPERATOR_COSTS), each pair of
// brackets, and each character of a value put in.
constexpr double BASE_COST = 0.5;
// Fraction mode reads the term through its fraction stages and adds the value as a fraction
// (measured over 10^6 values of n/3 and n mod 3).
constexpr double FRACTION_BASE_COST = 1.2;
constexpr double BRACKET_COST = 0.15;
constexpr double VALUE_CHARACTER_COST = 0.014;
// A term of whole numbers in numerical mode, computed on integers (puzzles/integer_term.h):
// the step to the next value and the text of the result, each operator, and each character
// of a value put in.
constexpr double INTEGER_BASE_COST = 0.1;
constexpr double INTEGER_OPERATION_COST = 0.02;
constexpr double INTEGER_CHARACTER_COST = 0.006;
// Fraction mode turns a written decimal into a fraction at every evaluation (1.5 is 3|2).
// Its sums, quotients, powers, percentages and decimals take what they take at idle (n/7 over 1.47
// million values 3.5 s, 0.1*n over 836000 2.7 s, n% over a million 2.7 s, 1/(n*(n+1)) over
// 500000 3.4 s); "mod" kept its fit (n mod 3 over 2.4 million values, 5.0 s).
constexpr double FRACTION_DECIMAL_COST = 1.8;

// Occurrences of `name` in `text` as a text, also inside longer words.
double textOccurrences(const std::string& text, const std::string& name)
{
    double count = 0;
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + name.size()))
        ++count;
    return count;
}

// A numerical recursion's step beyond its term: the previous term in brackets and the text
// of the next (measured over 10^6 steps of x+1, x/3, x/2+1, 2/x, 1/x, 1/(1+x) and 1+1/x).
constexpr double NUMERICAL_RECURSION_STEP_COST = 0.9;
constexpr double NUMERICAL_QUOTIENT_BY_NUMBER_COST = 0.3;
// A numerical recursion written with its index (a_{n+1}==a_n+n) puts the index's value in
// as well and reads the term's name apart at every step: such a step takes some 3.3
// microseconds at idle where x+1 takes 1.4, whatever the number of the term's digits.
constexpr double NUMERICAL_INDEXED_STEP_COST = 0.55;
// The steps of a recursion followed one by one, each reading the iteration once.
constexpr std::uint64_t MAX_RECURSION_STEPS_READ = 10000;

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
