#pragma once
// Whole numbers between decimal texts and texts in the bases 2 to 36. The conversions run
// on GMP (subquadratic in both directions), so a number of 100,000 digits converts in
// milliseconds; the texts keep the prefixes "0x" (16) and "0" (8) and the leading zero
// digit that a number below a one-character base gets ("01" in base 2, "005" in base 8).
// A failure is a result text that names the bad input.
#include <string>

namespace vorlan {

// The answer for a base text that is not a number from 2 to 36.
inline constexpr const char* BASE_OUT_OF_RANGE = " is not a valid base; the base should be from 2 to 36.";
inline constexpr const char* EMPTY_BASE = "The base is empty; it should be from 2 to 36.";

// True for a digit text whose value lies from 2 to 36 (leading zeros allowed).
bool isValidBase(const std::string& base);

// A number text in base p (digits, then "a"-"z" or "A"-"Z" for 10 to 35, an optional
// leading "-") to its decimal value. A text beginning with "0x" is read as hex2decimal
// and any other beginning with "0" as octal2decimal reads it, whatever the base.
std::string any2decimal(const std::string& number, const std::string& base);

// A decimal integer text (an optional sign) to base p, written with "0"-"9" and "a"-"z";
// "0x" in front for the base text "16", "0" for "8".
std::string decimal2any(const std::string& number, const std::string& base);

// "0x..." with an optional leading "-" to decimal.
std::string hex2decimal(const std::string& text);
// "0..." with an optional leading "-" to decimal.
std::string octal2decimal(const std::string& text);
// A decimal integer text (an optional sign) to "0x" and upper-case hexadecimal digits.
std::string decimal2hex(const std::string& number);
// A decimal integer text (an optional sign) to "0" and octal digits.
std::string decimal2octal(const std::string& number);

}  // namespace vorlan
