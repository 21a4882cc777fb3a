// The least common multiple of number texts. Decimals have one too: with all of them
// written over a common 10^d, lcm(A/10^d, B/10^d) = lcm(A, B)/10^d, the product over the
// greatest common measure.
#include "numtheory/lcm.h"

#include <gmp.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "arith/gmp_text.h"
#include "arith/number_text.h"
#include "engine/calc_engine.h"
#include "engine/limits.h"
#include "numtheory/decimal_scaling.h"

namespace vorlan {
namespace {

// The lcm of the magnitudes values[from, to) into `out` (all non-zero), in a balanced tree
// so that a long list costs a few operations of full length per level.
void lcmTree(const std::vector<GmpInteger>& values, std::size_t from, std::size_t to, mpz_ptr out)
{
    if (to - from == 1) {
        mpz_set(out, values[from].get());
        return;
    }
    const std::size_t middle = from + (to - from) / 2;
    GmpInteger right;
    lcmTree(values, from, middle, out);
    lcmTree(values, middle, to, right.get());
    mpz_lcm(out, out, right.get());
}

// The lcm of a list of at least two items: "NaN" when one is no number, "0" when one is
// zero, otherwise the sign of the product before the value in normal form.
std::string lcmText(const std::vector<std::string>& items)
{
    std::vector<ScaledDecimal> parts;
    parts.reserve(items.size());
    std::size_t scale = 0;
    bool zero = false;
    bool negative = false;
    for (const std::string& item : items) {
        if (!isNumber(item))
            return "NaN";
        parts.push_back(scaledDecimal(item));
        scale = std::max(scale, parts.back().decimals);
        zero = zero || parts.back().digits.empty();
        negative = negative != parts.back().negative;
    }
    if (zero)
        return "0";  // zero is a multiple of everything, and the only multiple of zero
    std::vector<GmpInteger> values(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i)
        scaledMagnitude(parts[i], scale, values[i].get());
    GmpInteger value;
    lcmTree(values, 0, values.size(), value.get());
    if (negative)
        mpz_neg(value.get(), value.get());
    return normalDecimalText(value.get(), scale);
}

// The digits of an item as a whole number over the common 10^scale, and that number where
// it has at most fifteen digits (`word`; 0 and an infinite `value` otherwise).
struct ItemSize {
    double digits = 0;
    double value = std::numeric_limits<double>::infinity();
    std::uint64_t word = 0;
};

// The sizes of the items, or false when the lcm is "NaN" or "0" without work.
bool itemSizes(const std::vector<std::string>& items, std::vector<ItemSize>& sizes, double& total)
{
    std::vector<std::size_t> decimals(items.size());
    std::size_t scale = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string& item = items[i];
        if (!isNumber(item))
            return false;
        const std::size_t point = item.find('.');
        decimals[i] = point == std::string::npos ? 0 : item.size() - point - 1;
        scale = std::max(scale, decimals[i]);
    }
    sizes.assign(items.size(), ItemSize());
    total = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ScaledDecimal part = scaledDecimal(items[i]);
        const std::size_t first = part.digits.find_first_not_of('0');
        if (first == std::string::npos)
            return false;  // a zero item: the lcm is 0
        const std::size_t digits = part.digits.size() - first + (scale - part.decimals);
        sizes[i].digits = static_cast<double>(digits);
        if (digits <= 15) {
            sizes[i].word = std::stoull(part.digits.substr(first));
            for (std::size_t k = part.decimals; k < scale; ++k)
                sizes[i].word *= 10;
            sizes[i].value = static_cast<double>(sizes[i].word);
        }
        total += sizes[i].digits;
    }
    return true;
}

// The bounds of a subtree: the digits of its lcm, its largest item, and the gcd of its
// items where all are words (0 otherwise).
struct TreeBound {
    double digits = 0;
    double largest = 0;
    std::uint64_t common = 0;
};

// The work of the tree over sizes[from, to) as lcmTree walks it, and its bounds. Items
// that are all multiples of g have lcm g lcm(x/g, ...), at most g lcm(1, ..., largest/g).
double treeWork(const std::vector<ItemSize>& sizes, std::size_t from, std::size_t to, TreeBound& bound)
{
    if (to - from == 1) {
        bound.digits = sizes[from].digits;
        bound.largest = sizes[from].value;
        bound.common = sizes[from].word;
        return 0;
    }
    const std::size_t middle = from + (to - from) / 2;
    TreeBound left, right;
    const double work = treeWork(sizes, from, middle, left) + treeWork(sizes, middle, to, right);
    const double operands = left.digits + right.digits;
    const double largest = std::max(left.largest, right.largest);
    bound.largest = largest;
    bound.common = left.common == 0 || right.common == 0 ? 0 : std::gcd(left.common, right.common);
    bound.digits = operands;
    if (bound.common != 0) {
        const double g = static_cast<double>(bound.common);
        bound.digits = std::min(operands, std::log10(g) + 1.03883 * (largest / g) / std::log(10.0) + 2);
    }
    // A gcd of n digits costs some n log^4 n; a list of machine words, whose lcm is far
    // shorter than its operands' bound, spends longer per digit of it than that bound says.
    const double levels = std::log2(std::max(operands, 2.0));
    const double words = std::isfinite(largest) ? 1.1 : 1.2;
    return work + words * operands * levels * levels * levels * levels;
}

double workBound() { return MAX_LCM_WORK / BUILD_SLOWDOWN; }

}  // namespace

double lcmWork(const std::vector<std::string>& items)
{
    std::vector<ItemSize> sizes;
    double total = 0;
    if (items.size() < 2 || !itemSizes(items, sizes, total))
        return 0;
    TreeBound bound;
    const double work = treeWork(sizes, 0, sizes.size(), bound);
    // The lcm is written out in decimal, some D log^2 D for D digits: two items of
    // 2.5 million digits spend longer on it than on their gcd.
    const double levels = std::log2(std::max(bound.digits, 2.0));
    return work + 2100 * bound.digits * levels * levels;
}

double gcdStepWork(const std::string& a, const std::string& b)
{
    const auto digits = [](const std::string& text) {
        return static_cast<double>(std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }));
    };
    double shorter = std::min(digits(a), digits(b));
    // Two integers of one length that begin alike differ by a short number, and GMP's
    // gcd gets there in its first step: gcd(10^N+1, 10^N+3) is quick for any N.
    const std::string_view x = std::string_view(a).substr(a.rfind('-') + 1);
    const std::string_view y = std::string_view(b).substr(b.rfind('-') + 1);
    if (x.size() == y.size() && x.find('.') == std::string_view::npos && y.find('.') == std::string_view::npos) {
        const auto differ = std::mismatch(x.begin(), x.end(), y.begin()).first;
        shorter = std::min(shorter, static_cast<double>(x.end() - differ) + 1);
    }
    const double operands = 2 * shorter;
    const double levels = std::log2(std::max(operands, 2.0));
    return 2.2 * operands * levels * levels * levels * levels;
}

double gcdWorkBound() { return MAX_GCD_WORK / BUILD_SLOWDOWN; }

bool lcmWithinBound(const std::vector<std::string>& items) { return lcmWork(items) <= workBound(); }

std::string lcmTooLongText(const std::vector<std::string>& items)
{
    std::vector<ItemSize> sizes;
    double total = 0;
    itemSizes(items, sizes, total);
    return "The " + std::to_string(items.size()) + " items of the list have " +
           std::to_string(static_cast<unsigned long long>(total)) +
           " digits together; their lcm is too long to compute.";
}

std::string& CalcEngine::lcm(const std::string& a, const std::string& b)
{
    result = lcmText({a, b});
    return result;
}

std::string lcmOfList(CalcEngine& engine, const std::vector<std::string>& items)
{
    if (items.size() < 2)
        return std::string();
    std::string value = lcmText(items);
    engine.setResult(value);
    return value;
}

}  // namespace vorlan
