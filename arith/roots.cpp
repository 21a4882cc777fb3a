// Square and k-th roots to the precision, and the digits of a root of a power.
//
// A root to p decimals is the floor root of the radicand scaled by 10^(k*(p+1)), whose
// last digit then rounds the rest half up. This is exactly what the schoolbook
// digit-by-digit method gives: it finds floor digits one at a time, and the radicand
// digits it never brings down (past k*(p+1) decimals) cannot change a floor root. The
// integer root runs on GMP's Newton iterations instead of eleven trials per digit.
//
// When the scaled radicand would be astronomically long (a 10^8-th root, or x^p for a
// p of millions), the root of the power is found by a Newton iteration in floating point
// whose error bound is checked against the floor it must decide (Ziv's strategy): the
// digits are those of the exact value, found without forming x^p.
#include <gmp.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "arith/fraction.h"
#include "arith/gmp_text.h"
#include "arith/pow_mpfr.h"
#include "engine/calc_engine.h"
#include "engine/limits.h"

namespace vorlan {
namespace {

// The exact method forms integers of about this many digits at most; beyond it the
// floating method is cheaper and needs far less memory.
constexpr double EXACT_ROOT_LIMIT_DIGITS = 24'000'000.0;

// Below this many digits the exact method is quick for any root index; beyond it, only
// while the scaled power is at most this many times longer than the root.
constexpr double EXACT_ROOT_ANY_INDEX_DIGITS = 100'000.0;
constexpr double EXACT_ROOT_LENGTH_RATIO = 16.0;

// Working precision cap of the floating method (bits); a floor that is still undecided
// there lies within 2^-(2^28) of a boundary, which no input of this system reaches.
constexpr unsigned long FLOAT_PRECISION_CAP = 1UL << 28;

constexpr double LOG2_10 = 3.321928094887362347870319429489390175864831393;

struct Mpz {
    mpz_t v;
    Mpz() { mpz_init(v); }
    ~Mpz() { mpz_clear(v); }
    Mpz(const Mpz&) = delete;
    Mpz& operator=(const Mpz&) = delete;
};

struct Mpf {
    mpf_t v;
    explicit Mpf(unsigned long bits) { mpf_init2(v, bits); }
    ~Mpf() { mpf_clear(v); }
    Mpf(const Mpf&) = delete;
    Mpf& operator=(const Mpf&) = delete;
};

// log2 of a positive integer, exact enough for sizing work.
double log2Of(const mpz_t value)
{
    long exponent = 0;
    const double mantissa = mpz_get_d_2exp(&exponent, value);
    return static_cast<double>(exponent) + std::log2(mantissa);
}

void powerOfTen(mpz_t out, std::uint64_t exponent)
{
    mpz_ui_pow_ui(out, 10, static_cast<unsigned long>(exponent));
}

std::string exactFloorRoot(const mpz_t a, std::uint64_t decimals, std::uint32_t p, std::uint32_t q,
                           std::uint64_t scale)
{
    Mpz n;
    mpz_pow_ui(n.v, a, p);
    // x^p * 10^(q*scale) with x^p = a^p / 10^(decimals*p); a negative shift truncates,
    // which cannot change the floor of the root.
    const __int128 shift = static_cast<__int128>(q) * scale - static_cast<__int128>(decimals) * p;
    Mpz ten;
    if (shift >= 0) {
        powerOfTen(ten.v, static_cast<std::uint64_t>(shift));
        mpz_mul(n.v, n.v, ten.v);
    } else {
        powerOfTen(ten.v, static_cast<std::uint64_t>(-shift));
        mpz_tdiv_q(n.v, n.v, ten.v);
    }
    if (q == 2)
        mpz_sqrt(n.v, n.v);
    else if (q > 1)
        mpz_root(n.v, n.v, q);
    return mpzText(n.v);
}

double exactSizeDigits(const mpz_t a, std::uint64_t decimals, std::uint32_t p, std::uint32_t q,
                       std::uint64_t scale)
{
    const double powerDigits = static_cast<double>(p) * (log2Of(a) / LOG2_10 + 1.0);
    const double scaled = powerDigits + static_cast<double>(q) * static_cast<double>(scale) -
                          static_cast<double>(decimals) * p;
    return std::max(powerDigits, scaled);
}

// t = x^(1/q) by Newton's iteration t <- t + t*(x/t^q - 1)/q, the precision doubling from
// a double-precision start up to `bits`.
void floatRoot(mpf_t t, const mpf_t x, double log2x, std::uint32_t q, unsigned long bits)
{
    if (q == 1) {
        mpf_set(t, x);
        return;
    }
    if (q == 2) {
        mpf_sqrt(t, x);
        return;
    }
    const double log2t = log2x / q;
    const double whole = std::floor(log2t);
    mpf_set_d(t, std::exp2(log2t - whole));
    if (whole >= 0)
        mpf_mul_2exp(t, t, static_cast<unsigned long>(whole));
    else
        mpf_div_2exp(t, t, static_cast<unsigned long>(-whole));

    Mpf power(bits), step(bits);
    unsigned long precision = 64;
    int finalRounds = 0;
    while (finalRounds < 2) {
        precision = std::min(bits, precision * 2);
        if (precision == bits)
            ++finalRounds;
        mpf_set_prec(power.v, precision);
        mpf_set_prec(step.v, precision);
        mpf_pow_ui(power.v, t, q);
        mpf_div(step.v, x, power.v);
        mpf_sub_ui(step.v, step.v, 1);
        mpf_mul(step.v, step.v, t);
        mpf_div_ui(step.v, step.v, q);
        mpf_add(t, t, step.v);
    }
}

// The exact value when x^(p/q) is rational (x = n^q/d^q in lowest terms), else false.
bool rationalFloorRoot(const mpz_t a, std::uint64_t decimals, std::uint32_t p, std::uint32_t q,
                       std::uint64_t scale, std::string& digits)
{
    Mpz num, den, g, n, d;
    mpz_set(num.v, a);
    powerOfTen(den.v, decimals);
    mpz_gcd(g.v, num.v, den.v);
    mpz_divexact(num.v, num.v, g.v);
    mpz_divexact(den.v, den.v, g.v);
    if (!mpz_root(n.v, num.v, q) || !mpz_root(d.v, den.v, q))
        return false;
    const double size = static_cast<double>(p) * (std::max(log2Of(n.v), log2Of(d.v)) / LOG2_10 + 1.0);
    if (size + static_cast<double>(scale) > EXACT_ROOT_LIMIT_DIGITS)
        return false;
    mpz_pow_ui(n.v, n.v, p);
    mpz_pow_ui(d.v, d.v, p);
    Mpz ten;
    powerOfTen(ten.v, scale);
    mpz_mul(n.v, n.v, ten.v);
    mpz_fdiv_q(n.v, n.v, d.v);
    digits = mpzText(n.v);
    return true;
}

std::string floatFloorRoot(const mpz_t a, std::uint64_t decimals, std::uint32_t p, std::uint32_t q,
                           std::uint64_t scale)
{
    const double log2x = log2Of(a) - static_cast<double>(decimals) * LOG2_10;
    const double log2v = log2x * p / q;
    const double neededBits = std::max(0.0, log2v) + static_cast<double>(scale) * LOG2_10 + 64.0;
    // Rounding errors grow with the q-th power inside the iteration and the p-th power
    // after it (about (p + 2) * 2^(6 - bits) in all); the bound below allows far more,
    // and only a floor that both ends of the bound share is taken.
    const double guard = std::log2(static_cast<double>(p) + 1.0) + std::log2(static_cast<double>(q) + 1.0) + 32.0;
    auto bits = static_cast<unsigned long>(neededBits + guard + 64.0);

    Mpz tenScale, lowFloor, highFloor;
    powerOfTen(tenScale.v, scale);
    for (int attempt = 0;; ++attempt) {
        Mpf x(bits), t(bits), v(bits), low(bits), high(bits), bound(bits), scaleF(bits);
        mpf_set_z(x.v, a);
        if (decimals > 0) {
            Mpz tenDecimals;
            powerOfTen(tenDecimals.v, decimals);
            Mpf divisor(bits);
            mpf_set_z(divisor.v, tenDecimals.v);
            mpf_div(x.v, x.v, divisor.v);
        }
        floatRoot(t.v, x.v, log2x, q, bits);
        mpf_pow_ui(v.v, t.v, p);
        mpf_set_z(scaleF.v, tenScale.v);
        mpf_mul(v.v, v.v, scaleF.v);

        // Relative error bound 2^-(bits - guard), taken twice for safety.
        mpf_set_ui(bound.v, 1);
        mpf_div_2exp(bound.v, bound.v, static_cast<unsigned long>(static_cast<double>(bits) - guard - 1.0));
        mpf_mul(bound.v, bound.v, v.v);
        mpf_sub(low.v, v.v, bound.v);
        mpf_add(high.v, v.v, bound.v);
        if (mpf_sgn(low.v) < 0)
            mpf_set_ui(low.v, 0);
        mpz_set_f(lowFloor.v, low.v);
        mpz_set_f(highFloor.v, high.v);
        if (mpz_cmp(lowFloor.v, highFloor.v) == 0)
            return mpzText(lowFloor.v);

        // Undecided: the value lies at (or extremely near) a multiple of 10^-scale. An
        // exact rational value is settled exactly; anything else by more precision.
        if (attempt == 1) {
            std::string digits;
            if (rationalFloorRoot(a, decimals, p, q, scale, digits))
                return digits;
            if (exactSizeDigits(a, decimals, p, q, scale) <= EXACT_ROOT_LIMIT_DIGITS)
                return exactFloorRoot(a, decimals, p, q, scale);
        }
        if (bits >= FLOAT_PRECISION_CAP)
            return mpzText(lowFloor.v);
        bits = std::min(FLOAT_PRECISION_CAP, bits * 2);
    }
}

// Rounds floor(v * 10^(places+1)) half up on its last digit and writes it with exactly
// `places` decimals ("1." at 0 places).
std::string roundedRootText(const std::string& floorDigits, std::uint64_t places)
{
    return quotientStyleText(floorDigits, places, false) + (places == 0 ? "." : "");
}

bool isPlainRadicand(const std::string& text)
{
    bool point = false;
    for (const char c : text) {
        if (c == '.') {
            if (point)
                return false;
            point = true;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// The root of a radicand text with `precision` decimals. `stopWhenExact` is the square
// root's rule for a radicand written with a final "." ("4." gives "2.").
std::string rootText(const std::string& radicand, std::uint32_t k, std::int32_t precision, bool stopWhenExact)
{
    std::string x = radicand;
    bool negative = false;
    if (!x.empty() && (x[0] == '+' || x[0] == '-')) {
        negative = x[0] == '-';
        x.erase(0, 1);
    }
    if (k == 0 || !isPlainRadicand(x) || (negative && k % 2 == 0))
        return "NaN";
    const std::string sign = negative ? "-" : "";

    const auto point = x.find('.');
    const std::string whole = withoutLeadingZeros(x.substr(0, point));
    const std::string fraction = point == std::string::npos ? std::string() : x.substr(point + 1);

    if (stopWhenExact && point != std::string::npos && fraction.empty()) {
        Mpz n;
        if (!whole.empty())
            mpz_set_str(n.v, whole.c_str(), 10);
        if (mpz_perfect_square_p(n.v)) {
            mpz_sqrt(n.v, n.v);
            return sign + mpzText(n.v) + ".";
        }
    }

    const std::uint64_t places = precision > 0 ? static_cast<std::uint64_t>(precision) : 0;
    const double digits = integerDigitsOfRootOfPower(whole + fraction, fraction.size(), 1, k);
    if (digits + static_cast<double>(places) > static_cast<double>(MAX_RESULT_DIGITS))
        return RESULT_TOO_LARGE_TEXT;
    const std::uint64_t limit = rootDigitLimit(1, k);
    if (digits + static_cast<double>(places) > static_cast<double>(limit))
        return tooManyDigitsText("root", limit);
    return sign + rootOfPowerText(whole + fraction, fraction.size(), 1, k, precision);
}

}  // namespace

std::string roundedOnLastDigit(const std::string& floorDigits, bool round)
{
    std::string digits(floorDigits, 0, floorDigits.size() - 1);
    if (digits.empty())
        digits.push_back('0');
    if (round && floorDigits.back() >= '5') {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    return digits;
}

std::string floorRootOfPower(const std::string& digits, std::uint64_t decimals, std::uint32_t p,
                             std::uint32_t q, std::uint64_t scale, RootMethod method)
{
    Mpz a;
    if (digits.empty() || mpz_set_str(a.v, digits.c_str(), 10) != 0 || p == 0 || q == 0)
        return "0";
    if (mpz_sgn(a.v) == 0)
        return "0";
    if (method == RootMethod::Automatic) {
        // The exact root works on the whole scaled power, the floating one on the digits of
        // the root: a root index of millions makes the first millions of times longer.
        const double exactDigits = exactSizeDigits(a.v, decimals, p, q, scale);
        const double rootDigits = static_cast<double>(scale) +
                                  std::max(0.0, (log2Of(a.v) / LOG2_10 - static_cast<double>(decimals)) * p / q);
        method = exactDigits <= EXACT_ROOT_LIMIT_DIGITS &&
                         (exactDigits <= EXACT_ROOT_ANY_INDEX_DIGITS || exactDigits <= EXACT_ROOT_LENGTH_RATIO * rootDigits)
                     ? RootMethod::ExactInteger
                     : RootMethod::FloatingNewton;
    }
    if (method == RootMethod::ExactInteger)
        return exactFloorRoot(a.v, decimals, p, q, scale);
    return floatFloorRoot(a.v, decimals, p, q, scale);
}

std::string rootOfPowerText(const std::string& digits, std::uint64_t decimals, std::uint32_t p,
                            std::uint32_t q, std::int32_t precision)
{
    const std::uint64_t places = precision > 0 ? static_cast<std::uint64_t>(precision) : 0;
    if (q == 0)
        return "NaN";
    if (integerDigitsOfRootOfPower(digits, decimals, p, q) + static_cast<double>(places) >
        static_cast<double>(MAX_RESULT_DIGITS))
        return RESULT_TOO_LARGE_TEXT;
    const std::string significant = withoutLeadingZeros(digits);
    if (significant.empty() || p == 0)
        return roundedRootText(p == 0 ? "1" + std::string(places + 1, '0') : "0", places);
    return roundedRootText(floorRootOfPower(significant, decimals, p, q, places + 1), places);
}

double integerDigitsOfRootOfPower(const std::string& digits, std::uint64_t decimals, double p, double q)
{
    const std::string significant = withoutLeadingZeros(digits);
    if (significant.empty())
        return 0.0;
    const std::string head = significant.substr(0, 17);
    const double log10x = static_cast<double>(significant.size()) - static_cast<double>(head.size()) +
                          std::log10(std::stod(head)) - static_cast<double>(decimals);
    const double log10v = log10x * p / q;
    return log10v < 0 ? 0.0 : std::floor(log10v) + 1.0;
}

std::string& CalcEngine::squareRoot(const std::string& x)
{
    result = rootText(x, 2, precision, true);
    return result;
}

std::string& CalcEngine::nthRoot(const std::string& x, std::uint32_t k)
{
    result = rootText(x, k, precision, false);
    return result;
}

std::string& CalcEngine::squareRootOfQuotient(const std::string& numerator, const std::string& denominator)
{
    const std::uint64_t places = precision > 0 ? static_cast<std::uint64_t>(precision) : 0;
    Mpz n, d;
    const std::string top = withoutLeadingZeros(numerator);
    mpz_set_str(n.v, top.empty() ? "0" : top.c_str(), 10);
    mpz_set_str(d.v, withoutLeadingZeros(denominator).c_str(), 10);
    // The same refusals as the root of a number text, from the size of the quotient.
    if (mpz_sgn(n.v) != 0) {
        const double log10Root = (log2Of(n.v) - log2Of(d.v)) / LOG2_10 / 2.0;
        const double digits = log10Root < 0 ? 0.0 : std::floor(log10Root) + 1.0;
        if (digits + static_cast<double>(places) > static_cast<double>(MAX_RESULT_DIGITS)) {
            result = RESULT_TOO_LARGE_TEXT;
            return result;
        }
        const std::uint64_t limit = rootDigitLimit(1, 2);
        if (digits + static_cast<double>(places) > static_cast<double>(limit)) {
            result = tooManyDigitsText("root", limit);
            return result;
        }
    }
    // floor(sqrt(n/d) * 10^(places+1)) = floor(sqrt(floor(n * 10^(2*(places+1)) / d))): the
    // floor root at one more decimal of the quotient itself, whose last digit then rounds
    // half up as that of a root of a number text does.
    Mpz ten;
    powerOfTen(ten.v, 2 * (places + 1));
    mpz_mul(n.v, n.v, ten.v);
    mpz_fdiv_q(n.v, n.v, d.v);
    mpz_sqrt(n.v, n.v);
    result = roundedRootText(mpzText(n.v), places);
    return result;
}

}  // namespace vorlan
