// Multiplicity, p-adic order and p-adic norm on GMP: mpz_remove divides out all powers of
// p at once, by repeated squaring of p, instead of one division per power.
#include "numtheory/padic.h"

#include <gmp.h>

#include <string>

#include "arith/gmp_text.h"
#include "engine/calc_engine.h"

namespace vorlan {

std::int64_t CalcEngine::multiplicity(const std::string& n, std::int64_t p)
{
    const std::uint64_t base = p < 0 ? 0 - static_cast<std::uint64_t>(p) : static_cast<std::uint64_t>(p);
    std::string digits = n;
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+'))
        digits.erase(0, 1);
    GmpInteger value(digits), divisor;
    // Zero is divided by nothing here (its first quotient is 0), and a base below 2 would
    // divide forever.
    if (base < 2 || mpz_sgn(value.get()) == 0 || digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    mpz_set_ui(divisor.get(), base);
    return static_cast<std::int64_t>(mpz_remove(value.get(), value.get(), divisor.get()));
}

namespace {

bool isZeroText(const std::string& text)
{
    const std::size_t from = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    return text.size() > from && text.find_first_not_of('0', from) == std::string::npos;
}

}  // namespace

ZeroPart zeroPartOf(const std::string& x)
{
    const std::size_t bar = x.find_first_of("/|");
    if (bar != std::string::npos && isZeroText(x.substr(bar + 1)))
        return ZeroPart::DENOMINATOR;
    return isZeroText(x.substr(0, bar)) ? ZeroPart::NUMERATOR : ZeroPart::NONE;
}

std::int64_t padicOrder(const std::string& x, std::int64_t p)
{
    CalcEngine engine;
    std::size_t bar = x.find('/');
    if (bar == std::string::npos)
        bar = x.find('|');
    if (bar == std::string::npos)
        return engine.multiplicity(x, p);
    return engine.multiplicity(x.substr(0, bar), p) - engine.multiplicity(x.substr(bar + 1), p);
}

std::string norm_p(const std::string& x, std::int64_t p)
{
    // Zero has the norm 0 however it is written ("00", "0/5").
    if (zeroPartOf(x) == ZeroPart::NUMERATOR)
        return "0";
    const std::int64_t k = padicOrder(x, p);
    if (k == 0)
        return "1";
    GmpInteger power;
    mpz_set_si(power.get(), p);
    mpz_pow_ui(power.get(), power.get(), static_cast<unsigned long>(k < 0 ? -k : k));
    return k < 0 ? power.text() : "1|" + power.text();
}

}  // namespace vorlan
