#pragma once
// The least common multiple of a list of number texts, folded from the left as the
// built-in lcm does.
#include <string>
#include <vector>

namespace vorlan {

class CalcEngine;

// lcm(...lcm(lcm(t1, t2), t3)..., tk) for k >= 2 items, the same text as CalcEngine::lcm
// folded pair by pair (lcm is associative, the sign is that of the product), computed in
// one balanced tree on GMP; the empty text for fewer items. Also left in `result`.
std::string lcmOfList(CalcEngine& engine, const std::vector<std::string>& items);

// The work of lcmOfList: every gcd and product of the tree weighed by the digits of its
// operands times the fourth power of their binary logarithm (0.6 of it where all items
// have at most fifteen digits, as such items share more of their factors). Each lcm is
// bounded by the digits of its items together and, for items of at most fifteen digits
// whose gcd is g, by the digits of g lcm(1,2,...,m/g) for the largest item m (under
// 1.03883 (m/g) / ln 10 digits and those of g), which keeps lcm(1,2,...,1000000) small.
// No work for a list that gives "NaN" or "0" at once.
double lcmWork(const std::vector<std::string>& items);

// The most work a list's lcm may take: lcm(1,2,...,1000000) (2.2e12) takes under two
// seconds in a release build on a loaded machine, lcm(2,4,...,2000000) (2.46e12) some two
// and a quarter, the lcm of random items of a thousand digits at this work (2.6 million
// digits together) some three and a third.
inline constexpr double MAX_LCM_WORK = 2.5e12;

// True when the lcm of the list stays within MAX_LCM_WORK in this build.
bool lcmWithinBound(const std::vector<std::string>& items);

// The refusal line of a list beyond the bound: its items and their digits together (the
// digits of the whole numbers they become over a common power of ten).
std::string lcmTooLongText(const std::vector<std::string>& items);

}  // namespace vorlan
