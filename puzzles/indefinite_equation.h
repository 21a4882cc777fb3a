#pragma once
// The solver of IndefiniteEquation for several unknowns: a1*X1 + ... + aK*XK = b in
// integers, by repeated reduction with the smallest coefficient.
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace vorlan {

// The most unknowns an equation may have; more are refused before any work.
inline constexpr std::size_t MAX_UNKNOWNS = 1000;
inline constexpr const char* TOO_MANY_UNKNOWNS_TEXT =
    "The equation has more than 1000 unknowns; it is too large to solve.";

// Solves the equation with the integer texts `coefficients` and `b`. Writes the header,
// "No solution." or the relation line for the unknown whose coefficient becomes +-1 into
// `out`, and fills `lines` with the substitution lines, last step first; read from the top
// they express every given unknown through the free ones (a line "X1 = +X1" marks a free
// unknown). Answers false when it refused in one line instead (texts that are not
// integers, too many unknowns, an answer beyond MAX_SOLVER_TEXT); `lines` is then empty.
bool solveIndefiniteEquation(const std::vector<std::string>& coefficients, const std::string& b,
                             std::vector<std::string>& lines, std::ostream& out);

}  // namespace vorlan
