// The least common multiple of two number texts and of a list of them.
#include "numtheory/lcm.h"

#include <gmp.h>

#include <string>
#include <vector>

#include "arith/gmp_text.h"
#include "arith/number_text.h"
#include "engine/calc_engine.h"

namespace vorlan {
namespace {

bool isZeroText(const std::string& text)
{
    const std::size_t from = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    return text.find_first_not_of("0.", from) == std::string::npos;
}

// The lcm of the magnitudes items[from, to) into `out` (all non-zero).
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

}  // namespace

std::string& CalcEngine::lcm(const std::string& aIn, const std::string& bIn)
{
    const std::string a = aIn;
    const std::string b = bIn;
    if (!isNumber(a) || !isNumber(b)) {
        result = "NaN";
        return result;
    }
    if (isZeroText(a) || isZeroText(b)) {
        // Zero is a multiple of everything, and the only multiple of zero.
        result = "0";
        return result;
    }
    if (isInteger(a) && isInteger(b)) {
        GmpInteger x, y;
        const bool negative = (a[0] == '-') != (b[0] == '-');
        x.setDigits(a[0] == '-' || a[0] == '+' ? a.substr(1) : a);
        y.setDigits(b[0] == '-' || b[0] == '+' ? b.substr(1) : b);
        mpz_lcm(x.get(), x.get(), y.get());
        result = (negative ? "-" : "") + x.text();
        return result;
    }
    // Decimals: the product over their greatest common measure, which divides it exactly.
    const std::string g = gcdEuclid(a, b);
    const std::string product = multiplyNumbers(a, b);
    result = trimzeros(divideNumbers(product, g));
    return result;
}

std::string lcmOfList(CalcEngine& engine, const std::vector<std::string>& items)
{
    if (items.size() < 2)
        return std::string();
    bool integers = true;
    for (const std::string& item : items)
        integers = integers && !item.empty() && isInteger(item) && item != "-" && item != "+";
    if (!integers) {
        std::string value = items[0];
        for (std::size_t i = 1; i < items.size(); ++i)
            value = std::string(engine.lcm(value, items[i]));
        engine.setResult(value);
        return value;
    }
    bool negative = false;
    std::vector<GmpInteger> values;
    values.reserve(items.size());
    for (const std::string& item : items) {
        if (isZeroText(item)) {
            engine.setResult("0");
            return "0";
        }
        const bool signed_ = item[0] == '-' || item[0] == '+';
        negative = negative != (item[0] == '-');
        values.emplace_back(signed_ ? item.substr(1) : item);
    }
    GmpInteger value;
    lcmTree(values, 0, values.size(), value.get());
    std::string text = (negative ? "-" : "") + value.text();
    engine.setResult(text);
    return text;
}

}  // namespace vorlan
