// solve_x3plusy3_zn: sums of two cubes that are a perfect power z^k, or a power of two.
// K = floor(ln s) + 1 bounds the exponents tried, as the search always did; a root is
// confirmed exactly, so a near miss at ten decimals is no solution.
#include <cmath>

#include <mpfr.h>

#include "arith/gmp_text.h"
#include "puzzles/cube_searches.h"

namespace vorlan {

namespace {

// floor(ln s) + 1 for s >= 1; near an integer the logarithm is decided with MPFR.
std::int64_t logBound(const GmpInteger& s)
{
    const double estimate = std::log(mpz_get_d(s.get())) ;
    if (std::isfinite(estimate) && std::fabs(estimate - std::round(estimate)) > 1e-6)
        return static_cast<std::int64_t>(std::floor(estimate)) + 1;
    mpfr_t value;
    mpfr_init2(value, 256);
    mpfr_set_z(value, s.get(), MPFR_RNDN);
    mpfr_log(value, value, MPFR_RNDD);
    const std::int64_t bound = mpfr_get_si(value, MPFR_RNDD) + 1;
    mpfr_clear(value);
    return bound;
}

}  // namespace

std::uint64_t cubePowersWork(const std::string& lo, const std::string& hi)
{
    GmpInteger a(lo);
    GmpInteger b(hi);
    GmpInteger length;
    mpz_sub(length.get(), b.get(), a.get());
    mpz_abs(length.get(), length.get());
    if (mpz_cmp_ui(length.get(), 1UL << 31) > 0)
        return UINT64_MAX;
    const std::uint64_t l = mpz_get_ui(length.get()) + 1;
    return l * (l + 1) / 2;
}

int solve_x3plusy3_zn(const std::string& lo, const std::string& hi, std::string& report)
{
    report = "\n";
    int count = 0;
    GmpInteger low(lo);
    GmpInteger high(hi);
    GmpInteger x;
    GmpInteger y;
    GmpInteger xCube;
    GmpInteger s;
    GmpInteger z;
    for (mpz_set(x.get(), low.get()); mpz_cmp(x.get(), high.get()) <= 0; mpz_add_ui(x.get(), x.get(), 1)) {
        mpz_pow_ui(xCube.get(), x.get(), 3);
        const std::string xText = x.text();
        for (mpz_set(y.get(), x.get()); mpz_cmp(y.get(), high.get()) <= 0; mpz_add_ui(y.get(), y.get(), 1)) {
            mpz_pow_ui(s.get(), y.get(), 3);
            mpz_add(s.get(), s.get(), xCube.get());
            if (mpz_cmp_ui(s.get(), 4) < 0)
                continue;  // 0 and 1 are no power z^k with k >= 2 here, and 2 and 3 none at all
            const bool powerOfTwo = mpz_scan1(s.get(), 0) + 1 == mpz_sizeinbase(s.get(), 2);
            if (!powerOfTwo && !mpz_perfect_power_p(s.get()))
                continue;
            const std::int64_t bound = logBound(s);
            if (powerOfTwo) {
                const std::int64_t exponent = static_cast<std::int64_t>(mpz_scan1(s.get(), 0));
                const std::int64_t topExponent = static_cast<std::int32_t>(3 * bound) / 2;
                if (exponent >= 2 && exponent <= topExponent)
                    report += xText + "^3 + " + y.text() + "^3 == 2^" + std::to_string(exponent) + "\n";
            }
            for (std::int64_t k = 2; k <= bound; ++k) {
                if (mpz_root(z.get(), s.get(), static_cast<unsigned long>(k)) != 0) {
                    ++count;
                    report += xText + "^3+" + y.text() + "^3 == " + z.text() + "^" + std::to_string(k) + "\n";
                    break;
                }
            }
        }
    }
    return count;
}

}  // namespace vorlan
