// The operator "^" of numerical mode and the falling product "!".
//
// An exponent written in digits is exact (powerByInteger). Any other number exponent is
// the reduced fraction p/q (a quotient of two integers keeps its exact value, so 8^(1/3)
// is 2), and the power is the q-th root of the p-th power with `precision` decimals; that
// root is found without forming x^p, so an exponent such as 0.33333333 costs no 33333333rd
// power. A negative exponent gives the true reciprocal rounded half up, written as the
// division writes a quotient; exponents beyond 32 bits go through MPFR (arith/pow_mpfr).
#include <gmp.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "arith/fraction.h"
#include "arith/gmp_text.h"
#include "arith/number_text.h"
#include "arith/pow_mpfr.h"
#include "engine/calc_engine.h"
#include "engine/limits.h"

namespace vorlan {
namespace {

constexpr std::uint64_t INT32_LIMIT = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());

bool allDigits(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A number text taken apart: sign, significant digits (point removed) and decimals.
struct Magnitude {
    bool negative = false;
    std::string digits;  // without leading zeros; empty for zero
    std::uint64_t decimals = 0;
};

Magnitude magnitudeOf(const std::string& number)
{
    Magnitude m;
    std::string text = number;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        m.negative = text[0] == '-';
        text.erase(0, 1);
    }
    const auto point = text.find('.');
    if (point != std::string::npos) {
        m.decimals = text.size() - point - 1;
        text.erase(point, 1);
    }
    m.digits = withoutLeadingZeros(text);
    return m;
}

double log10OfDigits(const std::string& digits)
{
    if (digits.empty())
        return -std::numeric_limits<double>::infinity();
    const std::size_t head = std::min<std::size_t>(digits.size(), 17);
    return static_cast<double>(digits.size() - head) + std::log10(std::stod(digits.substr(0, head)));
}

// The length of the text powerByInteger writes for x^n: integer digits plus n times the
// decimals of x in normal form (0.50^3 has 3 decimals, 5.0^3 has 3 as well).
double powerTextDigits(const std::string& base, double n)
{
    const std::string normal = trimzeros(base);
    const Magnitude m = magnitudeOf(normal);
    const double log10x = log10OfDigits(m.digits) - static_cast<double>(m.decimals);
    return n * std::max(log10x, 0.0) + n * static_cast<double>(m.decimals) + 1.0;
}

// The value of an exponent text of digits, or UINT64_MAX beyond 18 digits.
std::uint64_t exponentValue(const std::string& digits)
{
    const std::string significant = withoutLeadingZeros(digits);
    if (significant.size() > 18)
        return std::numeric_limits<std::uint64_t>::max();
    return significant.empty() ? 0 : std::stoull(significant);
}

// A falling product of factors with decimals beyond this many factors takes more than a
// second; it is refused in one line.
constexpr double MAX_DECIMAL_FALLING_FACTORS = 100'000;
constexpr const char* DECIMAL_FALLING_PRODUCT_TOO_LONG_TEXT =
    "The falling product would have more than 100000 factors with decimals; it is too large to compute.";

// "p|q" with an optional sign, p and q digits and q not zero: an exact fraction exponent.
bool isFractionText(const std::string& text)
{
    const auto bar = text.find('|');
    if (bar == std::string::npos)
        return false;
    const std::size_t from = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    const std::string p = text.substr(from, bar - from);
    const std::string q = text.substr(bar + 1);
    return !p.empty() && !q.empty() && allDigits(p) && allDigits(q) && q.find_first_not_of('0') != std::string::npos;
}

// Number of terms of a symbolic sum, cut at "+" and "-" outside parentheses.
double termCount(const std::string& text)
{
    double terms = 1;
    int depth = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] == '(')
            ++depth;
        else if (text[i] == ')')
            --depth;
        else if ((text[i] == '+' || text[i] == '-') && depth <= 0)
            ++terms;
    }
    return terms;
}

// A number text as an exact rational.
void toRational(mpq_t out, const std::string& number)
{
    const Magnitude m = magnitudeOf(number);
    if (m.digits.empty())
        mpz_set_ui(mpq_numref(out), 0);
    else
        mpz_set_str(mpq_numref(out), m.digits.c_str(), 10);
    mpz_ui_pow_ui(mpq_denref(out), 10, m.decimals);
    mpq_canonicalize(out);
    if (m.negative)
        mpq_neg(out, out);
}

void setRational(mpq_t out, const std::string& numerator, const std::string& denominator)
{
    const bool negative = !numerator.empty() && numerator[0] == '-';
    const std::string digits = withoutLeadingZeros(negative ? numerator.substr(1) : numerator);
    mpz_set_str(mpq_numref(out), digits.empty() ? "0" : digits.c_str(), 10);
    const std::string below = withoutLeadingZeros(denominator);
    mpz_set_str(mpq_denref(out), below.empty() ? "1" : below.c_str(), 10);
    mpq_canonicalize(out);
    if (negative)
        mpq_neg(out, out);
}

// Parenthesis depth of a piece of a symbolic product: the lowest depth reached before
// each character (relative to its start) and the depth at its end.
struct Depth {
    long lowest = 0;
    long end = 0;
    bool signAtTopLevel = false;  // a "+" or "-" at depth 0 or less after the first character
};

Depth depthOf(const std::string& text)
{
    Depth d;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(')
            ++d.end;
        else if (text[i] == ')')
            --d.end;
        else if ((text[i] == '+' || text[i] == '-') && i > 0 && d.end <= 0)
            d.signAtTopLevel = true;
        d.lowest = std::min(d.lowest, d.end);
    }
    return d;
}

bool startsWith(const std::string& text, char c) { return !text.empty() && text[0] == c; }
bool startsWithSign(const std::string& text) { return startsWith(text, '+') || startsWith(text, '-'); }

// Marks where the running product stands inside one more factor. A base that holds it
// is left to the step-by-step product.
constexpr char PRODUCT_MARK = '\x01';

// The symbolic power of a one-term base in linear time, or false when the product does
// not settle into the shape below (the caller then multiplies step by step).
//
// Once the running product P is one term holding a "*", multiplying it by the base puts
// P into the new text unchanged: the next product is [-] L P R, with the same L (the
// folded coefficient) and R (the base's factor) every time, and a minus that flips with
// each factor when the base is negative. The products up to P4 are made by the
// multiplication itself; L and R are read off by multiplying once more a copy of P3 with
// a mark in front, and P^n is then L^(n-3) P3 R^(n-3) with the right sign. The shape
// holds only while every product stays one term, so L and R must keep their signs inside
// parentheses and never close one that they did not open.
bool symbolicPowerByPattern(CalcEngine& engine, const std::string& base, std::uint64_t n, std::string& out)
{
    if (n < 5 || base.find(PRODUCT_MARK) != std::string::npos)
        return false;
    std::string products[5] = {"1"};
    for (int i = 1; i < 5; ++i)
        products[i] = engine.multiplyNumbers(products[i - 1], base);
    const std::string& p3 = products[3];
    const std::string& p4 = products[4];
    if (isNumber(p3) || startsWith(p3, '+') || startsWith(p4, '+'))
        return false;
    const bool p3Negative = startsWith(p3, '-');
    const bool p4Negative = startsWith(p4, '-');
    const std::string body3 = p3Negative ? p3.substr(1) : p3;
    const std::string body4 = p4Negative ? p4.substr(1) : p4;
    if (body3.empty() || startsWithSign(body3) || body3.find_first_of("+*-/") == std::string::npos)
        return false;
    const Depth d3 = depthOf(body3);
    if (d3.signAtTopLevel || d3.end < 0)
        return false;

    const std::string probe = PRODUCT_MARK + body3;
    std::string next = engine.multiplyNumbers(probe, base);
    const bool flips = startsWith(next, '-');
    if (flips)
        next.erase(0, 1);
    const std::size_t at = next.find(PRODUCT_MARK);
    if (at == std::string::npos || next.size() < at + probe.size() || next.compare(at, probe.size(), probe) != 0 ||
        next.find(PRODUCT_MARK, at + 1) != std::string::npos)
        return false;
    const std::string left = next.substr(0, at);
    const std::string right = next.substr(at + probe.size());
    if (p4Negative != (p3Negative != flips) || body4 != left + body3 + right)
        return false;
    if (startsWithSign(left))
        return false;
    const Depth dl = depthOf(left);
    const Depth dr = depthOf(" " + right);  // a sign first in R is not first in the product
    if (dl.lowest < 0 || dl.end < 0 || dl.signAtTopLevel || dr.lowest < 0 || dr.end < 0 || dr.signAtTopLevel)
        return false;
    const bool parentheses = body3.find_first_of("()") != std::string::npos;
    if (!parentheses && (left + right).find_first_of("()") != std::string::npos)
        return false;

    const std::uint64_t steps = n - 3;
    const bool negative = p3Negative != (flips && steps % 2 == 1);
    const double length = (negative ? 1.0 : 0.0) + static_cast<double>(body3.size()) +
                          static_cast<double>(steps) * static_cast<double>(left.size() + right.size());
    if (length > static_cast<double>(MAX_RESULT_DIGITS)) {
        out = RESULT_TOO_LARGE_TEXT;
        return true;
    }
    out.clear();
    out.reserve(static_cast<std::size_t>(length));
    if (negative)
        out += '-';
    for (std::uint64_t i = 0; i < steps; ++i)
        out += left;
    out += body3;
    for (std::uint64_t i = 0; i < steps; ++i)
        out += right;
    return true;
}

}  // namespace

double fallingProductDigits(const std::string& topNumerator, const std::string& topDenominator,
                            const std::string& bottomNumerator, const std::string& bottomDenominator,
                            double extraDigitsPerFactor)
{
    mpq_t top, bottom, difference;
    mpq_inits(top, bottom, difference, nullptr);
    setRational(top, topNumerator, topDenominator);
    setRational(bottom, bottomNumerator, bottomDenominator);
    mpq_sub(difference, top, bottom);
    mpz_t count;
    mpz_init(count);
    mpz_fdiv_q(count, mpq_numref(difference), mpq_denref(difference));
    mpz_add_ui(count, count, 1);
    const double factors = mpz_get_d(count);
    const double topValue = mpq_get_d(top);
    const double log10Top = log10OfDigits(withoutLeadingZeros(topNumerator.substr(topNumerator.compare(0, 1, "-") == 0))) -
                            log10OfDigits(withoutLeadingZeros(topDenominator));
    mpz_clear(count);
    mpq_clears(top, bottom, difference, nullptr);
    if (factors > MAX_FALLING_FACTORS)
        return std::numeric_limits<double>::infinity();
    if (factors < 1)
        return 0.0;
    const double extra = extraDigitsPerFactor * factors;
    if (!std::isfinite(topValue) || std::fabs(topValue) > 1e15)
        return std::max(log10Top, 0.0) * factors + extra;  // every factor is about a
    double digits = 0;
    const auto n = static_cast<std::int64_t>(factors);
    for (std::int64_t j = 0; j < n && digits <= static_cast<double>(MAX_RESULT_DIGITS); ++j) {
        const double factor = std::fabs(topValue - static_cast<double>(j));
        if (factor == 0)
            break;  // the product is zero from here on
        if (factor > 1)
            digits += std::log10(factor);
    }
    return digits + extra;
}

std::string fallingProductShortcut(const std::string& topNumerator, const std::string& topDenominator,
                                   const std::string& bottomNumerator, const std::string& bottomDenominator)
{
    mpq_t top, bottom, steps;
    mpq_inits(top, bottom, steps, nullptr);
    setRational(top, topNumerator, topDenominator);
    setRational(bottom, bottomNumerator, bottomDenominator);
    mpq_sub(steps, top, bottom);
    const bool wholeTop = mpz_cmp_ui(mpq_denref(top), 1) == 0;
    const bool whole = wholeTop && mpz_cmp_ui(mpq_denref(bottom), 1) == 0;
    // An integer top reaches the factor 0 when the bottom is not above 0.
    const bool throughZero = wholeTop && mpq_sgn(top) >= 0 && mpq_sgn(bottom) <= 0 && mpq_sgn(steps) >= 0;
    const double factors = mpq_get_d(steps) + 1;
    // The zero keeps the sign the factor-by-factor product gives it: "-" for an odd number
    // of negative factors, floor(-bottom) of them.
    mpz_t negatives;
    mpz_init(negatives);
    mpz_neg(mpq_numref(bottom), mpq_numref(bottom));
    mpz_fdiv_q(negatives, mpq_numref(bottom), mpq_denref(bottom));
    const bool negativeZero = mpz_odd_p(negatives) != 0 && mpq_sgn(top) > 0;
    mpz_clear(negatives);
    mpq_clears(top, bottom, steps, nullptr);
    if (throughZero)
        return negativeZero ? "-0" : "0";
    // Factors that are not integers are stepped one at a time.
    if (!whole && factors > MAX_DECIMAL_FALLING_FACTORS)
        return DECIMAL_FALLING_PRODUCT_TOO_LONG_TEXT;
    return {};
}

std::string& CalcEngine::powerOperator(const std::string& base, const std::string& exponent)
{
    const std::string a = base;
    const std::string b = exponent;

    if (allDigits(b)) {
        if (isIdentifier(a)) {
            result = a + "^" + b;
            return result;
        }
        const std::uint64_t n = exponentValue(b);
        std::string value = a;
        if (!isNumber(value) && checkOperatorSequence(value)) {
            std::string evaluated;
            evaluate(a, evaluated, 0);
            value = evaluated;
        }
        if (isNumber(value)) {
            const Magnitude m = magnitudeOf(trimzeros(value));
            const bool unitOrZero = m.decimals == 0 && (m.digits.empty() || m.digits == "1");
            if (unitOrZero) {
                // 0, 1 and -1 keep their size for any exponent; only the parity counts,
                // which the last digit tells however long the exponent is.
                const bool even = (b.empty() ? 0 : b.back() - '0') % 2 == 0;
                const std::int32_t small = n == 0 ? 0 : (even ? 2 : 1);
                std::string power = powerByInteger(value, small);
                result = power;
                return result;
            }
            if (powerTextDigits(value, static_cast<double>(n)) > static_cast<double>(MAX_RESULT_DIGITS)) {
                result = RESULT_TOO_LARGE_TEXT;
                return result;
            }
            if (n > INT32_LIMIT) {
                result = EXPONENT_OUT_OF_RANGE_TEXT;
                return result;
            }
            std::string power = powerByInteger(value, static_cast<std::int32_t>(n));
            result = power;
            return result;
        }
        // A symbolic base: "1" multiplied n times by it ("2x"^2 gives 2*2*x*x). The signs
        // that a quotient writes in front of its parts ("+y/+2") are no terms: the product
        // would cut the base at them.
        std::string plainBase;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!(a[i] == '+' && (i == 0 || a[i - 1] == '/' || a[i - 1] == '*')))
                plainBase += a[i];
        if (plainBase != a)
            return powerOperator(plainBase, b);
        const double terms = termCount(a);
        std::string power;
        if (terms == 1 && symbolicPowerByPattern(*this, a, n, power)) {
            result = power;
            return result;
        }
        const double length = static_cast<double>(std::max<std::size_t>(a.size(), 1));
        const double size = terms > 1 ? static_cast<double>(n) * std::log10(terms) + std::log10(length)
                                      : std::log10(static_cast<double>(n) * length + 1.0);
        if (size > std::log10(static_cast<double>(MAX_RESULT_DIGITS))) {
            result = RESULT_TOO_LARGE_TEXT;
            return result;
        }
        // Sums and products that do not settle into one shape are multiplied step by
        // step; the length check stops a sum whose expansion outgrows the estimate. Each
        // step writes the whole product again, so a single term written n times costs
        // some n^2/2 times its length.
        if (terms == 1 && 0.5 * static_cast<double>(n) * static_cast<double>(n) * (length + 1) >
                              static_cast<double>(MAX_SYMBOLIC_POWER_WRITES)) {
            result = SYMBOLIC_POWER_TOO_LONG_TEXT;
            return result;
        }
        std::string product = "1";
        for (std::uint64_t i = 0; i < n; ++i) {
            std::string next = multiplyNumbers(product, a);
            if (isRefusalText(next)) {
                result = std::move(next);  // a refusal is the answer, never a factor
                return result;
            }
            product = std::move(next);
            if (product.size() > MAX_RESULT_DIGITS) {
                result = RESULT_TOO_LARGE_TEXT;
                return result;
            }
        }
        result = product;
        return result;
    }

    if (isNumber(a) && isFractionText(b))
        return numberPower(a, b);
    if (isNumber(b)) {
        if (isNumber(a))
            return numberPower(a, b);
        if (checkOperatorSequence(a)) {
            std::string value;
            evaluate(a, value, 0);
            if (value != a)
                return powerOperator(value, b);
        }
        result = "(" + a + ")^(" + b + ")";
        return result;
    }

    if (checkOperatorSequence(b)) {
        std::string value;
        evaluate(b, value, 0);
        if (value != b)
            return powerOperator(a, value);
    }
    if (isIdentifier(b))
        result = a + "^" + b;
    else
        result = a + "^(" + b + ")";
    return result;
}

std::string& CalcEngine::numberPower(const std::string& a, const std::string& b)
{
    mpq_t x, r;
    mpq_inits(x, r, nullptr);
    const bool fractionExponent = isFractionText(b);
    if (fractionExponent) {
        const auto bar = b.find('|');
        setRational(r, b.substr(0, bar), b.substr(bar + 1));
    } else {
        toRational(r, b);
    }
    toRational(x, a);
    const bool negativeBase = mpq_sgn(x) < 0;
    mpq_abs(x, x);
    const bool oddNumerator = mpz_odd_p(mpq_numref(r)) != 0;
    const bool oddDenominator = mpz_odd_p(mpq_denref(r)) != 0;
    const int exponentSign = mpq_sgn(r);
    const std::uint64_t places = precision > 0 ? static_cast<std::uint64_t>(precision) : 0;

    std::string text;
    if (exponentSign == 0) {
        text = "1";
    } else if (mpq_sgn(x) == 0) {
        // Zero to a negative power is the reciprocal of a zero root.
        text = exponentSign < 0 ? "\xE2\x88\x9E" : rootOfPowerText("0", 0, 1, 1, precision);
    } else if (mpq_cmp_ui(x, 1, 1) == 0 && !negativeBase) {
        // One to any power, however long its exponent.
        text = exponentSign < 0 ? "1" : rootOfPowerText("1", 0, 1, 1, precision);
    } else if (negativeBase && !oddDenominator) {
        // An even root of a negative number has no real value: the power stays as text.
        text = "(" + a + ")^(" + b + ")";
    } else {
        if (mpq_cmp_ui(x, 1, 1) == 0)
            shortenUnitPowerExponent(r);  // -1 to any power: a long exponent as a short one
        const bool machineSized = exponentSign > 0 && mpz_cmp_ui(mpq_numref(r), INT32_LIMIT) <= 0 &&
                                  mpz_cmp_ui(mpq_denref(r), INT32_LIMIT) <= 0;
        const Magnitude m = magnitudeOf(a);
        const double p = mpz_get_d(mpq_numref(r));
        const double q = mpz_get_d(mpq_denref(r));
        const double integerDigits = integerDigitsOfRootOfPower(m.digits, m.decimals, p, q);
        // The root of the power takes a machine-sized exponent up to its work limit; MPFR
        // takes the others (and these beyond it) up to its own digit limit.
        const std::uint64_t rootLimit = machineSized ? rootDigitLimit(p, q) : 0;
        if (integerDigits > static_cast<double>(MAX_RESULT_DIGITS)) {
            text = RESULT_TOO_LARGE_TEXT;
        } else if (integerDigits + static_cast<double>(places) <= static_cast<double>(rootLimit)) {
            text = rootOfPowerText(m.digits, m.decimals, static_cast<std::uint32_t>(mpz_get_ui(mpq_numref(r))),
                                   static_cast<std::uint32_t>(mpz_get_ui(mpq_denref(r))), precision);
        } else {
            const RationalPower power = rationalPower(x, r, places);
            if (!power.exactText.empty())
                text = power.exactText;
            else if (power.floorDigits.empty())
                text = tooManyDigitsText("power", std::max(rootLimit, MAX_FRACTIONAL_POWER_DIGITS));
            else if (exponentSign > 0)
                text = quotientStyleText(power.floorDigits, places, false) + (places == 0 ? "." : "");
            else
                text = quotientStyleText(power.floorDigits, places, power.terminating);
        }
        const bool zero = text.find_first_not_of("0.") == std::string::npos;
        if (negativeBase && oddNumerator && !zero && isNumber(text))
            text.insert(text.begin(), '-');
    }
    mpq_clears(x, r, nullptr);
    result = text;
    return result;
}

std::string& CalcEngine::fallingProduct(const std::string& a, const std::string& b)
{
    if (isZeroText(a) && b == "1") {
        result.assign(1, '1');
        return result;
    }
    std::string operands[2] = {a, b};
    for (auto& operand : operands) {
        if (isNumber(operand))
            continue;
        std::string value;
        if (checkOperatorSequence(operand)) {
            evaluate(operand, value, 0);
            if (isNumber(value)) {
                operand = value;
                continue;
            }
        }
        errorText = "\nhint> ===*=== syntax error ===*===\n    > the operand `" + (&operand == &operands[0] ? a : b) +
                    "` is not a valid infix.";
        return errorText;
    }
    mpq_t upper, lower;
    mpq_inits(upper, lower, nullptr);
    toRational(upper, operands[0]);
    toRational(lower, operands[1]);
    const bool smaller = mpq_cmp(upper, lower) < 0;
    const std::string shortcut = smaller ? std::string()
                                         : fallingProductShortcut(mpzText(mpq_numref(upper)), mpzText(mpq_denref(upper)),
                                                                  mpzText(mpq_numref(lower)), mpzText(mpq_denref(lower)));
    mpq_clears(upper, lower, nullptr);
    if (smaller) {
        errorText = "\nhint> ===*=== error ===*===\n    > `" + a + "` should be greater than `" + b + "`.";
        return errorText;
    }
    if (!shortcut.empty()) {
        result = shortcut;
        return result;
    }
    const Magnitude top = magnitudeOf(trimzeros(operands[0]));
    const Magnitude bottom = magnitudeOf(trimzeros(operands[1]));
    const auto scaleOf = [](const Magnitude& m) {
        std::string scale(m.decimals + 1, '0');
        scale[0] = '1';
        return scale;
    };
    const double decimals = static_cast<double>(std::max(top.decimals, bottom.decimals));
    if (fallingProductDigits((top.negative ? "-" : "") + top.digits, scaleOf(top),
                             (bottom.negative ? "-" : "") + bottom.digits, scaleOf(bottom), decimals) >
        static_cast<double>(MAX_RESULT_DIGITS)) {
        result = RESULT_TOO_LARGE_TEXT;
        return result;
    }
    return productDownTo(operands[0], operands[1]);
}

}  // namespace vorlan
