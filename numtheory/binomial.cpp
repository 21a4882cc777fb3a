// Binomial coefficients of digit texts (GMP's mpz_bin_ui, which divides out the factors
// of k! as it goes), and the unevaluated binomial of other texts.
#include <gmp.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "arith/gmp_text.h"
#include "engine/calc_engine.h"
#include "engine/limits.h"

namespace vorlan {
namespace {

// log10 of C(n, k) for 0 < k <= n/2, close enough to refuse what is too long.
double binomialDigits(const GmpInteger& n, unsigned long k)
{
    const double kk = static_cast<double>(k);
    if (mpz_sizeinbase(n.get(), 10) < 300) {
        const long double nn = mpz_get_d(n.get());
        return static_cast<double>((std::lgamma(nn + 1) - std::lgamma(kk + 1) - std::lgamma(nn - kk + 1)) /
                                   std::log(10.0L));
    }
    // n^k / k! bounds C(n, k) from above and is close to it when k is small beside n.
    long exponent = 0;
    const double mantissa = mpz_get_d_2exp(&exponent, n.get());
    const double log10n = std::log10(mantissa) + static_cast<double>(exponent) * std::log10(2.0);
    return kk * log10n - std::lgamma(kk + 1) / std::log(10.0);
}

}  // namespace

std::string& CalcEngine::binomialCoefficient(const std::string& nIn, const std::string& kIn)
{
    const std::string n = nIn;
    const std::string k = kIn;
    if (n == k) {
        result = "1";
        return result;
    }
    GmpInteger nn(n), kk(k), rest;
    mpz_sub(rest.get(), nn.get(), kk.get());
    // C(n, k) = C(n, n - k): the smaller of the two counts the factors.
    if (mpz_cmp(rest.get(), kk.get()) < 0)
        mpz_swap(rest.get(), kk.get());
    if (mpz_sgn(kk.get()) <= 0) {
        result = "1";
        return result;
    }
    // C(n, k) >= 2^k for k <= n/2, so a k beyond the digit limit's 3.33 * 10^7 bits is too
    // long at once.
    if (mpz_cmp_ui(kk.get(), 34'000'000) > 0 ||
        binomialDigits(nn, mpz_get_ui(kk.get())) > static_cast<double>(MAX_RESULT_DIGITS)) {
        result = RESULT_TOO_LARGE_TEXT;
        return result;
    }
    GmpInteger value;
    if (mpz_fits_ulong_p(nn.get()))
        mpz_bin_uiui(value.get(), mpz_get_ui(nn.get()), mpz_get_ui(kk.get()));  // by prime exponents: much faster
    else
        mpz_bin_ui(value.get(), nn.get(), mpz_get_ui(kk.get()));
    result = value.text();
    return result;
}

std::string& CalcEngine::binomialExpression(const std::string& nIn, const std::string& kIn)
{
    const std::string n = nIn;
    const std::string k = kIn;
    std::string difference;
    evaluate("(" + n + ")-(" + k + ")", difference, 0);
    result = "(" + n + ")!/((" + k + ")!*(" + difference + ")!)";
    return result;
}

}  // namespace vorlan
