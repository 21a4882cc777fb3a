// Decimal texts and MPFR numbers: see arith/mpfr_text.h.
#include "arith/mpfr_text.h"

#include <gmp.h>

#include <string>

#include "arith/gmp_text.h"

namespace vorlan {

namespace {

// floor(|v| / 2^shift + 1/2) with the sign of v: the rounding half up on the magnitude of
// v / 2^shift (shift >= 0).
void roundHalfUpOnMagnitude(mpz_ptr rounded, mpz_srcptr v, mp_bitcnt_t shift)
{
    const int sign = mpz_sgn(v);
    mpz_abs(rounded, v);
    if (shift > 0) {
        // floor((2a + 2^shift) / 2^(shift+1)) = floor(a / 2^shift + 1/2)
        mpz_mul_2exp(rounded, rounded, 1);
        GmpInteger half;
        mpz_setbit(half.get(), shift);
        mpz_add(rounded, rounded, half.get());
        mpz_fdiv_q_2exp(rounded, rounded, shift + 1);
    }
    if (sign < 0)
        mpz_neg(rounded, rounded);
}

// The text of k / 10^decimals for an integer k, the decimals written in full.
std::string scaledIntegerText(mpz_srcptr k, std::uint64_t decimals)
{
    std::string digits = mpzText(k);
    const bool negative = !digits.empty() && digits[0] == '-';
    if (negative)
        digits.erase(0, 1);
    if (decimals > 0) {
        if (digits.size() < decimals + 1)
            digits.insert(0, decimals + 1 - digits.size(), '0');
        digits.insert(digits.size() - decimals, ".");
    }
    return negative ? "-" + digits : digits;
}

}  // namespace

void useWidestMpfrExponents()
{
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
}

void setMpfrFromNumberText(mpfr_ptr value, const std::string& text)
{
    // MPFR reads "-12.5" but not "12." nor ".5" in every version: write both parts.
    std::string normal;
    std::size_t from = 0;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        if (text[0] == '-')
            normal = "-";
        from = 1;
    }
    const std::size_t point = text.find('.', from);
    const std::string whole = text.substr(from, point == std::string::npos ? std::string::npos : point - from);
    const std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    normal += whole.empty() ? "0" : whole;
    if (!fraction.empty())
        normal += "." + fraction;
    mpfr_set_str(value, normal.c_str(), 10, MPFR_RNDN);
}

bool roundedDecimalText(mpfr_srcptr approximation, mpfr_exp_t errorExponent, std::uint64_t decimals,
                        std::string& text, bool takeApproximation)
{
    // The approximation is m * 2^e; every number within the bound lies in
    // [m*2^e - 2^errorExponent, m*2^e + 2^errorExponent]. Both ends are scaled by 10^decimals
    // and written over the common power 2^s, s below both exponents.
    GmpInteger m, scale, lower, upper, radius, kLower, kUpper;
    mpfr_exp_t e = errorExponent;
    if (!mpfr_zero_p(approximation))
        e = mpfr_get_z_2exp(m.get(), approximation);
    mpfr_exp_t s = (e < errorExponent ? e : errorExponent) - 1;
    if (s >= 0 && !takeApproximation)
        return false;  // the bound is wider than a unit: more bits are needed
    if (s >= 0)
        s = -1;
    mpz_ui_pow_ui(scale.get(), 10, decimals);
    mpz_mul(lower.get(), m.get(), scale.get());
    mpz_mul_2exp(lower.get(), lower.get(), static_cast<mp_bitcnt_t>(e - s));
    mpz_mul_2exp(radius.get(), scale.get(), static_cast<mp_bitcnt_t>(errorExponent - s));
    mpz_add(upper.get(), lower.get(), radius.get());
    mpz_sub(lower.get(), lower.get(), radius.get());
    const auto shift = static_cast<mp_bitcnt_t>(-s);
    roundHalfUpOnMagnitude(kLower.get(), lower.get(), shift);
    roundHalfUpOnMagnitude(kUpper.get(), upper.get(), shift);
    if (takeApproximation) {
        mpz_add(lower.get(), lower.get(), radius.get());
        roundHalfUpOnMagnitude(kLower.get(), lower.get(), shift);
    } else if (mpz_cmp(kLower.get(), kUpper.get()) != 0) {
        return false;
    }
    text = scaledIntegerText(kLower.get(), decimals);
    return true;
}

std::string zivRoundedText(const ApproximationStep& step, mpfr_prec_t startBits, std::uint64_t decimals)
{
    useWidestMpfrExponents();
    mpfr_prec_t bits = startBits < MPFR_PREC_MIN + 64 ? MPFR_PREC_MIN + 64 : startBits;
    std::string text;
    for (int attempt = 1;; ++attempt) {
        MpfrNumber approximation(bits);
        const mpfr_exp_t errorExponent = step(approximation.get());
        if (!mpfr_number_p(approximation.get()))
            return "NaN";
        if (roundedDecimalText(approximation.get(), errorExponent, decimals, text))
            return text;
        // Only a value on a half itself keeps the rounding open for ever; the functions
        // served here have none, but a loop must end: after some hundred times the
        // first bits the approximation's own rounding is taken.
        if (attempt == MAX_ZIV_ATTEMPTS) {
            roundedDecimalText(approximation.get(), mpfr_get_exp(approximation.get()) - 2 * bits, decimals, text, true);
            return text;
        }
        bits += bits / 2 + 64;
    }
}

}  // namespace vorlan
