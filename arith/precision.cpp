// Division to the precision: the kernel divideToPrecision, the operator "/" (also on
// symbolic sums) and the integer quotient "%".
//
// The quotient is found with one big-integer division (GMP) instead of digit by digit:
// the integer part and the precision + 1 decimals of the long division are exactly
// floor(a / b) and floor(r * 10^(precision + 1) / b), so the text is the same while the
// time no longer grows with the number of digits times the precision.
#include <gmp.h>

#include <algorithm>
#include <string>
#include <vector>

#include "arith/fraction.h"
#include "arith/gmp_text.h"
#include "arith/number_text.h"
#include "engine/calc_engine.h"
#include "engine/limits.h"

namespace vorlan {
namespace {

const char* const INFINITY_SIGN = "∞";

bool startsWith(const std::string& text, char c) { return !text.empty() && text[0] == c; }
bool hasSign(const std::string& text) { return startsWith(text, '-') || startsWith(text, '+'); }

// A digit text (possibly with one point) as digits and the count of its decimals.
std::string digitsOf(const std::string& number, std::size_t& decimals)
{
    std::string digits = number;
    const std::size_t point = digits.find('.');
    decimals = point == std::string::npos ? 0 : digits.size() - point - 1;
    if (point != std::string::npos)
        digits.erase(point, 1);
    return digits;
}

// A number text whose digits are all zeros ("0", "-00", "0.0"): a divisor of that value
// ends the division at once.
bool isZeroValue(const std::string& text)
{
    return text.find_first_of("0123456789") != std::string::npos && text.find_first_not_of("+-.0") == std::string::npos;
}

// Puts the point in front of the last `decimals` digits of a digit text, padding with
// leading zeros so that one digit stands before the point.
std::string withPoint(std::string digits, std::size_t decimals)
{
    if (digits.size() < decimals + 1)
        digits.insert(0, decimals + 1 - digits.size(), '0');
    digits.insert(digits.size() - decimals, ".");
    return digits;
}

}  // namespace

namespace {

// The quotient of a long digit text by a divisor of at most 18 digits, digit by digit in
// machine words: linear in the length, where reading the dividend into GMP and writing
// the quotient back costs seconds for millions of digits ("5555555555^955555%"). Writes
// the same text as the general path below; false (nothing written) for short dividends,
// long divisors, and quotients whose precision would pass the digit limit.
bool divideLongBySmall(const std::string& xDigits, const std::string& yDigits, std::uint64_t places,
                       std::string& text)
{
    constexpr std::size_t LONG_DIVIDEND = 10'000;
    const std::size_t firstX = std::min(xDigits.find_first_not_of('0'), xDigits.size());
    const std::size_t firstY = std::min(yDigits.find_first_not_of('0'), yDigits.size());
    if (xDigits.size() - firstX < LONG_DIVIDEND || yDigits.size() - firstY > 18 || firstY == yDigits.size())
        return false;
    const std::uint64_t d = std::stoull(yDigits.substr(firstY));
    std::string quotient;
    quotient.reserve(xDigits.size() - firstX);
    std::uint64_t rest = 0;
    for (std::size_t i = firstX; i < xDigits.size(); ++i) {
        rest = rest * 10 + static_cast<std::uint64_t>(xDigits[i] - '0');
        quotient.push_back(static_cast<char>('0' + rest / d));
        rest %= d;
    }
    quotient.erase(0, std::min(quotient.find_first_not_of('0'), quotient.size() - 1));
    if (rest == 0) {
        text = std::move(quotient);
        return true;
    }
    if (places == 0) {
        text = roundedOnLastDigit(quotient + (2 * rest >= d ? "9" : "0"), true);
        return true;
    }
    const std::uint64_t extra = places + 1;
    if (quotient.size() + extra > MAX_RESULT_DIGITS)
        return false;
    std::string decimals;
    decimals.reserve(extra);
    for (std::uint64_t k = 0; k < extra; ++k) {
        rest *= 10;
        decimals.push_back(static_cast<char>('0' + rest / d));
        rest %= d;
    }
    bool exactWithin = false;
    if (rest == 0) {
        decimals.erase(decimals.find_last_not_of('0') + 1);
        exactWithin = decimals.size() < extra;
    }
    if (exactWithin) {
        text = quotient + "." + decimals;
        return true;
    }
    std::string digits = roundedOnLastDigit(quotient + decimals, true);
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    text = withPoint(std::move(digits), extra - 1);
    return true;
}

}  // namespace

std::string& CalcEngine::divideToPrecision(const std::string& aIn, const std::string& bIn)
{
    const std::string a = aIn;
    const std::string b = bIn;
    if (b == "0") {
        result = startsWith(a, '-') ? std::string("-") + INFINITY_SIGN : std::string(INFINITY_SIGN);
        return result;
    }
    if (b == "1") {
        result = a;
        return result;
    }
    if (a == "0") {
        result.assign(1, '0');
        return result;
    }
    int minusSigns = 0;
    std::string x = a;
    std::string y = b;
    for (std::string* operand : {&x, &y}) {
        if (startsWith(*operand, '-'))
            ++minusSigns;
        // A "+" is no digit; it is dropped rather than counted as a sign.
        if (hasSign(*operand))
            operand->erase(0, 1);
    }
    // Callers pass digit texts; a number with a point is divided by its value, any other
    // text has no quotient.
    if (!isNumber(x) || !isNumber(y) || hasSign(x) || hasSign(y)) {
        result = "NaN";
        return result;
    }
    std::size_t xDecimals = 0;
    std::size_t yDecimals = 0;
    std::string xDigits = digitsOf(x, xDecimals);
    std::string yDigits = digitsOf(y, yDecimals);
    xDigits.append(yDecimals, '0');
    yDigits.append(xDecimals, '0');

    const std::int64_t places = std::max<std::int64_t>(precision, 0);
    if (std::string text; divideLongBySmall(xDigits, yDigits, static_cast<std::uint64_t>(places), text)) {
        result = minusSigns == 1 ? "-" + text : text;
        return result;
    }

    GmpInteger dividend, divisor, quotient, remainder;
    dividend.setDigits(xDigits);
    divisor.setDigits(yDigits);
    if (mpz_sgn(divisor.get()) == 0) {
        // A divisor written "00" or "0.0" is zero as well: the same answer as for "0".
        result = startsWith(a, '-') ? std::string("-") + INFINITY_SIGN : std::string(INFINITY_SIGN);
        return result;
    }
    mpz_fdiv_qr(quotient.get(), remainder.get(), dividend.get(), divisor.get());

    std::string text;
    if (mpz_sgn(remainder.get()) == 0) {
        text = quotient.text();
    } else if (places == 0) {
        // No decimals at all: the quotient is rounded half up to an integer.
        mpz_mul_2exp(remainder.get(), remainder.get(), 1);
        if (mpz_cmp(remainder.get(), divisor.get()) >= 0)
            mpz_add_ui(quotient.get(), quotient.get(), 1);
        text = quotient.text();
    } else {
        std::uint64_t extra = static_cast<std::uint64_t>(places) + 1;
        bool exactWithin = false;
        const std::uint64_t integerDigits = mpz_sizeinbase(quotient.get(), 10);
        if (integerDigits + extra > MAX_RESULT_DIGITS) {
            // Only a quotient whose decimals end soon can be written at such a precision:
            // that is when the reduced divisor has no prime factors but 2 and 5.
            GmpInteger reduced, g;
            mpz_gcd(g.get(), remainder.get(), divisor.get());
            mpz_divexact(reduced.get(), divisor.get(), g.get());
            const std::uint64_t twos = mpz_scan1(reduced.get(), 0);
            mpz_fdiv_q_2exp(reduced.get(), reduced.get(), twos);
            GmpInteger five;
            mpz_set_ui(five.get(), 5);
            const std::uint64_t fives = mpz_remove(reduced.get(), reduced.get(), five.get());
            const std::uint64_t needed = std::max(twos, fives);
            if (mpz_cmp_ui(reduced.get(), 1) != 0 || needed >= extra || integerDigits + needed > MAX_RESULT_DIGITS) {
                result = RESULT_TOO_LARGE_TEXT;
                return result;
            }
            extra = needed;
            exactWithin = true;
        }
        GmpInteger scaled, fraction, rest;
        mpz_ui_pow_ui(scaled.get(), 10, extra);
        mpz_mul(scaled.get(), scaled.get(), remainder.get());
        mpz_fdiv_qr(fraction.get(), rest.get(), scaled.get(), divisor.get());
        std::string decimals = fraction.text();
        decimals.insert(0, extra - decimals.size(), '0');
        if (mpz_sgn(rest.get()) == 0) {
            // The long division stops as soon as its remainder is zero.
            decimals.erase(decimals.find_last_not_of('0') + 1);
            exactWithin = exactWithin || decimals.size() < extra;
        }
        if (exactWithin) {
            text = quotient.text() + "." + decimals;
        } else {
            // precision + 1 decimals were produced: drop the last, rounding half up on the
            // magnitude; a carry may run into the integer part and its zeros stay.
            const bool roundUp = decimals.back() >= '5';
            mpz_fdiv_q_ui(fraction.get(), fraction.get(), 10);
            mpz_ui_pow_ui(scaled.get(), 10, extra - 1);
            mpz_mul(quotient.get(), quotient.get(), scaled.get());
            mpz_add(quotient.get(), quotient.get(), fraction.get());
            if (roundUp)
                mpz_add_ui(quotient.get(), quotient.get(), 1);
            text = withPoint(quotient.text(), extra - 1);
        }
    }
    result = minusSigns == 1 ? "-" + text : text;
    return result;
}

// Symbolic rules of the operator "/" (an operand that is not a number text).
static std::string divideSymbolic(CalcEngine& engine, const std::string& dividend, const std::string& divisor)
{
    auto signedText = [](const std::string& t) { return hasSign(t) ? t : "+" + t; };
    // Terms cut in front of every later sign; number terms are summed into one last term.
    auto termsOf = [&engine, &signedText](const std::string& operand, bool& purelyNumeric) {
        const std::string text = signedText(operand);
        std::vector<std::string> symbolic;
        std::vector<std::string> numeric;
        std::size_t start = 0;
        for (std::size_t i = 1; i <= text.size(); ++i) {
            if (i == text.size() || text[i] == '+' || text[i] == '-') {
                const std::string term = text.substr(start, i - start);
                (isNumber(term) ? numeric : symbolic).push_back(term);
                start = i;
            }
        }
        purelyNumeric = symbolic.empty() && !numeric.empty();
        if (!numeric.empty()) {
            std::string joined;
            for (const auto& t : numeric)
                joined += t;
            std::string value = joined;
            // The numeric terms are evaluated as the sum they spell.
            std::string sum;
            bool readable = true;
            for (std::size_t i = 0; i < numeric.size() && readable; ++i) {
                std::string number = numeric[i].substr(1);
                if (number.find_first_of("0123456789") == std::string::npos) {
                    readable = false;
                    break;
                }
                if (number[0] == '.')
                    number.insert(number.begin(), '0');
                if (number.back() == '.')
                    number += '0';
                const bool negative = numeric[i][0] == '-';
                if (i == 0)
                    sum = negative ? std::string(engine.minus("0", number)) : number;
                else
                    sum = negative ? std::string(engine.minus(sum, number)) : std::string(engine.plus(sum, number));
            }
            if (readable)
                value = sum;
            symbolic.push_back(signedText(value));
        }
        return symbolic;
    };
    bool dividendNumeric = false;
    bool divisorNumeric = false;
    const std::vector<std::string> top = termsOf(dividend, dividendNumeric);
    const std::vector<std::string> bottom = termsOf(divisor, divisorNumeric);
    const std::size_t n = top.size();

    auto joined = [](const std::vector<std::string>& terms) {
        std::string out;
        for (std::size_t i = 0; i < terms.size(); ++i)
            out += (i == 0 && startsWith(terms[i], '+')) ? terms[i].substr(1) : terms[i];
        return out;
    };
    if (!divisorNumeric) {
        auto parenthesised = [](const std::string& inner) {
            std::string out(1, '(');
            out += inner;
            out += ')';
            return out;
        };
        const std::string topText = n == 1 ? top[0] : parenthesised(joined(top));
        const std::string bottomText = bottom.size() == 1 ? joined(bottom) : parenthesised(joined(bottom));
        if (n > 1 && startsWith(bottomText, '-'))
            return topText + "/(" + bottomText + ")";
        return topText + "/" + bottomText;
    }

    const std::string d = bottom.back();
    const bool negative = startsWith(d, '-');
    const std::string digitsOfD = d.substr(1);
    auto termOver = [&](const std::string& term) {
        if (!negative)
            return term + "/" + d;
        const std::string body = hasSign(term) ? term.substr(1) : term;
        return (startsWith(term, '-') ? "+" : "-") + body + "/" + digitsOfD;
    };
    std::string out;
    for (std::size_t i = 0; i + 1 < n; ++i)
        out += termOver(top[i]);
    const std::string& last = top.back();
    // A divisor sum that could not be evaluated stays a text; it is not divided again.
    if (isNumber(last) && isNumber(digitsOfD)) {
        // The evaluation of last "/(" d ")": the divisor in parentheses reads "-x" as 0-x.
        std::string number = last.substr(1);
        std::string divisorValue = negative ? std::string(engine.minus("0", digitsOfD)) : digitsOfD;
        std::string value = engine.divideNumbers(number, divisorValue);
        if (startsWith(last, '-'))
            value = engine.minus("0", value);
        if (!value.empty() && value[0] >= '0' && value[0] <= '9')
            value.insert(value.begin(), '+');
        out += value;
    } else {
        out += termOver(last);
    }
    return out;
}

std::string& CalcEngine::divideNumbers(const std::string& pIn, const std::string& qIn)
{
    const std::string p = pIn;
    const std::string q = qIn;
    if (!isNumber(p) || !isNumber(q)) {
        std::string text = divideSymbolic(*this, p, q);
        result = std::move(text);
        return result;
    }
    // Zero in every spelling ("0", "-0", "0.0", "00") answers as "0" does.
    if (isZeroValue(q)) {
        if (isZeroValue(p)) {
            result = "NaN";
        } else {
            const bool positive = startsWith(p, '-') ? q == "-0" : q != "-0";
            result = positive ? "+Inf" : "-Inf";
        }
        return result;
    }
    std::size_t pDecimals = 0;
    std::size_t qDecimals = 0;
    std::string x = stripLeadingZeros(digitsOf(p, pDecimals));
    std::string y = stripLeadingZeros(digitsOf(q, qDecimals));
    if (pDecimals < qDecimals)
        appendZeros(x, static_cast<std::uint32_t>(qDecimals - pDecimals));
    else
        appendZeros(y, static_cast<std::uint32_t>(pDecimals - qDecimals));
    return divideToPrecision(x, y);
}

std::string& CalcEngine::quotientOperator(const std::string& pIn, const std::string& qIn)
{
    const std::string p = pIn;
    const std::string q = qIn;
    result.clear();
    // Zero in every spelling ("0", "-0", "0.0", "00") answers as "0" does.
    if (isZeroValue(q)) {
        if (isZeroValue(p)) {
            result = "NaN";
        } else {
            const bool qNegative = startsWith(q, '-');
            const bool positive = startsWith(p, '-') ? qNegative : !qNegative;
            result = std::string(positive ? "+" : "-") + INFINITY_SIGN;
        }
        return result;
    }
    if (p.find('.') == std::string::npos && q.find('.') == std::string::npos)
        return IntDivision(p, q);
    errorText = "\nhint> ===*=== syntax error ===*===\n";
    errorText += "    > the operand `";
    errorText += p.find('.') != std::string::npos ? p : q;
    errorText += "` of % must be integers.";
    return errorText;
}

}  // namespace vorlan
