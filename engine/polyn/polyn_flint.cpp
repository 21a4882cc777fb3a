// The FLINT road of the polynomial module: products, powers and divisions of polynomials
// with integer (and, for powers and divisions, fraction) coefficients on FLINT's polynomials.
#include <flint/fmpz.h>
#include <flint/fmpq.h>
#include <flint/fmpq_poly.h>
#include <flint/fmpz_poly.h>
#include <flint/fmpz_vec.h>
#include <gmp.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <limits>
#include <numeric>

#include "arith/gmp_text.h"
#include "engine/limits.h"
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

// A FLINT value owned for one operation: Init makes it ready, Clear frees what it holds.
template <typename T, void (*Init)(T*), void (*Clear)(T*)>
class FlintOwned {
public:
    FlintOwned() { Init(m_value); }
    ~FlintOwned() { Clear(m_value); }
    FlintOwned(const FlintOwned&) = delete;
    FlintOwned& operator=(const FlintOwned&) = delete;

    T* get() { return m_value; }
    const T* get() const { return m_value; }

private:
    T m_value[1];
};

using FlintPolynomial = FlintOwned<fmpz_poly_struct, fmpz_poly_init, fmpz_poly_clear>;
using FlintRationalPolynomial = FlintOwned<fmpq_poly_struct, fmpq_poly_init, fmpq_poly_clear>;
using FlintRational = FlintOwned<fmpq, fmpq_init, fmpq_clear>;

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

// The decimal text of a FLINT integer.
std::string fmpzText(const fmpz* value)
{
    std::string text(fmpz_sizeinbase(value, 10) + 2, '\0');
    fmpz_get_str(text.data(), 10, value);
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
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
        appendLinked(list, last, list.new_term(fmpzText(c), static_cast<std::int64_t>(exponent)), false);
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

namespace {

// Whether the coefficients of a FLINT polynomial may print more than `limit` digits: their
// sizes are known without their texts, each exact or one digit more, so only a sum that
// the surplus can carry across the limit leaves the texts to be counted.
enum class DigitVerdict { Within, Beyond, Uncertain };

DigitVerdict flintDigitVerdict(const FlintPolynomial& polynomial, double limit)
{
    double upper = 0.0;
    double surplus = 0.0;
    const fmpz_poly_struct* p = polynomial.get();
    for (slong i = 0; i < p->length; ++i) {
        const fmpz* c = p->coeffs + i;
        if (fmpz_is_zero(c))
            continue;
        upper += static_cast<double>(fmpz_sizeinbase(c, 10));
        surplus += 1.0;
    }
    if (upper <= limit)
        return DigitVerdict::Within;
    return upper - surplus > limit ? DigitVerdict::Beyond : DigitVerdict::Uncertain;
}

}  // namespace

// The merged product on FLINT, when readFlintFactors takes it.
bool flintProduct(const PolyList& a, const PolyList& b, PolyList& product, double digitLimit)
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
    const DigitVerdict verdict = flintDigitVerdict(result, digitLimit);
    if (verdict == DigitVerdict::Beyond)
        throw PolynRefusal(RESULT_TOO_LARGE_TEXT);
    product = fromFlint(result, factors.leftForm.low + factors.rightForm.low, factors.stride);
    if (verdict == DigitVerdict::Uncertain && printedDigits(product) > digitLimit)
        throw PolynRefusal(RESULT_TOO_LARGE_TEXT);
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

// The most digits, by their bound, of a power whose digits are counted on FLINT.
constexpr double MAX_COUNTED_POWER_DIGITS = 5.0 * static_cast<double>(MAX_RESULT_DIGITS);

// The decimal digits of |c|, c not zero, exactly: fmpz_sizeinbase may count one more, which
// a comparison with the power of ten decides.
double exactDigits(const fmpz* c, std::map<std::size_t, FlintOwned<fmpz, fmpz_init, fmpz_clear>>& powersOfTen)
{
    const std::size_t size = fmpz_sizeinbase(c, 10);
    if (size <= 1)
        return 1.0;
    auto [slot, added] = powersOfTen.try_emplace(size - 1);
    if (added) {
        fmpz_set_ui(slot->second.get(), 10);
        fmpz_pow_ui(slot->second.get(), slot->second.get(), size - 1);
    }
    return fmpz_cmpabs(c, slot->second.get()) < 0 ? static_cast<double>(size - 1) : static_cast<double>(size);
}

// A decimal text "-12.50" as the integer of its digits ("-1250") and its decimals (2);
// false for any other text.
bool readDecimal(const std::string& text, std::string& digits, std::size_t& decimals)
{
    digits.clear();
    decimals = 0;
    bool point = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '-' && i == 0) {
            digits.push_back(c);
        } else if (c == '.' && !point) {
            point = true;
        } else if (isDigit(c)) {
            digits.push_back(c);
            decimals += point ? 1 : 0;
        } else {
            return false;
        }
    }
    return digits.find_first_of("0123456789") != std::string::npos;
}

}  // namespace

bool decimalPowerDigits(const PolyList& p, std::int32_t n, double resultTerms, double& digits)
{
    // The text road writes each product of decimals with the decimals of both, and a sum
    // with the decimals of the longer: every coefficient of p^n has at most n times the most
    // decimals of p's, and one of them the coefficients of P^n, for P the integers of p's
    // digits at that many decimals, give exactly.
    std::vector<std::pair<std::string, std::size_t>> read;
    std::size_t most = 0;
    bool anyPoint = false;
    for (const PolyTerm* t = p.handle(); t != nullptr; t = t->prev) {
        std::string text;
        std::size_t decimals = 0;
        if (!readDecimal(t->coefficient, text, decimals))
            return false;
        anyPoint = anyPoint || t->coefficient.find('.') != std::string::npos;
        most = std::max(most, decimals);
        read.emplace_back(std::move(text), decimals);
    }
    if (!anyPoint)
        return false;
    std::vector<std::pair<std::string, std::int64_t>> scaledTerms;
    GmpInteger value;
    std::size_t i = 0;
    for (const PolyTerm* t = p.handle(); t != nullptr; t = t->prev, ++i) {
        mpz_set_str(value.get(), read[i].first.c_str(), 10);
        GmpInteger ten;
        mpz_ui_pow_ui(ten.get(), 10, most - read[i].second);
        mpz_mul(value.get(), value.get(), ten.get());
        scaledTerms.emplace_back(mpzText(value.get()), t->exponent);
    }
    const PolyList scaled = linkedByPrev(scaledTerms);
    IntegerTerms terms;
    // A power whose bound passes the limit far is not formed: FLINT alone would take long.
    if (!readIntegerTerms(scaled, terms) || terms.nonzero.size() < 2 || terms.manyDigits
        || resultTerms * largestPowerCoefficientDigits(terms.nonzero, n) > MAX_COUNTED_POWER_DIGITS)
        return false;
    const DenseForm form = denseForm(terms.nonzero, 0);
    const double length = static_cast<double>(form.degree) * n + 1.0;
    if (length > static_cast<double>(MAX_DENSE_LENGTH) || length > 8.0 * resultTerms + 4096.0)
        return false;
    FlintPolynomial base;
    FlintPolynomial result;
    toFlint(terms.nonzero, form, base);
    fmpz_poly_pow(result.get(), base.get(), static_cast<ulong>(n));
    // A coefficient below one prints its zero before the point and every decimal ("0.027").
    const double leastDigits = static_cast<double>(most) * n + 1.0;
    std::map<std::size_t, FlintOwned<fmpz, fmpz_init, fmpz_clear>> powersOfTen;
    digits = 0.0;
    for (slong k = 0; k < result.get()->length; ++k) {
        const fmpz* c = result.get()->coeffs + k;
        if (!fmpz_is_zero(c))
            digits += std::max(exactDigits(c, powersOfTen), leastDigits);
    }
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

// c * common in `value`, for a coefficient c that is a plain integer or a fraction in lowest
// terms whose denominator divides common; numerator and denominator are room for the
// fraction's parts.
void scaleCoefficient(const std::string& c, const GmpInteger& common, GmpInteger& value, GmpInteger& numerator,
                      GmpInteger& denominator)
{
    if (isPlainInteger(c)) {
        mpz_set_str(value.get(), c.c_str(), 10);
        mpz_mul(value.get(), value.get(), common.get());
    } else {
        readLowestFraction(c, numerator, denominator);
        mpz_divexact(value.get(), common.get(), denominator.get());
        mpz_mul(value.get(), value.get(), numerator.get());
    }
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
        scaleCoefficient(t->coefficient, common, value, numerator, denominator);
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

bool fractionFlintProduct(const PolyList& a, const PolyList& b, PolyList& product, double digitLimit)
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
    // Lowest terms print fewer digits than the integers over the scale: they are counted.
    if (printedDigits(integral) > digitLimit)
        throw PolynRefusal(RESULT_TOO_LARGE_TEXT);
    product = std::move(integral);
    return true;
}

// ---- Division on FLINT ----------------------------------------------------------------------
//
// A division whose coefficients are plain integers and fractions in lowest terms is long
// division over the rationals, as the text road does it one leading term at a time; FLINT
// divides whole blocks of the quotient at once. The terms are written as x^low * P(x^stride)
// over the lowest exponent and the common stride of both operands: the quotient is then
// Q(x^stride) and the remainder x^low * R(x^stride). Every coefficient is written as the
// fraction operations write it: "p|q" in lowest terms, the sign in front, or the integer.
//
// The sizes of a quotient's coefficients are not known before it is computed, and a bound
// of them from the divisor alone can be far above them: the binomial coefficients of
// (x-1)^1500 put no more than about ten bits per quotient term on the coefficients, where a
// bound by their magnitudes allows fifteen hundred. So the quotient is computed in blocks
// of terms from the top, each block a division of the top of the remainder by the divisor,
// and each block as long as a bound of its work allows: the coefficients of the block grow
// from the measured sizes of the remainder by at most the growth of the divisor's inverse
// power series, C(k+n-1, n-1) R^k at the k-th term for roots of modulus at most R, and by
// the leading coefficient in the denominators. The blocks stop with the one-line refusal
// as soon as the quotient would have more terms or digits than a result may have, or the
// work done passes what fits in a few seconds.

namespace {

// The work of one block, in bits of coefficients read and written; a block of this many
// takes some tenths of a second.
constexpr double MAX_BLOCK_BITS = 1.2e8;
// The work of all blocks together, measured on the sizes the blocks gave.
constexpr double MAX_DIVISION_BITS = 6e8;

// The nonzero terms of a list whose coefficients are all plain integers or fractions in
// lowest terms; false for any other coefficient.
bool readRationalTerms(const PolyList& list, std::vector<const PolyTerm*>& terms)
{
    GmpInteger numerator;
    GmpInteger denominator;
    for (const PolyTerm* t = list.handle(); t != nullptr; t = t->prev) {
        if (isZeroCoefficient(t->coefficient))
            continue;
        if (!isPlainInteger(t->coefficient) && !readLowestFraction(t->coefficient, numerator, denominator))
            return false;
        terms.push_back(t);
    }
    return true;
}

// The least common denominator of the terms' coefficients.
void commonDenominator(const std::vector<const PolyTerm*>& terms, GmpInteger& common)
{
    GmpInteger numerator;
    GmpInteger denominator;
    mpz_set_ui(common.get(), 1);
    for (const PolyTerm* t : terms)
        if (readLowestFraction(t->coefficient, numerator, denominator))
            mpz_lcm(common.get(), common.get(), denominator.get());
}

// P/D of the terms: D the least common denominator, P of integer coefficients in the
// dense form over `low` and `stride`, of the given degree.
void toScaledFlint(const std::vector<const PolyTerm*>& terms, std::int64_t low, std::uint64_t stride,
                   std::uint64_t degree, FlintPolynomial& polynomial, GmpInteger& common)
{
    commonDenominator(terms, common);
    GmpInteger numerator;
    GmpInteger denominator;
    fmpz_poly_fit_length(polynomial.get(), static_cast<slong>(degree + 1));
    _fmpz_poly_set_length(polynomial.get(), static_cast<slong>(degree + 1));
    GmpInteger value;
    for (const PolyTerm* t : terms) {
        scaleCoefficient(t->coefficient, common, value, numerator, denominator);
        fmpz* slot = polynomial.get()->coeffs + exponentDistance(low, t->exponent) / stride;
        fmpz_set_mpz(slot, value.get());
    }
    _fmpz_poly_normalise(polynomial.get());
}

// The text of a rational number as the fraction operations write it.
std::string rationalText(const fmpq* value)
{
    std::string out = fmpzText(fmpq_numref(value));
    if (!fmpz_is_one(fmpq_denref(value)))
        out += "|" + fmpzText(fmpq_denref(value));
    return out;
}

// The bits of the largest numerator of a rational polynomial and of its denominator.
double rationalBits(const FlintRationalPolynomial& p)
{
    const slong length = p.get()->length;
    const double numerator = length == 0 ? 0.0 : static_cast<double>(std::labs(_fmpz_vec_max_bits(p.get()->coeffs, length)));
    return numerator + static_cast<double>(fmpz_bits(p.get()->den));
}

// The coefficients of p from `from` to from + count - 1, as a rational polynomial.
void setCoefficientRange(FlintRationalPolynomial& range, const FlintPolynomial& p, slong from, slong count)
{
    FlintPolynomial part;
    fmpz_poly_fit_length(part.get(), count);
    for (slong i = 0; i < count; ++i)
        fmpz_set(part.get()->coeffs + i, p.get()->coeffs + from + i);
    _fmpz_poly_set_length(part.get(), count);
    _fmpz_poly_normalise(part.get());
    fmpq_poly_set_fmpz_poly(range.get(), part.get());
}

// log2 of the binomial coefficient C(n + k, k).
double log2Binomial(double n, double k)
{
    return (std::lgamma(n + k + 1.0) - std::lgamma(n + 1.0) - std::lgamma(k + 1.0)) / std::log(2.0);
}

// ---- The remainder alone, by squares --------------------------------------------------------
//
// A remainder by a divisor of low degree is computed without its quotient, whose terms can
// be far larger than it: (x^5000) mod (x-9) is the one number 9^5000 of 4,772 digits, where
// the quotient's coefficients have twelve million. The terms of P are gathered in chunks of
// CHUNK exponents, P = sum of P_k x^(k CHUNK); each chunk is divided by D, and neighbours are
// joined level by level, R_{2k+1} X + R_{2k} mod D, with X = x^(CHUNK 2^j) mod D squared
// from one level to the next. Every product is one of two polynomials below D's degree, and
// chunks without terms are never formed, so that the work follows the numbers of the
// remainders: (x^9000000) mod (x^2+x+1) takes a few squarings.
//
// The numbers of x^K mod D grow about in proportion to K, so the digits of X at K = CHUNK 2^j,
// times the share of P's degree that K is, tell what the remainder will print; the squarings
// stop with the one-line refusal once that passes the limit by a margin (a remainder near the
// limit is computed and measured). From the last levels on, where that share is at most four,
// the digits of X are no more than some times those of the result.

// The exponents of a chunk: each chunk is divided by D on its own.
constexpr std::uint64_t SQUARES_CHUNK = 64;
// The highest degree of a divisor whose remainder alone goes this road; beyond it every
// join is a product and a division of long polynomials, and the blocks serve better.
constexpr slong MAX_SQUARES_DIVISOR_DEGREE = 8;
// How far above the limit the digits foreseen from X refuse the remainder before it is
// computed.
constexpr double SQUARES_FORESIGHT_MARGIN = 1.001;

// The decimal digits that the coefficients of a rational polynomial print, about.
double rationalPolynomialDigits(const fmpq_poly_struct* p)
{
    double bits = 0.0;
    const double denominator = static_cast<double>(fmpz_bits(p->den));
    for (slong i = 0; i < p->length; ++i)
        if (!fmpz_is_zero(p->coeffs + i))
            bits += static_cast<double>(fmpz_bits(p->coeffs + i)) + denominator;
    return bits * 0.30103;
}

// P mod D for the nonzero terms of P (as dividend), P being the terms scaled by `common` in
// the form x^low P(x^stride), and D of degree n, 1 <= n <= MAX_SQUARES_DIVISOR_DEGREE.
void remainderBySquares(const std::vector<const PolyTerm*>& terms, std::int64_t low, std::uint64_t stride,
                        const GmpInteger& common, const FlintRationalPolynomial& divisor, slong n,
                        FlintRationalPolynomial& remainder)
{
    const std::uint64_t chunk = std::max<std::uint64_t>(SQUARES_CHUNK, 2 * static_cast<std::uint64_t>(n));
    std::map<std::uint64_t, FlintPolynomial> parts;
    GmpInteger value;
    GmpInteger numerator;
    GmpInteger denominator;
    std::uint64_t top = 0;
    for (const PolyTerm* t : terms) {
        const std::uint64_t index = exponentDistance(low, t->exponent) / stride;
        top = std::max(top, index);
        scaleCoefficient(t->coefficient, common, value, numerator, denominator);
        fmpz_poly_struct* part = parts[index / chunk].get();
        fmpz_t c;
        fmpz_init(c);
        fmpz_set_mpz(c, value.get());
        fmpz_t old;
        fmpz_init(old);
        fmpz_poly_get_coeff_fmpz(old, part, static_cast<slong>(index % chunk));
        fmpz_add(c, c, old);
        fmpz_poly_set_coeff_fmpz(part, static_cast<slong>(index % chunk), c);
        fmpz_clear(old);
        fmpz_clear(c);
    }
    std::map<std::uint64_t, FlintRationalPolynomial> level;
    FlintRationalPolynomial range;
    for (auto& [k, part] : parts) {
        fmpq_poly_set_fmpz_poly(range.get(), part.get());
        fmpq_poly_rem(level[k].get(), range.get(), divisor.get());
    }
    FlintRationalPolynomial power;  // x^reach mod D
    fmpq_poly_zero(range.get());
    fmpq_poly_set_coeff_si(range.get(), static_cast<slong>(chunk), 1);
    fmpq_poly_rem(power.get(), range.get(), divisor.get());
    double reach = static_cast<double>(chunk);
    const double degree = static_cast<double>(top) + 1.0;
    FlintRationalPolynomial product;
    const auto finished = [&] { return level.size() == 1 && level.begin()->first == 0; };
    while (!finished()) {
        const double foreseen = rationalPolynomialDigits(power.get()) * std::min(degree / reach, 4.0);
        if (foreseen > SQUARES_FORESIGHT_MARGIN * static_cast<double>(MAX_RESULT_DIGITS))
            throw PolynRefusal(RESULT_TOO_LARGE_TEXT);
        std::map<std::uint64_t, FlintRationalPolynomial> next;
        for (auto& [k, r] : level) {
            fmpq_poly_struct* target = next[k / 2].get();
            if (k % 2 == 1) {
                fmpq_poly_mul(product.get(), r.get(), power.get());
                fmpq_poly_add(target, target, product.get());
            } else {
                fmpq_poly_add(target, target, r.get());
            }
        }
        for (auto& [k, r] : next) {
            if (r.get()->length > n) {
                fmpq_poly_rem(product.get(), r.get(), divisor.get());
                fmpq_poly_swap(r.get(), product.get());
            }
        }
        level.swap(next);
        if (!finished()) {
            fmpq_poly_mul(product.get(), power.get(), power.get());
            fmpq_poly_rem(power.get(), product.get(), divisor.get());
            reach *= 2.0;
        }
    }
    fmpq_poly_swap(remainder.get(), level.begin()->second.get());
}

}  // namespace

bool flintDivision(const PolyList& a, const PolyList& b, DivisionParts parts, std::pair<PolyList, PolyList>& result)
{
    const bool writeQuotient = parts != DivisionParts::Remainder;
    const bool writeRemainder = parts != DivisionParts::Quotient;
    std::vector<const PolyTerm*> dividend;
    std::vector<const PolyTerm*> divisor;
    if (!readRationalTerms(a, dividend) || !readRationalTerms(b, divisor) || dividend.empty() || divisor.empty())
        return false;
    // The text road answers at once a dividend below the divisor and an exponent of the
    // quotient beyond the 64-bit range.
    std::int64_t top = 0;
    if (dividend.front()->exponent < divisor.front()->exponent
        || __builtin_sub_overflow(dividend.front()->exponent, divisor.front()->exponent, &top))
        return false;
    std::vector<const PolyTerm*> all = dividend;
    all.insert(all.end(), divisor.begin(), divisor.end());
    const DenseForm form = denseForm(all, 0);
    const std::uint64_t stride = form.stride == 0 ? 1 : form.stride;
    const std::uint64_t dividendDegree = exponentDistance(form.low, dividend.front()->exponent) / stride;
    const std::uint64_t divisorDegree = exponentDistance(form.low, divisor.front()->exponent) / stride;
    // A remainder alone by a divisor of low degree is computed from the terms themselves.
    const bool bySquares = !writeQuotient && divisorDegree >= 1
                           && divisorDegree <= static_cast<std::uint64_t>(MAX_SQUARES_DIVISOR_DEGREE);
    if (!bySquares && dividendDegree + 1 > MAX_DENSE_LENGTH)
        return false;

    FlintPolynomial p;
    FlintPolynomial d;
    GmpInteger dividendDenominator;
    GmpInteger divisorDenominator;
    if (bySquares)
        commonDenominator(dividend, dividendDenominator);
    else
        toScaledFlint(dividend, form.low, stride, dividendDegree, p, dividendDenominator);
    toScaledFlint(divisor, form.low, stride, divisorDegree, d, divisorDenominator);
    // a = P/Da and b = D/Db give a/b = (Db/Da) (P div D) and a mod b = (P mod D)/Da.
    FlintRational quotientScale;
    FlintRational remainderScale;
    {
        fmpz_t x;
        fmpz_t y;
        fmpz_init(x);
        fmpz_init(y);
        fmpz_set_mpz(x, divisorDenominator.get());
        fmpz_set_mpz(y, dividendDenominator.get());
        fmpq_set_fmpz_frac(quotientScale.get(), x, y);
        fmpz_one(x);
        fmpq_set_fmpz_frac(remainderScale.get(), x, y);
        fmpz_clear(x);
        fmpz_clear(y);
    }

    const slong n = static_cast<slong>(divisorDegree);
    const slong topDegree = static_cast<slong>(dividendDegree);
    const slong quotientLength = topDegree - n + 1;
    FlintRationalPolynomial divisorPolynomial;
    fmpq_poly_set_fmpz_poly(divisorPolynomial.get(), d.get());

    // The growth of the blocks: every root of D has a modulus of at most 2 max |d_{n-j}/c|^(1/j)
    // (Fujiwara), c being the leading coefficient.
    const fmpz* lead = d.get()->coeffs + n;
    const double leadBits = static_cast<double>(fmpz_bits(lead));
    double rootBits = 0.0;
    double largestBits = 0.0;
    for (slong j = 1; j <= n; ++j) {
        const fmpz* c = d.get()->coeffs + (n - j);
        if (fmpz_is_zero(c))
            continue;
        const double bits = static_cast<double>(fmpz_bits(c));
        largestBits = std::max(largestBits, bits);
        rootBits = std::max(rootBits, 1.0 + (bits - (leadBits - 1.0)) / static_cast<double>(j));
    }
    largestBits = std::max(largestBits, leadBits);
    const double dividendBits =
        bySquares ? 0.0 : static_cast<double>(std::labs(_fmpz_vec_max_bits(p.get()->coeffs, topDegree + 1)));
    // The bits of every coefficient that a block of `length` terms reads or writes, from a
    // window of coefficients of at most `window` bits.
    const auto blockBits = [&](double window, double length) {
        const double inverse = n == 0 ? 0.0 : log2Binomial(static_cast<double>(n) - 1.0, length);
        const double quotient =
            2.0 * window + std::log2(length + 1.0) + inverse + length * rootBits + 2.0 * (length + 1.0) * leadBits + 8.0;
        return quotient + largestBits + std::log2(static_cast<double>(n) + 2.0) + 2.0;
    };

    // The remainder's top n coefficients as the blocks leave them.
    FlintRationalPolynomial active;
    if (bySquares)
        remainderBySquares(dividend, form.low, stride, dividendDenominator, divisorPolynomial, n, active);
    else
        setCoefficientRange(active, p, topDegree - n + 1, n);

    std::vector<std::pair<std::string, std::int64_t>> quotient;
    double quotientDigits = 0.0;
    double work = 0.0;
    FlintRationalPolynomial window;
    FlintRationalPolynomial lower;
    FlintRationalPolynomial block;
    FlintRationalPolynomial rest;
    FlintRational coefficient;
    for (slong done = bySquares ? quotientLength : 0; done < quotientLength;) {
        const double windowBits = std::max(rationalBits(active), dividendBits);
        const auto blockWork = [&](slong length) {
            return static_cast<double>(n + length) * blockBits(windowBits, static_cast<double>(length));
        };
        if (blockWork(1) > MAX_BLOCK_BITS || work > MAX_DIVISION_BITS)
            throw PolynRefusal(DIVISION_TOO_LONG_TO_COMPUTE_TEXT);
        slong low = 1;
        slong high = quotientLength - done;
        while (low < high) {
            const slong middle = low + (high - low + 1) / 2;
            if (blockWork(middle) <= MAX_BLOCK_BITS)
                low = middle;
            else
                high = middle - 1;
        }
        const slong length = low;
        // The window: the remainder's top n coefficients over the next `length` of P.
        const slong bottom = topDegree - done - n - length + 1;
        setCoefficientRange(lower, p, bottom, length);
        fmpq_poly_shift_left(window.get(), active.get(), length);
        fmpq_poly_add(window.get(), window.get(), lower.get());
        fmpq_poly_divrem(block.get(), rest.get(), window.get(), divisorPolynomial.get());
        fmpq_poly_swap(active.get(), rest.get());
        for (slong j = writeQuotient ? length - 1 : -1; j >= 0; --j) {
            fmpq_poly_get_coeff_fmpq(coefficient.get(), block.get(), j);
            if (fmpq_is_zero(coefficient.get()))
                continue;
            if (quotient.size() >= static_cast<std::size_t>(MAX_DIVISION_STEPS))
                throw PolynRefusal(DIVISION_TOO_LONG_TEXT);
            if (!fmpq_is_one(quotientScale.get()))
                fmpq_mul(coefficient.get(), coefficient.get(), quotientScale.get());
            const std::uint64_t index = static_cast<std::uint64_t>(bottom + j);
            quotient.emplace_back(rationalText(coefficient.get()), static_cast<std::int64_t>(index * stride));
            quotientDigits += coefficientDigits(quotient.back().first);
            if (quotientDigits > static_cast<double>(MAX_RESULT_DIGITS))
                throw PolynRefusal(RESULT_TOO_LARGE_TEXT);
        }
        work += static_cast<double>(n + length) * (windowBits + std::max(rationalBits(active), rationalBits(block)));
        done += length;
    }

    std::vector<std::pair<std::string, std::int64_t>> remainder;
    double remainderDigits = 0.0;
    for (slong i = writeRemainder ? n - 1 : -1; i >= 0; --i) {
        fmpq_poly_get_coeff_fmpq(coefficient.get(), active.get(), i);
        if (fmpq_is_zero(coefficient.get()))
            continue;
        if (!fmpq_is_one(remainderScale.get()))
            fmpq_mul(coefficient.get(), coefficient.get(), remainderScale.get());
        const std::uint64_t exponent = static_cast<std::uint64_t>(form.low) + static_cast<std::uint64_t>(i) * stride;
        remainder.emplace_back(rationalText(coefficient.get()), static_cast<std::int64_t>(exponent));
        remainderDigits += coefficientDigits(remainder.back().first);
        if (remainderDigits > static_cast<double>(MAX_RESULT_DIGITS))
            throw PolynRefusal(RESULT_TOO_LARGE_TEXT);
    }
    result.first = quotient.empty() ? zeroPolynomial() : linkedByNext(quotient);
    result.second = remainder.empty() ? zeroPolynomial() : linkedByPrev(remainder);
    return true;
}

}  // namespace vorlan::polyn_detail
