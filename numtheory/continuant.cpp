// Euler's continuant of a list of number texts.
#include "numtheory/continuant.h"

#include <gmp.h>

#include <string>
#include <vector>

#include "engine/calc_engine.h"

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
    const ContinuantMatrix l = continuantProduct(items, from, middle);
    const ContinuantMatrix r = continuantProduct(items, middle, to);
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

std::string continuant(const std::vector<std::string>& items)
{
    if (items.empty())
        return "1";
    if (items.size() == 1)
        return items[0];
    if (allIntegerTexts(items))
        return continuantProduct(items, 0, items.size()).a.text();
    if (items.size() > MAX_DECIMAL_CONTINUANT_ITEMS)
        return DECIMAL_CONTINUANT_TOO_LONG_TEXT;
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
