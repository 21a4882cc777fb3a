#pragma once
// What a walk over a range of values will cost (a sum, a series, a recursive series, a
// search), estimated before it starts from the number of terms and the size of the term.
// A term on the engine is a whole evaluation, which costs about a microsecond for a bare
// number and about one more for every operator of the term: ten million terms of
// "n mod 3" take some twenty seconds. A term of whole numbers computed on integers
// (puzzles/integer_term.h) costs a tenth of a microsecond and a little more per operator. A walk whose estimate passes MAX_WALK_SECONDS is refused in one
// line before its first term; ranges of short terms up to a million terms and more stay.
// The estimate reads only the texts, so the same call is refused on every machine.
#include <cstddef>
#include <cstdint>
#include <string>

#include "puzzles/ranges.h"

namespace vorlan {

class IntegerTerm;

inline constexpr int MAX_WALK_SECONDS = 3;
inline constexpr const char* SUM_TOO_SLOW_TEXT = "The sum would take more than 3 seconds; it is too long to compute.";
inline constexpr const char* SEARCH_TOO_SLOW_TEXT =
    "The search would take more than 3 seconds; it is too long to compute.";
inline constexpr const char* SERIES_TOO_SLOW_TEXT =
    "The series would take more than 3 seconds; it is too long to compute.";

// The estimated time of one evaluation of `term` in the engine's `mode` (0 numerical,
// 1 fraction), in microseconds on a desktop (see BM_TermCost in
// bench/puzzles/series_bench.cpp), when every occurrence of the name `x` is replaced by a
// value of `valueLength` characters.
// With `integers`, the term that the walk computes on integers where it can
// (puzzles/integer_term.h): such a term costs a fraction of the engine's time.
double termMicroseconds(const std::string& term, const std::string& x, std::size_t valueLength, int mode,
                        const IntegerTerm* integers = nullptr);

// The estimated time of one step of a recursive series with the iteration `iteration` of
// the previous term `x`, put in with `valueLength` characters, beyond the long numbers
// that recursionSizeMicroseconds counts: termMicroseconds, and in numerical mode the
// previous term put in as a text in brackets and the text of the next.
double recursionStepMicroseconds(const std::string& iteration, const std::string& x, std::size_t valueLength,
                                 int mode);

// The length of the longest value text of the range: that of its first or of its last value.
std::size_t longestValueLength(const WholeRange& range);

// True when `count` evaluations of terms of `microseconds` each take more than
// MAX_WALK_SECONDS in this build (see BUILD_SLOWDOWN in engine/limits.h).
bool walkTooSlow(double microseconds, std::uint64_t count = 1);

// The fewest characters that the values of `term` over `range` write, each followed by
// `separatorLength` characters: every value at least one, and a value whose magnitude the
// term fixes (n^1000, 2^n, n!, products of them) its digits. A listing that passes its bound
// by this count is refused before it starts.
double listingCharactersAtLeast(const std::string& term, const std::string& x, const WholeRange& range, int mode,
                                std::size_t separatorLength);

// The estimate of a whole walk, for walkTooSlow, in microseconds: termMicroseconds at every
// value of the range, and the work of the numbers that `term` computes beyond its
// operators. A long number costs by its size, and its size is read from the term. A long
// written number costs its reading at every value when the engine computes the term. A
// written power costs by the size of what it computes (n^1000 at n = 10^6 has 6001 digits,
// however small n^1000-n^1000 is), a decimal power by the digits it writes (0.5^n has n
// decimals), and so do 2^n, n^n and n! at each value, which grow along the range, so the
// range is summed in pieces. "mod" after a power leaves the power to be computed.
// `integers` is the term computed on integers (puzzles/integer_term.h), else the engine
// computes it; a power longer than the integers take sends the term to the engine.
// `texts` when the text of every value is made (a listing, a search), else the values are
// added (a sum), which reads the engine's text of a value again. `bounds` says where the
// walk stops before its last value, and only the values up to there are counted.
struct WalkBounds {
    // The walk stops at the value where the digits of its values of more than
    // SHORT_VALUE_DIGITS digits together pass this (a search); 0 for no such bound.
    std::uint64_t valueDigits = 0;
    // The walk stops once the texts of its long values pass this many digits together (a
    // listing at its characters, a search at its values' digits), so no more long texts
    // are made than fit in it, however long each is; 0 for no such bound.
    std::uint64_t textDigits = 0;
};
// `precision` is the engine's decimals of a quotient or a root in numerical mode.
double walkMicroseconds(const std::string& term, const std::string& x, const WholeRange& range, int mode,
                        const IntegerTerm* integers, bool texts, const WalkBounds& bounds = WalkBounds(),
                        int precision = 8);

// Where a recursion stops before its last term: the characters its listing writes at most,
// those that every term writes beside its value (line number, delimiter), and the most
// digits of a term after which the series stops (0 for no such bound).
struct RecursionBounds {
    std::uint64_t characters = 0;
    std::size_t perTerm = 0;
    std::size_t termDigits = 0;
};

// The estimated time, in microseconds, of the long numbers that a recursion of `terms`
// terms computes, beyond the operators that termMicroseconds counts: the first term
// `initialValue`, then each step `iteration` with the previous term put in for `x` as its
// text. The size of each term is read from the iteration at the size of the one before
// (written numbers and powers by their size, a product of terms by theirs), step by step
// up to the terms that the listing or `bounds` let it write; the steps beyond those
// followed cost as the last one. `computed`, when given, receives the number of terms
// computed before the series stops (at most `terms`; the least sizes make it no fewer
// than the series computes). `index`, when given, is the name of an index that the steps
// put in, `firstIndex` at the first step and one more at each step after it (a_n*n grows
// as n!).
double recursionSizeMicroseconds(const std::string& iteration, const std::string& x, const std::string& initialValue,
                                 std::uint64_t terms, int mode, const RecursionBounds& bounds,
                                 std::uint64_t* computed = nullptr, const std::string& index = std::string(),
                                 std::int64_t firstIndex = 1);

}  // namespace vorlan
