#include "puzzles/recursive_series.h"

#include <algorithm>
#include <vector>

#include "engine/calc_engine.h"
#include "puzzles/ranges.h"
#include "puzzles/series.h"
#include "puzzles/substitute.h"
#include "puzzles/term_value.h"
#include "puzzles/walk_cost.h"

namespace vorlan {

namespace {

// The separators of printSeries, and "\\n\\n" for a blank line between the terms.
std::string effectiveDelimiter(const std::string& delimiter)
{
    return delimiter == "\\n\\n" ? "\n\n" : seriesSeparator(delimiter);
}

// The subscript of an indexed item: the text after its first "_" (without the braces of
// "a_{k}"), "i" when nothing follows. False for an item without "_".
bool subscriptName(const std::string& item, std::string& subscript)
{
    const std::size_t underscore = item.find('_');
    if (underscore == std::string::npos)
        return false;
    subscript = item.substr(underscore + 1);
    if (subscript.size() >= 2 && subscript.front() == '{' && subscript.back() == '}')
        subscript = subscript.substr(1, subscript.size() - 2);
    if (subscript.empty())
        subscript = "i";
    return true;
}

std::string prefix(bool lineNumbers, const std::string& number)
{
    return lineNumbers ? "[" + number + "]\t" : std::string();
}

// Exact fractions that feed on themselves (x+1/x) double their length at every step, and
// the fraction arithmetic slows down sharply with it: a term of 200000 digits takes some
// tenths of a second, the next ones seconds and then minutes.
constexpr std::size_t MAX_FRACTION_TERM_DIGITS = 200'000;
constexpr const char* FRACTION_TERM_TOO_LONG_TEXT = "A term has more than 200000 digits; the series stops here.";

// The length of a value with decimals.
constexpr std::size_t RECURSION_DECIMALS_LENGTH = 10;

bool hasValue(const std::string& term, int mode)
{
    return mode == 0 ? isNumberValue(term) : isFractionModeValue(term);
}

// The line that ends a series at a term or index without value.
void stopAt(std::ostream& out, const char* what, const std::string& text)
{
    out << std::endl << "hint> " << noValueText(what, text) << std::endl;
}

}  // namespace

void printRecursiveSeries(CalcEngine& engine, std::ostream& out, const RecursiveSeriesParams& params, bool plain)
{
    if (params.itemCount < 1)
        return;
    const std::string delimiter = effectiveDelimiter(params.delimiter);
    const WalkModeScope scope(engine);
    const int mode = scope.mode();
    // The line numbers count from the start index when it is a whole number, else from 1
    // ("x=7" has the start index "x", which is no number to count from).
    std::int64_t counter = 1;
    GmpInteger start;
    const bool wholeStart = readWholeNumber(params.initialIndex, start) && mpz_fits_slong_p(start.get());
    if (wholeStart)
        counter = mpz_get_si(start.get());

    // Every term writes at least one character, its line number and the delimiter.
    const std::uint64_t count = static_cast<std::uint64_t>(params.itemCount);
    const std::size_t prefixLength = prefix(params.lineNumbers, "1").size();

    if (plain) {
        const std::string term = evaluateTerm(engine, params.iteration, mode, true);
        if (!ListingCharacters().take(prefixLength + term.size() + delimiter.size(), count)) {
            out << "hint> " << LISTING_CHARACTERS_TEXT << std::endl;
            return;
        }
        for (std::int32_t left = params.itemCount; left > 1; --left)
            out << prefix(params.lineNumbers, std::to_string(counter++)) << term << delimiter;
        out << term << "\n\n";
        return;
    }
    if (!ListingCharacters().take(prefixLength + 1 + delimiter.size(), count)) {
        out << "hint> " << LISTING_CHARACTERS_TEXT << std::endl;
        return;
    }

    std::string subscript;
    const bool indexed = subscriptName(params.itemName, subscript);
    // A step evaluates the iteration with the previous term put in, and an indexed item
    // its next index as well. In numerical mode the previous term goes in as a text in
    // brackets, and a term with a quotient carries the decimals of the precision; the step
    // then writes the term: all this costs as much as a short term again.
    const std::size_t valueLength =
        mode == 0 && params.iteration.find('/') != std::string::npos
            ? std::max<std::size_t>(params.initialValue.size(), RECURSION_DECIMALS_LENGTH)
            : params.initialValue.size();
    double stepCost = recursionStepMicroseconds(params.iteration, params.itemName, valueLength, mode);
    if (indexed)
        stepCost += termMicroseconds(params.indexText.empty() ? subscript + "+1" : params.indexText, subscript,
                                     params.initialIndex.size(), 0);
    // The long numbers that the steps compute, written ones and powers by their size, each
    // term read at the size of the one before; the steps end where the listing stops.
    RecursionBounds bounds;
    bounds.characters = MAX_LISTING_CHARACTERS;
    bounds.perTerm = prefixLength + delimiter.size();
    bounds.termDigits = mode == 1 ? MAX_FRACTION_TERM_DIGITS : 0;
    std::uint64_t computed = count;
    // An index that counts up by one grows along the series; another is not sized.
    const bool countingIndex =
        indexed && (params.indexText.empty() || params.indexText == subscript + "+1") && wholeStart;
    const double longNumbers =
        recursionSizeMicroseconds(params.iteration, params.itemName, params.initialValue, count, mode, bounds, &computed,
                                  countingIndex ? subscript : std::string(), countingIndex ? counter : 1);
    if (walkTooSlow(stepCost * static_cast<double>(computed) + longNumbers)) {
        out << "hint> " << SERIES_TOO_SLOW_TEXT << std::endl;
        return;
    }
    std::vector<std::string> names{params.itemName};
    if (indexed)
        names.push_back(subscript);
    const SubstitutionTemplate iteration(params.iteration, names);
    const SubstitutionTemplate nextIndex(params.indexText.empty() ? subscript + "+1" : params.indexText, {subscript});
    std::string index = params.initialIndex;

    ListingCharacters characters;
    // False, after the line that ends the listing, when this term would pass its bound.
    auto write = [&](const std::string& number, const std::string& term) {
        const std::string numbering = prefix(params.lineNumbers, number);
        if (!characters.take(numbering.size() + term.size() + delimiter.size())) {
            out << std::endl << "hint> " << LISTING_STOPS_TEXT << std::endl;
            return false;
        }
        out << numbering << term << delimiter;
        return true;
    };
    std::string term = evaluateTerm(engine, params.initialValue, mode, true);
    // Fraction mode gives no text for a term it cannot read ("1+k"): the series names it
    // instead of writing an empty term.
    if (term.empty() && mode == 1) {
        stopAt(out, "term", params.initialValue);
        return;
    }
    if (!write(std::to_string(counter), term))
        return;
    if (params.itemCount > 1 && !hasValue(term, mode)) {
        stopAt(out, "term", term);
        return;
    }
    // The first step puts in the initial value as written, not its rounded value.
    std::string previous = params.initialValue;
    for (std::int32_t step = 1; step < params.itemCount; ++step) {
        const std::string inserted = mode == 0 ? "(" + previous + ")" : substitutionText(previous);
        std::vector<std::string> values{inserted};
        std::string number;
        if (indexed) {
            values.push_back(substitutionText(index));
            engine.evaluate(nextIndex.fill(substitutionText(index)), index, 0);
            if (!isNumberValue(index)) {
                stopAt(out, "index", index);
                return;
            }
            number = index;
        } else {
            number = std::to_string(++counter);
        }
        const std::string filled = iteration.fill(values);
        term = evaluateTerm(engine, filled, mode, true);
        if (term.empty() && mode == 1) {
            stopAt(out, "term", iteration.fill(values, false));
            return;
        }
        if (!write(number, term))
            return;
        if (step + 1 < params.itemCount && !hasValue(term, mode)) {
            stopAt(out, "term", term);
            return;
        }
        if (mode == 1 && term.size() > MAX_FRACTION_TERM_DIGITS && step + 1 < params.itemCount) {
            out << std::endl << "hint> " << FRACTION_TERM_TOO_LONG_TEXT << std::endl;
            return;
        }
        previous = term;
    }
    out << std::endl;
}

}  // namespace vorlan
