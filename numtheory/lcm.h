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
// operands times the fourth power of their binary logarithm (1.1 of it where all items
// have at most fifteen digits, 1.2 of it for larger items), and the decimal text of the
// lcm by 2100 times its digits times the square of their logarithm. Each lcm is bounded by the digits of its items together and, for items of at
// most fifteen digits whose gcd is g, by the digits of g lcm(1,2,...,m/g) for the largest
// item m (under 1.03883 (m/g) / ln 10 digits and those of g), which keeps
// lcm(1,2,...,1000000) small. No work for a list that gives "NaN" or "0" at once.
double lcmWork(const std::vector<std::string>& items);

// The most work a list's lcm may take. CPU time in a release build at idle near it: some
// 2.6 s for the 2698 items 10^1000, 10^1000+1, ..., 10^1000+2697 (the last within it), 2.5 s
// for two random items of 2199088 digits, and as long for ten of 334524 digits;
// lcm(2,4,...,2000000) stays within it, lcm(1,3,...,1999999) is beyond it.
inline constexpr double MAX_LCM_WORK = 5.75e12;

// The work of one step of gcd()'s fold, gcd(a, b) of two number texts, in the units of
// the lcm's work: GMP's gcd of two numbers of n digits, n those of the shorter (or of their
// difference, for integers of one length that begin alike), weighed as some n log^4 n
// (two numbers of two million digits take nearly two seconds).
double gcdStepWork(const std::string& a, const std::string& b);

// The most work the steps of gcd()'s fold may take.
inline constexpr double MAX_GCD_WORK = 2.5e12;

// The refusal of gcd() once the steps of its fold would pass MAX_GCD_WORK.
inline constexpr const char* GCD_TOO_LONG_TEXT =
    "The gcd would take more than 3 seconds; it is too long to compute.";

// The most work the steps of gcd()'s fold may take in this build.
double gcdWorkBound();

// True when the lcm of the list stays within MAX_LCM_WORK in this build.
bool lcmWithinBound(const std::vector<std::string>& items);

// The refusal line of a list beyond the bound: its items and their digits together (the
// digits of the whole numbers they become over a common power of ten).
std::string lcmTooLongText(const std::vector<std::string>& items);

}  // namespace vorlan
