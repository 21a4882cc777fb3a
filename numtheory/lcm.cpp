// The least common multiple of number texts. Decimals have one too: with all of them
// written over a common 10^d, lcm(A/10^d, B/10^d) = lcm(A, B)/10^d, the product over the
// greatest common measure.
#include "numtheory/lcm.h"

#include <gmp.h>

#include <algorithm>
#include <string>
#include <vector>

#include "arith/gmp_text.h"
#include "arith/number_text.h"
#include "engine/calc_engine.h"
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

}  // namespace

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
