#pragma once
// Number texts: an optional "-" or "+", decimal digits and at most one ".".
// The free tests and conversions below use no engine; the tests and comparisons that
// are CalcEngine members live in arith/number_text.cpp as well.
#include <cstdint>
#include <string>

namespace vorlan {

// True for an optional sign, then digits with at most one "." among them (the empty
// text, a lone sign and a lone point included).
bool isNumber(const std::string& text);

// True for an optional sign, then digits with exactly one "." among them.
bool isDecimal(const std::string& text);

// True when, after one optional "+" or "-", every character is a digit.
bool isInteger(const std::string& text);

// The normal form: no leading "+", no leading zeros before a digit (one kept before the
// point), no trailing zeros after the point (one digit kept), a text of zeros "0";
// a "-" stays in front ("-0" stays "-0").
std::string trimzeros(std::string text);

// Removes leading "0" characters while at least two characters are left; knows nothing
// of signs or points ("0.5" gives ".5", "-007" stays).
std::string stripLeadingZeros(const std::string& text);

// True for a number text whose digits are all zeros ("0", "-0", "00", "0.0", ".0").
bool isZeroNumber(const std::string& text);

// True for any text that means zero: such a number, or a fraction of such a numerator over
// a denominator of digits that are not all zeros, as the fraction operations write one
// ("0|1", "-0|5", "-(0|1)").
bool isZeroText(const std::string& text);

// For the equality tests on signed texts: false when exactly one of the two begins with
// "-" (the tests then answer "not equal" without subtracting); when both do, the signs are
// removed from both, so that the difference of the magnitudes decides.
bool dropCommonMinus(std::string& x, std::string& y);

// Append or prepend `count` "0" characters to `text` in place; both return a copy.
std::string appendZeros(std::string& text, std::uint32_t count);
std::string prependZeros(std::string& text, std::uint32_t count);

std::string uintToString(std::uint32_t value);
std::string int64ToString(std::int64_t value);

}  // namespace vorlan
