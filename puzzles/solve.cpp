#include "puzzles/solve.h"

#include <algorithm>

#include "arith/number_text.h"
#include "engine/calc_engine.h"
#include "interp/text_helpers.h"
#include "puzzles/integer_term.h"
#include "puzzles/substitute.h"
#include "puzzles/term_value.h"
#include "puzzles/walk_cost.h"

namespace vorlan {

namespace {

// A comparison "<" or ">" outside every bracket: the equation is the comparison itself.
bool isComparison(const std::string& text)
{
    int depth = 0;
    for (const char c : text) {
        if (c == '(')
            ++depth;
        else if (c == ')')
            --depth;
        else if ((c == '<' || c == '>') && depth == 0)
            return true;
    }
    return false;
}

}  // namespace

bool isCutEquation(const std::string& equation)
{
    return std::count(equation.begin(), equation.end(), '(') != std::count(equation.begin(), equation.end(), ')');
}

std::string cutEquationText(const std::string& equation)
{
    return "The equation " + equation + " was cut at a comma; solve takes no call with several arguments.";
}

void solve(CalcEngine& engine, const std::string& equation, const std::string& x, const WholeRange& range,
           std::ostream& out)
{
    const std::size_t tilde = equation.find('~');
    std::string left = equation.substr(0, tilde);
    // A comparison without "==" holds where its value is 1 (true).
    const bool inequality = tilde == std::string::npos && isComparison(left);
    std::string right = tilde == std::string::npos ? std::string(inequality ? "1" : "0") : equation.substr(tilde + 1);
    removeBlanks(left);
    removeBlanks(right);

    // The left side of a comparison search has the form of a call; the search variable
    // before a bracket is no call but a value that multiplies it: x(x+1) is x*(x+1).
    std::string name;
    const bool comparison = getCallName(left, name) && name != x;
    if (comparison) {
        std::string plain = right;
        if (!isPlainArithmetic(plain)) {
            out << "The value is invalid." << std::endl;
            return;
        }
    }
    const std::string tested = comparison ? left : "(" + left + ")-(" + right + ")";
    const WalkModeScope scope(engine);
    // Numerical mode computes a zero search of whole numbers on integers.
    IntegerTerm integers(scope.mode() == 0 && !comparison ? tested : std::string(), x);
    // The search stops where its values' digits together pass their bound.
    WalkBounds bounds;
    bounds.valueDigits = MAX_VALUE_DIGITS;
    bounds.textDigits = MAX_VALUE_DIGITS;
    if (walkTooSlow(walkMicroseconds(tested, x, range, scope.mode(), &integers, true, bounds, engine.getprecision()))) {
        out << "hint> " << SEARCH_TOO_SLOW_TEXT << std::endl;
        return;
    }
    const SubstitutionTemplate pattern(tested, {x});
    // The equation as written, with the value put in, for the line that names it.
    const SubstitutionTemplate written(inequality ? left : left + "==" + right, {x});
    // An equation that names a variable without a value has none at any candidate.
    const bool unvalued = namesOtherThan(tested, {x});
    std::string result;
    std::uint64_t found = 0;
    ValueDigits digits;
    for (RangeWalker walker(range); !walker.done(); walker.step()) {
        const bool computed = integers.compute(walker.value());
        // A short value other than zero is no solution and counts no digits: its text is
        // not needed.
        if (computed && mpz_sgn(integers.result()) != 0 && mpz_sizeinbase(integers.result(), 10) < SHORT_VALUE_DIGITS)
            continue;
        const std::string value = walker.text();
        if (computed) {
            result = integers.text();
        } else {
            const std::string inserted = comparison ? substitutionText(value) : "(" + value + ")";
            if (!unvalued)
                engine.evaluate(pattern.fill(inserted), result, scope.mode());
            // An equation the engine cannot read has no value at any candidate: say so
            // instead of ending without a line.
            if (unvalued || engine.lastTextUnread()) {
                out << "hint> The equation " << written.fill(inserted, false) << " has no value; the search stops at " << x
                    << "=" << value << "." << std::endl;
                return;
            }
        }
        if (!digits.take(result)) {
            out << "hint> " << VALUES_TOO_LONG_TEXT << "the search stops at " << x << "=" << value << "." << std::endl;
            return;
        }
        // Every text that means zero is a zero: "-0", "0.0", "0|1".
        const bool zero = isZeroText(result) && (!comparison || isZeroText(right));
        if (zero || (comparison && result == right)) {
            if (++found > MAX_LISTING_LINES) {
                out << "hint> " << LISTING_TOO_LONG_TEXT << std::endl;
                return;
            }
            out << "ans>> " << x << "=" << value << std::endl;
        }
    }
    if (range.count > 0)
        engine.setResult(rangeEndText(range));  // where the search stopped, as "_" shows it
}

}  // namespace vorlan
