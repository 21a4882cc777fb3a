// The estimate of one evaluation of a term, of the length of a range's values, and the
// verdict on a walk's estimate. The estimates of the families of walks are beside their
// costs: sums and searches in puzzles/sum_cost.cpp, listings in puzzles/listing_cost.cpp,
// recursions in puzzles/recursion_cost.cpp; the measures they share are in
// puzzles/walk_cost_measures.h.
#include "puzzles/walk_cost.h"

#include <algorithm>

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

}  // namespace

double termMicroseconds(const std::string& term, const std::string& x, std::size_t valueLength, int mode,
                        const IntegerTerm* integers)
{
    if (integers != nullptr && integers->compiled()) {
        const SubstitutionTemplate pattern(term, {x});
        const double valueCharacters = static_cast<double>(valueLength) * static_cast<double>(pattern.slots());
        return INTEGER_BASE_COST + INTEGER_OPERATION_COST * static_cast<double>(integers->operations())
               + INTEGER_CHARACTER_COST * valueCharacters;
    }
    return engineTermMicroseconds(term, x, valueLength, mode, EvaluationShares());
}

namespace walkcost {

double engineTermMicroseconds(const std::string& term, const std::string& x, std::size_t valueLength, int mode,
                              const EvaluationShares& shares)
{
    const SubstitutionTemplate pattern(term, {x});
    const double valueCharacters = static_cast<double>(valueLength) * static_cast<double>(pattern.slots());
    const auto weighed = [&](char symbol) {
        const std::size_t kind = operatorClass(symbol);
        return kind < OPERATOR_CLASSES ? shares.operators[kind] * operatorCost(symbol, mode) : 0.0;
    };
    double cost = shares.base * ((mode == 1 ? FRACTION_BASE_COST : BASE_COST) + VALUE_CHARACTER_COST * valueCharacters);
    // "mod" is "@" once the blanks are gone ("n mod 3" arrives as "nmod3").
    cost += weighed('@') * textOccurrences(term, "mod");
    // The term as the engine reads it, with the brackets that a value put in against an
    // operand adds ("2n" at 1 is "2(1)"); a bracket right after a number or a bracket
    // multiplies.
    char before = '\0';
    const std::string filled = pattern.fill("1");
    for (std::size_t at = 0; at < filled.size(); ++at) {
        const char c = filled[at];
        if (c == '(') {
            cost += shares.bracket * BRACKET_COST;
            if ((before >= '0' && before <= '9') || before == '.' || before == ')')
                cost += weighed('*');
        } else if (mode == 1 && (c == '+' || c == '-') &&
                   (filled.compare(at + 1, std::string::npos, "(0)") == 0 ||
                    filled.compare(at + 1, std::string::npos, "0") == 0)) {
            // A fraction sum with a written 0 (a search for the zeros of a term) has
            // nothing to bring to a common denominator.
        } else {
            cost += weighed(c);
            if (mode == 1 && c == '.' && at + 1 < filled.size() && filled[at + 1] >= '0' && filled[at + 1] <= '9')
                cost += shares.decimal * FRACTION_DECIMAL_COST;
        }
        before = c;
    }
    return cost;
}

}  // namespace walkcost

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

}  // namespace vorlan
