#pragma once
// printRecursiveSeries: the first terms of a sequence given by a recursion, every term
// after the first being the iteration expression evaluated with the previous term (and,
// for an indexed item such as "a_n", the current index) put in.
#include <cstdint>
#include <ostream>
#include <string>

namespace vorlan {

class CalcEngine;

// The arguments of one call, as the interpreter gathers them.
struct RecursiveSeriesParams {
    std::int32_t first = 1;       // set at construction, read by nothing
    std::int32_t itemCount = 10;  // the number of terms
    char indexLetter = 'n';       // the letter of the running index (equation form)
    bool lineNumbers = false;     // every term preceded by "[k]" and a tab
    std::string iteration;        // the expression that gives the next term
    std::string secondArgument;   // the second argument as typed (equation form)
    std::string itemName;         // the name of the previous term, such as "x" or "a_n"
    std::string indexText;        // how the index steps, such as "n+1" (equation form)
    std::string initialValue;     // the first term, before evaluation
    std::string delimiter;        // written after every term
    std::string initialItem;      // the left side of "a_3=2" (equation form)
    std::string initialIndex = "1";  // the index of the first term
};

// Writes `params.itemCount` terms into `out`, each followed by the delimiter ("\n", "\t"
// and "\n\n" written as two characters each become line ends and tabs) and a line end
// after the last. With `plain` (the iteration expression holds no name) the expression is
// evaluated once and written itemCount times, the last time followed by an empty line. A
// term without a value (a division by zero, an unreadable text) ends the series with one
// line, since every later term would only repeat it. Polynomial mode computes as numerical
// mode does. A count below 1 writes nothing.
// The listing keeps to MAX_LISTING_CHARACTERS (series.h) as printSeries does: refused in
// one line when its length is known before the first term, else ended by one line before
// the term that would pass the bound.
void printRecursiveSeries(CalcEngine& engine, std::ostream& out, const RecursiveSeriesParams& params, bool plain);

}  // namespace vorlan
