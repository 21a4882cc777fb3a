// Binomial coefficients of digit texts (numtheory/consecutive_products.h), and the
// unevaluated binomial of other texts.
#include <gmp.h>

#include <string>

#include "arith/gmp_text.h"
#include "engine/calc_engine.h"
#include "engine/limits.h"
#include "numtheory/consecutive_products.h"

namespace vorlan {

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
        log10OfBinomial(nn.get(), mpz_get_ui(kk.get())) > static_cast<double>(MAX_RESULT_DIGITS)) {
        result = RESULT_TOO_LARGE_TEXT;
        return result;
    }
    GmpInteger value;
    exactBinomial(value.get(), nn.get(), mpz_get_ui(kk.get()));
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
