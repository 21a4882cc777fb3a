#pragma once
// Estimates of a whole statement, made from its postfix text before any operator runs.
//
// The operators measure their own results (a power by its exponent and its base's digits),
// but only once their operands are there: a product of two powers of millions of digits
// computes both before its size is known, and a chain of divisions at a high precision is
// never added up at all. These estimates walk the postfix once with the size of every
// value that can be known without computing it, and refuse the statement before the first
// operator when it would pass the limits.
#include <cstdint>
#include <string>

namespace vorlan {

// The refusal for a numerical-mode statement (a formatted postfix text, every item
// followed by ","), at `precision` decimals: RESULT_TOO_LARGE_TEXT for a product or a
// power whose result would pass MAX_RESULT_DIGITS, DIVISIONS_TOO_LONG_TEXT for divisions
// and roots whose work at the precision passes the bound; empty when neither is foreseen.
std::string numericalStatementRefusal(const std::string& postfixText, std::uint64_t precision);

// The same for a fraction-mode statement: RESULT_TOO_LARGE_TEXT for a product of
// integers or a power past the limit, FRACTION_ARITHMETIC_TOO_LONG_TEXT for sums,
// differences, products and quotients of long fractions (powers of fractions) whose
// cross products and reductions pass the bound.
std::string fractionStatementRefusal(const std::string& postfixText);

// The least and the most digits multiplyNumbers can write for the product of two number
// texts (its integer digits and the decimals of both operands): a product whose least
// passes MAX_RESULT_DIGITS is refused, one whose most does not is computed, and one in
// between is computed and measured.
struct ProductDigits {
    double least = 0;
    double most = 0;
};
ProductDigits productDigits(const std::string& a, const std::string& b);

// The digits of a number text.
double writtenDigits(const std::string& number);

}  // namespace vorlan
