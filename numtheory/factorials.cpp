// The falling product a*(a-1)*...*b and the sum of factorials 1!+2!+...+n!.
//
// Both are computed on big integers (GMP) by balanced products instead of a loop of
// ever longer partial products, and both estimate the length of their result first so
// that a result beyond MAX_RESULT_DIGITS is refused before any memory is spent on it.
#include <gmp.h>

#include <cmath>
#include <string>
#include <vector>

#include "arith/gmp_text.h"
#include "arith/number_text.h"
#include "engine/calc_engine.h"
#include "engine/limits.h"
#include "numtheory/consecutive_products.h"
#include "numtheory/decimal_scaling.h"

namespace vorlan {
namespace {

// Multiplies a stream of factors in a balanced tree: partial products of equal weight
// are merged as they appear, so each factor takes part in about log2(count) products of
// comparable size, which the fast multiplication handles well.
class ProductAccumulator {
public:
    void multiplyBy(GmpInteger&& factor)
    {
        m_stack.push_back({std::move(factor), 1});
        while (m_stack.size() >= 2 && m_stack[m_stack.size() - 2].weight == m_stack.back().weight) {
            Entry top = std::move(m_stack.back());
            m_stack.pop_back();
            mpz_mul(m_stack.back().value.get(), m_stack.back().value.get(), top.value.get());
            m_stack.back().weight *= 2;
        }
    }
    // The product of all factors (1 when there were none).
    GmpInteger take()
    {
        GmpInteger product;
        mpz_set_ui(product.get(), 1);
        while (!m_stack.empty()) {
            mpz_mul(product.get(), product.get(), m_stack.back().value.get());
            m_stack.pop_back();
        }
        return product;
    }

private:
    struct Entry {
        GmpInteger value;
        std::uint64_t weight;
    };
    std::vector<Entry> m_stack;
};

// The product of the integers from low to high (low >= 1) when it fits the digit limit;
// false when it would not.
bool integerRangeProduct(const GmpInteger& low, const GmpInteger& high, GmpInteger& product)
{
    GmpInteger count;
    mpz_sub(count.get(), high.get(), low.get());
    mpz_add_ui(count.get(), count.get(), 1);
    // k consecutive integers from 1 up already have about log10(k!) digits.
    if (mpz_cmp_ui(count.get(), MAX_RESULT_DIGITS) > 0)
        return false;
    const std::uint64_t k = mpz_get_ui(count.get());
    if (log10OfFallingProduct(high.get(), k) >= static_cast<double>(MAX_RESULT_DIGITS))
        return false;
    fallingProduct(product.get(), high.get(), k);
    return true;
}

// Estimated length of the product of `steps` factors a, a-1, a-2, ... (a = scaled / unit)
// written with `decimals` decimals each: the decimals of all factors plus log10 of the
// product of their magnitudes, through the gamma function. A factor 0 makes it short.
double estimatedSteppedDigits(const GmpInteger& scaled, const GmpInteger& unit, std::uint64_t steps, std::size_t decimals)
{
    if (steps == 0)
        return 0;
    GmpInteger whole, rest;
    mpz_tdiv_qr(whole.get(), rest.get(), scaled.get(), unit.get());
    const long double a = mpz_get_d(whole.get()) + mpz_get_d(rest.get()) / mpz_get_d(unit.get());
    const long double n = static_cast<long double>(steps);
    const long double total = n * static_cast<long double>(decimals);
    if (mpz_sgn(rest.get()) == 0 && a >= 0 && a < n)
        return static_cast<double>(total);  // the factors pass through 0
    const long double ln10 = std::log(10.0L);
    if (std::fabs(a) > 1e300L)
        return static_cast<double>(total + n * std::log10(std::fabs(a)));
    long double logs = 0;
    // Positive factors a down to a - p + 1: Gamma(a + 1) / Gamma(a - p + 1).
    const long double positives = a > 0 ? std::min(n, std::ceil(a)) : 0;
    if (positives > 0)
        logs += std::lgamma(a + 1) - std::lgamma(a - positives + 1);
    // Negative factors of magnitudes c, c + 1, ...: Gamma(c + m) / Gamma(c).
    const long double negatives = n - positives;
    if (negatives > 0) {
        const long double c = positives - a;  // the first magnitude, above 0
        logs += std::lgamma(c + negatives) - std::lgamma(c);
    }
    return static_cast<double>(total + logs / ln10);
}

}  // namespace

std::string& CalcEngine::productDownTo(const std::string& aIn, const std::string& bIn)
{
    const std::string a = aIn;
    const std::string b = bIn;
    if (isLess(a, b)) {
        result = a + " is less than " + b;
        return result;
    }
    if (!isNumber(a) || !isNumber(b)) {
        // Texts that are not numbers cannot be counted down; the product stays written out.
        result = a + "!" + b;
        return result;
    }

    if (isDigits(a) && isDigits(b)) {
        GmpInteger high, low, product;
        high.setDigits(a);
        low.setDigits(b);
        if (mpz_cmp(high.get(), low.get()) < 0) {
            result.assign(1, '1');
        } else if (mpz_sgn(low.get()) == 0) {
            // Counting down reaches the factor 0.
            result.assign(1, '0');
        } else if (!integerRangeProduct(low, high, product)) {
            result = RESULT_TOO_LARGE_TEXT;
        } else {
            result = product.text();
        }
        return result;
    }

    // Decimals and signed numbers step down by 1 on integers scaled by 10^scale; the loop
    // is bounded first by the number of its steps.
    const ScaledDecimal pa = scaledDecimal(a);
    const ScaledDecimal pb = scaledDecimal(b);
    const std::size_t scale = std::max(pa.decimals, pb.decimals);
    GmpInteger sa, sb, unit, steps;
    sa.setDigits(pa.digits + std::string(scale - pa.decimals, '0'));
    sb.setDigits(pb.digits + std::string(scale - pb.decimals, '0'));
    if (pa.negative)
        mpz_neg(sa.get(), sa.get());
    if (pb.negative)
        mpz_neg(sb.get(), sb.get());
    mpz_ui_pow_ui(unit.get(), 10, scale);
    mpz_sub(steps.get(), sa.get(), sb.get());
    if (mpz_sgn(steps.get()) > 0)
        mpz_cdiv_q(steps.get(), steps.get(), unit.get());
    else
        mpz_set_ui(steps.get(), 0);
    if (mpz_cmp_ui(steps.get(), MAX_RESULT_DIGITS) > 0 ||
        estimatedSteppedDigits(sa, unit, mpz_get_ui(steps.get()), std::max<std::size_t>(pa.decimals, 1)) >
            static_cast<double>(MAX_RESULT_DIGITS)) {
        result = RESULT_TOO_LARGE_TEXT;
        return result;
    }
    ProductAccumulator accumulator;
    bool negative = false;
    bool zero = false;
    std::size_t decimals = 0;
    double digits = 0;
    bool tooLarge = false;
    bool anyFactor = false;
    // Every factor is written with the decimals of a (a - 1 keeps them); the first one
    // keeps the sign a was written with, so "-0.0" counts as a "-" factor.
    GmpInteger shift;
    mpz_ui_pow_ui(shift.get(), 10, scale - pa.decimals);
    auto take = [&](mpz_srcptr scaled, bool first) {
        GmpInteger factor;
        mpz_divexact(factor.get(), scaled, shift.get());
        anyFactor = true;
        negative = negative != (first ? pa.negative : mpz_sgn(factor.get()) < 0);
        decimals += pa.decimals;
        mpz_abs(factor.get(), factor.get());
        if (mpz_sgn(factor.get()) == 0) {
            zero = true;
        } else {
            long exponent = 0;
            const double mantissa = mpz_get_d_2exp(&exponent, factor.get());
            digits += std::log10(mantissa) + static_cast<double>(exponent) * std::log10(2.0);
        }
        const double length = zero ? static_cast<double>(decimals) + 1 : digits + 1;
        if (length > static_cast<double>(MAX_RESULT_DIGITS))
            tooLarge = true;
        else if (!zero)
            accumulator.multiplyBy(std::move(factor));
    };
    GmpInteger x;
    mpz_set(x.get(), sa.get());
    for (bool first = true; !tooLarge && mpz_cmp(sb.get(), x.get()) <= 0; first = false) {
        take(x.get(), first);
        mpz_sub(x.get(), x.get(), unit.get());
    }
    if (tooLarge) {
        result = RESULT_TOO_LARGE_TEXT;
        return result;
    }
    if (!anyFactor) {
        result.assign(1, '1');
        return result;
    }
    // The text the decimal multiplication gives: as many decimals as all factors
    // together, the sign of an odd number of "-" factors, also on a zero.
    std::string magnitude;
    if (zero) {
        magnitude = decimals == 0 ? std::string("0") : "0." + std::string(decimals, '0');
    } else {
        std::string product = accumulator.take().text();
        if (decimals == 0) {
            magnitude = std::move(product);
        } else if (product.size() <= decimals) {
            magnitude = "0." + std::string(decimals - product.size(), '0') + product;
        } else {
            magnitude = product.substr(0, product.size() - decimals) + "." + product.substr(product.size() - decimals);
        }
    }
    result = negative ? "-" + magnitude : magnitude;
    return result;
}

std::string CalcEngine::sumOfFactorials(std::int64_t n)
{
    if (n < 0)
        return std::string();
    if (n == 0)
        return "1";
    if (std::lgamma(static_cast<long double>(n) + 1) / std::log(10.0L) >= static_cast<long double>(MAX_RESULT_DIGITS))
        return RESULT_TOO_LARGE_TEXT;
    // Binary splitting over [l, r]: P = l*(l+1)*...*r and S = l + l(l+1) + ... + P, so that
    // the halves combine as P = P1*P2 and S = S1 + P1*S2, and S(1, n) = 1!+2!+...+n!.
    // P is formed only where a parent needs it (never along the right edge), and a P over
    // [1, r] is r!, which GMP's factorial gives far faster than the product tree.
    struct Split {
        static void run(std::uint64_t l, std::uint64_t r, mpz_ptr p, mpz_ptr s, bool needP)
        {
            if (r - l < 16) {
                mpz_set_ui(p, 1);
                mpz_set_ui(s, 0);
                for (std::uint64_t i = l; i <= r; ++i) {
                    mpz_mul_ui(p, p, i);
                    mpz_add(s, s, p);
                }
                return;
            }
            const std::uint64_t m = l + (r - l) / 2;
            GmpInteger p2, s2;
            run(l, m, p, s, true);
            run(m + 1, r, p2.get(), s2.get(), needP && l != 1);
            mpz_mul(s2.get(), s2.get(), p);
            mpz_add(s, s, s2.get());
            if (!needP)
                return;
            if (l == 1)
                mpz_fac_ui(p, r);
            else
                mpz_mul(p, p, p2.get());
        }
    };
    GmpInteger p, s;
    Split::run(1, static_cast<std::uint64_t>(n), p.get(), s.get(), false);
    return s.text();
}

}  // namespace vorlan
