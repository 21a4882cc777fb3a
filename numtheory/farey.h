#pragma once
// The Farey series of order n (CalcEngine::Farey) and its size limit.
#include <cstdint>
#include <ostream>
#include <string>

namespace vorlan {

// The largest order whose series stays within MAX_FAREY_TERMS terms (about 3 n^2 / pi^2).
inline constexpr unsigned long MAX_FAREY_ORDER = 5736;
inline constexpr const char* FAREY_TOO_LONG_TEXT =
    "The Farey series of this order would have more than 10000000 terms; it is too long to list.";

// True when the positive integer text n is an order the series may be listed for.
bool fareyOrderWithinLimit(const std::string& n);

// Appends the terms of the series of order `order` (at least 1) to `text` as
// "0/1,1/n,...,1/1" and answers their number. With `trace`, the terms between the first
// and the last go there with their continued fractions, one a line, then an empty line,
// as CalcEngine::Farey writes them for farey.
std::uint64_t appendFareySeries(std::uint64_t order, std::string& text, std::ostream* trace);

}  // namespace vorlan
