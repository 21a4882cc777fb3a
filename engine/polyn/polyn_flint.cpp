// The FLINT road of the polynomial module: products and powers of polynomials with integer
// (and, for powers, fraction) coefficients on FLINT's integer polynomials.
#include <flint/fmpz.h>
#include <flint/fmpz_poly.h>
#include <gmp.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "arith/gmp_text.h"
#include "engine/polyn/polyn_internal.h"

namespace vorlan::polyn_detail {

// ---- Integer polynomials on FLINT ---------------------------------------------------------
//
// A product or power of polynomials with plain integer coefficients is computed as one
// product or power of FLINT integer polynomials, whose fast multiplication takes the whole
// of it at once, instead of one multiply-add per pair of terms. FLINT holds a polynomial
// densely, so the terms are written as x^low * P(x^stride), stride being the greatest
// common divisor of the exponent distances: (x^2+1)^3000 is (y+1)^3000 with y = x^2.
// Polynomials whose terms are too far apart even so keep the road above, and so do
// coefficients of many digits, which convert from and to decimal texts faster on Natural.

namespace {

// A FLINT integer polynomial owned for one operation.
class FlintPolynomial {
public:
    FlintPolynomial() { fmpz_poly_init(m_value); }
    ~FlintPolynomial() { fmpz_poly_clear(m_value); }
    FlintPolynomial(const FlintPolynomial&) = delete;
    FlintPolynomial& operator=(const FlintPolynomial&) = delete;

    fmpz_poly_struct* get() { return m_value; }
    const fmpz_poly_struct* get() const { return m_value; }

private:
    fmpz_poly_t m_value;
};

// The longest dense polynomial that the FLINT road builds.
constexpr std::uint64_t MAX_DENSE_LENGTH = 1U << 22;

}  // namespace

bool readIntegerTerms(const PolyList& list, IntegerTerms& terms)
{
    for (const PolyTerm* t = list.handle(); t != nullptr; t = t->prev) {
        if (!isPlainInteger(t->coefficient))
            return false;
        terms.lowest = std::min(terms.lowest, t->exponent);
        terms.highest = std::max(terms.highest, t->exponent);
        terms.manyDigits = terms.manyDigits || t->coefficient.size() > MANY_DIGITS;
        if (t->coefficient != "0")
            terms.nonzero.push_back(t);
    }
    return true;
}

DenseForm denseForm(const std::vector<const PolyTerm*>& terms, std::uint64_t stride)
{
    DenseForm form;
    form.low = terms.front()->exponent;
    std::int64_t high = form.low;
    for (const PolyTerm* t : terms) {
        form.low = std::min(form.low, t->exponent);
        high = std::max(high, t->exponent);
    }
    for (const PolyTerm* t : terms)
        stride = std::gcd(stride, exponentDistance(form.low, t->exponent));
    form.stride = stride;
    form.degree = stride == 0 ? 0 : exponentDistance(form.low, high) / stride;
    return form;
}

namespace {

// P of the terms in the dense form (whose stride divides every distance from low).
void toFlint(const std::vector<const PolyTerm*>& terms, const DenseForm& form, FlintPolynomial& polynomial)
{
    fmpz_poly_fit_length(polynomial.get(), static_cast<slong>(form.degree + 1));
    _fmpz_poly_set_length(polynomial.get(), static_cast<slong>(form.degree + 1));
    GmpInteger value;
    for (const PolyTerm* t : terms) {
        mpz_set_str(value.get(), t->coefficient.c_str(), 10);
        fmpz* slot = polynomial.get()->coeffs + exponentDistance(form.low, t->exponent) / form.stride;
        fmpz_t addend;
        fmpz_init(addend);
        fmpz_set_mpz(addend, value.get());
        fmpz_add(slot, slot, addend);
        fmpz_clear(addend);
    }
    _fmpz_poly_normalise(polynomial.get());
}

// The nonzero terms of x^low * P(x^stride), descending by prev; the caller has made sure
// that every exponent is within range.
PolyList fromFlint(const FlintPolynomial& polynomial, std::int64_t low, std::uint64_t stride)
{
    const fmpz_poly_struct* p = polynomial.get();
    PolyList list;
    PolyTerm* last = nullptr;
    for (slong i = p->length; i-- > 0;) {
        const fmpz* c = p->coeffs + i;
        if (fmpz_is_zero(c))
            continue;
        const std::uint64_t exponent = static_cast<std::uint64_t>(low) + static_cast<std::uint64_t>(i) * stride;
        PolyTerm* term = list.new_term(std::string(), static_cast<std::int64_t>(exponent));
        std::string& text = term->coefficient;
        text.assign(fmpz_sizeinbase(c, 10) + 2, '\0');
        fmpz_get_str(text.data(), 10, c);
        text.resize(std::char_traits<char>::length(text.c_str()));
        appendLinked(list, last, term, false);
    }
    return list;
}

}  // namespace

// Whether the product of a and b is computed on FLINT: both factors have plain integer
// coefficients of not too many digits, at least two nonzero terms each (a single term
// times the other factor is one multiply-add per term above), exponents that cannot leave
// the 64-bit range and a dense form of reasonable length. False leaves the product to the
// road above.
bool readFlintFactors(const PolyList& a, const PolyList& b, FlintFactors& factors)
{
    IntegerTerms& left = factors.left;
    IntegerTerms& right = factors.right;
    if (!readIntegerTerms(a, left) || !readIntegerTerms(b, right) || left.nonzero.size() < 2
        || right.nonzero.size() < 2 || left.manyDigits || right.manyDigits)
        return false;
    std::int64_t sum = 0;
    if (__builtin_add_overflow(left.highest, right.highest, &sum)
        || __builtin_add_overflow(left.lowest, right.lowest, &sum))
        return false;
    factors.stride = denseForm(right.nonzero, denseForm(left.nonzero, 0).stride).stride;
    factors.leftForm = denseForm(left.nonzero, factors.stride);
    factors.rightForm = denseForm(right.nonzero, factors.stride);
    const double pairs = static_cast<double>(left.nonzero.size()) * static_cast<double>(right.nonzero.size());
    const double length =
        static_cast<double>(factors.leftForm.degree) + static_cast<double>(factors.rightForm.degree) + 2.0;
    return length <= static_cast<double>(MAX_DENSE_LENGTH) && length <= 4.0 * pairs + 4096.0;
}

// The merged product on FLINT, when readFlintFactors takes it.
bool flintProduct(const PolyList& a, const PolyList& b, PolyList& product)
{
    FlintFactors factors;
    if (!readFlintFactors(a, b, factors))
        return false;
    FlintPolynomial x;
    FlintPolynomial y;
    FlintPolynomial result;
    toFlint(factors.left.nonzero, factors.leftForm, x);
    if (&a == &b) {
        fmpz_poly_sqr(result.get(), x.get());
    } else {
        toFlint(factors.right.nonzero, factors.rightForm, y);
        fmpz_poly_mul(result.get(), x.get(), y.get());
    }
    product = fromFlint(result, factors.leftForm.low + factors.rightForm.low, factors.stride);
    return true;
}

// GMP writes a number of a hundred thousand digits in some 7 ms, of a million in 130 ms;
// powers with coefficients beyond this size are faster on Natural, whose texts convert in
// linear time.
constexpr double MAX_FLINT_POWER_DIGITS = 100'000;

bool flintPower(const PolyList& p, std::int32_t n, double resultTerms, PolyList& power)
{
    IntegerTerms terms;
    if (!readIntegerTerms(p, terms) || terms.nonzero.size() < 2 || terms.manyDigits
        || largestPowerCoefficientDigits(terms.nonzero, n) > MAX_FLINT_POWER_DIGITS)
        return false;
    std::int64_t product = 0;
    if (__builtin_mul_overflow(terms.highest, static_cast<std::int64_t>(n), &product)
        || __builtin_mul_overflow(terms.lowest, static_cast<std::int64_t>(n), &product))
        return false;
    const DenseForm form = denseForm(terms.nonzero, 0);
    const double length = static_cast<double>(form.degree) * n + 1.0;
    if (length > static_cast<double>(MAX_DENSE_LENGTH) || length > 8.0 * resultTerms + 4096.0)
        return false;
    FlintPolynomial base;
    FlintPolynomial result;
    toFlint(terms.nonzero, form, base);
    fmpz_poly_pow(result.get(), base.get(), static_cast<ulong>(n));
    power = fromFlint(result, form.low * n, form.stride);
    return true;
}

namespace {

// Reads a fraction text "p|q" or "-p|q" in lowest terms, q > 1, as the fraction operations
// write it; false for any other text.
bool readLowestFraction(const std::string& text, GmpInteger& numerator, GmpInteger& denominator)
{
    const std::size_t bar = text.find('|');
    if (bar == std::string::npos)
        return false;
    const std::string top = text.substr(0, bar);
    const std::string bottom = text.substr(bar + 1);
    if (!isPlainInteger(top) || !isPlainInteger(bottom) || top == "0" || bottom[0] == '-' || bottom == "1")
        return false;
    mpz_set_str(numerator.get(), top.c_str(), 10);
    mpz_set_str(denominator.get(), bottom.c_str(), 10);
    GmpInteger common;
    mpz_gcd(common.get(), numerator.get(), denominator.get());
    return mpz_cmp_ui(common.get(), 1) == 0;
}

}  // namespace

bool scaledToIntegers(const PolyList& p, PolyList& scaled, GmpInteger& common, bool& anyFraction)
{
    mpz_set_ui(common.get(), 1);
    anyFraction = false;
    GmpInteger numerator;
    GmpInteger denominator;
    for (const PolyTerm* t = p.handle(); t != nullptr; t = t->prev) {
        if (isPlainInteger(t->coefficient))
            continue;
        if (!readLowestFraction(t->coefficient, numerator, denominator))
            return false;
        anyFraction = true;
        mpz_lcm(common.get(), common.get(), denominator.get());
        if (mpz_sizeinbase(common.get(), 10) > MANY_DIGITS)
            return false;
    }
    scaled = copyOf(p);
    if (!anyFraction)
        return true;
    GmpInteger value;
    for (PolyTerm* t = scaled.handle(); t != nullptr; t = t->prev) {
        if (isPlainInteger(t->coefficient)) {
            mpz_set_str(value.get(), t->coefficient.c_str(), 10);
            mpz_mul(value.get(), value.get(), common.get());
        } else {
            readLowestFraction(t->coefficient, numerator, denominator);
            mpz_divexact(value.get(), common.get(), denominator.get());
            mpz_mul(value.get(), value.get(), numerator.get());
        }
        t->coefficient = mpzText(value.get());
    }
    return true;
}

namespace {

// Each integer coefficient c of `integral` becomes c/scale in lowest terms, written as the
// fraction operations write it ("p|q", or the integer when q is 1).
void divideInLowestTerms(PolyList& integral, const GmpInteger& scale)
{
    GmpInteger value;
    GmpInteger divisor;
    GmpInteger denominator;
    for (PolyTerm* t = integral.handle(); t != nullptr; t = t->prev) {
        mpz_set_str(value.get(), t->coefficient.c_str(), 10);
        mpz_gcd(divisor.get(), value.get(), scale.get());
        mpz_divexact(value.get(), value.get(), divisor.get());
        mpz_divexact(denominator.get(), scale.get(), divisor.get());
        t->coefficient = mpzText(value.get());
        if (mpz_cmp_ui(denominator.get(), 1) != 0)
            t->coefficient += "|" + mpzText(denominator.get());
    }
}

}  // namespace

bool fractionFlintPower(const PolyList& p, std::int32_t n, double resultTerms, PolyList& power)
{
    GmpInteger common;
    PolyList scaled;
    bool anyFraction = false;
    if (!scaledToIntegers(p, scaled, common, anyFraction) || !anyFraction)
        return false;
    PolyList integral;
    if (!flintPower(scaled, n, resultTerms, integral))
        return false;
    GmpInteger scale;
    mpz_pow_ui(scale.get(), common.get(), static_cast<unsigned long>(n));
    divideInLowestTerms(integral, scale);
    power = std::move(integral);
    return true;
}

bool fractionFlintProduct(const PolyList& a, const PolyList& b, PolyList& product)
{
    GmpInteger leftCommon;
    GmpInteger rightCommon;
    PolyList left;
    PolyList right;
    bool leftFraction = false;
    bool rightFraction = false;
    if (!scaledToIntegers(a, left, leftCommon, leftFraction) || !scaledToIntegers(b, right, rightCommon, rightFraction)
        || !(leftFraction || rightFraction))
        return false;
    PolyList integral;
    if (!flintProduct(left, &a == &b ? left : right, integral))
        return false;
    GmpInteger scale;
    mpz_mul(scale.get(), leftCommon.get(), rightCommon.get());
    divideInLowestTerms(integral, scale);
    product = std::move(integral);
    return true;
}

}  // namespace vorlan::polyn_detail
