// Simple continued fractions in both directions: a number to its partial quotients, and
// partial quotients to the fraction they denote.
//
// The quotients of a long fraction come from FLINT's continued-fraction expansion, which
// works in subquadratic time (Euclid's loop is quadratic in the length). Euclid's loop on
// the fraction as given has the same quotients, reduced or not; it still runs where the
// division steps are to be written.
#include <flint/fmpq.h>
#include <flint/fmpz.h>
#include <flint/fmpz_vec.h>
#include <gmp.h>

#include <string>
#include <vector>

#include "arith/gmp_text.h"
#include "arith/number_text.h"
#include "engine/calc_engine.h"
#include "numtheory/continuant.h"

namespace vorlan {
namespace {

constexpr const char* INVALID_NUMBER_TEXT = "Error: Invalid number input.";
constexpr const char* ZERO_DENOMINATOR_TEXT = "Error: The denominator is zero.";
constexpr const char* TOO_LONG_VALUE_TEXT =
    "Error: More than 1000 partial quotients that are not all positive numbers after the first.";
// The step lines of the detail repeat the shrinking remainders: past this many characters
// the rest of the steps is left out.
constexpr std::size_t MAX_DETAIL_CHARS = 10'000'000;
// Lists longer than this are evaluated on GMP instead of the expression pipeline, whose
// cost grows faster than the square of the nesting depth.
constexpr std::size_t MAX_PIPELINE_QUOTIENTS = 1'000;

bool isFlagOn(const std::string& flag) { return flag == "true" || flag == "t"; }

// Two or more numbers with a positive tail: the nested divisions never meet a zero and
// give the h/k of the product of the matrices [[a, 1], [1, 0]], reduced. (A lone quotient
// q is written "q|1" by the pipeline.)
bool isPositiveTailList(const std::vector<std::string>& quotients)
{
    if (quotients.size() < 2)
        return false;
    for (std::size_t i = 0; i < quotients.size(); ++i) {
        const std::string& q = quotients[i];
        if (q.empty() || !isNumber(q))
            return false;
        if (i > 0 && (q[0] == '-' || q.find_first_of("123456789") == std::string::npos))
            return false;
    }
    return true;
}

// q0+1/(q1+1/(...q(m-1))) and its TeX twin.
void writeNested(const std::vector<std::string>& quotients, std::string& expression, std::string& tex)
{
    expression.clear();
    tex.clear();
    for (std::size_t i = 0; i < quotients.size(); ++i) {
        expression += quotients[i];
        tex += quotients[i];
        if (i + 1 < quotients.size()) {
            expression += "+1/(";
            tex += "+\\frac{1}{";
        }
    }
    if (quotients.size() > 1) {
        expression.append(quotients.size() - 1, ')');
        tex.append(quotients.size() - 1, '}');
    }
}

// The partial quotients of sign * n / d (d > 0) through FLINT.
std::vector<std::string> quotientsOf(bool negative, const GmpInteger& n, const GmpInteger& d)
{
    fmpz_t p, q;
    fmpz_init(p);
    fmpz_init(q);
    fmpz_set_mpz(p, n.get());
    fmpz_set_mpz(q, d.get());
    if (negative)
        fmpz_neg(p, p);
    fmpq_t x, rest;
    fmpq_init(x);
    fmpq_init(rest);
    fmpq_set_fmpz_frac(x, p, q);
    // An expansion of a denominator of b bits has at most about 1.44 b + 2 terms.
    const slong room = static_cast<slong>(fmpz_bits(fmpq_denref(x))) * 3 / 2 + 4;
    fmpz* terms = _fmpz_vec_init(room);
    const slong count = fmpq_get_cfrac(terms, rest, x, room);
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(count));
    GmpInteger value;
    for (slong i = 0; i < count; ++i) {
        fmpz_get_mpz(value.get(), terms + i);
        out.push_back(value.text());
    }
    _fmpz_vec_clear(terms, room);
    fmpq_clear(x);
    fmpq_clear(rest);
    fmpz_clear(p);
    fmpz_clear(q);
    return out;
}

// The division steps "q=...; r2=..." of Euclid's loop on n / d as the expansion makes
// them: for a negative value first the step on (d - r) / d that belongs to no quotient.
std::string detailSteps(bool negative, const GmpInteger& n, const GmpInteger& d)
{
    std::string detail;
    GmpInteger x, y, q, r;
    mpz_set(x.get(), n.get());
    mpz_set(y.get(), d.get());
    if (negative) {
        mpz_tdiv_r(r.get(), x.get(), y.get());
        mpz_sub(x.get(), y.get(), r.get());
    }
    while (mpz_sgn(y.get()) != 0) {
        mpz_tdiv_qr(q.get(), r.get(), x.get(), y.get());
        detail += "q=" + mpzText(q.get()) + "; " + "r2=" + mpzText(r.get()) + "\n";
        if (detail.size() > MAX_DETAIL_CHARS) {
            detail += "...\n";
            break;
        }
        mpz_swap(x.get(), y.get());
        mpz_swap(y.get(), r.get());
    }
    return detail;
}

}  // namespace

std::string CalcEngine::continuedFraction(const std::string& numIn, std::string& expression, std::string& detail,
                                          std::string& tex)
{
    const std::string num = numIn;
    const bool detailMode = detail == "detail" || isFlagOn(detail);
    expression.clear();
    detail.clear();
    tex.clear();

    std::string fraction;
    if (isFraction(num)) {
        fraction = num;
    } else if (isNumber(num) && num.find_first_of("0123456789") != std::string::npos) {
        const bool signed_ = num[0] == '-' || num[0] == '+';
        fraction = (num[0] == '-' ? "-" : "") + decimalToFraction(signed_ ? num.substr(1) : num);
    } else if (!num.empty() && checkOperatorSequence(num)) {
        evaluate(num, fraction, 1);
    } else {
        trace << "str=" << num << std::endl;
        return INVALID_NUMBER_TEXT;
    }

    // Sign, numerator and denominator; a whole number stands over 1.
    bool negative = false;
    std::string rest = fraction;
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
        negative = rest[0] == '-';
        rest.erase(0, 1);
    }
    std::size_t bar = rest.find('/');
    if (bar == std::string::npos)
        bar = rest.find('|');
    const std::string numerator = bar == std::string::npos ? rest : rest.substr(0, bar);
    const std::string denominator = bar == std::string::npos ? std::string("1") : rest.substr(bar + 1);
    auto isDigitRun = [](const std::string& t) {
        return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
    };
    if (fraction == "+Inf" || fraction == "-Inf" || fraction == "NaN")
        return ZERO_DENOMINATOR_TEXT;  // the expression divides by zero
    if (!isDigitRun(numerator) || !isDigitRun(denominator)) {
        // An infinity or an error text of the evaluation has no expansion.
        trace << "str=" << num << std::endl;
        return INVALID_NUMBER_TEXT;
    }
    GmpInteger n(numerator), d(denominator);
    if (mpz_sgn(d.get()) == 0)
        return ZERO_DENOMINATOR_TEXT;

    if (negative && mpz_divisible_p(n.get(), d.get())) {
        // A negative whole number is its own expansion.
        mpz_tdiv_q(n.get(), n.get(), d.get());
        const std::string whole = "-" + n.text();
        expression = whole;
        tex = whole;
        return "(" + whole + ")";
    }
    const std::vector<std::string> quotients = quotientsOf(negative, n, d);
    if (detailMode)
        detail = detailSteps(negative, n, d);
    writeNested(quotients, expression, tex);
    std::string list = "(";
    for (std::size_t i = 0; i < quotients.size(); ++i)
        list += (i ? "," : "") + quotients[i];
    return list + ")";
}

std::string CalcEngine::continuedFractionValue(const std::vector<std::string>& quotients, std::string& expression,
                                               std::string& tex)
{
    writeNested(quotients, expression, tex);
    // The pipeline's cost also grows with the digits of the quotients (fifty quotients of
    // ten thousand digits take seconds); a positive tail goes through the product at once.
    if (quotients.size() <= MAX_PIPELINE_QUOTIENTS && !isPositiveTailList(quotients)) {
        std::string value;
        evaluate(expression, value, 1);
        result = value;
        return result;
    }
    // h/k from the product of the matrices [[a, 1], [1, 0]], scaled to integers: a tail of
    // positive quotients keeps every inner value positive, so the nested divisions give
    // exactly h/k.
    std::vector<ScaledDecimal> parts;
    parts.reserve(quotients.size());
    for (std::size_t i = 0; i < quotients.size(); ++i) {
        if (!isNumber(quotients[i])) {
            result = TOO_LONG_VALUE_TEXT;
            return result;
        }
        parts.push_back(scaledDecimal(quotients[i]));
        if (i > 0 && (parts.back().negative || parts.back().digits.empty())) {
            result = TOO_LONG_VALUE_TEXT;
            return result;
        }
    }
    ContinuantMatrix m = scaledProduct(parts, 0, parts.size());
    // Whole quotients give h/k in lowest terms already (the determinant is +-1).
    if (!allIntegerTexts(quotients)) {
        GmpInteger g;
        mpz_gcd(g.get(), m.a.get(), m.c.get());
        mpz_divexact(m.a.get(), m.a.get(), g.get());
        mpz_divexact(m.c.get(), m.c.get(), g.get());
    }
    result = mpz_cmp_ui(m.c.get(), 1) == 0 ? m.a.text() : m.a.text() + "|" + m.c.text();
    return result;
}

}  // namespace vorlan
