/*
 * Computes roots digit by digit on GMP integers, for square roots and k-th roots alike. Both entry
 * points call digitMethod, which takes the first root digit from the leading group of radicand
 * digits, then brings down one group per further digit and picks that digit by comparing trial
 * values. The root so far and its remainder carry over from group to group. One decimal beyond the
 * precision is produced and used up by rounding.
 */
#include "reference/roots_reference.h"

#include <gmp.h>

#include <algorithm>
#include <string>

namespace vorlan::test {
namespace {

// Owns one mpz_t; copying is deleted because two copies would clear the same limbs.
struct Z {
    mpz_t v;
    Z() { mpz_init(v); }
    ~Z() { mpz_clear(v); }
    Z(const Z&) = delete;
    Z& operator=(const Z&) = delete;
};

void setDigits(mpz_t out, const std::string& digits)
{
    // mpz_set_str rejects an empty string, which is what a radicand such as ".5" has as its whole
    // part.
    if (digits.empty())
        mpz_set_ui(out, 0);
    else
        mpz_set_str(out, digits.c_str(), 10);
}

// The trial for digit x: (20r + x)x for the square root, (10r + x)^k - (10r)^k otherwise.
void trial(mpz_t t, const mpz_t r, unsigned x, std::uint32_t k, bool square)
{
    Z tenR, high;
    mpz_mul_ui(tenR.v, r, 10);
    if (square) {
        mpz_mul_ui(t, r, 20);
        mpz_add_ui(t, t, x);
        mpz_mul_ui(t, t, x);
        return;
    }
    // The amount by which the k-th power grows when digit x is appended to r.
    mpz_add_ui(high.v, tenR.v, x);
    mpz_pow_ui(high.v, high.v, k);
    mpz_pow_ui(tenR.v, tenR.v, k);
    mpz_sub(t, high.v, tenR.v);
}

std::string digitMethod(const std::string& radicand, std::uint32_t g, int precision, bool square)
{
    const auto point = radicand.find('.');
    const std::string whole = radicand.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string(g, '0') : radicand.substr(point + 1);
    const bool endsWithPoint = point != std::string::npos && fraction.empty();

    // First group: len mod g leading digits, or g of them.
    std::size_t first = whole.size() % g;
    if (first == 0)
        first = std::min<std::size_t>(g, whole.size());
    Z v, m, power, remainder, r, b, t, previous;
    setDigits(v.v, whole.substr(0, first));
    mpz_set_ui(m.v, 0);
    // A group of g digits is below 10^g, so m ends at 9 or less.
    for (;;) {
        mpz_add_ui(power.v, m.v, 1);
        mpz_pow_ui(power.v, power.v, g);
        if (mpz_cmp(power.v, v.v) > 0)
            break;
        mpz_add_ui(m.v, m.v, 1);
    }
    mpz_pow_ui(power.v, m.v, g);
    mpz_sub(remainder.v, v.v, power.v);
    mpz_set(r.v, m.v);
    std::string rootDigits(mpz_sizeinbase(m.v, 10) + 2, '\0');
    mpz_get_str(rootDigits.data(), 10, m.v);
    rootDigits.resize(std::char_traits<char>::length(rootDigits.c_str()));

    // Keeps r the integer root of the digits consumed and remainder what is left over. For the
    // square root of 2, r = 1 and b = 100: 24*4 = 96 fits, 25*5 = 125 does not, so the digit is 4
    // and the remainder 4.
    auto step = [&](const std::string& group) {
        Z groupValue, scale;
        setDigits(groupValue.v, group);
        mpz_ui_pow_ui(scale.v, 10, g);
        mpz_mul(b.v, remainder.v, scale.v);
        mpz_add(b.v, b.v, groupValue.v);
        unsigned x = 0;
        mpz_set_ui(previous.v, 0);
        for (;; ++x) {
            trial(t.v, r.v, x, g, square);
            if (mpz_cmp(t.v, b.v) >= 0)
                break;
            mpz_set(previous.v, t.v);
        }
        unsigned digit = x;
        if (mpz_cmp(t.v, b.v) != 0) {
            digit = x - 1;
            mpz_set(t.v, previous.v);
        }
        rootDigits.push_back(static_cast<char>('0' + digit));
        mpz_mul_ui(r.v, r.v, 10);
        mpz_add_ui(r.v, r.v, digit);
        mpz_sub(remainder.v, b.v, t.v);
    };

    for (std::size_t i = first; i < whole.size(); i += g)
        step(whole.substr(i, g));
    const std::size_t wholeDigits = rootDigits.size();

    if (square) {
        if (fraction.size() % 2 == 1)
            fraction.push_back('0');
    } else {
        // Adds a full group of zeros when the length already fits, which leaves the value
        // unchanged.
        fraction.append(g - fraction.size() % g, '0');
    }
    int produced = 0;
    for (int s = 0; s <= precision; ++s) {
        if (square && endsWithPoint && mpz_sgn(remainder.v) == 0)
            break;
        const std::size_t at = static_cast<std::size_t>(s) * g;
        step(at < fraction.size() ? fraction.substr(at, g) : std::string(g, '0'));
        ++produced;
    }

    std::string integerPart = rootDigits.substr(0, wholeDigits);
    std::string fractionPart = rootDigits.substr(wholeDigits);
    // An early stop at the point produced no extra decimal, so nothing is rounded.
    if (produced == precision + 1) {
        const char last = fractionPart.back();
        fractionPart.pop_back();
        if (last >= '5') {
            std::string all = integerPart + fractionPart;
            std::size_t i = all.size();
            while (i > 0 && all[i - 1] == '9')
                all[--i] = '0';
            if (i == 0)
                all.insert(all.begin(), '1');
            else
                ++all[i - 1];
            // A carry out of the top digit lengthens the integer part: "99.9" at precision 0 goes
            // from 9 to "10.".
            integerPart = all.substr(0, all.size() - fractionPart.size());
            fractionPart = all.substr(integerPart.size());
        }
    }
    const auto nonZero = integerPart.find_first_not_of('0');
    integerPart = nonZero == std::string::npos ? "0" : integerPart.substr(nonZero);
    return integerPart + "." + fractionPart;
}

}  // namespace

std::string referenceSquareRoot(const std::string& radicand, int precision)
{
    return digitMethod(radicand, 2, precision, true);
}

std::string referenceNthRoot(const std::string& radicand, std::uint32_t k, int precision)
{
    return digitMethod(radicand, k, precision, false);
}

}  // namespace vorlan::test
