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

namespace {

// Reads one part of a fraction text (an optional sign and digits) as its magnitude; a part
// with other characters is left at zero, which counts no division.
void setMagnitude(mpz_ptr value, std::string part)
{
    if (!part.empty() && (part[0] == '-' || part[0] == '+'))
        part.erase(0, 1);
    if (part.find_first_not_of("0123456789") == std::string::npos)
        setMpzDigits(value, part);
    else
        mpz_set_ui(value, 0);
}

// Divides all powers of p out of value at once and counts them; zero and a base below 2
// count none (they would divide forever).
std::int64_t removePowers(mpz_ptr value, mpz_srcptr p)
{
    if (mpz_sgn(value) == 0 || mpz_cmpabs_ui(p, 2) < 0)
        return 0;
    GmpInteger base;
    mpz_abs(base.get(), p);
    return static_cast<std::int64_t>(mpz_remove(value, value, base.get()));
}

}  // namespace

std::int64_t padicOrder(const std::string& x, mpz_srcptr p)
{
    std::size_t bar = x.find('/');
    if (bar == std::string::npos)
        bar = x.find('|');
    GmpInteger numerator, denominator;
    setMagnitude(numerator.get(), x.substr(0, bar));
    if (bar == std::string::npos)
        return removePowers(numerator.get(), p);
    setMagnitude(denominator.get(), x.substr(bar + 1));
    // A composite base can divide the numerator and the denominator both (6 in 36/4): the
    // order belongs to the number, so it is taken in lowest terms.
    if (mpz_sgn(numerator.get()) != 0 && mpz_sgn(denominator.get()) != 0) {
        GmpInteger common;
        mpz_gcd(common.get(), numerator.get(), denominator.get());
        mpz_divexact(numerator.get(), numerator.get(), common.get());
        mpz_divexact(denominator.get(), denominator.get(), common.get());
    }
    return removePowers(numerator.get(), p) - removePowers(denominator.get(), p);
}

std::int64_t padicOrder(const std::string& x, std::int64_t p)
{
    GmpInteger base;
    mpz_set_si(base.get(), p);
    return padicOrder(x, base.get());
}

std::string norm_p(const std::string& x, mpz_srcptr p)
{
    // Zero has the norm 0 however it is written ("00", "0/5").
    if (zeroPartOf(x) == ZeroPart::NUMERATOR)
        return "0";
    const std::int64_t k = padicOrder(x, p);
    if (k == 0)
        return "1";
    GmpInteger power;
    mpz_pow_ui(power.get(), p, static_cast<unsigned long>(k < 0 ? -k : k));
    return k < 0 ? power.text() : "1|" + power.text();
}

std::string norm_p(const std::string& x, std::int64_t p)
{
    GmpInteger base;
    mpz_set_si(base.get(), p);
    return norm_p(x, base.get());
}

}  // namespace vorlan
