#include "engine/polyn/polyn.h"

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
#include "engine/polyn/polyn_internal.h"
#include "engine/polyn/threaded_tree_for_polyn.h"

namespace vorlan {

using namespace polyn_detail;

namespace polyn_detail {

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

}  // namespace polyn_detail

namespace {

const char* const ZERO_DIVISOR_TEXT = "The divisor is the zero polynomial; the division is undefined.";
// Two whole coefficients of more digits than this that do not divide each other have no
// quotient in lowest terms within a few seconds.
constexpr std::size_t MAX_QUOTIENT_FRACTION_DIGITS = 1'000'000;
const char* const QUOTIENT_FRACTION_TOO_LARGE_TEXT =
    "A coefficient of the quotient would be a fraction of numbers of more than 1000000 digits; "
    "it is too large to compute.";
const char* const NEGATIVE_POWER_TEXT = "The exponent of a polynomial power must be a non-negative integer.";

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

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

}  // namespace

namespace polyn_detail {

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

}  // namespace polyn_detail

namespace {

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

namespace polyn_detail {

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

}  // namespace polyn_detail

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

}  // namespace

namespace {

// The merged product, refused when it prints more than `digitLimit` digits: FLINT counts
// its digits before the texts are written, the other roads once they are.
PolyList mergedProduct(const PolyList& a, const PolyList& b, double digitLimit)
{
    PolyList product;
    if (flintProduct(a, b, product, digitLimit))
        return product;
    const auto measured = [digitLimit](PolyList& list) -> PolyList& {
        if (std::isfinite(digitLimit) && printedDigits(list) > digitLimit)
            throw PolynRefusal(RESULT_TOO_LARGE_TEXT);
        return list;
    };
    if (integerProduct(a, b, product)) {
        poly_remove_zero_terms_reverse(product);
        return std::move(measured(product));
    }
    if (fractionFlintProduct(a, b, product, digitLimit))
        return product;
    // Like terms are summed in the order in which their pairs arise, as the tree sums them,
    // on a table by exponent: the tree walks down a long branch for every new exponent,
    // which takes seconds for the hundreds of thousands of a sparse product.
    std::unordered_map<std::int64_t, std::size_t> slotOf;
    std::vector<std::pair<std::string, std::int64_t>> sums;
    for (const PolyTerm* p = a.handle(); p != nullptr; p = p->prev) {
        for (const PolyTerm* q = b.handle(); q != nullptr; q = q->prev) {
            std::string coefficient = coefficientTimes(p->coefficient, q->coefficient);
            const std::int64_t exponent = addExponents(p->exponent, q->exponent);
            auto [slot, added] = slotOf.emplace(exponent, sums.size());
            if (added)
                sums.emplace_back(std::move(coefficient), exponent);
            else
                sums[slot->second].first = coefficientPlus(sums[slot->second].first, coefficient);
        }
    }
    std::sort(sums.begin(), sums.end(), [](const auto& x, const auto& y) { return x.second > y.second; });
    PolyList merged = linkedByPrev(sums);
    poly_remove_zero_terms_reverse(merged);
    return std::move(measured(merged));
}

}  // namespace

PolyList poly_multiplication_merged(const PolyList& a, const PolyList& b)
{
    return mergedProduct(a, b, std::numeric_limits<double>::infinity());
}

PolyList poly_product(const PolyList& a, const PolyList& b)
{
    return mergedProduct(a, b, static_cast<double>(MAX_RESULT_DIGITS));
}

// ---- Division ----------------------------------------------------------------------------

PolyList poly_leading_quotient(const PolyTerm& a, const PolyTerm& b)
{
    PolyList term;
    term.setHandle(term.new_term(coefficientDivide(a.coefficient, b.coefficient),
                                 subtractExponents(a.exponent, b.exponent)));
    return term;
}

std::pair<PolyList, PolyList> poly_division_DES(const PolyList& a, const PolyList& b, DivisionParts parts)
{
    std::pair<PolyList, PolyList> onFlint;
    if (flintDivision(a, b, parts, onFlint))
        return onFlint;
    if (const char* refusal = textDivisionRefusal(a, b, parts))
        throw PolynRefusal(refusal);
    // Zero terms would make a leading quotient of zero that cancels nothing.
    PolyList divisor = copyOf(b);
    poly_remove_zero_terms_reverse(divisor);
    PolyList remainder = copyOf(a);
    poly_remove_zero_terms_reverse(remainder);
    if (divisor.empty() || isZeroPolynomial(divisor))
        throw PolynRefusal(ZERO_DIVISOR_TEXT);

    std::vector<std::pair<std::string, std::int64_t>> quotient;
    // The quotient's digits, as it is written: the work is bounded by the estimate above.
    double quotientDigits = 0.0;
    const std::int64_t divisorExponent = divisor.handle()->exponent;
    while (!remainder.empty() && !isZeroPolynomial(remainder)
           && remainder.handle()->exponent >= divisorExponent) {
        if (quotient.size() >= static_cast<std::size_t>(MAX_DIVISION_STEPS))
            throw PolynRefusal(DIVISION_TOO_LONG_TEXT);
        const std::int64_t before = remainder.handle()->exponent;
        const PolyList t = poly_leading_quotient(*remainder.handle(), *divisor.handle());
        quotient.emplace_back(t.handle()->coefficient, t.handle()->exponent);
        if (parts != DivisionParts::Remainder) {
            quotientDigits += coefficientDigits(quotient.back().first);
            if (quotientDigits > static_cast<double>(MAX_RESULT_DIGITS))
                throw PolynRefusal(RESULT_TOO_LARGE_TEXT);
        }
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
    if (parts != DivisionParts::Quotient && printedDigits(remainder) > static_cast<double>(MAX_RESULT_DIGITS))
        throw PolynRefusal(RESULT_TOO_LARGE_TEXT);
    return {linkedByNext(quotient), std::move(remainder)};
}

// ---- Power and equality -------------------------------------------------------------------

namespace {

const char* const POWER_TOO_LONG_TEXT = "The power would take more than 3 seconds; it is too long to compute.";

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
    const PowerSize size = checkPowerSize(p, n);
    PolyList power;
    if (flintPower(p, n, size.terms, power) || fractionFlintPower(p, n, size.terms, power)) {
        if (size.measure && printedDigits(power) > static_cast<double>(MAX_RESULT_DIGITS))
            throw PolynRefusal(RESULT_TOO_LARGE_TEXT);
        return power;
    }
    // Only FLINT measures a power in a moment; elsewhere the bound stands.
    if (size.measure)
        throw PolynRefusal(RESULT_TOO_LARGE_TEXT);
    IntegerTerms integers;
    if (!readIntegerTerms(p, integers) && textPowerCost(p, n, MAX_TEXT_ROAD_UNITS) > MAX_TEXT_ROAD_UNITS)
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

