#include "engine/polyn/polyn.h"

#include <flint/fmpz.h>
#include <flint/fmpz_poly.h>
#include <gmp.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <unordered_map>
#include <limits>
#include <numeric>

#include "arith/gmp_text.h"
#include "arith/limbs/natural.h"
#include "engine/calc_engine.h"
#include "engine/limits.h"
#include "engine/polyn/threaded_tree_for_polyn.h"

namespace vorlan {
namespace {

const char* const EXPONENT_RANGE_TEXT =
    "An exponent of the result would be beyond the 64-bit integer range; it cannot be computed.";
const char* const ZERO_DIVISOR_TEXT = "The divisor is the zero polynomial; the division is undefined.";
const char* const DIVISION_TOO_LONG_TEXT =
    "The quotient would have more than 100000 terms; it is too large to compute.";
// Two whole coefficients of more digits than this that do not divide each other have no
// quotient in lowest terms within a few seconds.
constexpr std::size_t MAX_QUOTIENT_FRACTION_DIGITS = 1'000'000;
const char* const QUOTIENT_FRACTION_TOO_LARGE_TEXT =
    "A coefficient of the quotient would be a fraction of numbers of more than 1000000 digits; "
    "it is too large to compute.";
const char* const POWER_TOO_MANY_TERMS_TEXT =
    "The power would have more than 10000 terms; it is too large to compute.";
const char* const NEGATIVE_POWER_TEXT = "The exponent of a polynomial power must be a non-negative integer.";

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// An integer text in the form the exact operations write it: an optional "-", no leading
// zero, not "-0". For these the coefficient arithmetic runs on GMP directly and gives the
// same text as the fraction operations, without their text conversions.
bool isPlainInteger(const std::string& text)
{
    std::size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
    if (i == text.size())
        return false;
    if (text[i] == '0')
        return text.size() == 1;
    for (; i < text.size(); ++i)
        if (!isDigit(text[i]))
            return false;
    return true;
}

// Whole coefficients of more digits than this are computed on Natural: GMP's decimal
// conversions take seconds at millions of digits (a constant such as 29^9^7), while the
// texts of Natural convert in linear time. Smaller ones stay on GMP, whose products and
// sums of small numbers are faster.
constexpr std::size_t MANY_DIGITS = 10'000;

// A plain integer for GMP: the sum of products that a merged product collects.
class GmpWhole {
public:
    GmpWhole() = default;
    explicit GmpWhole(const std::string& text) : m_value(text) {}
    void addProduct(const GmpWhole& x, const GmpWhole& y)
    {
        mpz_addmul(m_value.get(), x.m_value.get(), y.m_value.get());
    }
    void add(const GmpWhole& x) { mpz_add(m_value.get(), m_value.get(), x.m_value.get()); }
    void subtract(const GmpWhole& x) { mpz_sub(m_value.get(), m_value.get(), x.m_value.get()); }
    std::string text() const { return m_value.text(); }

private:
    GmpInteger m_value;
};

// A plain integer of many digits as a sign and a Natural; its text is the one GMP writes.
class NaturalWhole {
public:
    NaturalWhole() = default;
    explicit NaturalWhole(const std::string& text)
        : m_negative(!text.empty() && text[0] == '-'),
          m_magnitude(Natural::fromDigits(std::string_view(text).substr(m_negative ? 1 : 0)))
    {
    }
    void addProduct(const NaturalWhole& x, const NaturalWhole& y)
    {
        addSigned(x.m_negative != y.m_negative, x.m_magnitude * y.m_magnitude);
    }
    void add(const NaturalWhole& x) { addSigned(x.m_negative, x.m_magnitude); }
    void subtract(const NaturalWhole& x) { addSigned(!x.m_negative, x.m_magnitude); }
    std::string text() const
    {
        std::string out(m_negative && !m_magnitude.isZero() ? 1 : 0, '-');
        m_magnitude.appendDigits(out);
        return out;
    }

private:
    void addSigned(bool negative, const Natural& magnitude)
    {
        if (negative == m_negative) {
            m_magnitude += magnitude;
        } else if (m_magnitude >= magnitude) {
            m_magnitude -= magnitude;
        } else {
            m_magnitude = magnitude - m_magnitude;
            m_negative = negative;
        }
    }

    bool m_negative = false;
    Natural m_magnitude;
};

bool anyWithManyDigits(std::initializer_list<const std::string*> texts)
{
    return std::any_of(texts.begin(), texts.end(), [](const std::string* t) { return t->size() > MANY_DIGITS; });
}

// a + b (`op` add) or a - b (subtract) of two plain integers, on the whole-number type.
template <typename Whole>
std::string wholeOperation(const std::string& a, const std::string& b, void (Whole::*op)(const Whole&))
{
    Whole x(a);
    (x.*op)(Whole(b));
    return x.text();
}

// a * b of two plain integers: the one product added to zero.
template <typename Whole>
std::string wholeProduct(const std::string& a, const std::string& b)
{
    Whole product;
    product.addProduct(Whole(a), Whole(b));
    return product.text();
}

std::int64_t addExponents(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        throw PolynRefusal(EXPONENT_RANGE_TEXT);
    return sum;
}

std::int64_t subtractExponents(std::int64_t a, std::int64_t b)
{
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference))
        throw PolynRefusal(EXPONENT_RANGE_TEXT);
    return difference;
}

std::string negated(const std::string& coefficient)
{
    if (!coefficient.empty() && coefficient[0] == '-')
        return coefficient.substr(1);
    std::string out(1, '-');
    const bool plus = !coefficient.empty() && coefficient[0] == '+';
    out.append(coefficient, plus ? 1 : 0, std::string::npos);
    return out;
}

// The terms of a list from its handle along next (forward) or prev.
std::vector<PolyTerm*> walk(const PolyList& list, bool forward)
{
    std::vector<PolyTerm*> terms;
    for (PolyTerm* t = list.handle(); t != nullptr; t = forward ? t->next : t->prev)
        terms.push_back(t);
    return terms;
}

// Links `term` behind `last` of `list` (along next, or along prev for a list held from its
// highest term), or makes it the handle of the empty list; `last` becomes `term`.
void appendLinked(PolyList& list, PolyTerm*& last, PolyTerm* term, bool alongNext)
{
    if (last == nullptr) {
        list.setHandle(term);
    } else {
        (alongNext ? last->next : last->prev) = term;
        (alongNext ? term->prev : term->next) = last;
    }
    last = term;
}

// A new list of the given terms in this order, the handle being the first: each term is
// linked to the one before it along next (`alongNext`) or along prev (a list held from its
// highest term and walked descending by prev).
PolyList linkedTerms(const std::vector<std::pair<std::string, std::int64_t>>& terms, bool alongNext)
{
    PolyList list;
    PolyTerm* last = nullptr;
    for (const auto& [coefficient, exponent] : terms)
        appendLinked(list, last, list.new_term(coefficient, exponent), alongNext);
    return list;
}

}  // namespace

PolyList linkedByNext(const std::vector<std::pair<std::string, std::int64_t>>& terms)
{
    return linkedTerms(terms, true);
}

namespace {

PolyList linkedByPrev(const std::vector<std::pair<std::string, std::int64_t>>& terms)
{
    return linkedTerms(terms, false);
}

PolyList copyOf(const PolyList& list)
{
    std::vector<std::pair<std::string, std::int64_t>> terms;
    for (const PolyTerm* t : walk(list, false))
        terms.emplace_back(t->coefficient, t->exponent);
    return linkedByPrev(terms);
}

PolyList zeroPolynomial()
{
    PolyList list;
    list.setHandle(list.new_term("0", 0));
    return list;
}

bool isZeroPolynomial(const PolyList& list)
{
    for (const PolyTerm* t = list.handle(); t != nullptr; t = t->prev)
        if (!isZeroCoefficient(t->coefficient))
            return false;
    return true;
}

// log10 of the magnitude of the digits of a number text read as an integer (point ignored),
// and the number of its decimals.
double digitsLog10(const std::string& digits)
{
    std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return 0.0;
    const std::string significant = digits.substr(first);
    const double lead = std::stod(significant.substr(0, std::min<std::size_t>(15, significant.size())));
    return std::log10(lead) + static_cast<double>(significant.size() - std::min<std::size_t>(15, significant.size()));
}

// Bounds of the numerator and denominator of a coefficient text, as log10 values.
void coefficientSize(const std::string& coefficient, double& numeratorLog, double& denominatorLog)
{
    std::string digits;
    double decimals = 0.0;
    bool afterPoint = false;
    bool afterBar = false;
    std::string denominator;
    for (char c : coefficient) {
        if (c == '|') {
            afterBar = true;
        } else if (c == '.') {
            afterPoint = true;
        } else if (isDigit(c)) {
            if (afterBar)
                denominator.push_back(c);
            else
                digits.push_back(c);
            if (afterPoint && !afterBar)
                decimals += 1.0;
        }
    }
    numeratorLog = digitsLog10(digits);
    denominatorLog = decimals + (denominator.empty() ? 0.0 : digitsLog10(denominator) + 1.0);
}

}  // namespace

// ---- Terms and lists ---------------------------------------------------------------------

PolyTerm* PolyList::new_term(const std::string& coefficient, std::int64_t exponent)
{
    m_terms.push_back(std::make_unique<PolyTerm>());
    PolyTerm* term = m_terms.back().get();
    term->coefficient = coefficient;
    term->exponent = exponent;
    return term;
}

std::string exponent_to_string(std::int64_t exponent) { return std::to_string(exponent); }

bool isZeroCoefficient(const std::string& coefficient)
{
    std::size_t i = 0;
    if (i < coefficient.size() && (coefficient[i] == '-' || coefficient[i] == '+'))
        ++i;
    bool digit = false;
    bool point = false;
    for (; i < coefficient.size() && coefficient[i] != '|'; ++i) {
        if (coefficient[i] == '0')
            digit = true;
        else if (coefficient[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    if (!digit)
        return false;
    if (i == coefficient.size())
        return true;
    // A zero numerator over a denominator that is a number other than zero.
    const std::string denominator = coefficient.substr(i + 1);
    return !denominator.empty() && denominator.find_first_not_of("0123456789.") == std::string::npos
           && denominator.find_first_not_of("0.") != std::string::npos;
}

// ---- Reading -----------------------------------------------------------------------------

std::string read_coefficient(const std::string& text, std::size_t& cursor)
{
    std::string taken;
    if (cursor < text.size() && text[cursor] == '-')
        taken.push_back(text[cursor++]);
    if (cursor < text.size() && isDigit(text[cursor])) {
        taken.push_back(text[cursor++]);
        if (cursor < text.size() && text[cursor] == '.')
            taken.push_back(text[cursor++]);
    }
    while (cursor < text.size() && isDigit(text[cursor]))
        taken.push_back(text[cursor++]);
    const bool atX = cursor < text.size() && text[cursor] == 'x';
    // A sign with no digits is a sign of "1" before x, of "0" elsewhere.
    if (taken.empty() || taken == "-")
        taken += atX ? "1" : "0";
    return taken;
}

std::string read_signed_coefficient(const std::string& text, std::size_t& cursor)
{
    while (cursor < text.size() && isSpace(text[cursor]))
        ++cursor;
    char sign = 0;
    if (cursor < text.size() && (text[cursor] == '+' || text[cursor] == '-'))
        sign = text[cursor++];
    std::string coefficient = read_coefficient(text, cursor);
    if (sign == '-')
        coefficient = negated(coefficient);  // two minus signs make a plus
    return coefficient;
}

namespace {

// The exponent after "x^" at the cursor, read like strtoll; false when no digit is read.
// A value beyond the 64-bit range is not an exponent a term can have.
bool readExponent(const std::string& text, std::size_t& cursor, std::int64_t& exponent, bool& outOfRange)
{
    const char* start = text.c_str() + cursor;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(start, &end, 10);
    if (end == start)
        return false;
    outOfRange = errno == ERANGE;
    exponent = value;
    cursor += static_cast<std::size_t>(end - start);
    return true;
}

}  // namespace

PolyTerm* read_term(PolyList& list, const std::string& text, std::size_t& cursor)
{
    const std::string coefficient = read_signed_coefficient(text, cursor);
    if (cursor < text.size() && text[cursor] == '*')
        ++cursor;
    while (cursor < text.size() && isSpace(text[cursor]))
        ++cursor;
    std::int64_t exponent = 0;
    if (cursor == text.size() || text[cursor] == '+' || text[cursor] == '-') {
        exponent = 0;
    } else if (text[cursor] == 'x') {
        ++cursor;
        if (cursor == text.size() || text[cursor] == '+' || text[cursor] == '-') {
            exponent = 1;
        } else if (text[cursor] == '^') {
            ++cursor;
            const char c = cursor < text.size() ? text[cursor] : '\0';
            if (isDigit(c) || c == '+' || c == '-') {
                bool outOfRange = false;
                if (!readExponent(text, cursor, exponent, outOfRange))
                    exponent = 1;
                else if (outOfRange)
                    exponent = BAD_AFTER_CARET;
            } else {
                exponent = BAD_AFTER_CARET;
            }
        } else {
            exponent = BAD_AFTER_X;
        }
    } else {
        exponent = BAD_IN_PLACE_OF_X;
    }
    return list.new_term(coefficient, exponent);
}

PolyTerm* read_term_lenient(PolyList& list, const std::string& text, std::size_t& cursor)
{
    const std::string coefficient = read_signed_coefficient(text, cursor);
    if (cursor < text.size() && text[cursor] == '*')
        ++cursor;
    while (cursor < text.size() && isSpace(text[cursor]))
        ++cursor;
    std::int64_t exponent = 0;
    if (cursor < text.size() && text[cursor] == 'x') {
        ++cursor;
        exponent = 1;
        if (cursor < text.size() && text[cursor] == '^') {
            ++cursor;
            bool outOfRange = false;
            if (!readExponent(text, cursor, exponent, outOfRange))
                exponent = 1;
        }
    }
    return list.new_term(coefficient, exponent);
}

namespace {

bool isErrorExponent(std::int64_t exponent)
{
    return exponent == BAD_AFTER_CARET || exponent == BAD_AFTER_X || exponent == BAD_IN_PLACE_OF_X;
}

template <typename ReadTerm>
PolyList parseWith(const std::string& text, bool& ok, ReadTerm readTerm, bool strict)
{
    ok = true;
    PolyList list;
    PolyTerm* last = nullptr;
    std::size_t cursor = 0;
    while (cursor < text.size()) {
        const std::size_t before = cursor;
        PolyTerm* term = readTerm(list, text, cursor);
        if (strict && isErrorExponent(term->exponent)) {
            ok = false;
            return PolyList();
        }
        appendLinked(list, last, term, true);
        // A character that no term can begin with ends the reading.
        if (cursor == before) {
            if (strict) {
                ok = false;
                return PolyList();
            }
            break;
        }
    }
    return list;
}

}  // namespace

PolyList parse_polynomial(const std::string& text, bool& ok) { return parseWith(text, ok, read_term, true); }

PolyList parse_polynomial_lenient(const std::string& text)
{
    bool ok = true;
    return parseWith(text, ok, read_term_lenient, false);
}

// ---- Coefficient arithmetic ---------------------------------------------------------------

// Whole coefficients take one integer operation (`wholeText`, given the whole-number type);
// any other coefficient takes the exact fraction operation of a fresh engine.
template <typename WholeText, typename FractionOperation>
std::string coefficientOperation(const std::string& a, const std::string& b, WholeText wholeText,
                                 FractionOperation fractionOperation)
{
    if (isPlainInteger(a) && isPlainInteger(b)) {
        if (anyWithManyDigits({&a, &b}))
            return wholeText(NaturalWhole());
        return wholeText(GmpWhole());
    }
    CalcEngine engine;
    return fractionOperation(engine);
}

std::string coefficientPlus(const std::string& a, const std::string& b)
{
    const auto whole = [&]<typename Whole>(Whole) { return wholeOperation<Whole>(a, b, &Whole::add); };
    return coefficientOperation(a, b, whole, [&](CalcEngine& engine) {
        // A sum of fraction texts is an exact fraction; "plus" would join them as symbols.
        if (a.find('|') != std::string::npos || b.find('|') != std::string::npos)
            return engine.fr_addition(a, b);
        return std::string(engine.plus(a, b));
    });
}

std::string coefficientMinus(const std::string& a, const std::string& b)
{
    // Equal integers cancel without being read: the difference of two equal powers has
    // thousands of coefficients of hundreds of digits.
    if (a == b && isPlainInteger(a))
        return "0";
    const auto whole = [&]<typename Whole>(Whole) { return wholeOperation<Whole>(a, b, &Whole::subtract); };
    return coefficientOperation(a, b, whole, [&](CalcEngine& engine) { return engine.fr_subtraction(a, b); });
}

std::string coefficientTimes(const std::string& a, const std::string& b)
{
    const auto whole = [&]<typename Whole>(Whole) { return wholeProduct<Whole>(a, b); };
    return coefficientOperation(a, b, whole, [&](CalcEngine& engine) { return engine.fr_multiplication(a, b); });
}

namespace {

// The quotient a/b of plain integers of many digits in lowest terms, as the GMP road below
// writes it, when one of them divides the other or b is below one limb (10^9); false for
// any other quotient.
bool naturalQuotient(const std::string& a, const std::string& b, std::string& quotient)
{
    const auto magnitude = [](const std::string& text) {
        return Natural::fromDigits(std::string_view(text).substr(text[0] == '-' ? 1 : 0));
    };
    const Natural x = magnitude(a);
    const Natural y = magnitude(b);
    Natural numerator(1);
    Natural denominator(1);
    Natural rest;
    if (y.limbCount() == 1) {
        const std::uint32_t divisor = y.limbs()[0];
        std::uint32_t small = 0;
        numerator = divmodSmall(x, divisor, small);
        // A rest leaves the part of the divisor that it shares with x to divide by.
        const std::uint32_t common = std::gcd(divisor, small);
        if (small != 0)
            numerator = divmodSmall(x, common, small);
        denominator = Natural(divisor / common);
    } else if (x.isZero()) {
        numerator = Natural();
    } else if (x < y) {
        divmod(y, x, denominator, rest);
    } else {
        divmod(x, y, numerator, rest);
    }
    if (!rest.isZero())
        return false;
    const bool negative = (a[0] == '-') != (b[0] == '-') && !numerator.isZero();
    quotient.assign(negative ? 1 : 0, '-');
    numerator.appendDigits(quotient);
    if (!denominator.isOne()) {
        quotient.push_back('|');
        denominator.appendDigits(quotient);
    }
    return true;
}

}  // namespace

std::string coefficientDivide(const std::string& a, const std::string& b)
{
    if (isPlainInteger(a) && isPlainInteger(b) && b != "0") {
        std::string quotient;
        if (anyWithManyDigits({&a, &b}) && naturalQuotient(a, b, quotient))
            return quotient;
        // Lowest terms need the greatest common divisor of the two, which takes seconds
        // once both have millions of digits.
        const auto digits = [](const std::string& text) { return text.size() - (text[0] == '-' ? 1 : 0); };
        if (std::min(digits(a), digits(b)) > MAX_QUOTIENT_FRACTION_DIGITS)
            throw PolynRefusal(QUOTIENT_FRACTION_TOO_LARGE_TEXT);
        GmpInteger x(a), y(b), g;
        mpz_gcd(g.get(), x.get(), y.get());
        mpz_divexact(x.get(), x.get(), g.get());
        mpz_divexact(y.get(), y.get(), g.get());
        if (mpz_sgn(y.get()) < 0) {
            mpz_neg(x.get(), x.get());
            mpz_neg(y.get(), y.get());
        }
        if (mpz_cmp_ui(y.get(), 1) == 0)
            return x.text();
        return x.text() + "|" + y.text();
    }
    CalcEngine engine;
    return engine.fr_division(a, b);
}

// ---- Sorting and merging -----------------------------------------------------------------

PolyList poly_merge_like_terms(const PolyList& list)
{
    // Terms already in strictly falling or rising order (every result of an operation)
    // have no like terms to merge: the sorted list is the terms themselves, which the
    // tree would find only after walking down its one long branch for each of them.
    std::vector<const PolyTerm*> terms;
    bool falling = true;
    bool rising = true;
    for (const PolyTerm* t = list.handle(); t != nullptr && (falling || rising); t = t->next) {
        if (!terms.empty()) {
            falling = falling && t->exponent < terms.back()->exponent;
            rising = rising && t->exponent > terms.back()->exponent;
        }
        terms.push_back(t);
    }
    if (terms.empty() || !(falling || rising)) {
        ThreadedTree tree;
        return buildThreadedTree(list, tree);
    }
    if (rising)
        std::reverse(terms.begin(), terms.end());
    PolyList sorted;
    PolyTerm* last = nullptr;
    for (const PolyTerm* t : terms)
        appendLinked(sorted, last, sorted.new_term(t->coefficient, t->exponent), false);
    return sorted;
}

// ---- Addition and subtraction ------------------------------------------------------------

PolyList poly_addition_DES(const PolyList& a, const PolyList& b)
{
    std::vector<std::pair<std::string, std::int64_t>> terms;
    const PolyTerm* p = a.handle();
    const PolyTerm* q = b.handle();
    while (p != nullptr && q != nullptr) {
        if (p->exponent == q->exponent) {
            terms.emplace_back(coefficientPlus(p->coefficient, q->coefficient), p->exponent);
            p = p->prev;
            q = q->prev;
        } else if (p->exponent > q->exponent) {
            terms.emplace_back(p->coefficient, p->exponent);
            p = p->prev;
        } else {
            terms.emplace_back(q->coefficient, q->exponent);
            q = q->prev;
        }
    }
    for (; p != nullptr; p = p->prev)
        terms.emplace_back(p->coefficient, p->exponent);
    for (; q != nullptr; q = q->prev)
        terms.emplace_back(q->coefficient, q->exponent);
    if (terms.empty())
        terms.emplace_back("0", 0);
    return linkedByNext(terms);
}

PolyList poly_subtraction_DES(const PolyList& a, const PolyList& b)
{
    std::vector<std::pair<std::string, std::int64_t>> terms;
    const PolyTerm* p = a.handle();
    const PolyTerm* q = b.handle();
    while (p != nullptr && q != nullptr) {
        if (p->exponent == q->exponent) {
            terms.emplace_back(coefficientMinus(p->coefficient, q->coefficient), p->exponent);
            p = p->prev;
            q = q->prev;
        } else if (p->exponent > q->exponent) {
            terms.emplace_back(p->coefficient, p->exponent);
            p = p->prev;
        } else {
            terms.emplace_back(negated(q->coefficient), q->exponent);
            q = q->prev;
        }
    }
    for (; p != nullptr; p = p->prev)
        terms.emplace_back(p->coefficient, p->exponent);
    for (; q != nullptr; q = q->prev)
        terms.emplace_back(negated(q->coefficient), q->exponent);
    if (terms.empty())
        terms.emplace_back("0", 0);
    PolyList result = linkedByPrev(terms);
    poly_remove_zero_terms_reverse(result);
    return result;
}

// ---- Multiplication ----------------------------------------------------------------------

PolyList poly_multiplication_DES(const PolyList& a, const PolyList& b)
{
    std::vector<std::pair<std::string, std::int64_t>> terms;
    for (const PolyTerm* p = a.handle(); p != nullptr; p = p->prev)
        for (const PolyTerm* q = b.handle(); q != nullptr; q = q->prev)
            terms.emplace_back(coefficientTimes(p->coefficient, q->coefficient),
                               addExponents(p->exponent, q->exponent));
    if (terms.empty())
        terms.emplace_back("0", 0);
    return linkedByNext(terms);
}

namespace {

// The merged product of terms with plain integer coefficients, on the whole-number type
// `Whole`: each coefficient is read once and the like terms are summed as they arise. The
// square of a list (`square`) reads its coefficients once for both sides, so that a term
// times itself is a squaring.
template <typename Whole>
PolyList wholeProductOfTerms(const std::vector<PolyTerm*>& left, const std::vector<PolyTerm*>& right, bool square)
{
    std::deque<Whole> leftValues;
    std::deque<Whole> rightValues;
    for (const PolyTerm* t : left)
        leftValues.emplace_back(t->coefficient);
    if (!square)
        for (const PolyTerm* t : right)
            rightValues.emplace_back(t->coefficient);
    const std::deque<Whole>& rightSide = square ? leftValues : rightValues;
    std::unordered_map<std::int64_t, std::size_t> slotOf;
    std::vector<std::int64_t> exponents;
    std::deque<Whole> sums;
    for (std::size_t i = 0; i < left.size(); ++i) {
        for (std::size_t j = 0; j < right.size(); ++j) {
            const std::int64_t exponent = addExponents(left[i]->exponent, right[j]->exponent);
            auto [slot, added] = slotOf.emplace(exponent, sums.size());
            if (added) {
                sums.emplace_back();
                exponents.push_back(exponent);
            }
            sums[slot->second].addProduct(leftValues[i], rightSide[j]);
        }
    }
    std::vector<std::size_t> order(exponents.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) { return exponents[i] > exponents[j]; });
    std::vector<std::pair<std::string, std::int64_t>> terms;
    terms.reserve(order.size());
    for (std::size_t i : order)
        terms.emplace_back(sums[i].text(), exponents[i]);
    return linkedByPrev(terms);
}

// The merged product when every coefficient is a plain integer: a power's products cost
// one multiply-add per pair instead of two text conversions and a tree step. The result
// is the one the tree gives: the same sums, sorted by exponent.
bool integerProduct(const PolyList& a, const PolyList& b, PolyList& product)
{
    const std::vector<PolyTerm*> left = walk(a, false);
    const std::vector<PolyTerm*> right = walk(b, false);
    bool manyDigits = false;
    for (const std::vector<PolyTerm*>* side : {&left, &right}) {
        for (const PolyTerm* t : *side) {
            if (!isPlainInteger(t->coefficient))
                return false;
            manyDigits = manyDigits || anyWithManyDigits({&t->coefficient});
        }
    }
    if (left.empty() || right.empty())
        return false;
    const bool square = &a == &b;
    product = manyDigits ? wholeProductOfTerms<NaturalWhole>(left, right, square)
                         : wholeProductOfTerms<GmpWhole>(left, right, square);
    return true;
}

// ---- Integer polynomials on FLINT ---------------------------------------------------------
//
// A product or power of polynomials with plain integer coefficients is computed as one
// product or power of FLINT integer polynomials, whose fast multiplication takes the whole
// of it at once, instead of one multiply-add per pair of terms. FLINT holds a polynomial
// densely, so the terms are written as x^low * P(x^stride), stride being the greatest
// common divisor of the exponent distances: (x^2+1)^3000 is (y+1)^3000 with y = x^2.
// Polynomials whose terms are too far apart even so keep the road above, and so do
// coefficients of many digits, which convert from and to decimal texts faster on Natural.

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

// The nonzero terms of a list (descending by prev), the extremes of all its exponents,
// zero terms included, and whether a coefficient has many digits; false when a
// coefficient is no plain integer.
struct IntegerTerms {
    std::vector<const PolyTerm*> nonzero;
    std::int64_t lowest = std::numeric_limits<std::int64_t>::max();
    std::int64_t highest = std::numeric_limits<std::int64_t>::min();
    bool manyDigits = false;
};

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

std::uint64_t exponentDistance(std::int64_t from, std::int64_t to)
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

// An upper bound of ln|c| for a plain integer text c other than "0".
double integerLogBound(const std::string& text)
{
    const std::size_t start = text[0] == '-' ? 1 : 0;
    const std::size_t length = text.size() - start;
    const std::size_t lead = std::min<std::size_t>(15, length);
    // Up to 15 digits the value is exact; beyond, the leading digits are rounded up.
    const double leading = std::stod(text.substr(start, lead)) + (length > lead ? 1.0 : 0.0);
    return (std::log10(leading) + static_cast<double>(length - lead)) * std::log(10.0);
}

// The decimal digits of a coefficient whose magnitude is at most e^bound: a little is
// added for the rounding of the bounds, which only ever counts a digit more.
double digitsOfLogBound(double bound)
{
    const double log10 = std::max(bound, 0.0) / std::log(10.0);
    return std::floor(log10 * (1.0 + 1e-12) + 1e-9) + 1.0;
}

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

// The refusal of a product on FLINT by what it makes, or null: at most as many terms as a
// power may have (the dense form of the product, or every pair of terms when fewer), and
// at most as many digits as any result, each coefficient being a sum of at most as many
// products as the shorter factor has terms.
const char* flintProductRefusal(const FlintFactors& factors)
{
    const auto largestLog = [](const IntegerTerms& terms) {
        double largest = 0.0;
        for (const PolyTerm* t : terms.nonzero)
            largest = std::max(largest, integerLogBound(t->coefficient));
        return largest;
    };
    const double leftTerms = static_cast<double>(factors.left.nonzero.size());
    const double rightTerms = static_cast<double>(factors.right.nonzero.size());
    const double terms =
        std::min(leftTerms * rightTerms, static_cast<double>(factors.leftForm.degree)
                                             + static_cast<double>(factors.rightForm.degree) + 1.0);
    if (terms > MAX_POWER_TERMS * 1.0000001)
        return PRODUCT_TOO_LARGE_TEXT;
    const double digits = digitsOfLogBound(largestLog(factors.left) + largestLog(factors.right)
                                           + std::log(std::min(leftTerms, rightTerms)));
    if (terms * digits > static_cast<double>(MAX_RESULT_DIGITS))
        return RESULT_TOO_LARGE_TEXT;
    return nullptr;
}

// ---- The cost of the text road -------------------------------------------------------------
//
// Coefficients that are not plain integers (fractions "p|q", decimals) are multiplied and
// summed as texts, each pair of terms of a product costing one product and one sum of
// coefficient texts. A pair of short decimals costs one unit (some 5 microseconds) and a
// unit more for every 200 digits; a pair with a fraction costs twice as much and grows
// five times faster by its digits, which the reductions of the fractions read again; long
// texts of either kind grow with the square of their digits. Products and powers on this
// road (a power's digits bounded from above at every step) are refused beyond
// MAX_TEXT_ROAD_UNITS units, some two to three seconds.

// The units of one pair of coefficient texts of `digits` characters together.
double textPairCost(double digits, bool fraction)
{
    const double square = (digits / 2000.0) * (digits / 2000.0);
    return fraction ? 2.0 * (1.0 + digits / 40.0) + square : 1.0 + digits / 200.0 + square;
}

bool isFractionText(const std::string& coefficient) { return coefficient.find('|') != std::string::npos; }

// The units of the product of two lists of coefficients on the text road, summed over
// every pair from the lengths of the texts.
double textProductCost(const std::vector<PolyTerm*>& left, const std::vector<PolyTerm*>& right)
{
    bool fraction = false;
    struct Sums {
        double count = 0.0;
        double length = 0.0;
        double square = 0.0;
    };
    const auto sums = [&](const std::vector<PolyTerm*>& side) {
        Sums s;
        for (const PolyTerm* t : side) {
            const double length = static_cast<double>(t->coefficient.size());
            s.count += 1.0;
            s.length += length;
            s.square += length * length;
            fraction = fraction || isFractionText(t->coefficient);
        }
        return s;
    };
    const Sums a = sums(left);
    const Sums b = sums(right);
    // Over all pairs: the sum of the lengths and of the squares of the summed lengths.
    const double pairs = a.count * b.count;
    const double lengths = a.length * b.count + b.length * a.count;
    const double squares = a.square * b.count + 2.0 * a.length * b.length + b.square * a.count;
    const double quadratic = squares / 4e6;
    return fraction ? 2.0 * (pairs + lengths / 40.0) + quadratic : pairs + lengths / 200.0 + quadratic;
}

}  // namespace

const char* poly_product_refusal(const PolyList& a, const PolyList& b)
{
    const std::vector<PolyTerm*> left = walk(a, false);
    const std::vector<PolyTerm*> right = walk(b, false);
    const double pairs = static_cast<double>(left.size()) * static_cast<double>(right.size());
    if (pairs <= MAX_TEXT_PRODUCT_PAIRS) {
        for (const std::vector<PolyTerm*>* side : {&left, &right})
            for (const PolyTerm* t : *side)
                if (!isPlainInteger(t->coefficient))
                    return textProductCost(left, right) > MAX_TEXT_ROAD_UNITS ? PRODUCT_TOO_LARGE_TEXT : nullptr;
        return nullptr;
    }
    if (pairs > MAX_INTEGER_PRODUCT_PAIRS) {
        // Beyond the pairs that the roads above take, only FLINT computes the product.
        FlintFactors factors;
        return readFlintFactors(a, b, factors) ? flintProductRefusal(factors) : PRODUCT_TOO_LARGE_TEXT;
    }
    for (const std::vector<PolyTerm*>* side : {&left, &right})
        for (const PolyTerm* t : *side)
            if (!isPlainInteger(t->coefficient))
                return PRODUCT_TOO_LARGE_TEXT;
    return nullptr;
}

PolyList poly_multiplication_merged(const PolyList& a, const PolyList& b)
{
    PolyList product;
    if (flintProduct(a, b, product))
        return product;
    if (integerProduct(a, b, product)) {
        poly_remove_zero_terms_reverse(product);
        return product;
    }
    const PolyList raw = poly_multiplication_DES(a, b);
    PolyList merged = poly_merge_like_terms(raw);
    poly_remove_zero_terms_reverse(merged);
    return merged;
}

// ---- Division ----------------------------------------------------------------------------

PolyList poly_leading_quotient(const PolyTerm& a, const PolyTerm& b)
{
    PolyList term;
    term.setHandle(term.new_term(coefficientDivide(a.coefficient, b.coefficient),
                                 subtractExponents(a.exponent, b.exponent)));
    return term;
}

std::pair<PolyList, PolyList> poly_division_DES(const PolyList& a, const PolyList& b)
{
    // Zero terms would make a leading quotient of zero that cancels nothing.
    PolyList divisor = copyOf(b);
    poly_remove_zero_terms_reverse(divisor);
    PolyList remainder = copyOf(a);
    poly_remove_zero_terms_reverse(remainder);
    if (divisor.empty() || isZeroPolynomial(divisor))
        throw PolynRefusal(ZERO_DIVISOR_TEXT);

    std::vector<std::pair<std::string, std::int64_t>> quotient;
    const std::int64_t divisorExponent = divisor.handle()->exponent;
    while (!remainder.empty() && !isZeroPolynomial(remainder)
           && remainder.handle()->exponent >= divisorExponent) {
        if (quotient.size() >= static_cast<std::size_t>(MAX_DIVISION_STEPS))
            throw PolynRefusal(DIVISION_TOO_LONG_TEXT);
        const std::int64_t before = remainder.handle()->exponent;
        const PolyList t = poly_leading_quotient(*remainder.handle(), *divisor.handle());
        quotient.emplace_back(t.handle()->coefficient, t.handle()->exponent);
        PolyList next = poly_subtraction_DES(remainder, poly_multiplication_merged(divisor, t));
        poly_remove_zero_terms_reverse(next);
        remainder = std::move(next);
        // Exact coefficients always cancel the leading term; a step that does not would
        // repeat for ever.
        if (!isZeroPolynomial(remainder) && remainder.handle()->exponent >= before)
            throw PolynRefusal("The leading term did not cancel; the division cannot go on.");
    }
    if (quotient.empty())
        quotient.emplace_back("0", 0);
    if (remainder.empty() || isZeroPolynomial(remainder))
        remainder = zeroPolynomial();
    return {linkedByNext(quotient), std::move(remainder)};
}

// ---- Power and equality -------------------------------------------------------------------

namespace {

// An upper bound of the decimal digits of every coefficient of p^n, for the nonzero terms of
// p with plain integer coefficients: the sum of their magnitudes to the n.
double largestPowerCoefficientDigits(const std::vector<const PolyTerm*>& terms, std::int32_t n)
{
    double top = -std::numeric_limits<double>::infinity();
    std::vector<double> logs;
    for (const PolyTerm* t : terms) {
        logs.push_back(integerLogBound(t->coefficient));
        top = std::max(top, logs.back());
    }
    double sum = 0.0;
    for (double log : logs)
        sum += std::exp(log - top);
    return digitsOfLogBound(n * (top + std::log(sum)));
}

// An upper bound of the decimal digits of all the coefficients of p^n together, for the
// nonzero terms of p with plain integer coefficients, of which at most `resultTerms` are
// nonzero. Written p = x^low * P(x^stride) and |P| for P with its coefficients made
// positive, every coefficient a_j of P^n and every r > 0 satisfy
//     |a_j| <= |P|(r)^n / r^j,
// so with t = ln r each line n ln|P|(e^t) - j t bounds ln|a_j|. A few lines, each touching
// the bound where it is least for one j, bound every coefficient by about its size: the
// binomial coefficients of (x-1)^6000 (7.8 million digits) count a few digits more each,
// where the sum of the coefficients to the n (10.8 million) takes each of them as large as
// the largest.
double integerPowerDigits(const std::vector<const PolyTerm*>& terms, std::int32_t n, double resultTerms)
{
    const DenseForm form = denseForm(terms, 0);
    std::vector<double> logs;
    std::vector<double> distances;
    double largest = -std::numeric_limits<double>::infinity();
    double smallest = std::numeric_limits<double>::infinity();
    for (const PolyTerm* t : terms) {
        logs.push_back(integerLogBound(t->coefficient));
        const std::uint64_t distance = form.stride == 0 ? 0 : exponentDistance(form.low, t->exponent) / form.stride;
        distances.push_back(static_cast<double>(distance));
        largest = std::max(largest, logs.back());
        smallest = std::min(smallest, logs.back());
    }
    const double power = n;
    const double degree = static_cast<double>(form.degree);
    // ln|P|(e^t) and its first two derivatives by t, the weights scaled by the largest.
    const auto logAt = [&](double t, double* first, double* second) {
        double top = -std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < logs.size(); ++i)
            top = std::max(top, logs[i] + distances[i] * t);
        double sum = 0.0;
        double moment1 = 0.0;
        double moment2 = 0.0;
        for (std::size_t i = 0; i < logs.size(); ++i) {
            const double w = std::exp(logs[i] + distances[i] * t - top);
            sum += w;
            moment1 += w * distances[i];
            moment2 += w * distances[i] * distances[i];
        }
        if (first != nullptr)
            *first = moment1 / sum;
        if (second != nullptr)
            *second = moment2 / sum - (moment1 / sum) * (moment1 / sum);
        return top + std::log(sum);
    };
    const double everyCoefficient = largestPowerCoefficientDigits(terms, n);
    const double positions = power * degree + 1.0;
    if (terms.size() < 2 || positions > 8.0 * resultTerms + 4096.0)
        return resultTerms * everyCoefficient;

    // The lines: one touching the bound at each of evenly spread j.
    constexpr int LINES = 64;
    std::vector<double> values{power * logAt(0.0, nullptr, nullptr)};
    std::vector<double> slopes{0.0};
    const double reach = (largest - smallest) + std::log(static_cast<double>(terms.size()) * 2.0 * LINES) + 10.0;
    for (int k = 0; k < LINES; ++k) {
        const double target = (power * degree) * (k + 0.5) / LINES;
        double low = -reach;
        double high = reach;
        double t = 0.0;
        for (int step = 0; step < 100 && high - low > 1e-12 * (1.0 + std::fabs(t)); ++step) {
            double first = 0.0;
            double second = 0.0;
            logAt(t, &first, &second);
            const double miss = power * first - target;
            if (std::fabs(miss) < 1e-9 * (1.0 + target))
                break;
            (miss < 0.0 ? low : high) = t;
            const double newton = second > 0.0 ? t - miss / (power * second) : low - 1.0;
            t = newton > low && newton < high ? newton : 0.5 * (low + high);
        }
        values.push_back(power * logAt(t, nullptr, nullptr));
        slopes.push_back(t);
    }
    std::vector<double> digits(static_cast<std::size_t>(positions));
    for (std::size_t j = 0; j < digits.size(); ++j) {
        double bound = std::numeric_limits<double>::infinity();
        for (std::size_t k = 0; k < values.size(); ++k)
            bound = std::min(bound, values[k] - static_cast<double>(j) * slopes[k]);
        digits[j] = std::min(everyCoefficient, digitsOfLogBound(bound));
    }
    // The lowest and the highest coefficient are the n-th powers of P's.
    for (std::size_t i = 0; i < terms.size(); ++i) {
        if (distances[i] == 0.0)
            digits.front() = std::min(digits.front(), digitsOfLogBound(power * logs[i]));
        if (distances[i] == degree)
            digits.back() = std::min(digits.back(), digitsOfLogBound(power * logs[i]));
    }
    // At most resultTerms of them are nonzero.
    const std::size_t counted =
        std::min(digits.size(), static_cast<std::size_t>(std::ceil(resultTerms * (1.0 - 1e-9))));
    std::nth_element(digits.begin(), digits.begin() + static_cast<std::ptrdiff_t>(counted), digits.end(),
                     std::greater<double>());
    return std::accumulate(digits.begin(), digits.begin() + static_cast<std::ptrdiff_t>(counted), 0.0);
}

// The units of a power on the text road, square and multiply from the highest bit of n
// down, for the nonzero terms of p of which one at least is no plain integer. The terms
// of p^k number at most k times the exponent span in strides, plus one, and at most the
// monomials of degree k in the terms; each coefficient of p^k is at most (sum of |c|)^k
// over (the product of the distinct denominators)^k, so its text has at most k times
// the digits of both, the denominator counted twice for the numerator it scales, and
// k times the most decimals of a coefficient.
double textPowerCost(const PolyList& p, std::int32_t n)
{
    // Zero terms ("0.0") make no terms of the power, but they take part in each product by
    // p and bring their decimals to the sums.
    std::vector<const PolyTerm*> terms;
    double allTerms = 0.0;
    bool fraction = false;
    double mostDecimals = 0.0;
    std::vector<std::string> denominators;
    std::vector<double> logs;
    for (const PolyTerm* t = p.handle(); t != nullptr; t = t->prev) {
        allTerms += 1.0;
        const std::string& c = t->coefficient;
        const std::size_t bar = c.find('|');
        fraction = fraction || bar != std::string::npos;
        std::string digits[2];
        double decimals[2] = {0.0, 0.0};
        int part = 0;
        bool afterPoint = false;
        for (char ch : c) {
            if (ch == '|') {
                part = 1;
                afterPoint = false;
            } else if (ch == '.') {
                afterPoint = true;
            } else if (isDigit(ch)) {
                digits[part].push_back(ch);
                if (afterPoint)
                    decimals[part] += 1.0;
            }
        }
        mostDecimals = std::max(mostDecimals, decimals[0] + decimals[1]);
        if (isZeroCoefficient(c))
            continue;
        terms.push_back(t);
        double log = digitsLog10(digits[0]) - decimals[0];
        if (bar != std::string::npos) {
            log += decimals[1] - digitsLog10(digits[1]);
            denominators.push_back(digits[1]);
        }
        logs.push_back(log);
    }
    if (terms.empty())
        return 0.0;
    double top = *std::max_element(logs.begin(), logs.end());
    double sum = 0.0;
    for (double log : logs)
        sum += std::pow(10.0, log - top);
    std::sort(denominators.begin(), denominators.end());
    denominators.erase(std::unique(denominators.begin(), denominators.end()), denominators.end());
    double denominatorDigits = 0.0;
    for (const std::string& d : denominators)
        denominatorDigits += digitsLog10(d);
    const double perPower = std::max(0.0, top + std::log10(sum)) + 2.0 * denominatorDigits + mostDecimals;

    const DenseForm form = denseForm(terms, 0);
    const double span = static_cast<double>(form.degree);
    const double count = static_cast<double>(terms.size());
    const auto termsOf = [&](double k) {
        const double monomials = std::exp(std::lgamma(k + count) - std::lgamma(k + 1.0) - std::lgamma(count));
        return std::min(span * k + 1.0, monomials);
    };
    // A coefficient text of p^k: its digits, and a sign, point or bar.
    const auto textOf = [&](double k) { return k * perPower + 2.0; };
    std::vector<std::int32_t> halves;
    for (std::int32_t k = n; k >= 1; k /= 2)
        halves.push_back(k);
    double cost = 0.0;
    double k = 1.0;
    for (std::size_t i = halves.size() - 1; i-- > 0;) {
        const double squared = termsOf(k);
        cost += squared * squared * textPairCost(2.0 * textOf(k), fraction);
        k *= 2.0;
        if (halves[i] % 2 == 1) {
            cost += termsOf(k) * allTerms * textPairCost(textOf(k) + textOf(1.0), fraction);
            k += 1.0;
        }
    }
    return cost;
}

const char* const POWER_TOO_LONG_TEXT = "The power would take more than 3 seconds; it is too long to compute.";

// Refuses a power whose result cannot be held or computed in reasonable time, before any
// product is formed, and gives the bound of its number of terms: the terms are bounded by
// both the exponent span and the number of monomials of degree n in the terms, the
// coefficients by (number of terms * largest numerator)^n over the product of the
// denominators to the n; integer coefficients that pass that bound are measured one by one.
// With plain integer coefficients, whose products are computed on FLINT or summed on GMP,
// the span counts in strides: the power of x^low * P(x^stride) has at most n * deg P + 1
// terms. Other coefficients are multiplied as texts, a thousand times slower, and keep
// the whole span as their bound.
double checkPowerSize(const PolyList& p, std::int32_t n)
{
    double terms = 0.0;
    double largestNumerator = 0.0;
    double denominators = 0.0;
    std::int64_t highest = std::numeric_limits<std::int64_t>::min();
    std::int64_t lowest = std::numeric_limits<std::int64_t>::max();
    for (const PolyTerm* t = p.handle(); t != nullptr; t = t->prev) {
        if (isZeroCoefficient(t->coefficient))
            continue;
        terms += 1.0;
        double numeratorLog = 0.0;
        double denominatorLog = 0.0;
        coefficientSize(t->coefficient, numeratorLog, denominatorLog);
        largestNumerator = std::max(largestNumerator, numeratorLog);
        denominators += denominatorLog;
        highest = std::max(highest, t->exponent);
        lowest = std::min(lowest, t->exponent);
    }
    if (terms == 0.0)
        return 0.0;
    const double power = n;
    const double limit = 9.2e18;
    if (std::fabs(static_cast<double>(highest)) * power >= limit || std::fabs(static_cast<double>(lowest)) * power >= limit)
        throw PolynRefusal(EXPONENT_RANGE_TEXT);
    std::uint64_t stride = 0;
    bool wholeCoefficients = true;
    for (const PolyTerm* t = p.handle(); t != nullptr && wholeCoefficients; t = t->prev) {
        if (isZeroCoefficient(t->coefficient))
            continue;
        wholeCoefficients = isPlainInteger(t->coefficient);
        stride = std::gcd(stride, exponentDistance(lowest, t->exponent));
    }
    if (!wholeCoefficients)
        stride = 1;
    const double span = stride == 0 ? 0.0 : static_cast<double>(exponentDistance(lowest, highest) / stride);
    const double monomials =
        std::exp(std::lgamma(power + terms) - std::lgamma(power + 1.0) - std::lgamma(terms));
    const double resultTerms = std::min(span * power + 1.0, monomials);
    if (resultTerms > MAX_POWER_TERMS * 1.0000001)
        throw PolynRefusal(POWER_TOO_MANY_TERMS_TEXT);
    const double digits = power * (std::log10(terms) + largestNumerator + denominators) + 1.0;
    IntegerTerms integers;
    if (resultTerms * digits <= static_cast<double>(MAX_RESULT_DIGITS))
        return resultTerms;
    if (!readIntegerTerms(p, integers)
        || integerPowerDigits(integers.nonzero, n, resultTerms) > static_cast<double>(MAX_RESULT_DIGITS))
        throw PolynRefusal(RESULT_TOO_LARGE_TEXT);
    return resultTerms;
}

// GMP writes a number of a hundred thousand digits in some 7 ms, of a million in 130 ms;
// powers with coefficients beyond this size are faster on Natural, whose texts convert in
// linear time.
constexpr double MAX_FLINT_POWER_DIGITS = 100'000;

// The power on FLINT, when p has plain integer coefficients and two nonzero terms at least
// (the power of one term is the power of one number, above), no coefficient of p or of
// the power has too many digits, no exponent of p times n leaves the 64-bit range, and its
// dense form is not much longer than the `resultTerms` the power can have. False leaves it
// to the road above.
bool flintPower(const PolyList& p, std::int32_t n, double resultTerms, PolyList& power)
{
    IntegerTerms terms;
    if (!readIntegerTerms(p, terms) || terms.nonzero.size() < 2 || terms.manyDigits
        || largestPowerCoefficientDigits(terms.nonzero, n) > MAX_FLINT_POWER_DIGITS)
        return false;
    const double limit = 9.2e18;
    if (std::fabs(static_cast<double>(terms.highest)) * n >= limit
        || std::fabs(static_cast<double>(terms.lowest)) * n >= limit)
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

// The power on FLINT of a polynomial whose coefficients are plain integers and fractions in
// lowest terms, one of them a fraction at least: written p = P/d with d the least common
// denominator and P of integer coefficients, p^n is P^n/d^n, each coefficient put in
// lowest terms and written as the fraction operations write it ("p|q", or the integer
// when q is 1). False, when the coefficients are of other forms or P^n is not for FLINT,
// leaves the power to the texts.
bool fractionFlintPower(const PolyList& p, std::int32_t n, double resultTerms, PolyList& power)
{
    GmpInteger common;
    mpz_set_ui(common.get(), 1);
    bool anyFraction = false;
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
    if (!anyFraction)
        return false;
    PolyList scaled = copyOf(p);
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
    PolyList integral;
    if (!flintPower(scaled, n, resultTerms, integral))
        return false;
    GmpInteger scale;
    mpz_pow_ui(scale.get(), common.get(), static_cast<unsigned long>(n));
    GmpInteger divisor;
    for (PolyTerm* t = integral.handle(); t != nullptr; t = t->prev) {
        mpz_set_str(value.get(), t->coefficient.c_str(), 10);
        mpz_gcd(divisor.get(), value.get(), scale.get());
        mpz_divexact(value.get(), value.get(), divisor.get());
        mpz_divexact(denominator.get(), scale.get(), divisor.get());
        t->coefficient = mpzText(value.get());
        if (mpz_cmp_ui(denominator.get(), 1) != 0)
            t->coefficient += "|" + mpzText(denominator.get());
    }
    power = std::move(integral);
    return true;
}

}  // namespace

PolyList poly_power(const PolyList& p, std::int32_t n)
{
    if (n < 0)
        throw PolynRefusal(NEGATIVE_POWER_TEXT);
    if (n == 0) {
        PolyList one;
        one.setHandle(one.new_term("1", 0));
        return one;
    }
    if (n == 1)
        return copyOf(p);
    if (isZeroPolynomial(p))
        return zeroPolynomial();
    const double resultTerms = checkPowerSize(p, n);
    PolyList power;
    if (flintPower(p, n, resultTerms, power) || fractionFlintPower(p, n, resultTerms, power))
        return power;
    IntegerTerms integers;
    if (!readIntegerTerms(p, integers) && textPowerCost(p, n) > MAX_TEXT_ROAD_UNITS)
        throw PolynRefusal(POWER_TOO_LONG_TEXT);
    // Square and multiply from the highest bit of n down.
    std::vector<std::int32_t> halves;
    for (std::int32_t k = n; k >= 1; k /= 2)
        halves.push_back(k);
    PolyList r = copyOf(p);
    for (std::size_t i = halves.size() - 1; i-- > 0;) {
        r = poly_multiplication_merged(r, r);
        if (halves[i] % 2 == 1)
            r = poly_multiplication_merged(r, p);
    }
    return r;
}

bool poly_equal(const PolyList& a, const PolyList& b)
{
    if (a.empty() || b.empty())
        return false;
    const PolyList d = poly_subtraction_DES(a, b);
    if (d.empty())
        return false;
    const PolyTerm* h = d.handle();
    return h->prev == nullptr && isZeroCoefficient(h->coefficient);
}

// ---- Zero terms and printing -------------------------------------------------------------

namespace {

PolyTerm* removeZeroTerms(PolyList& list, bool forward)
{
    std::vector<PolyTerm*> terms = walk(list, forward);
    if (terms.empty())
        return nullptr;
    std::vector<PolyTerm*> kept;
    for (PolyTerm* t : terms)
        if (!isZeroCoefficient(t->coefficient))
            kept.push_back(t);
    if (kept.empty()) {
        kept.push_back(terms.back());
        kept.back()->coefficient.assign(1, '0');
    }
    PolyTerm* outside = forward ? terms.front()->prev : terms.front()->next;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        PolyTerm* t = kept[i];
        PolyTerm* following = i + 1 < kept.size() ? kept[i + 1] : nullptr;
        PolyTerm* preceding = i == 0 ? outside : kept[i - 1];
        if (forward) {
            t->next = following;
            t->prev = preceding;
        } else {
            t->prev = following;
            t->next = preceding;
        }
    }
    list.setHandle(kept.front());
    return kept.front();
}

std::string printTerms(const PolyList& list, bool forward)
{
    std::size_t length = 0;
    for (const PolyTerm* t = list.handle(); t != nullptr; t = forward ? t->next : t->prev)
        length += t->coefficient.size() + 24;
    std::string text;
    text.reserve(length);
    for (const PolyTerm* t = list.handle(); t != nullptr; t = forward ? t->next : t->prev) {
        if (t != list.handle() && !t->coefficient.empty() && t->coefficient[0] != '-' && t->coefficient[0] != '+')
            text += "+";
        if (t->exponent == 0) {
            text += t->coefficient;
        } else {
            if (t->coefficient != "1")
                text += t->coefficient;
            text += "x^";
            text += exponent_to_string(t->exponent);
        }
    }
    return text;
}

}  // namespace

PolyTerm* poly_remove_zero_terms(PolyList& list) { return removeZeroTerms(list, true); }
PolyTerm* poly_remove_zero_terms_reverse(PolyList& list) { return removeZeroTerms(list, false); }
std::string poly_print(const PolyList& list) { return printTerms(list, true); }
std::string poly_print_reverse(const PolyList& list) { return printTerms(list, false); }

}  // namespace vorlan
