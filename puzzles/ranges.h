#pragma once
// The ranges that series, sums and searches walk. A range is decided on the numbers its
// bounds stand for, never by comparing texts, so "+5", "05" or a lower bound above the
// upper one cannot make a walk miss its end; it is refused in one line, before any work,
// when its bounds are no whole numbers or it is too long for a desktop.
#include <cstdint>
#include <string>

#include "arith/gmp_text.h"

namespace vorlan {

// The most terms a series or a sum walks, and the most evaluations a search makes.
inline constexpr std::uint64_t MAX_RANGE_TERMS = 10'000'000;
inline constexpr std::uint64_t MAX_SEARCH_EVALUATIONS = 100'000'000;

inline constexpr std::uint64_t MAX_LISTING_LINES = 1'000'000;
inline constexpr const char* LISTING_TOO_LONG_TEXT =
    "The listing would have more than 1000000 lines; it is too long to compute.";
inline constexpr const char* RANGE_TOO_LONG_TEXT =
    "The range would have more than 10000000 terms; it is too long to compute.";
inline constexpr const char* SEARCH_TOO_LONG_TEXT =
    "The search would take more than 100000000 evaluations; it is too long to compute.";

// An optional "+" or "-", then at least one digit (leading zeros allowed).
bool readWholeNumber(const std::string& text, GmpInteger& value);

// The refusal line for a bound that is no whole number.
std::string notWholeNumberText(const std::string& text);

// Consecutive whole numbers from `first`, `count` of them.
struct WholeRange {
    GmpInteger first;
    std::uint64_t count = 0;
};

// Decides the range from minText to maxText (maxText included when `includeMax`); a lower
// bound above the upper one gives the empty range. Answers the empty text, or the refusal
// line when a bound is no whole number or the range has more than `limit` values.
std::string decideRange(const std::string& minText, const std::string& maxText, bool includeMax,
                        std::uint64_t limit, WholeRange& range);

// The value after the last one of the range, where a walk stops.
std::string rangeEndText(const WholeRange& range);

// Walks the values of a range as number texts ("-3", "-2", ...).
class RangeWalker {
public:
    explicit RangeWalker(const WholeRange& range) : m_left(range.count) { mpz_set(m_value.get(), range.first.get()); }
    bool done() const { return m_left == 0; }
    std::string text() const { return m_value.text(); }
    const GmpInteger& value() const { return m_value; }
    void step()
    {
        mpz_add_ui(m_value.get(), m_value.get(), 1);
        --m_left;
    }
    // True for the last value of the range.
    bool last() const { return m_left == 1; }

private:
    GmpInteger m_value;
    std::uint64_t m_left;
};

}  // namespace vorlan
