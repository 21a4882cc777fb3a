// The estimate of a division on the text road: decimal coefficients, which the fraction
// operations keep unreduced ("1.25|0.125"), and terms too far apart for FLINT's dense
// polynomials.
//
// The text road cancels the remainder's leading term once per quotient term, by the
// product of the divisor and one term, each step a quotient, a product and a difference
// of coefficient texts per divisor term, and a copy of the remainder. Decimal texts are
// never reduced: the lengths of the numerators and denominators add up in every product,
// and in a difference of two fractions each takes on the other's denominator, so that a
// quotient by 0.3x^2+1.7x+0.1 doubles the length of its texts every two terms. The
// estimate walks the same steps on the lengths of the texts alone, each length taken as
// the sum of the lengths it is made of, and adds the work of each operation by those
// lengths. Plain integers are followed by their values instead (exactly while they are
// small), so that a quotient by x^2+x+1, whose coefficients stay 1, 0 and -1, is not taken
// to grow by a digit a term, and a term that cancels leaves the remainder as it does on
// the text road; a decimal only in the dividend then costs only the steps that reach it.
// The walk stops as soon as the work passes what the text road does in some three
// seconds, so it never walks further than that work itself; the digits of the quotient's
// texts are counted on the way, for a quotient too large to write.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>

#include "engine/limits.h"
#include "engine/polyn/polyn_internal.h"

namespace vorlan::polyn_detail {
namespace {

// The size of a coefficient text: the digits of its numerator and of its denominator (0
// for none), leading zeros and points left out ("0.125" has three), and whether it is a
// plain integer, whose operations run on GMP instead of the fraction operations.
struct TextSize {
    double numerator = 0.0;
    double denominator = 0.0;
    bool plain = false;
    // For a plain integer: its value, exact below 2^63 and rounded beyond, or infinite
    // beyond the range of a long double, where the digits alone are followed.
    long double value = 0.0L;
    // A fraction of integers ("5|16"), which the fraction operations keep in lowest terms:
    // its value is followed as an integer's is, and log10 of its denominator, so that its
    // texts grow as the numbers do. Dividing by 2x^3+x+1 puts powers of 2 under every
    // coefficient, a digit every three terms, where a sum of the lengths would double them.
    bool reduced = false;
    long double denominatorLog = 0.0L;
};

// Values below this are held exactly, so that a difference of zero is known.
constexpr long double EXACT_VALUES = 9.2e18L;

// The digits of a plain integer of the given value ("1" and "-1" have none: a quotient or
// product by them writes the other operand again).
double digitsOfValue(long double value)
{
    const long double magnitude = std::fabs(value);
    if (magnitude <= 1.0L)
        return 0.0;
    return std::floor(static_cast<double>(std::log10(magnitude))) + 1.0;
}

// Whether a size is a plain integer or a fraction of integers in lowest terms.
bool exact(const TextSize& size) { return size.plain || size.reduced; }

// Whether the value of a size is known.
bool known(const TextSize& size) { return exact(size) && std::isfinite(size.value); }

// A fraction of integers in lowest terms of the given value and log10 of its denominator:
// the digits of its numerator and denominator follow from them.
TextSize reducedFraction(long double value, long double denominatorLog)
{
    TextSize size;
    size.reduced = true;
    size.value = value;
    size.denominatorLog = std::max(0.0L, denominatorLog);
    size.denominator = std::floor(static_cast<double>(size.denominatorLog)) + 1.0;
    const long double magnitude = std::fabs(value);
    size.numerator = magnitude == 0.0L || !std::isfinite(value)
                         ? 1.0
                         : std::max(1.0, std::floor(static_cast<double>(std::log10(magnitude) + size.denominatorLog)) + 1.0);
    return size;
}

double digitsOf(const std::string& part)
{
    double digits = 0.0;
    bool leading = true;
    bool afterPoint = false;
    for (char c : part) {
        if (c == '.') {
            afterPoint = true;
        } else if (isDigit(c)) {
            leading = leading && c == '0' && !afterPoint;
            if (!leading || afterPoint)
                digits += 1.0;
        }
    }
    return digits;
}

TextSize sizeOf(const std::string& coefficient)
{
    // A quotient or product by 1 or -1 writes the other operand again.
    if (coefficient == "1" || coefficient == "-1")
        return {0.0, 0.0, true, coefficient == "1" ? 1.0L : -1.0L};
    if (isPlainInteger(coefficient)) {
        const long double value = coefficient.size() < 4900 ? std::strtold(coefficient.c_str(), nullptr)
                                                            : std::numeric_limits<long double>::infinity();
        return {digitsOf(coefficient), 0.0, true, value};
    }
    const std::size_t bar = coefficient.find('|');
    if (bar == std::string::npos)
        return {digitsOf(coefficient), 0.0, false};
    const std::string top = coefficient.substr(0, bar);
    const std::string bottom = coefficient.substr(bar + 1);
    if (isPlainInteger(top) && isPlainInteger(bottom) && top.size() < 4900 && bottom.size() < 4900) {
        const long double denominator = std::strtold(bottom.c_str(), nullptr);
        TextSize size = reducedFraction(std::strtold(top.c_str(), nullptr) / denominator,
                                        std::log10(std::fabs(denominator)));
        size.numerator = digitsOf(top);
        size.denominator = digitsOf(bottom);
        return size;
    }
    return {digitsOf(top), digitsOf(bottom), false};
}

bool isUnit(const TextSize& size) { return size.plain && size.numerator == 0.0; }

// The work of one operation on texts of `length` digits together, in units of some 2.5
// microseconds. The fraction operations take a fresh engine, which reads and writes the
// texts, for some 80 microseconds; fractions of integers in lowest terms take a unit more
// for every 2500 digits, and decimals over decimals ("6.7500|17.0859375"), which are
// multiplied out and evaluated as they stand, one for every 100. Decimals alone take a
// few microseconds when short and grow with the square of their digits. Plain integers
// take one GMP operation and the conversions of their texts.
double operationUnits(double length, const TextSize& result)
{
    if (result.plain)
        return 0.4 + length / 3000.0;
    if (result.reduced)
        return 34.0 + length / 2500.0;
    if (result.denominator > 0.0)
        return 34.0 + length / 100.0;
    return 1.0 + (length / 900.0) * (length / 900.0);
}

double lengthOf(const TextSize& size) { return size.numerator + size.denominator; }

}  // namespace

double textDivisionUnits(const PolyList& a, const PolyList& b, double budget, double* quotientDigits)
{
    double written = 0.0;
    if (quotientDigits != nullptr)
        *quotientDigits = 0.0;
    std::vector<std::pair<std::int64_t, TextSize>> divisor;
    for (const PolyTerm* t = b.handle(); t != nullptr; t = t->prev)
        if (!isZeroCoefficient(t->coefficient))
            divisor.emplace_back(t->exponent, sizeOf(t->coefficient));
    if (divisor.empty())
        return 0.0;
    std::map<std::int64_t, TextSize> remainder;
    for (const PolyTerm* t = a.handle(); t != nullptr; t = t->prev)
        if (!isZeroCoefficient(t->coefficient))
            remainder[t->exponent] = sizeOf(t->coefficient);
    const std::int64_t divisorExponent = divisor.front().first;
    const TextSize lead = divisor.front().second;
    double units = 0.0;
    double steps = 0.0;
    while (!remainder.empty() && remainder.rbegin()->first >= divisorExponent) {
        const auto top = std::prev(remainder.end());
        std::int64_t shift = 0;
        if (__builtin_sub_overflow(top->first, divisorExponent, &shift))
            return 0.0;
        const TextSize r = top->second;
        // The quotient term: r's numerator by the lead's denominator over r's denominator
        // by the lead's numerator.
        TextSize t = r;
        if (isUnit(lead)) {
            t.value = lead.value < 0.0L ? -r.value : r.value;
        } else if (known(r) && known(lead)) {
            // a/b over c/d is ad/(bc): its denominator divides b times c's numerator.
            t = reducedFraction(r.value / lead.value,
                                r.denominatorLog + std::log10(std::fabs(lead.value)) + lead.denominatorLog);
        } else {
            t = r.plain && lead.plain ? TextSize{r.numerator, lead.numerator, false}
                                      : TextSize{r.numerator + lead.denominator, r.denominator + lead.numerator, false};
        }
        if (!isUnit(lead)) {
            // Two plain integers divide on GMP.
            TextSize road = t;
            road.plain = r.plain && lead.plain;
            units += operationUnits(lengthOf(r) + lengthOf(lead) + lengthOf(t), road);
        }
        remainder.erase(top);
        written += std::max(lengthOf(t), 1.0);
        if (quotientDigits != nullptr)
            *quotientDigits = written;
        // Each step copies the remainder into a new list; the quotient term is kept and
        // written out.
        units += static_cast<double>(remainder.size()) * 0.05 + lengthOf(t) / 50.0;
        for (std::size_t j = 1; j < divisor.size(); ++j) {
            const TextSize& d = divisor[j].second;
            TextSize product = t;
            if (isUnit(d)) {
                product.value = d.value < 0.0L ? -t.value : t.value;
            } else {
                product = TextSize{d.numerator + t.numerator, d.denominator + t.denominator, d.plain && t.plain,
                                   d.value * t.value};
                if (known(d) && known(t) && !product.plain)
                    product = reducedFraction(d.value * t.value, d.denominatorLog + t.denominatorLog);
                else if (known(product))
                    product.numerator = digitsOfValue(product.value);
                units += operationUnits(lengthOf(d) + lengthOf(t) + lengthOf(product), product);
            }
            std::int64_t exponent = 0;
            if (__builtin_add_overflow(divisor[j].first, shift, &exponent))
                return 0.0;
            auto [slot, added] = remainder.try_emplace(exponent, product);
            if (added) {
                slot->second.value = -product.value;
            } else {
                const TextSize old = slot->second;
                TextSize difference;
                difference.plain = old.plain && product.plain;
                difference.value = old.value - product.value;
                if (known(old) && known(product) && !difference.plain) {
                    // Fractions in lowest terms over powers of the divisor's leading
                    // coefficient: the larger denominator is their common one.
                    difference = reducedFraction(difference.value,
                                                 std::max(old.denominatorLog, product.denominatorLog));
                } else if (known(old) && known(product)) {
                    // Beyond the exact values a cancellation keeps the digits that the
                    // rounding cannot see.
                    const long double larger = std::max(std::fabs(old.value), std::fabs(product.value));
                    difference.numerator = digitsOfValue(difference.value);
                    if (larger >= EXACT_VALUES)
                        difference.numerator = std::max(difference.numerator, digitsOfValue(larger) - 19.0);
                } else if (old.denominator == 0.0 && product.denominator == 0.0) {
                    difference.numerator = std::max(old.numerator, product.numerator) + 1.0;
                } else {
                    difference.numerator = std::max(old.numerator + product.denominator,
                                                    old.denominator + product.numerator) + 1.0;
                    difference.denominator = old.denominator + product.denominator;
                }
                // The text road leaves out a term that cancels; fractions are followed by
                // their rounded values, which cancel to a rounding error.
                const long double largest = std::max(std::fabs(old.value), std::fabs(product.value));
                const bool cancels = difference.plain
                                         ? difference.value == 0.0L && largest < EXACT_VALUES
                                         : std::fabs(difference.value) <= 1e-15L * largest;
                if (cancels && known(old) && known(product))
                    remainder.erase(slot);
                else
                    slot->second = difference;
                // A difference of fractions takes three products, an evaluation and a
                // quotient, of texts mostly shorter than the sum of both.
                const double length = lengthOf(old) + lengthOf(product) + lengthOf(difference);
                units += (difference.plain ? 1.0 : 2.0) * operationUnits(length, difference);
            }
            if (units > budget)
                return units;
        }
        if (units > budget)
            return units;
        steps += 1.0;
        // The text road refuses the quotient's next term itself.
        if (steps > static_cast<double>(MAX_DIVISION_STEPS))
            return 0.0;
    }
    return units;
}

const char* textDivisionRefusal(const PolyList& a, const PolyList& b, DivisionParts parts)
{
    double quotientDigits = 0.0;
    const double units = textDivisionUnits(a, b, MAX_DIVISION_UNITS, &quotientDigits);
    if (units > MAX_DIVISION_UNITS)
        return DIVISION_TOO_LONG_TO_COMPUTE_TEXT;
    if (parts != DivisionParts::Remainder && quotientDigits > static_cast<double>(MAX_RESULT_DIGITS))
        return RESULT_TOO_LARGE_TEXT;
    return nullptr;
}

}  // namespace vorlan::polyn_detail
