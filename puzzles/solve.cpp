#include "puzzles/solve.h"

#include <algorithm>

#include "arith/number_text.h"
#include "engine/calc_engine.h"
#include "engine/console.h"
#include "interp/text_helpers.h"
#include "puzzles/substitute.h"
#include "puzzles/term_value.h"

namespace vorlan {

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
    std::string right = tilde == std::string::npos ? std::string("0") : equation.substr(tilde + 1);
    removeBlanks(left);
    removeBlanks(right);

    std::string name;
    const bool comparison = getCallName(left, name);
    if (comparison) {
        std::string plain = right;
        if (!isPlainArithmetic(plain)) {
            out << "The value is invalid." << std::endl;
            return;
        }
    }
    const SubstitutionTemplate pattern(comparison ? left : "(" + left + ")-(" + right + ")", {x});
    // The equation as written, with the value put in, for the line that names it.
    const SubstitutionTemplate written(left + "==" + right, {x});
    // Polynomial mode echoes every evaluated polynomial on the console; a search of up to
    // ten million candidates keeps those echoes to itself.
    std::ostream quiet(nullptr);
    const bool polynomial = engine.getMode() == 2;
    CoreOutRedirect silence(polynomial ? quiet : coreOut());
    std::string result;
    std::uint64_t found = 0;
    ValueDigits digits;
    for (RangeWalker walker(range); !walker.done(); walker.step()) {
        const std::string value = walker.text();
        const std::string inserted = comparison ? substitutionText(value) : "(" + value + ")";
        const std::string text = pattern.fill(inserted);
        engine.evaluate(text, result, engine.getMode());
        // An equation the engine cannot read has no value at any candidate: say so
        // instead of ending without a line.
        if (engine.lastTextUnread()) {
            out << "hint> The equation " << written.fill(inserted) << " has no value; the search stops at " << x << "="
                << value << "." << std::endl;
            return;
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
