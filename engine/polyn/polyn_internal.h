#pragma once
// What the files of the polynomial module share, and no one outside engine/polyn uses:
//   polyn.cpp           - the text road: terms and lists, reading, the coefficient
//                         arithmetic on texts, the operations and printing;
//   polyn_flint.cpp     - the FLINT road: products and powers on FLINT's polynomials;
//   polyn_estimates.cpp - the estimates that choose between the roads and refuse work
//                         too large for either.
#include <cctype>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "arith/gmp_text.h"
#include "engine/polyn/polyn.h"

namespace vorlan::polyn_detail {

inline constexpr const char* EXPONENT_RANGE_TEXT =
    "An exponent of the result would be beyond the 64-bit integer range; it cannot be computed.";
inline constexpr const char* DIVISION_TOO_LONG_TEXT =
    "The quotient would have more than 100000 terms; it is too large to compute.";
inline constexpr const char* DIVISION_TOO_LONG_TO_COMPUTE_TEXT =
    "The division would take more than 3 seconds; it is too long to compute.";

// ---- Texts and lists (polyn.cpp) ----------------------------------------------------------

inline bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// An integer text in the form the exact operations write it: an optional "-", no leading
// zero, not "-0". For these the coefficient arithmetic runs on GMP directly and gives the
// same text as the fraction operations, without their text conversions.
bool isPlainInteger(const std::string& text);

// Whole coefficients of more digits than this are computed on Natural: GMP's decimal
// conversions take seconds at millions of digits (a constant such as 29^9^7), while the
// texts of Natural convert in linear time. Smaller ones stay on GMP, whose products and
// sums of small numbers are faster.
inline constexpr std::size_t MANY_DIGITS = 10'000;

// The terms of a list from its handle along next (forward) or prev.
std::vector<PolyTerm*> walk(const PolyList& list, bool forward);
// Links `term` behind `last` of `list` (along next, or along prev for a list held from its
// highest term), or makes it the handle of the empty list; `last` becomes `term`.
void appendLinked(PolyList& list, PolyTerm*& last, PolyTerm* term, bool alongNext);
// A new list of the given terms in this order, linked along prev: the handle is the first,
// the highest term of a list walked descending by prev.
PolyList linkedByPrev(const std::vector<std::pair<std::string, std::int64_t>>& terms);
PolyList copyOf(const PolyList& list);
PolyList zeroPolynomial();
bool isZeroPolynomial(const PolyList& list);

// ---- The FLINT road (polyn_flint.cpp) -----------------------------------------------------

// The nonzero terms of a list (descending by prev), the extremes of all its exponents,
// zero terms included, and whether a coefficient has many digits; false when a
// coefficient is no plain integer.
struct IntegerTerms {
    std::vector<const PolyTerm*> nonzero;
    std::int64_t lowest = std::numeric_limits<std::int64_t>::max();
    std::int64_t highest = std::numeric_limits<std::int64_t>::min();
    bool manyDigits = false;
};

bool readIntegerTerms(const PolyList& list, IntegerTerms& terms);

inline std::uint64_t exponentDistance(std::int64_t from, std::int64_t to)
{
    return static_cast<std::uint64_t>(to) - static_cast<std::uint64_t>(from);
}

// The dense form x^low * P(x^stride) of some nonzero terms: low, the stride that the
// caller may share with other terms (0 before the first), and the degree of P.
struct DenseForm {
    std::int64_t low = 0;
    std::uint64_t stride = 0;
    std::uint64_t degree = 0;
};

DenseForm denseForm(const std::vector<const PolyTerm*>& terms, std::uint64_t stride);

// The two factors of a product on FLINT, in dense forms over the stride they share.
struct FlintFactors {
    IntegerTerms left;
    IntegerTerms right;
    std::uint64_t stride = 0;
    DenseForm leftForm;
    DenseForm rightForm;
};

// Whether the product of a and b is computed on FLINT: both factors have plain integer
// coefficients of not too many digits, at least two nonzero terms each (a single term
// times the other factor is one multiply-add per term above), exponents that cannot leave
// the 64-bit range and a dense form of reasonable length. False leaves the product to the
// road above.
bool readFlintFactors(const PolyList& a, const PolyList& b, FlintFactors& factors);

// The merged product on FLINT, when readFlintFactors takes it. A product whose
// coefficients print more than `digitLimit` digits is refused before its texts are
// written (a power's squarings and a division's products pass no limit).
bool flintProduct(const PolyList& a, const PolyList& b, PolyList& product,
                  double digitLimit = std::numeric_limits<double>::infinity());

// The power on FLINT, when p has plain integer coefficients and two nonzero terms at least
// (the power of one term is the power of one number, above), no coefficient of p or of
// the power has too many digits, no exponent of p times n leaves the 64-bit range, and its
// dense form is not much longer than the `resultTerms` the power can have. False leaves it
// to the road above.
bool flintPower(const PolyList& p, std::int32_t n, double resultTerms, PolyList& power);

// The digits that p^n prints on the road of texts, for p whose coefficients are decimals
// ("1.5") and integers, one with a point at least, counted on the power of their digits as
// integers on FLINT (as flintPower takes it); false leaves them unknown.
bool decimalPowerDigits(const PolyList& p, std::int32_t n, double resultTerms, double& digits);

// The power on FLINT of a polynomial whose coefficients are plain integers and fractions in
// lowest terms, one of them a fraction at least: written p = P/d with d the least common
// denominator and P of integer coefficients, p^n is P^n/d^n, each coefficient put in
// lowest terms and written as the fraction operations write it ("p|q", or the integer
// when q is 1). False, when the coefficients are of other forms or P^n is not for FLINT,
// leaves the power to the texts.
bool fractionFlintPower(const PolyList& p, std::int32_t n, double resultTerms, PolyList& power);

// p with its coefficients (plain integers and fractions in lowest terms) multiplied by
// their least common denominator `common`, and whether any was a fraction; false for
// other coefficients or a denominator of too many digits.
bool scaledToIntegers(const PolyList& p, PolyList& scaled, GmpInteger& common, bool& anyFraction);

// The merged product on FLINT of polynomials whose coefficients are plain integers and
// fractions in lowest terms, one of them a fraction at least: (P/d)(Q/e) = PQ/(de), each
// coefficient put in lowest terms as the fraction operations write it. False leaves the
// product to the texts.
// A product that prints more than `digitLimit` digits is refused.
bool fractionFlintProduct(const PolyList& a, const PolyList& b, PolyList& product,
                          double digitLimit = std::numeric_limits<double>::infinity());

// Quotient (descending by next) and remainder (descending by prev) of a by b on FLINT, when
// every nonzero coefficient of both is a plain integer or a fraction in lowest terms, b is
// not zero and a's highest exponent is at least b's; the terms and texts are the ones the
// text road gives. Refuses a written quotient of more than MAX_DIVISION_STEPS terms, a
// written quotient or remainder of more than MAX_RESULT_DIGITS digits and a division of too
// much work; a part not written is left empty. False leaves the division to the text road.
bool flintDivision(const PolyList& a, const PolyList& b, DivisionParts parts, std::pair<PolyList, PolyList>& result);

// ---- Division on the text road (polyn_division_estimate.cpp) ------------------------------

// The units of work of a division on the text road (see polyn_division_estimate.cpp), at
// most a little beyond `budget`; 0 for a division that the text road refuses by its steps.
// `quotientDigits`, when given, receives the digits of the quotient's texts as far as the
// walk went.
double textDivisionUnits(const PolyList& a, const PolyList& b, double budget, double* quotientDigits = nullptr);
// The units that the text road does in some three seconds.
inline constexpr double MAX_DIVISION_UNITS = 1'150'000.0;
// The refusal of a division on the text road whose work would take more than some three
// seconds, or whose written quotient would have more than MAX_RESULT_DIGITS digits, or null.
const char* textDivisionRefusal(const PolyList& a, const PolyList& b, DivisionParts parts = DivisionParts::Both);

// ---- Estimates (polyn_estimates.cpp) ------------------------------------------------------

// An upper bound of the decimal digits of every coefficient of p^n, for the nonzero terms of
// p with plain integer coefficients: the sum of their magnitudes to the n.
double largestPowerCoefficientDigits(const std::vector<const PolyTerm*>& terms, std::int32_t n);
// The units of a power on the text road (see polyn_estimates.cpp), for p of which one
// coefficient at least is no plain integer; at most a little beyond `budget`.
double textPowerCost(const PolyList& p, std::int32_t n, double budget);

// What checkPowerSize finds of a power: the number of terms it can have, and whether its
// digits are to be measured on the computed power, the bound being above the limit but
// not far.
struct PowerSize {
    double terms = 0.0;
    bool measure = false;
};

// Refuses a power whose result cannot be held, before any product is formed: an exponent
// beyond the 64-bit range, more than MAX_POWER_TERMS terms (counted exactly where the
// bounds pass the limit), or more than MAX_RESULT_DIGITS digits by a bound of them.
PowerSize checkPowerSize(const PolyList& p, std::int32_t n);

// The digits that one coefficient prints: numerator and denominator.
double coefficientDigits(const std::string& coefficient);

// The digits that the coefficients of a list print: numerators and denominators.
double printedDigits(const PolyList& list);

}  // namespace vorlan::polyn_detail
