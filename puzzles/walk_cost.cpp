#include "puzzles/walk_cost.h"

#include <algorithm>
#include <cstring>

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
constexpr double BRACKET_COST = 0.15;
constexpr double VALUE_CHARACTER_COST = 0.014;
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
    {"+-", 0.55, 2.5}, {"*<>=~", 0.55, 0.7}, {"^!", 0.9, 1.2}, {"/|", 1.4, 1.0}, {"%@", 0.6, 0.8},
};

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

}  // namespace

double termMicroseconds(const std::string& term, const std::string& x, std::size_t valueLength, int mode,
                        const IntegerTerm* integers)
{
    const SubstitutionTemplate pattern(term, {x});
    const double valueCharacters = static_cast<double>(valueLength) * static_cast<double>(pattern.slots());
    if (integers != nullptr && integers->compiled())
        return INTEGER_BASE_COST + INTEGER_OPERATION_COST * static_cast<double>(integers->operations())
               + INTEGER_CHARACTER_COST * valueCharacters;
    double cost = BASE_COST + VALUE_CHARACTER_COST * valueCharacters;
    // "mod" is "@" once the blanks are gone ("n mod 3" arrives as "nmod3").
    cost += operatorCost('@', mode) * textOccurrences(term, "mod");
    // The term as the engine reads it, with the brackets that a value put in against an
    // operand adds ("2n" at 1 is "2(1)"); a bracket right after a number or a bracket
    // multiplies.
    char before = '\0';
    for (const char c : pattern.fill("1")) {
        if (c == '(') {
            cost += BRACKET_COST;
            if ((before >= '0' && before <= '9') || before == '.' || before == ')')
                cost += operatorCost('*', mode);
        } else {
            cost += operatorCost(c, mode);
        }
        before = c;
    }
    return cost;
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

}  // namespace vorlan
