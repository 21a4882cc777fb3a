// Euclid's algorithm on integer texts.
#include <gmp.h>

#include <algorithm>
#include <string>

#include "arith/gmp_text.h"
#include "arith/number_text.h"
#include "engine/calc_engine.h"

namespace vorlan {
namespace {

bool isZeroValue(const std::string& text)
{
    const std::size_t from = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                       [](char c) { return c == '0' || c == '.'; });
}

std::string withoutSign(const std::string& text)
{
    return (!text.empty() && (text[0] == '-' || text[0] == '+')) ? text.substr(1) : text;
}

// The greatest common divisor of two decimals: the largest number of which both are
// whole multiples, gcd(a * 10^d, b * 10^d) / 10^d, written in normal form.
std::string decimalGcd(const std::string& a, const std::string& b)
{
    auto split = [](const std::string& t, std::size_t& decimals) {
        std::string digits = withoutSign(t);
        const std::size_t point = digits.find('.');
        decimals = point == std::string::npos ? 0 : digits.size() - point - 1;
        if (point != std::string::npos)
            digits.erase(point, 1);
        return digits.empty() ? std::string("0") : digits;
    };
    std::size_t da = 0;
    std::size_t db = 0;
    std::string x = split(a, da);
    std::string y = split(b, db);
    const std::size_t d = std::max(da, db);
    x.append(d - da, '0');
    y.append(d - db, '0');
    GmpInteger u, v;
    u.setDigits(x);
    v.setDigits(y);
    mpz_gcd(u.get(), u.get(), v.get());
    std::string digits = u.text();
    if (d > 0) {
        if (digits.size() < d + 1)
            digits.insert(0, d + 1 - digits.size(), '0');
        digits.insert(digits.end() - static_cast<std::ptrdiff_t>(d), '.');
    }
    return trimzeros(digits);
}

}  // namespace

std::string& CalcEngine::gcdEuclid(const std::string& aIn, const std::string& bIn)
{
    std::string x = aIn;
    std::string y = bIn;
    // The remainder kernel does not read a "+"; it adds nothing to the value.
    if (!x.empty() && x[0] == '+')
        x.erase(0, 1);
    if (!y.empty() && y[0] == '+')
        y.erase(0, 1);
    if (!isNumber(x) || !isNumber(y)) {
        // A text that is no number (a special result such as "Inf") has no divisors.
        result = "NaN";
        return result;
    }
    if (x.find('.') != std::string::npos || y.find('.') != std::string::npos) {
        // Euclid's steps on decimals end after finitely many remainders too; this is
        // where they end.
        result = decimalGcd(x, y);
        return result;
    }
    if (isZeroValue(y)) {
        // gcd(x, 0) is |x|: the remainder by zero has no value to go on with.
        result = isZeroValue(x) ? std::string("0") : stripLeadingZeros(withoutSign(x));
        return result;
    }
    // Euclid's loop x, y -> y, x mod y with the never negative remainder stops at a
    // remainder "0" or "1". Every remainder keeps the greatest common divisor and is
    // written without leading zeros, so the loop ends in the digits of that divisor, except
    // when the first division is already exact: then the second argument is the answer as
    // it was written, without a sign (a greatest common divisor is never negative). GMP
    // finds the same value in subquadratic time, which matters for long operands.
    GmpInteger u, v;
    u.setDigits(withoutSign(x));
    v.setDigits(withoutSign(y));
    if (mpz_divisible_p(u.get(), v.get())) {
        result = withoutSign(y);
    } else {
        mpz_gcd(u.get(), u.get(), v.get());
        result = u.text();
    }
    return result;
}

std::string& CalcEngine::gcd2(const std::string& a, const std::string& b)
{
    // The step lines repeat the shrinking remainders; past this many characters they are
    // no longer written (Euclid on two long numbers has as many steps as digits).
    constexpr std::size_t MAX_STEP_TEXT = 10'000'000;
    std::string x = a;
    std::string y = b;
    GmpInteger u, v, q, r;
    u.setDigits(x);
    v.setDigits(y);
    std::string remainders = "(" + x + "," + y;
    std::size_t written = 0;
    bool cut = false;
    if (mpz_sgn(v.get()) == 0) {
        // gcd(a, 0) = a: there is no division by zero to write.
        result = mpzText(u.get());
        trace << remainders << ")" << std::endl;
        return result;
    }
    for (;;) {
        mpz_tdiv_qr(q.get(), r.get(), u.get(), v.get());
        const std::string rText = mpzText(r.get());
        if (!cut) {
            std::string line = x + "==" + y + "*" + mpzText(q.get()) + "+" + rText;
            written += line.size() + rText.size() + 2;
            if (written > MAX_STEP_TEXT) {
                cut = true;
                trace << "..." << std::endl;
            } else {
                trace << line << std::endl;
                remainders += "," + rText;
            }
        }
        if (mpz_sgn(r.get()) == 0)
            break;
        if (mpz_cmp_ui(r.get(), 1) == 0) {
            y = "1";
            break;
        }
        x = std::move(y);
        y = rText;
        mpz_swap(u.get(), v.get());
        mpz_swap(v.get(), r.get());
        if (cut) {
            // The rest of the way needs no texts: GMP's subquadratic gcd ends it.
            mpz_gcd(u.get(), u.get(), v.get());
            y = mpzText(u.get());
            break;
        }
    }
    trace << remainders << (cut ? ",...)" : ")") << std::endl;
    result = y;
    return result;
}

}  // namespace vorlan
