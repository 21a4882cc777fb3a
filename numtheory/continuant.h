#pragma once
// Euler's continuant [x1, ..., xm] (the "Euler brackets"): [] = 1, [x1] = x1 and
// [x1, ..., xm] = [x1, ..., x(m-1)] xm + [x1, ..., x(m-2)].
#include <cstddef>
#include <string>
#include <vector>

#include "arith/gmp_text.h"
#include "numtheory/decimal_scaling.h"

namespace vorlan {

// The product of the matrices [[x, 1], [1, 0]] over a list of integer texts: its entries
// are the continuants a = [x1..xm], b = [x1..x(m-1)], c = [x2..xm], d = [x2..x(m-1)].
struct ContinuantMatrix {
    GmpInteger a, b, c, d;
};

// True when every item is an optional sign followed by at least one digit.
bool allIntegerTexts(const std::vector<std::string>& items, std::size_t from = 0);

// l * r.
ContinuantMatrix multiply(const ContinuantMatrix& l, const ContinuantMatrix& r);

// The product for the non-empty range items[from, to) of integer texts, built as a
// balanced tree so that long lists cost about as much as a few products of full size.
ContinuantMatrix continuantProduct(const std::vector<std::string>& items, std::size_t from, std::size_t to);

// The product of the matrices 10^d [[x, 1], [1, 0]] = [[X, 10^d], [10^d, 0]] for decimal
// items x = X / 10^d of the non-empty range: the continuants times 10^(sum of d).
ContinuantMatrix scaledProduct(const std::vector<ScaledDecimal>& items, std::size_t from, std::size_t to);

// The continuant of the list as a number text: "1" for no item, the item text itself for
// one. Integer lists are computed on GMP; short lists of other items follow the recurrence
// with the signed arithmetic of a CalcEngine of its own, so decimals keep their decimals,
// and longer ones give the same text through scaled integers.
std::string continuant(const std::vector<std::string>& items);

// The work of the continuant or the continued fraction of a list: the characters of its
// items together, weighed by the levels of the product tree whose products are large
// (five, plus one per halving up to twelve), the writing of the value included.
double continuantWork(const std::vector<std::string>& items);

// The most work a list's value may take: at this work the continued fraction of the list
// 1,2,...,n (n = 626360) takes some 2.5 s of CPU time in a release build at idle (1.7 s at
// n = 459899), its continuant some 1.7 s.
inline constexpr double MAX_CONTINUANT_WORK = 62'000'000;

// True when the value of the list stays within MAX_CONTINUANT_WORK in this build.
bool continuantWithinBound(const std::vector<std::string>& items);

// The refusal line of a list beyond the bound: the most digits its items may have together.
std::string continuantTooLongText(std::size_t itemCount);

// Lists of decimals up to this length run through the text recurrence (quadratic in the
// length of the result).
inline constexpr std::size_t MAX_TEXT_CONTINUANT_ITEMS = 1'000;
// ... and up to this many characters together (beyond them the products of long texts
// take seconds: three hundred items of ten thousand digits took fifteen).
inline constexpr std::size_t MAX_TEXT_CONTINUANT_CHARACTERS = 20'000;

}  // namespace vorlan
