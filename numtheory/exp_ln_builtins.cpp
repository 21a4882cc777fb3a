// The built-ins exp and ln: see numtheory/exp_ln_builtins.h.
#include "numtheory/exp_ln_builtins.h"

#include <algorithm>
#include <string>

#include "arith/constants.h"
#include "arith/exp_ln.h"
#include "arith/gmp_text.h"

namespace vorlan {

namespace {

// The stored digits of e serve the value 1 while they are long enough.
constexpr std::int32_t STORED_E_DECIMALS = 10000;
// The fraction-mode series has two terms per decimal, and never more than this.
constexpr std::uint32_t MAX_SERIES_TERMS = 1000;

// The sign of a number text, and whether its digits are all zeros or equal to 1.
struct TextValue {
    char sign = 0;  // '-', '+' or 0
    bool zero = false;
    bool one = false;
    bool hasPoint = false;
    bool notAboveTwo = false;  // for a text without "-"
};

TextValue valueOf(const std::string& text)
{
    TextValue value;
    std::string digits = text;
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
        value.sign = digits[0];
        digits.erase(0, 1);
    }
    const std::size_t point = digits.find('.');
    value.hasPoint = point != std::string::npos;
    std::string whole = digits.substr(0, point);
    std::string fraction = value.hasPoint ? digits.substr(point + 1) : std::string();
    whole = withoutLeadingZeros(whole);
    const bool fractionZero = fraction.find_first_not_of('0') == std::string::npos;
    value.zero = whole.empty() && fractionZero;
    value.one = whole == "1" && fractionZero;
    value.notAboveTwo = whole.empty() || whole == "1" || (whole == "2" && fractionZero);
    return value;
}

std::uint64_t decimalsOf(std::int32_t precision) { return static_cast<std::uint64_t>(std::max(precision, 0)); }

// x - 1 as a number text, for a positive number text x of at most one point.
std::string minusOne(const std::string& x)
{
    std::string digits = x[0] == '+' ? x.substr(1) : x;
    const std::size_t point = digits.find('.');
    const std::size_t decimals = point == std::string::npos ? 0 : digits.size() - point - 1;
    if (point != std::string::npos)
        digits.erase(point, 1);
    // digits - 10^decimals, written back with its point.
    std::string one = "1" + std::string(decimals, '0');
    const std::size_t width = std::max(digits.size(), one.size());
    digits.insert(0, width - digits.size(), '0');
    one.insert(0, width - one.size(), '0');
    const bool negative = digits < one;
    const std::string& big = negative ? one : digits;
    const std::string& small = negative ? digits : one;
    std::string difference(width, '0');
    int borrow = 0;
    for (std::size_t i = width; i-- > 0;) {
        int d = (big[i] - '0') - (small[i] - '0') - borrow;
        borrow = d < 0;
        difference[i] = static_cast<char>('0' + (d + 10) % 10);
    }
    if (decimals > 0)
        difference.insert(difference.size() - decimals, ".");
    return negative ? "-" + difference : difference;
}

}  // namespace

std::string expOfText(const std::string& x, std::int32_t precision)
{
    const TextValue value = valueOf(x);
    if (value.zero)
        return "1";
    // A "+" before an integer is not a form the series took: kept as its answer.
    if (value.sign == '+' && !value.hasPoint)
        return "Error";
    // The text "1" alone keeps the stored digits, cut; "1.0" is an ordinary argument.
    if (x == "1" && precision < STORED_E_DECIMALS)
        return E_DIGITS.substr(0, static_cast<std::size_t>(std::max(precision, 0)) + 2);
    return exponentialText(x, decimalsOf(precision));
}

std::string lnOfText(const std::string& x, std::int32_t precision, int mode)
{
    const TextValue value = valueOf(x);
    if (value.one && value.sign != '-')
        return "0";
    if (value.sign == '-')
        return "Error: " + x + " is less than zero.";
    if (value.zero)
        return "-∞";
    // In fraction mode the series answers the arguments not above 2, except the text "2".
    if (mode == 1 && x != "2" && value.notAboveTwo) {
        const std::uint32_t terms =
            std::min<std::uint32_t>(MAX_SERIES_TERMS, 2u * static_cast<std::uint32_t>(std::max(precision, 0)));
        return logSeriesFraction(minusOne(x), terms);
    }
    return logarithmText(x, decimalsOf(precision));
}

}  // namespace vorlan
