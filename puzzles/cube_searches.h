#pragma once
// Searches for whole solutions of equations with cubes. The bounds are digit texts that
// the call cases have checked; ranges are decided on their numbers, and each search can
// tell beforehand how much work it would take, so that the case refuses a search that
// is too long before writing anything.
#include <cstdint>
#include <ostream>
#include <string>

namespace vorlan {

// cubicsum: x^3 + y^3 + z^3 = compareWith for x in 1..max-1 and y, z in -max..max-1,
// x outermost, z innermost; each solution as "x^3+(y)^3+(z)^3". z is found from x and y,
// so the work is the number of pairs (x, y).
void cubicsum(const std::string& max, const std::string& compareWith, std::ostream& out);
std::uint64_t cubicsumWork(const std::string& max);

// cubicsum2: the same for x in lo..hi-1 and y in -hi..hi-1 (the bounds in either order),
// z taken near the cube root of compareWith - x^3 - y^3 (8 decimals, with the sign of the
// remainder, so z may be negative), with three lines about every pair. The work is the
// number of lines written.
void cubicsum2(const std::string& min, const std::string& max, const std::string& compareWith, std::ostream& out);
std::uint64_t cubicsum2Work(const std::string& min, const std::string& max);

// solve_n3plus_until_m3_eq_p3: runs n^3 + (n+1)^3 + ... + m^3 = p^3 with lo <= n < m < hi;
// equal bounds give the one line of "n^3 = n^3". Answers the number of runs found; the
// work is the number of pairs (n, m).
int solve_n3plus_until_m3_eq_p3(const std::string& num1, const std::string& num2, std::ostream& out);
std::uint64_t consecutiveCubesWork(const std::string& num1, const std::string& num2);

// solve_x3plusy3_zn: x^3 + y^3 = z^k (k >= 2, the smallest k, counted) and x^3 + y^3 =
// 2^k (also written, not counted) for lo <= x <= y <= hi, both bounds included, lo <= hi.
// The lines go into `report`, which begins with a line end; answers the count. Roots are
// confirmed exactly. The work is the number of pairs.
int solve_x3plusy3_zn(const std::string& lo, const std::string& hi, std::string& report);
std::uint64_t cubePowersWork(const std::string& lo, const std::string& hi);

}  // namespace vorlan
