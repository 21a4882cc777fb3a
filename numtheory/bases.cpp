// Number bases: see numtheory/bases.h.
#include "numtheory/bases.h"

#include <gmp.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "arith/gmp_text.h"

namespace vorlan {

namespace {

const char* const NOT_P_BASE = " is NOT a valid p-base number, where p <=36.";
const char* const NOT_HEX = " is NOT a valid hexadecimal number.";
const char* const NOT_OCTAL = " is NOT a valid octal number.";

// The value 0 to 35 of a digit character, or 36 for any other character.
int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    return 36;
}

// True when every character of `digits` is a digit of the base.
bool allDigitsBelow(const std::string& digits, int base)
{
    return std::all_of(digits.begin(), digits.end(), [base](char c) { return digitValue(c) < base; });
}

// The decimal text of a non-empty text of digits valid in `base`, "-" in front when negative.
std::string decimalValue(const std::string& digits, int base, bool negative)
{
    GmpInteger value;
    mpz_set_str(value.get(), digits.c_str(), base);
    return (negative && mpz_sgn(value.get()) != 0 ? "-" : "") + value.text();
}

int baseValue(const std::string& base)
{
    const std::string digits = withoutLeadingZeros(base);
    return digits.size() > 2 ? 37 : digits.empty() ? 0 : std::stoi(digits);
}

// A decimal integer text (an optional sign, digits only) read into `value`; false for any
// other text. A "+" carries no meaning.
bool readDecimalInteger(const std::string& number, GmpInteger& value, bool& negative)
{
    std::size_t from = 0;
    negative = false;
    if (!number.empty() && (number[0] == '-' || number[0] == '+')) {
        negative = number[0] == '-';
        from = 1;
    }
    const std::string digits = number.substr(from);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    value.setDigits(digits);
    return true;
}

// The digits of a decimal integer in `base` with the prefix; a number below a one-digit
// base gets a zero digit in front of its one digit when `zeroBelowBase` is set.
std::string writeInBase(const std::string& number, int base, const std::string& prefix, bool upperCase,
                        bool zeroBelowBase)
{
    GmpInteger value;
    bool negative = false;
    if (!readDecimalInteger(number, value, negative))
        return number + " is not a decimal number.";
    if (mpz_sgn(value.get()) == 0)
        return "0";
    std::string digits = mpzText(value.get(), upperCase ? -base : base);
    if (zeroBelowBase && mpz_cmp_ui(value.get(), static_cast<unsigned long>(base)) < 0)
        digits.insert(0, "0");
    return (negative ? "-" : "") + prefix + digits;
}

// A text whose digits begin with "0": "0x" reads as hexadecimal and any other as octal,
// whatever the base, unless octal cannot read digits that the base can: the "08" that
// decimal2any writes for 8 in base 9 reads back as 8.
std::string readPrefixed(const std::string& text, const std::string& digits, bool negative, const std::string& base)
{
    if (digits.size() > 1 && digits[1] == 'x')
        return hex2decimal(text);
    if (!allDigitsBelow(digits, 8) && isValidBase(base) && allDigitsBelow(digits, baseValue(base)))
        return decimalValue(digits, baseValue(base), negative);
    return octal2decimal(text);
}

}  // namespace

bool isValidBase(const std::string& base)
{
    if (base.empty() || !std::all_of(base.begin(), base.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const int value = baseValue(base);
    return value >= 2 && value <= 36;
}

std::string any2decimal(const std::string& number, const std::string& base)
{
    std::string rest = number;
    bool negative = false;
    if (!rest.empty() && rest[0] == '-') {
        negative = true;
        rest.erase(0, 1);
        if (!rest.empty() && rest[0] == '0')
            return readPrefixed(number, rest, true, base);
    } else if (!rest.empty() && rest[0] == '0') {
        if (rest.size() == 1 || rest[1] != '-')
            return readPrefixed(number, rest, false, base);
        // "0-" is how a leading minus reaches the built-in when it is not taken back.
        negative = true;
        rest.erase(0, 2);
        if (!rest.empty() && rest[0] == '0') {
            const std::string magnitude = readPrefixed(rest, rest, false, base);
            return magnitude == "0" ? magnitude : "-" + magnitude;
        }
    }
    if (base.empty())
        return EMPTY_BASE;
    if (!isValidBase(base))
        return base + BASE_OUT_OF_RANGE;
    if (rest.empty())
        return "0";
    if (!allDigitsBelow(rest, baseValue(base)))
        return number + NOT_P_BASE;
    return decimalValue(rest, baseValue(base), negative);
}

std::string decimal2any(const std::string& number, const std::string& base)
{
    if (base.empty())
        return EMPTY_BASE;
    if (!isValidBase(base))
        return base + BASE_OUT_OF_RANGE;
    const std::string prefix = base == "16" ? "0x" : base == "8" ? "0" : "";
    return writeInBase(number, baseValue(base), prefix, false, base.size() == 1);
}

std::string hex2decimal(const std::string& text)
{
    const bool negative = !text.empty() && text[0] == '-';
    const std::string rest = negative ? text.substr(1) : text;
    if (rest == "0" || rest == "0x0")
        return "0";
    // A text without the prefix is told so even when it is short ("FF").
    if (rest.compare(0, 2, "0x") != 0)
        return "The first two characters of " + rest + " should be `0x`.";
    if (rest.size() < 3)
        return text + NOT_HEX;
    const std::string digits = rest.substr(2);
    if (!allDigitsBelow(digits, 16))
        return text + NOT_HEX;
    return decimalValue(digits, 16, negative);
}

std::string octal2decimal(const std::string& text)
{
    const bool negative = !text.empty() && text[0] == '-';
    const std::string rest = negative ? text.substr(1) : text;
    if (rest == "0" || rest == "00")
        return "0";
    if (rest.size() < 2)
        return text + NOT_OCTAL;
    if (rest[0] != '0')
        return "The first character of " + rest + " should be `0`.";
    const std::string digits = rest.substr(1);
    if (!allDigitsBelow(digits, 8))
        return text + NOT_OCTAL;
    return decimalValue(digits, 8, negative);
}

std::string decimal2hex(const std::string& number) { return writeInBase(number, 16, "0x", true, false); }

std::string decimal2octal(const std::string& number) { return writeInBase(number, 8, "0", false, true); }

}  // namespace vorlan
