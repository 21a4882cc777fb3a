#include "puzzles/series.h"

#include "engine/calc_engine.h"
#include "puzzles/substitute.h"
#include "puzzles/term_value.h"

namespace vorlan {

std::string seriesSeparator(const std::string& delimiter)
{
    if (delimiter == "\\n")
        return "\n";
    if (delimiter == "\\t")
        return "\t";
    return delimiter;
}

bool printSeries(CalcEngine& engine, const std::string& term, const std::string& x, const WholeRange& range,
                 const std::string& delimiter, bool plain, std::ostream& console)
{
    const std::string separator = seriesSeparator(delimiter);
    const int mode = engine.getMode();
    if (plain) {
        std::string value = "1";
        if (mode == 0) {
            engine.evaluate(term, value, 0);
        } else if (mode == 1) {
            engine.evaluate(term, value, 0);
            value = engine.decimalToFraction(value);
        }
        if (!ValueDigits().takeRepeated(value, range.count == 0 ? 1 : range.count))
            return false;
        for (std::uint64_t left = range.count; left > 1; --left)
            console << value << separator;
        console << value << "\n" << std::endl;
        return true;
    }
    if (mode == 2)
        return true;
    const SubstitutionTemplate pattern(term, {x});
    ValueDigits digits;
    for (RangeWalker walker(range); !walker.done(); walker.step()) {
        const std::string value = evaluateTerm(engine, pattern.fill(substitutionText(walker.text())), mode, false);
        console << value << separator;
        if (!digits.take(value)) {
            console << std::endl;
            return false;
        }
    }
    console << std::endl;
    engine.setResult(rangeEndText(range));  // where the walk stopped, as "_" shows it
    return true;
}

}  // namespace vorlan
