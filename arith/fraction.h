#pragma once
// Exact fractions, and the exact root-of-a-power digits that roots, powers and fraction
// mode share.
//
// Fraction texts, as the CalcEngine members fr_* read and write them:
//   "p|q"    numerator p over denominator q, the sign in front of p ("-3|4");
//   "p"      a fraction whose denominator is 1, written by the operations;
//   "n|1"    an integer as decimalToFraction writes it ("0|1" is zero);
//   "-(p|q)" a negative decimal as decimalToFraction writes it;
//   "p/q"    the display form of decimal2fraction.
// The operations split an operand at its first "|"; an operand without "|" is over 1.
// Parts that are not numbers ("x", "(a+b)") go through the symbolic sums and products
// and are never reduced.
#include <gmp.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace vorlan {

class CalcEngine;

// Answers of "^" that have no value as a machine-sized computation. The exponent (or the
// denominator of a fractional exponent, which becomes a root index) must fit a signed
// 32-bit integer; wrapping it would give a wrong power.
inline constexpr const char* EXPONENT_OUT_OF_RANGE_TEXT =
    "The exponent is beyond the machine integer range; it cannot be computed.";

// How floorRootOfPower finds its digits.
enum class RootMethod {
    Automatic,      // exact integer root while the scaled radicand stays moderate
    ExactInteger,   // floor of the q-th root of x^p * 10^(q*scale), on big integers
    FloatingNewton  // Newton iteration in floating point whose error bound must decide the floor
};

// The digits of floor(x^(p/q) * 10^scale) for x = `digits` / 10^`decimals` (`digits` a
// non-empty digit text, p >= 1, q >= 1). Both methods give the same digits; the floating
// one never forms x^p, so it serves exponents such as 0.33333333 (p/q = 33333333/10^8).
std::string floorRootOfPower(const std::string& digits, std::uint64_t decimals, std::uint32_t p,
                             std::uint32_t q, std::uint64_t scale,
                             RootMethod method = RootMethod::Automatic);

// floor(v * 10^(k+1)) without its last digit, rounded half up on that digit when `round`:
// the digits of v * 10^k rounded half up.
std::string roundedOnLastDigit(const std::string& floorDigits, bool round);

// x^(p/q) for x = `digits` / 10^`decimals`, written as nthRoot writes the q-th root of x^p:
// exactly `precision` decimals, the next digit rounding half up. RESULT_TOO_LARGE_TEXT
// when the root would have more than MAX_RESULT_DIGITS digits.
std::string rootOfPowerText(const std::string& digits, std::uint64_t decimals, std::uint32_t p,
                            std::uint32_t q, std::int32_t precision);

// 0, 1 and -1 keep their size under any exponent; only its kind decides their power.
// Turns the exponent `r` (reduced) into the short one of the same kind: the same sign, the
// same parity of its numerator and a denominator that is 1, odd (3) or even (2) as its
// own is, so that a long exponent answers as that short one does.
void shortenUnitPowerExponent(mpq_ptr r);

// The answer for an even root of a negative number, which has no real value.
inline constexpr const char* NEGATIVE_RADICAND_TEXT = "The operand of sqrt() must be non-negative.";

// The first "|" outside brackets, or npos: "(b|2)^(2|1)", a power the fraction power left
// as text, has none.
std::size_t topLevelBar(const std::string& text);

// The position of the ")" that closes the bracket opening at `open`, or npos.
std::size_t closingBracket(const std::string& text, std::size_t open);

// True when the text is one bracket from its first character to its last: "(a+b)", but not
// "(1)+(2)" or "(b|2)^(2|1)".
bool isOneBracket(const std::string& text);

// True for a fraction of digit texts with a value, as the fraction operations write one:
// an optional "-", a digit numerator and, after a "|", a digit denominator that is not
// zero ("1|3", "-5|2", "7", "0|1", "-0").
bool isExactFractionText(const std::string& text);

// The value of an exact fraction text as a decimal text when its expansion ends ("3|4"
// gives "0.75", "-6|2" gives "-3"), else reduced as "p|q" ("-46|69" gives "-2|3").
std::string decimalOrFractionText(const std::string& fraction);

// The call that the fraction power writes for a root it cannot take ("sqrtn(2,2)").
inline constexpr std::string_view WRITTEN_ROOT_CALL = "sqrtn(";

// True when a text of the fraction arithmetic holds a name; the "sqrtn" of a written root
// is none.
bool holdsNameBesidesRoots(const std::string& text);

// A value that the fraction power leaves as written roots ("sqrtn(2,2)|sqrtn(1,2)") by its
// numerical value, each root to the precision, read as the fraction of that decimal
// ("35355339|25000000", "-2|1"): so it takes part in sums and differences. The empty text
// for any other text and for roots without a value.
std::string writtenRootFraction(CalcEngine& engine, const std::string& text);

// A falling product of more factors than this is refused: even a product that ends in a
// zero factor would multiply that many times.
inline constexpr double MAX_FALLING_FACTORS = 10'000'000.0;

// An estimate of the digits of a(a-1)(a-2)... down to b, for a >= b given as signed integer
// numerators over digit denominators, each factor adding `extraDigitsPerFactor` (the
// decimals or the denominator digits it carries); +infinity past MAX_FALLING_FACTORS
// factors.
double fallingProductDigits(const std::string& topNumerator, const std::string& topDenominator,
                            const std::string& bottomNumerator, const std::string& bottomDenominator,
                            double extraDigitsPerFactor);

// The answer of a falling product top!bottom (top >= bottom, both signed numerators over
// digit denominators) that needs no multiplication: "0" when an integer top counts down
// through 0, a refusal when factors that are not integers are too many to step through;
// empty otherwise.
std::string fallingProductShortcut(const std::string& topNumerator, const std::string& topDenominator,
                                   const std::string& bottomNumerator, const std::string& bottomDenominator);

// An estimate of the number of digits before the point of x^(p/q) for x as above
// (0 when x < 1); used to refuse results beyond MAX_RESULT_DIGITS before any work.
double integerDigitsOfRootOfPower(const std::string& digits, std::uint64_t decimals, double p,
                                  double q);

}  // namespace vorlan
