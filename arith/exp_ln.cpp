// e^x and ln x on MPFR.
//
// Each result goes through zivRoundedText (arith/mpfr_text.h): one evaluation at a
// working precision gives an approximation and a proven bound on its absolute error,
// and the precision grows until the whole interval rounds to one text. As e^x and ln x
// are transcendental for every rational x other than the answered ones (x = 0, x = 1),
// no value lies exactly on a half and the loop ends.
#include "arith/exp_ln.h"

#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "arith/gmp_text.h"
#include "arith/mpfr_text.h"
#include "engine/limits.h"

namespace vorlan {

namespace {

constexpr double LOG2_10 = 3.321928094887362;
constexpr double LOG10_E = 0.4342944819032518;
// Bits beyond those of the digits asked for: a first try almost never needs a second.
constexpr mpfr_prec_t GUARD_BITS = 64;

// The digits before and after the point of a number text, without its sign.
struct DecimalParts {
    bool negative = false;
    std::string whole;     // without leading zeros
    std::string fraction;  // as written
};

DecimalParts decimalParts(const std::string& text)
{
    DecimalParts parts;
    std::size_t from = 0;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        parts.negative = text[0] == '-';
        from = 1;
    }
    const std::size_t point = text.find('.', from);
    parts.whole = withoutLeadingZeros(text.substr(from, point == std::string::npos ? std::string::npos : point - from));
    if (point != std::string::npos)
        parts.fraction = text.substr(point + 1);
    return parts;
}

// An approximation of |x| good to a few digits, for sizing only; +infinity beyond 10^300.
double roughMagnitude(const DecimalParts& parts)
{
    if (parts.whole.size() > 300)
        return HUGE_VAL;
    const std::string head = (parts.whole.empty() ? "0" : parts.whole) + "." + parts.fraction.substr(0, 20);
    return std::strtod(head.c_str(), nullptr);
}

std::string zeroText(std::uint64_t decimals)
{
    return decimals == 0 ? std::string("0") : "0." + std::string(decimals, '0');
}

// The bits that carry a value of about 2^binaryExponent to `decimals` decimals, plus the
// guard: a value far below 1 needs fewer than the decimals alone.
mpfr_prec_t workingBits(double binaryExponent, std::uint64_t decimals)
{
    return static_cast<mpfr_prec_t>(std::max(0.0, binaryExponent + static_cast<double>(decimals) * LOG2_10)) +
           GUARD_BITS;
}

}  // namespace

std::string exponentialText(const std::string& x, std::uint64_t decimals)
{
    const DecimalParts parts = decimalParts(x);
    const double magnitude = roughMagnitude(parts);
    const double digitsOfPower = magnitude * LOG10_E;  // e^|x| = 10^digitsOfPower
    if (!parts.negative && digitsOfPower + 1 + static_cast<double>(decimals) > static_cast<double>(MAX_RESULT_DIGITS))
        return RESULT_TOO_LARGE_TEXT;
    // e^x below 10^-(decimals + 2) rounds to zero; far below, no bits need be spent on it.
    if (parts.negative && digitsOfPower > static_cast<double>(decimals) + 2)
        return zeroText(decimals);
    if ((parts.negative ? 0.0 : digitsOfPower) + 1 + static_cast<double>(decimals) > static_cast<double>(MAX_EXP_DIGITS))
        return EXP_TOO_LONG_TEXT;

    // x read to nearest has |x - x'| <= |x| 2^-bits, so e^x' = e^x (1 + t) with
    // |t| <= 1.01 |x| 2^-bits for the bits used here; exp itself adds a relative 2^-bits.
    const mpfr_exp_t lostBits = 2 + static_cast<mpfr_exp_t>(std::ceil(std::log2(magnitude + 1.0)));
    const double binaryExponent = (parts.negative ? -magnitude : magnitude) / std::log(2.0);
    const auto step = [&](mpfr_ptr y) {
        const mpfr_prec_t bits = mpfr_get_prec(y);
        MpfrNumber argument(bits);
        setMpfrFromNumberText(argument.get(), x);
        mpfr_exp(y, argument.get(), MPFR_RNDN);
        return mpfr_get_exp(y) + lostBits - static_cast<mpfr_exp_t>(bits);
    };
    return zivRoundedText(step, workingBits(binaryExponent, decimals) + lostBits, decimals);
}

std::string logarithmText(const std::string& x, std::uint64_t decimals)
{
    if (decimals > MAX_LN_DECIMALS)
        return LN_TOO_LONG_TEXT;
    const DecimalParts parts = decimalParts(x);
    // |ln x| is at most about 2.31 digits(x) (or the count of leading zeros after the point).
    const double size = static_cast<double>(std::max(parts.whole.size(), parts.fraction.size())) * 2.31 + 1.0;
    const auto step = [&](mpfr_ptr y) {
        const mpfr_prec_t bits = mpfr_get_prec(y);
        MpfrNumber argument(bits);
        setMpfrFromNumberText(argument.get(), x);
        mpfr_log(y, argument.get(), MPFR_RNDN);
        // x' = x (1 + d) with |d| <= 2^-bits gives ln x' = ln x + ln(1 + d), at most
        // 2^(1-bits) away; the logarithm adds half an ulp of y. Twice the larger bounds both.
        const mpfr_exp_t fromArgument = 1 - static_cast<mpfr_exp_t>(bits);
        const mpfr_exp_t fromLog = mpfr_zero_p(y) ? fromArgument : mpfr_get_exp(y) - static_cast<mpfr_exp_t>(bits);
        return std::max(fromArgument, fromLog) + 1;
    };
    return zivRoundedText(step, workingBits(std::log2(size), decimals), decimals);
}

}  // namespace vorlan
