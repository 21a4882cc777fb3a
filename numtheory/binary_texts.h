#pragma once
// Binary texts: decimal numbers with fractions to binary and back, Gray code and the
// digit-wise exclusive or. Fractions are written to exactly `precision` binary places,
// cut; a binary fraction is read exactly and its value rounded half up to `precision`
// decimals, like the division.
#include <cstdint>
#include <string>

namespace vorlan {

// True for the empty text and for an optional "+" or "-" followed by "0" and "1" with at
// most one "." among them; a lone "+", "-" or "." is not a binary text ("-." is).
bool isBinaryNumber(const std::string& text);

// A number text (an optional sign, digits, at most one point) in binary: the integer part,
// and for a text with a point "." and exactly `precision` places of the fraction, cut.
// A negative number keeps its "-" also when its integer part is zero ("-0.10000000").
std::string decimal2binary(const std::string& number, std::int32_t precision);

// A binary text to its decimal value: an integer when the fraction bits are zeros or
// missing, else the fraction's decimals ("5.625"), rounded half up to `precision`
// decimals when it has more. "-" puts "-" in front.
std::string binary2decimal(const std::string& binary, std::int32_t precision);

// The Gray code of a text of "0" and "1", and back; both keep the length.
std::string binary2graycode(const std::string& binary);
std::string graycode2binary(const std::string& gray);

// The character-wise exclusive or of two texts, the shorter padded on the left with "0":
// where a has "1", b's character flips ("0" to "1", anything else to "0").
std::string xorBinary(const std::string& a, const std::string& b);

}  // namespace vorlan
