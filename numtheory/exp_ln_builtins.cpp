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

// The sign of a number text, and whether its digits are all zeros or equal to 1.
struct TextValue {
    char sign = 0;  // '-', '+' or 0
    bool zero = false;
    bool one = false;
    bool hasPoint = false;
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
    return value;
}

std::uint64_t decimalsOf(std::int32_t precision) { return static_cast<std::uint64_t>(std::max(precision, 0)); }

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

std::string lnOfText(const std::string& x, std::int32_t precision)
{
    const TextValue value = valueOf(x);
    if (value.one && value.sign != '-')
        return "0";
    if (value.sign == '-')
        return "Error: " + x + " is less than zero.";
    if (value.zero)
        return "-∞";
    return logarithmText(x, decimalsOf(precision));
}

}  // namespace vorlan
