#pragma once
// The two-unknown solver of IndefiniteEquation: a*x + b*y = c in integers, with the steps
// of Euclid's algorithm, the quotient list, a check line on last digits, the identity built
// from two continuants of the quotients, and the general solution in a parameter t.
#include <ostream>
#include <string>

namespace vorlan {

// Solves a*x + b*y = c for integer texts a, b, c (an optional sign, then digits) and writes
// the lines into `out`. True when a solution was written; false after "No solution." or a
// one-line refusal (texts that are not integers, an answer beyond MAX_SOLVER_TEXT).
bool solveLinearDiophantine(const std::string& a, const std::string& b, std::ostream& out, const std::string& c);

}  // namespace vorlan
