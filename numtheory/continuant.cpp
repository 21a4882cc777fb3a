// Euler's continuant of a list of number texts.
#include "numtheory/continuant.h"

#include <gmp.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "arith/number_text.h"
#include "engine/calc_engine.h"
#include "engine/limits.h"
#include "numtheory/decimal_scaling.h"

namespace vorlan {

bool allIntegerTexts(const std::vector<std::string>& items, std::size_t from)
{
    for (std::size_t i = from; i < items.size(); ++i) {
        const std::string& t = items[i];
        const std::size_t start = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
        if (t.size() <= start || t.find_first_not_of("0123456789", start) != std::string::npos)
            return false;
    }
    return true;
}

ContinuantMatrix multiply(const ContinuantMatrix& l, const ContinuantMatrix& r)
{
    ContinuantMatrix m;
    auto entry = [](mpz_ptr out, mpz_srcptr x1, mpz_srcptr y1, mpz_srcptr x2, mpz_srcptr y2) {
        GmpInteger t;
        mpz_mul(out, x1, y1);
        mpz_mul(t.get(), x2, y2);
        mpz_add(out, out, t.get());
    };
    entry(m.a.get(), l.a.get(), r.a.get(), l.b.get(), r.c.get());
    entry(m.b.get(), l.a.get(), r.b.get(), l.b.get(), r.d.get());
    entry(m.c.get(), l.c.get(), r.a.get(), l.d.get(), r.c.get());
    entry(m.d.get(), l.c.get(), r.b.get(), l.d.get(), r.d.get());
    return m;
}

ContinuantMatrix continuantProduct(const std::vector<std::string>& items, std::size_t from, std::size_t to)
{
    ContinuantMatrix m;
    if (to - from == 1) {
        const std::string& t = items[from];
        const bool sign = t[0] == '-' || t[0] == '+';
        m.a.setDigits(sign ? t.substr(1) : t);
        if (t[0] == '-')
            mpz_neg(m.a.get(), m.a.get());
        mpz_set_ui(m.b.get(), 1);
        mpz_set_ui(m.c.get(), 1);
        return m;
    }
    const std::size_t middle = from + (to - from) / 2;
    return multiply(continuantProduct(items, from, middle), continuantProduct(items, middle, to));
}

ContinuantMatrix scaledProduct(const std::vector<ScaledDecimal>& items, std::size_t from, std::size_t to)
{
    if (to - from > 1) {
        const std::size_t middle = from + (to - from) / 2;
        return multiply(scaledProduct(items, from, middle), scaledProduct(items, middle, to));
    }
    // [[X, 10^d], [10^d, 0]].
    ContinuantMatrix m;
    scaledMagnitude(items[from], items[from].decimals, m.a.get());
    if (items[from].negative)
        mpz_neg(m.a.get(), m.a.get());
    mpz_ui_pow_ui(m.b.get(), 10, items[from].decimals);
    mpz_set(m.c.get(), m.b.get());
    return m;
}

namespace {

// The weight of one character of a list of `count` items.
double digitWeight(std::size_t count)
{
    return 5.0 + std::min(12.0, std::log2(static_cast<double>(std::max<std::size_t>(count, 1))));
}

double workBound() { return MAX_CONTINUANT_WORK / BUILD_SLOWDOWN; }

}  // namespace

double continuantWork(const std::vector<std::string>& items)
{
    double characters = 0;
    for (const std::string& item : items)
        characters += static_cast<double>(item.size());
    return characters * digitWeight(items.size());
}

bool continuantWithinBound(const std::vector<std::string>& items) { return continuantWork(items) <= workBound(); }

std::string continuantTooLongText(std::size_t itemCount)
{
    const auto digits = static_cast<unsigned long long>(workBound() / digitWeight(itemCount));
    return "The " + std::to_string(itemCount) + " items of the list have more than " + std::to_string(digits) +
           " digits together; it is too long to compute.";
}

namespace {

// The continuant of a long list that holds decimals. With x = X / 10^d, each matrix
// [[x, 1], [1, 0]] is 10^-d [[X, 10^d], [10^d, 0]], so the product of the integer matrices
// over 10^(sum of d) is the value. It is written as the recurrence's sums and products of
// decimal texts write it: a product has the decimals of both factors, a sum the larger
// count, and a zero sum has no sign.
std::string scaledContinuant(const std::vector<std::string>& items)
{
    std::vector<ScaledDecimal> parts;
    parts.reserve(items.size());
    std::size_t total = 0;
    std::size_t before = 0;  // decimals of the continuant one step back
    std::size_t current = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!isNumber(items[i]))
            return "NaN";
        parts.push_back(scaledDecimal(items[i]));
        const std::size_t d = parts.back().decimals;
        total += d;
        const std::size_t next = i == 0 ? d : std::max(before, current + d);
        before = current;
        current = next;
    }
    ContinuantMatrix m = scaledProduct(parts, 0, parts.size());
    // The value has `current` decimals: divide out the rest of the scale exactly.
    GmpInteger power;
    mpz_ui_pow_ui(power.get(), 10, total - current);
    mpz_divexact(m.a.get(), m.a.get(), power.get());
    return fixedDecimalText(m.a.get(), current);
}

// True when the items hold more digits together than the text recurrence, whose products
// grow with every item, writes within a moment.
bool longDecimals(const std::vector<std::string>& items)
{
    std::size_t characters = 0;
    for (const std::string& item : items)
        characters += item.size();
    return characters > MAX_TEXT_CONTINUANT_CHARACTERS;
}

}  // namespace

std::string continuant(const std::vector<std::string>& itemsIn)
{
    // A point without decimals after it ("5.") adds nothing to the value; the sums and
    // products of texts count it inconsistently, so it goes.
    std::vector<std::string> items = itemsIn;
    for (std::string& item : items)
        if (item.size() > 1 && item.back() == '.' && item.find('.') + 1 == item.size())
            item.pop_back();
    if (items.empty())
        return "1";
    if (items.size() == 1)
        return itemsIn[0];
    if (allIntegerTexts(items))
        return continuantProduct(items, 0, items.size()).a.text();
    if (items.size() > MAX_TEXT_CONTINUANT_ITEMS || longDecimals(items))
        return scaledContinuant(items);
    CalcEngine engine;
    std::string before = "1";
    std::string current = items[0];
    for (std::size_t i = 1; i < items.size(); ++i) {
        const std::string product = engine.multiplyNumbers(current, items[i]);
        std::string next = engine.plus(before, product);
        before = std::move(current);
        current = std::move(next);
    }
    return current;
}

}  // namespace vorlan
