// x^r for rational x > 0 and r: exact GMP roots while the integers stay moderate, MPFR
// bounds otherwise. Both give floor(x^r * 10^(places+1)), from which the caller rounds
// half up: the last digit decides, which is exact for rounding half up.
#include "arith/pow_mpfr.h"

#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "arith/fraction.h"
#include "arith/gmp_text.h"
#include "arith/mpfr_text.h"

namespace vorlan {
namespace {

// Integers of more digits than this are not formed for an exact root.
constexpr double EXACT_LIMIT_DIGITS = 400'000;

double log10Of(mpz_srcptr z)
{
    long exponent = 0;
    const double mantissa = mpz_get_d_2exp(&exponent, z);
    return std::log10(mantissa) + static_cast<double>(exponent) * std::log10(2.0);
}

// floor(v * 10^(places+1)) for v = m * 2^e, m an integer.
void scaledFloor(mpz_ptr out, mpfr_srcptr v, std::uint64_t places)
{
    GmpInteger m;
    const mpfr_exp_t e = mpfr_get_z_2exp(m.get(), v);
    GmpInteger ten;
    mpz_ui_pow_ui(ten.get(), 10, places + 1);
    mpz_mul(out, m.get(), ten.get());
    if (e >= 0)
        mpz_mul_2exp(out, out, static_cast<mp_bitcnt_t>(e));
    else
        mpz_fdiv_q_2exp(out, out, static_cast<mp_bitcnt_t>(-e));
}

// Lower and upper bounds of x^r at `bits` bits: through exp(r ln x) with every step
// rounded away from the true value.
void powerBounds(mpfr_ptr lo, mpfr_ptr hi, mpq_srcptr x, mpq_srcptr r, mpfr_prec_t bits)
{
    mpfr_t xl, xh, ll, lh, rl, rh, t;
    mpfr_inits2(bits, xl, xh, ll, lh, rl, rh, t, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_q(xl, x, MPFR_RNDD);
    mpfr_set_q(xh, x, MPFR_RNDU);
    mpfr_log(ll, xl, MPFR_RNDD);
    mpfr_log(lh, xh, MPFR_RNDU);
    mpfr_set_q(rl, r, MPFR_RNDD);
    mpfr_set_q(rh, r, MPFR_RNDU);
    mpfr_srcptr rs[2] = {rl, rh};
    mpfr_srcptr ls[2] = {ll, lh};
    mpfr_t low, high;
    mpfr_inits2(bits, low, high, static_cast<mpfr_ptr>(nullptr));
    bool first = true;
    for (mpfr_srcptr a : rs)
        for (mpfr_srcptr b : ls) {
            mpfr_mul(t, a, b, MPFR_RNDD);
            if (first || mpfr_less_p(t, low))
                mpfr_set(low, t, MPFR_RNDD);
            mpfr_mul(t, a, b, MPFR_RNDU);
            if (first || mpfr_greater_p(t, high))
                mpfr_set(high, t, MPFR_RNDU);
            first = false;
        }
    mpfr_exp(lo, low, MPFR_RNDD);
    mpfr_exp(hi, high, MPFR_RNDU);
    mpfr_clears(xl, xh, ll, lh, rl, rh, t, low, high, static_cast<mpfr_ptr>(nullptr));
}

// The exact digits when the integers stay moderate: floor(root_q(N * 10^(q(places+1)) / D))
// with N/D = x^p (p > 0) or its reciprocal (p < 0).
bool exactDigits(mpq_srcptr x, mpq_srcptr r, std::uint64_t places, RationalPower& out)
{
    if (!mpz_fits_slong_p(mpq_numref(r)))
        return false;
    if (!mpz_fits_ulong_p(mpq_denref(r)))
        return false;
    const long p = mpz_get_si(mpq_numref(r));
    const unsigned long q = mpz_get_ui(mpq_denref(r));
    const unsigned long magnitude = static_cast<unsigned long>(p < 0 ? -p : p);
    const double size = static_cast<double>(magnitude) *
                            std::max(log10Of(mpq_numref(x)), log10Of(mpq_denref(x))) +
                        static_cast<double>(q) * static_cast<double>(places + 1);
    if (size > EXACT_LIMIT_DIGITS)
        return false;
    GmpInteger n, d, scaled, root, remainder;
    mpz_pow_ui(n.get(), p > 0 ? mpq_numref(x) : mpq_denref(x), magnitude);
    mpz_pow_ui(d.get(), p > 0 ? mpq_denref(x) : mpq_numref(x), magnitude);
    // Terminating: N * 10^(q places) / D is the q-th power of an integer.
    mpz_ui_pow_ui(scaled.get(), 10, q * places);
    mpz_mul(scaled.get(), scaled.get(), n.get());
    out.terminating = false;
    if (mpz_divisible_p(scaled.get(), d.get())) {
        mpz_divexact(scaled.get(), scaled.get(), d.get());
        if (mpz_root(root.get(), scaled.get(), q) != 0) {
            out.terminating = true;
            mpz_mul_ui(root.get(), root.get(), 10);
            out.floorDigits = mpzText(root.get());
            return true;
        }
    }
    mpz_ui_pow_ui(scaled.get(), 10, q * (places + 1));
    mpz_mul(scaled.get(), scaled.get(), n.get());
    mpz_fdiv_q(scaled.get(), scaled.get(), d.get());
    mpz_root(root.get(), scaled.get(), q);
    out.floorDigits = mpzText(root.get());
    return true;
}

// An integer power whose value ends within `places` decimals (a denominator of twos and
// fives only), written out exactly: it needs no digits beyond its own, whatever the
// precision. False for any other power.
bool terminatingIntegerPower(mpq_srcptr x, mpq_srcptr r, std::uint64_t places, RationalPower& out)
{
    if (mpz_cmp_ui(mpq_denref(r), 1) != 0 || !mpz_fits_slong_p(mpq_numref(r)))
        return false;
    const long p = mpz_get_si(mpq_numref(r));
    const unsigned long magnitude = static_cast<unsigned long>(p < 0 ? -p : p);
    const double size = static_cast<double>(magnitude) * std::max(log10Of(mpq_numref(x)), log10Of(mpq_denref(x)));
    if (size > EXACT_LIMIT_DIGITS)
        return false;
    GmpInteger n, d, rest, two, five;
    mpz_pow_ui(n.get(), p > 0 ? mpq_numref(x) : mpq_denref(x), magnitude);
    mpz_pow_ui(d.get(), p > 0 ? mpq_denref(x) : mpq_numref(x), magnitude);
    mpz_set_ui(two.get(), 2);
    mpz_set_ui(five.get(), 5);
    const mp_bitcnt_t twos = mpz_remove(rest.get(), d.get(), two.get());
    const mp_bitcnt_t fives = mpz_remove(rest.get(), rest.get(), five.get());
    const std::uint64_t decimals = std::max<std::uint64_t>(twos, fives);
    if (mpz_cmp_ui(rest.get(), 1) != 0 || decimals > places)
        return false;
    GmpInteger scaled;
    mpz_ui_pow_ui(scaled.get(), 10, decimals);
    mpz_mul(scaled.get(), scaled.get(), n.get());
    mpz_divexact(scaled.get(), scaled.get(), d.get());
    // The exact digits with a 0 behind them read as a floor that needs no rounding.
    out.exactText = quotientStyleText(mpzText(scaled.get()) + "0", decimals, true);
    out.terminating = true;
    return true;
}

}  // namespace

RationalPower rationalPower(mpq_srcptr x, mpq_srcptr r, std::uint64_t places)
{
    RationalPower out;
    if (terminatingIntegerPower(x, r, places, out))
        return out;
    const double log10x = log10Of(mpq_numref(x)) - log10Of(mpq_denref(x));
    const double log10v = mpq_get_d(r) * log10x;
    const double wholeDigits = log10v > 0 ? std::floor(log10v) + 1 : 0;
    if (!std::isfinite(log10v) || wholeDigits + static_cast<double>(places) > MAX_FRACTIONAL_POWER_DIGITS)
        return out;
    if (exactDigits(x, r, places, out))
        return out;

    // An irrational power (a rational one has an exact root above unless its integers are
    // huge, and then its digits pass the limit): the bounds never meet at a cut between
    // two digit texts, so refining ends.
    const mpfr_exp_t savedMin = mpfr_get_emin();
    const mpfr_exp_t savedMax = mpfr_get_emax();
    useWidestMpfrExponents();
    const double significant = std::max(log10v, 0.0) + static_cast<double>(places) + 2;
    auto bits = static_cast<mpfr_prec_t>(significant * 3.33 + 64 + std::log2(std::fabs(log10v) + 2) * 2);
    GmpInteger low, high;
    for (int attempt = 0; attempt < 6; ++attempt, bits *= 2) {
        MpfrNumber lo(bits), hi(bits);
        powerBounds(lo.get(), hi.get(), x, r, bits);
        scaledFloor(low.get(), lo.get(), places);
        scaledFloor(high.get(), hi.get(), places);
        if (mpz_cmp(low.get(), high.get()) == 0)
            break;
    }
    mpfr_set_emin(savedMin);
    mpfr_set_emax(savedMax);
    out.floorDigits = mpzText(low.get());
    return out;
}

std::string quotientStyleText(const std::string& floorDigits, std::uint64_t places, bool terminating)
{
    std::string digits = roundedOnLastDigit(floorDigits, !terminating);
    if (digits.size() < places + 1)
        digits.insert(0, places + 1 - digits.size(), '0');
    std::string whole = withoutLeadingZeros(digits.substr(0, digits.size() - places));
    if (whole.empty())
        whole.push_back('0');
    std::string decimals = digits.substr(digits.size() - places);
    if (terminating) {
        const auto last = decimals.find_last_not_of('0');
        decimals.erase(last == std::string::npos ? 0 : last + 1);
    }
    return decimals.empty() ? whole : whole + "." + decimals;
}

}  // namespace vorlan
