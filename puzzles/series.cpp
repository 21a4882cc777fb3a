#include "puzzles/series.h"

#include "engine/calc_engine.h"
#include "puzzles/integer_term.h"
#include "puzzles/substitute.h"
#include "puzzles/term_value.h"
#include "puzzles/walk_cost.h"

namespace vorlan {

namespace {

// The terms go to the console in pieces of some 64 KB: a stream without a buffer of its
// own (the runner's standard error) took a system call for every term and separator, and
// a listing of a million terms some seconds.
class ChunkedConsole {
public:
    explicit ChunkedConsole(std::ostream& console) : m_console(console) {}
    void write(const std::string& value, const std::string& separator)
    {
        m_chunk += value;
        m_chunk += separator;
        if (m_chunk.size() >= CHUNK_CHARACTERS)
            flush();
    }
    void flush()
    {
        m_console << m_chunk;
        m_chunk.clear();
    }

private:
    static constexpr std::size_t CHUNK_CHARACTERS = 65536;
    std::ostream& m_console;
    std::string m_chunk;
};

}  // namespace

std::string seriesSeparator(const std::string& delimiter)
{
    if (delimiter == "\\n")
        return "\n";
    if (delimiter == "\\t")
        return "\t";
    return delimiter;
}

std::string noValueText(const std::string& what, const std::string& text)
{
    const std::string subject = text.empty() || text.size() > 60 || text.find('\n') != std::string::npos
                                    ? (what[0] == 'i' ? "An " : "A ") + what
                                    : "The " + what + " " + text;
    return subject + " has no value; the series stops here.";
}

std::string printSeries(CalcEngine& engine, const std::string& term, const std::string& x, const WholeRange& range,
                 const std::string& delimiter, bool plain, std::ostream& console)
{
    const std::string separator = seriesSeparator(delimiter);
    const WalkModeScope scope(engine);
    const int mode = scope.mode();
    ChunkedConsole out(console);
    if (plain) {
        // Fraction mode writes the exact value, as for a term with the variable, and a
        // whole value as its integer.
        std::string value = mode == 1 ? exactConstantValue(engine, term) : std::string();
        if (value.empty()) {
            engine.evaluate(term, value, 0);
            if (mode == 1)
                value = wholeAsInteger(engine.decimalToFraction(value));
        }
        if (!ListingCharacters().take(value.size() + separator.size(), range.count == 0 ? 1 : range.count))
            return LISTING_CHARACTERS_TEXT;
        for (std::uint64_t left = range.count; left > 1; --left)
            out.write(value, separator);
        out.flush();
        console << value << "\n" << std::endl;
        return {};
    }
    // Every term writes at least one character and the separator, and a term whose
    // magnitude is known at least its digits.
    if (!ListingCharacters().take(1 + separator.size(), range.count) ||
        listingCharactersAtLeast(term, x, range, mode, separator.size()) > MAX_LISTING_CHARACTERS)
        return LISTING_CHARACTERS_TEXT;
    // Numerical mode computes a term of whole numbers on integers.
    IntegerTerm integers(mode == 0 ? term : std::string(), x);
    // The listing stops at its characters, so no more long texts are made than fit in them.
    WalkBounds bounds;
    bounds.textDigits = MAX_LISTING_CHARACTERS;
    // It stops as soon as its long values pass them too, however they are computed.
    bounds.valueDigits = MAX_LISTING_CHARACTERS;
    if (walkTooSlow(walkMicroseconds(term, x, range, mode, &integers, true, bounds, engine.getprecision())))
        return SERIES_TOO_SLOW_TEXT;
    const SubstitutionTemplate pattern(term, {x});
    // A term that names a variable without a value has none at any value of x.
    const bool unvalued = namesOtherThan(term, {x});
    ListingCharacters characters;
    for (RangeWalker walker(range); !walker.done(); walker.step()) {
        std::string value;
        if (!integers.value(walker.value(), value)) {
            const std::string substituted = pattern.fill(substitutionText(walker.text()));
            if (unvalued || !evaluateReadableTerm(engine, substituted, mode, false, value)) {
                console << std::endl;
                return noValueText("term", pattern.fill(substitutionText(walker.text()), false));
            }
        }
        if (!characters.take(value.size() + separator.size())) {
            out.flush();
            console << std::endl;
            return LISTING_STOPS_TEXT;
        }
        out.write(value, separator);
    }
    out.flush();
    console << std::endl;
    engine.setResult(rangeEndText(range));  // where the walk stopped, as "_" shows it
    return {};
}

}  // namespace vorlan
