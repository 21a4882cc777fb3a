// Roots with signs and rounding to an integer: the square root of a negative number as an
// imaginary text, the odd roots of negative numbers, and rounding half away from zero.
#include <cstdint>
#include <string>

#include "arith/fraction.h"
#include "arith/gmp_text.h"
#include "arith/number_text.h"
#include "engine/calc_engine.h"

namespace vorlan {

std::string& CalcEngine::sqrtNegative(const std::string& xIn)
{
    const std::string x = xIn;
    if (x.empty() || x[0] != '-')
        return squareRoot(x);
    const std::string y = x.substr(1);
    trace << "it is equal to Sqrt(" << y << ")*i" << std::endl;
    squareRoot(y);
    // A refusal text stays as it is.
    if (isNumber(result))
        result += "*i";
    return result;
}

std::string& CalcEngine::sqrtNegativeFraction(const std::string& fraction, const std::string& shown)
{
    const bool negative = !fraction.empty() && fraction[0] == '-';
    const std::string magnitude = negative ? fraction.substr(1) : fraction;
    const auto bar = magnitude.find('|');
    const std::string numerator = magnitude.substr(0, bar);
    const std::string denominator = bar == std::string::npos ? std::string("1") : magnitude.substr(bar + 1);
    if (!negative || withoutLeadingZeros(numerator).empty())
        return squareRootOfQuotient(numerator, denominator);
    trace << "it is equal to Sqrt(" << (!shown.empty() && shown[0] == '-' ? shown.substr(1) : magnitude) << ")*i"
          << std::endl;
    squareRootOfQuotient(numerator, denominator);
    if (isNumber(result))
        result += "*i";
    return result;
}

std::string& CalcEngine::sqrtn(const std::string& xIn, std::int64_t k)
{
    std::string y = xIn;
    productSign.clear();
    if (!y.empty() && y[0] == '-') {
        if (k % 2 == 0) {
            result = NEGATIVE_RADICAND_TEXT;
            return result;
        }
        productSign = "-";
        y.erase(0, 1);
    } else if (!y.empty() && y[0] == '+') {
        y.erase(0, 1);
    }
    nthRoot(y, static_cast<std::uint32_t>(k));
    if (isNumber(result))
        result = productSign + result;
    return result;
}

std::string CalcEngine::round(const std::string& x)
{
    if (!isNumber(x)) {
        result = x + " should be a valid real number.";
        return result;
    }
    const std::size_t point = x.find('.');
    if (point == std::string::npos) {
        result = x;
        return result;
    }
    const bool negative = !x.empty() && x[0] == '-';
    const std::size_t from = (!x.empty() && (x[0] == '-' || x[0] == '+')) ? 1 : 0;
    // The whole digits and the first decimal, rounded half up on that decimal.
    const char firstDecimal = point + 1 < x.size() ? x[point + 1] : '0';
    const std::string whole = roundedOnLastDigit(withoutLeadingZeros(x.substr(from, point - from)) + firstDecimal, true);
    // A value that rounds to zero has no sign.
    result = negative && whole != "0" ? "-" + whole : whole;
    return result;
}

}  // namespace vorlan
