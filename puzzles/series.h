#pragma once
// printSeries: the terms of a series, the general term evaluated for x = min, min+1, ...,
// max, written to the process's standard output.
#include <cstdint>
#include <ostream>
#include <string>

#include "puzzles/ranges.h"

namespace vorlan {

class CalcEngine;

// The most characters one listing of printSeries or printRecursiveSeries writes: values,
// separators and line numbers together. Short terms over a long range fill the memory as
// surely as long ones.
inline constexpr std::uint64_t MAX_LISTING_CHARACTERS = 10'000'000;
// The refusal when the length is known before any term is written (a term without
// variable, or a range whose shortest terms already pass the bound).
inline constexpr const char* LISTING_CHARACTERS_TEXT =
    "The listing would have more than 10000000 characters; it is too long to compute.";
// The line that ends a listing of growing terms at the bound.
inline constexpr const char* LISTING_STOPS_TEXT = "The listing has more than 10000000 characters; the series stops here.";

// Counts the characters of one listing.
class ListingCharacters {
public:
    // Takes `times` texts of `length` characters; false once all taken so far are longer
    // than MAX_LISTING_CHARACTERS.
    bool take(std::uint64_t length, std::uint64_t times = 1)
    {
        const std::uint64_t room = MAX_LISTING_CHARACTERS - m_characters;
        m_characters = length != 0 && times > room / length ? MAX_LISTING_CHARACTERS + 1 : m_characters + length * times;
        return m_characters <= MAX_LISTING_CHARACTERS;
    }

private:
    std::uint64_t m_characters = 0;
};

// What follows each term: a line end for the delimiter "\n" (backslash, n), a tab for
// "\t", the delimiter text itself otherwise.
std::string seriesSeparator(const std::string& delimiter);

// The line that ends a series at a term (`what` "term") or an index ("index") without
// value; a text that is empty, long or a message of several lines is not repeated in it.
std::string noValueText(const std::string& what, const std::string& text);

// Writes the series to `console`. A general term (`plain` false) is evaluated for every
// value of `range`, the value put in for each occurrence of `x`; every term is followed by
// the separator, and the series by a line end. A plain term (no variable) is evaluated
// once (in fraction mode exactly, see exactConstantValue) and written once per value, the
// last time without separator and followed by an empty line; an empty range writes it
// once. Numerical and fraction mode as the engine is set; polynomial mode as numerical mode.
// Answers the empty text, or the line that says why the listing is cut short: a listing
// longer than MAX_LISTING_CHARACTERS is refused before any term is written when its length
// is known then (LISTING_CHARACTERS_TEXT), otherwise it stops before the term that would
// pass the bound (LISTING_STOPS_TEXT), the terms so far followed by a line end. A term
// whose text the engine cannot read ("sqrt(2)"), or that names a variable without a value
// ("k*n" while k has none), is not listed: the series stops before it
// in the same way, with the line of noValueText.
std::string printSeries(CalcEngine& engine, const std::string& term, const std::string& x, const WholeRange& range,
                 const std::string& delimiter, bool plain, std::ostream& console);

}  // namespace vorlan
