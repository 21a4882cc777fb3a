// Exact fractions: conversion of number texts and the four operations, comparisons and
// the falling product on fraction texts "p|q".
//
// Products and sums go through the signed operations (multiplyNumbers, the numerical
// evaluate), so a part that is not a number stays a symbolic text. A zero denominator
// has no value: the operations answer it as the division of numerical mode does
// ("+Inf", "-Inf", "NaN") instead of reducing by a gcd that does not exist.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "arith/fraction.h"
#include "arith/gmp_text.h"
#include "arith/number_text.h"
#include "engine/calc_engine.h"
#include "engine/limits.h"

namespace vorlan {

std::size_t topLevelBar(const std::string& text)
{
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(')
            ++depth;
        else if (text[i] == ')')
            --depth;
        else if (text[i] == '|' && depth == 0)
            return i;
    }
    return std::string::npos;
}

std::size_t closingBracket(const std::string& text, std::size_t open)
{
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        depth += text[i] == '(' ? 1 : (text[i] == ')' ? -1 : 0);
        if (depth == 0)
            return i;
    }
    return std::string::npos;
}

bool isOneBracket(const std::string& text)
{
    if (text.size() < 2 || text.front() != '(' || text.back() != ')')
        return false;
    int depth = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        depth += text[i] == '(' ? 1 : (text[i] == ')' ? -1 : 0);
        if (depth == 0)
            return false;
    }
    return true;
}

namespace {

bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool allZeros(std::string_view digits)
{
    return allDigits(digits) && digits.find_first_not_of('0') == std::string::npos;
}

struct Parts {
    std::string numerator;
    std::string denominator;
};

// Splits at the first "|" outside brackets; without one the denominator is "1". A power
// that the fraction power leaves as text, "(b|2)^(2|1)", is one numerator: cut at its
// first bar, its pieces made sums such as "((b+2)^(2*1)|1))*2)^(2".
Parts splitFraction(const std::string& text)
{
    const std::size_t bar = topLevelBar(text);
    if (bar == std::string::npos)
        return {text, "1"};
    return {text.substr(0, bar), text.substr(bar + 1)};
}

// True for a sum of terms such as "-1+y" or "y-1": a "+" or "-" outside brackets that
// joins two terms (not the sign after an operator, as in "2*-3" or "y/+2").
bool isSumOfTerms(const std::string& text)
{
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(')
            ++depth;
        else if (c == ')')
            --depth;
        else if ((c == '+' || c == '-') && depth == 0 && i > 0 &&
                 std::string_view("*/^(|+-%@!<>~").find(text[i - 1]) == std::string_view::npos)
            return true;
    }
    return false;
}

// decimalToFraction writes a negative decimal as "-(p|q)"; the operations read it as
// "-p|q", which is the same value.
std::string readable(std::string operand)
{
    if (operand.size() > 4 && operand.compare(0, 2, "-(") == 0 && operand.back() == ')') {
        const std::string inner = operand.substr(2, operand.size() - 3);
        const Parts parts = splitFraction(inner);
        if (allDigits(parts.numerator) && allDigits(parts.denominator))
            return "-" + inner;
    }
    return operand;
}

// A part in one pair of brackets without them: "(a+b)", but not "(b|2)^(2|1)".
std::string withoutParentheses(const std::string& part)
{
    return isOneBracket(part) ? part.substr(1, part.size() - 2) : part;
}

// The text of a quotient by zero: "NaN" for a zero numerator, else "Inf" with its sign.
std::string divisionByZeroText(const std::string& numerator, bool negative)
{
    if (allZeros(numerator))
        return "NaN";
    return negative ? "-Inf" : "+Inf";
}

// A difference that begins with "-" is negative, unless its value is zero ("-0").
bool isNegativeDifference(const std::string& difference)
{
    if (difference.empty() || difference[0] != '-')
        return false;
    const std::string numerator = splitFraction(difference.substr(1)).numerator;
    return !allZeros(numerator);
}

// The order of two fractions of digit texts ("p", "-p|q", "-(p|q)"): -1, 0 or 1 in
// `order`. False for any other operand (a name, a decimal, a zero denominator), whose
// order only the subtraction can tell.
bool exactOrder(const std::string& a, const std::string& b, int& order)
{
    // The parts are looked at in place: the operands can have millions of digits, and
    // under a sanitizer every copy of them costs as much as the comparison.
    struct Signed {
        std::string_view numerator;
        std::string_view denominator;
        int sign = 0;
    };
    auto split = [&](const std::string& text, Signed& out) {
        std::string_view t = text;
        bool negative = false;
        // "-(p|q)" as decimalToFraction writes a negative decimal (see readable).
        if (t.size() > 4 && t.substr(0, 2) == "-(" && t.back() == ')') {
            const std::string_view inner = t.substr(2, t.size() - 3);
            const std::size_t bar = inner.find('|');
            if (allDigits(inner.substr(0, bar)) &&
                allDigits(bar == std::string_view::npos ? std::string_view("1") : inner.substr(bar + 1))) {
                t = inner;
                negative = true;
            }
        }
        const std::size_t bar = t.find('|');
        out.numerator = t.substr(0, bar);
        out.denominator = bar == std::string_view::npos ? std::string_view("1") : t.substr(bar + 1);
        if (!out.numerator.empty() && out.numerator[0] == '-') {
            out.numerator.remove_prefix(1);
            negative = true;
        }
        if (!allDigits(out.numerator) || !allDigits(out.denominator) || allZeros(out.denominator))
            return false;
        out.sign = allZeros(out.numerator) ? 0 : (negative ? -1 : 1);
        return true;
    };
    Signed x, y;
    if (!split(a, x) || !split(b, y))
        return false;
    // Numbers of different signs are ordered by the signs alone: reading millions of digits
    // into GMP would take longer than all the rest of such a comparison.
    if (x.sign != y.sign) {
        order = x.sign < y.sign ? -1 : 1;
        return true;
    }
    mpq_t p, q;
    mpq_inits(p, q, nullptr);
    for (auto [value, side] : {std::pair<mpq_ptr, const Signed*>{p, &x}, {q, &y}}) {
        setMpzDigits(mpq_numref(value), std::string(side->numerator));
        setMpzDigits(mpq_denref(value), std::string(side->denominator));
        mpq_canonicalize(value);
        if (side->sign < 0)
            mpq_neg(value, value);
    }
    order = mpq_cmp(p, q);
    mpq_clears(p, q, nullptr);
    return true;
}

// An exact fraction text read into a rational in lowest terms.
void readExactFraction(mpq_ptr value, const std::string& text)
{
    const bool negative = !text.empty() && text[0] == '-';
    const Parts parts = splitFraction(negative ? text.substr(1) : text);
    setMpzDigits(mpq_numref(value), parts.numerator);
    setMpzDigits(mpq_denref(value), parts.denominator);
    mpq_canonicalize(value);
    if (negative)
        mpq_neg(value, value);
}

// The digits of |value| written with a point `decimals` places from the right.
std::string withPoint(const std::string& digits, std::uint64_t decimals)
{
    if (decimals == 0)
        return digits;
    std::string padded = digits.size() <= decimals ? std::string(decimals + 1 - digits.size(), '0') + digits : digits;
    padded.insert(padded.size() - decimals, 1, '.');
    return padded;
}

}  // namespace

bool isExactFractionText(const std::string& text)
{
    const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    const Parts parts = splitFraction(text.substr(start));
    return allDigits(parts.numerator) && allDigits(parts.denominator) && !allZeros(parts.denominator);
}

std::string decimalOrFractionText(const std::string& fraction)
{
    mpq_t value;
    mpq_init(value);
    readExactFraction(value, fraction);
    const bool negative = mpq_sgn(value) < 0;
    mpq_abs(value, value);
    // The expansion ends when the denominator has no prime factors but 2 and 5; it then
    // needs as many decimals as the larger of the two exponents.
    GmpInteger rest;
    mpz_set(rest.get(), mpq_denref(value));
    const mp_bitcnt_t twos = mpz_scan1(rest.get(), 0);
    mpz_tdiv_q_2exp(rest.get(), rest.get(), twos);
    GmpInteger five;
    mpz_set_ui(five.get(), 5);
    const mp_bitcnt_t fives = mpz_remove(rest.get(), rest.get(), five.get());
    std::string text;
    if (mpz_cmp_ui(rest.get(), 1) == 0) {
        const std::uint64_t decimals = std::max<std::uint64_t>(twos, fives);
        GmpInteger scaled;
        mpz_ui_pow_ui(scaled.get(), 10, static_cast<unsigned long>(decimals));
        mpz_mul(scaled.get(), scaled.get(), mpq_numref(value));
        mpz_divexact(scaled.get(), scaled.get(), mpq_denref(value));
        text = withPoint(scaled.text(), decimals);
    } else {
        text = mpzText(mpq_numref(value)) + "|" + mpzText(mpq_denref(value));
    }
    mpq_clear(value);
    return negative ? "-" + text : text;
}

namespace {

// The two conversions of a number text differ only in how they write a decimal and in
// which of "|" and "/" joins the parts of a quotient of digit texts: decimalToFraction
// writes the form the fraction operations read, decimal2fraction the display form.
std::string convertToFraction(CalcEngine& engine, const std::string& x, bool displayForm)
{
    const bool negative = !x.empty() && x[0] == '-';
    // An integer without leading zeros is its own numerator. The road below comes to the
    // same text through several copies, which for millions of digits cost more than the
    // operation the fraction is wanted for.
    const std::string_view magnitude = std::string_view(x).substr(negative ? 1 : 0);
    if (allDigits(magnitude) && magnitude[0] != '0') {
        std::string integer;
        integer.reserve(x.size() + 2);
        integer.append(x).append("|1");
        return integer;
    }
    std::string text = trimzeros(negative ? x.substr(1) : x);
    // Zeros are trimmed from a number and from the numerator of a quotient; a zero that is
    // the operand of another operator ("-0+3", "0*x") is no leading zero and stays.
    if (!text.empty() && !allDigits(text.substr(0, 1)) && text[0] != '.' && text[0] != '/' && text[0] != '|' &&
        !magnitude.empty() && magnitude[0] == '0')
        return x;
    // A numerator of zeros is trimmed away entirely in front of its bar: "0/2" keeps its 0.
    if (!text.empty() && (text[0] == '/' || text[0] == '|') && magnitude.find('0') < magnitude.find_first_of("/|"))
        text.insert(text.begin(), '0');
    const std::string sign = negative ? "-" : "";
    if (isNumber(text)) {
        const auto point = text.find('.');
        if (point == std::string::npos)
            return sign + text + "|1";
        std::string whole = text.substr(0, point);
        if (whole.empty() || whole == "+")
            whole = "0";
        std::string fraction = text.substr(point + 1);
        std::string denominator = "1";
        appendZeros(denominator, static_cast<std::uint32_t>(fraction.size()));
        fraction = trimzeros(fraction);
        if (fraction.empty())
            fraction = "0";
        const std::string g = engine.gcdEuclid(fraction, denominator);
        fraction = std::string(engine.divideToPrecision(fraction, g));
        denominator = std::string(engine.divideToPrecision(denominator, g));
        const std::string scaled = engine.multiplyNumbers(whole, denominator);
        const std::string numerator = engine.plus(scaled, fraction);
        if (!displayForm)
            return negative ? "-(" + numerator + "|" + denominator + ")" : numerator + "|" + denominator;
        const std::string mixed = whole + "+" + fraction + "/" + denominator;
        const std::string improper = numerator + "/" + denominator;
        if (negative)
            return "-(" + mixed + ")==-(" + improper + ")";
        return mixed + "==" + improper;
    }
    const char* const digitsJoin = displayForm ? "/" : "|";
    const char* const otherJoin = displayForm ? "|" : "/";
    for (const char separator : {'/', '|'}) {
        const auto at = text.find(separator);
        if (at == std::string::npos || at == 0 || at + 1 == text.size())
            continue;
        const std::string p = text.substr(0, at);
        const std::string q = text.substr(at + 1);
        return sign + p + (engine.isDigits(p) && engine.isDigits(q) ? digitsJoin : otherJoin) + q;
    }
    return sign + text;
}

}  // namespace

std::string CalcEngine::decimalToFraction(const std::string& x) { return convertToFraction(*this, x, false); }

std::string CalcEngine::decimal2fraction(const std::string& x) { return convertToFraction(*this, x, true); }

namespace {

enum class Product { Times, Over };

}  // namespace

// The product and the quotient share their steps: signs, parts, products, reduction.
static std::string productOrQuotient(CalcEngine& engine, const std::string& left, const std::string& right,
                                     Product kind)
{
    Parts pa = splitFraction(readable(left));
    Parts pb = splitFraction(readable(right));
    // A "-" in front of a numerator of one term is the sign of the operand; in front of a
    // sum ("-1+y", a sum's numerator without its brackets) it is the sign of the first
    // term, and the sum is multiplied term by term with its own signs.
    bool negative = false;
    for (Parts* part : {&pa, &pb}) {
        std::string& numerator = part->numerator;
        if (!numerator.empty() && numerator[0] == '-' && !isSumOfTerms(numerator)) {
            numerator.erase(0, 1);
            negative = !negative;
        }
    }
    std::string p = engine.multiplyNumbers(pa.numerator, kind == Product::Times ? pb.numerator : pb.denominator);
    std::string q = engine.multiplyNumbers(pa.denominator, kind == Product::Times ? pb.denominator : pb.numerator);
    // A refused product is the answer: inside a fraction it would read as a name.
    for (const std::string* part : {&p, &q})
        if (isRefusalText(*part)) {
            engine.result = *part;
            return *part;
        }

    std::string text;
    if (q == "1") {
        text = p;
    } else if (allDigits(p) && allDigits(q)) {
        if (allZeros(q)) {
            engine.result = divisionByZeroText(p, negative);
            return engine.result;
        }
        const std::string g = engine.gcdEuclid(p, q);
        p = std::string(engine.divideToPrecision(p, g));
        q = std::string(engine.divideToPrecision(q, g));
        text = q == "1" ? p : p + "|" + q;
    } else {
        if (isZeroNumber(q)) {
            engine.result = divisionByZeroText(p, negative);
            return engine.result;
        }
        text = p + "|" + q;
    }
    if (negative) {
        // A "-" written in front of a sum would be read as the sign of its first term.
        if (isSumOfTerms(p)) {
            p = engine.multiplyNumbers("-1", p);
            text = q == "1" ? p : p + "|" + q;
        } else {
            text.insert(text.begin(), '-');
        }
    }
    engine.result = text;
    return text;
}

std::string CalcEngine::fr_multiplication(const std::string& a, const std::string& b)
{
    return productOrQuotient(*this, a, b, Product::Times);
}

std::string CalcEngine::fr_division(const std::string& a, const std::string& b)
{
    return productOrQuotient(*this, a, b, Product::Over);
}

namespace {

// A value that the fraction power leaves as written roots ("sqrtn(2,2)|sqrtn(1,2)",
// "2*sqrtn(9,2)|sqrtn(1,2)"): a root in it and no name besides.
bool isWrittenRoot(const std::string& text)
{
    return text.find(WRITTEN_ROOT_CALL) != std::string::npos && !holdsNameBesidesRoots(text);
}

// The written roots as the numerical evaluation reads them: each "sqrtn(x,q)" its root to
// the precision, as the built-in sqrtn gives it, and each fraction bar the quotient of the
// whole parts on its two sides. False for a root that has no value.
bool numericalRootText(CalcEngine& engine, const std::string& text, std::string& out)
{
    const std::size_t bar = topLevelBar(text);
    if (bar != std::string::npos) {
        std::string numerator;
        std::string denominator;
        if (!numericalRootText(engine, text.substr(0, bar), numerator) ||
            !numericalRootText(engine, text.substr(bar + 1), denominator))
            return false;
        out = "(" + numerator + ")/(" + denominator + ")";
        return true;
    }
    out.clear();
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, WRITTEN_ROOT_CALL.size(), WRITTEN_ROOT_CALL) == 0) {
            const std::size_t comma = text.find(',', i);
            const std::size_t close = text.find(')', i);
            if (comma == std::string::npos || close == std::string::npos || comma > close)
                return false;
            const std::string radicand = text.substr(i + WRITTEN_ROOT_CALL.size(), comma - i - WRITTEN_ROOT_CALL.size());
            const std::string index = text.substr(comma + 1, close - comma - 1);
            if (!allDigits(radicand) || !allDigits(index) || index.size() > 9)
                return false;
            const std::string root = engine.sqrtn(radicand, std::stoll(index));
            if (!isNumber(root))
                return false;
            out += "(" + root + ")";
            i = close + 1;
        } else if (text[i] == '(') {
            const std::size_t close = closingBracket(text, i);
            if (close == std::string::npos)
                return false;
            std::string inner;
            if (!numericalRootText(engine, text.substr(i + 1, close - i - 1), inner))
                return false;
            out += "(" + inner + ")";
            i = close + 1;
        } else {
            out += text[i++];
        }
    }
    return true;
}

}  // namespace

bool holdsNameBesidesRoots(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, WRITTEN_ROOT_CALL.size(), WRITTEN_ROOT_CALL) == 0)
            i += WRITTEN_ROOT_CALL.size() - 1;
        else if (std::isalpha(static_cast<unsigned char>(text[i])) != 0)
            return true;
    }
    return false;
}

std::string writtenRootFraction(CalcEngine& engine, const std::string& text)
{
    std::string numerical;
    if (!isWrittenRoot(text) || !numericalRootText(engine, text, numerical))
        return std::string();
    std::string value;
    engine.evaluate(numerical, value, 0);
    if (!isNumber(value))
        return std::string();
    return readable(engine.decimalToFraction(value));
}

namespace {

// An operand of a sum or a difference: a written root takes part by its numerical value,
// read as the fraction of that decimal, as a decimal typed in fraction mode is; any other
// operand as it is.
std::string summand(CalcEngine& engine, const std::string& operand)
{
    const std::string root = writtenRootFraction(engine, operand);
    if (root.empty())
        return readable(operand);
    engine.noteRootReadByValue();
    return root;
}

}  // namespace

// The sum and the difference: cross products, the numerator evaluated numerically when it
// is plain arithmetic, then the quotient by the product of the denominators.
static std::string sumOrDifference(CalcEngine& engine, const std::string& left, const std::string& right,
                                   bool difference)
{
    const Parts a = splitFraction(summand(engine, left));
    const Parts b = splitFraction(summand(engine, right));
    const std::string na = withoutParentheses(a.numerator);
    const std::string da = withoutParentheses(a.denominator);
    const std::string nb = withoutParentheses(b.numerator);
    const std::string db = withoutParentheses(b.denominator);
    const std::string x = engine.fr_multiplication(na, db);
    const std::string y = engine.fr_multiplication(da, nb);
    const std::string d = engine.fr_multiplication(da, db);
    // A zero denominator has already been answered by the product, and so has a product
    // refused for its size.
    for (const std::string* part : {&x, &y, &d})
        if (*part == "+Inf" || *part == "-Inf" || *part == "NaN" || isRefusalText(*part)) {
            engine.result = *part;
            return *part;
        }

    std::string s;
    if (difference) {
        const bool enclosed = y.size() >= 2 && y.front() == '(' && y.back() == ')';
        s = engine.hasPlusOrMinus(y) && !enclosed ? x + "-(" + y + ")" : x + "-" + y;
    } else {
        s = !y.empty() && y[0] == '-' ? x + y : x + "+" + y;
    }
    if (engine.checkOperatorSequence(s)) {
        std::string value;
        engine.evaluate(s, value, 0);
        if (isRefusalText(value)) {
            engine.result = value;
            return value;
        }
        s = value;
    } else {
        s = "(" + s + ")";
    }
    return engine.fr_division(s, d);
}

std::string CalcEngine::fr_addition(const std::string& a, const std::string& b)
{
    return sumOrDifference(*this, a, b, false);
}

namespace {

// -b for an integer b written as digits without leading zeros ("N", "-N", "N|1"): the text
// the product by -1 writes, found without passing millions of digits through the
// multiplication. False for any other operand.
bool negatedInteger(const std::string& b, std::string& negated)
{
    const bool negative = !b.empty() && b[0] == '-';
    const std::size_t from = negative ? 1 : 0;
    std::size_t end = b.find('|');
    if (end != std::string::npos && b.compare(end, std::string::npos, "|1") != 0)
        return false;
    if (end == std::string::npos)
        end = b.size();
    if (end <= from || !allDigits(std::string_view(b).substr(from, end - from)) || b[from] == '0')
        return false;
    negated.reserve(end - from + 1);
    if (!negative)
        negated.push_back('-');
    negated.append(b, from, end - from);
    return true;
}

}  // namespace

std::string CalcEngine::fr_subtraction(const std::string& a, const std::string& b)
{
    if (b == "0|1" && !isWrittenRoot(a))
        return a;
    if (a == "0|1") {
        // The unary minus reaches here as 0-b: a zero keeps no sign (-5%16 is 0, not -0).
        const std::string_view below = b.rfind("0|", 0) == 0 ? std::string_view(b).substr(2) : std::string_view();
        if (isZeroNumber(b) || (allDigits(below) && !allZeros(below))) {
            result = "0";
            return result;
        }
        std::string negated;
        if (negatedInteger(b, negated)) {
            result = negated;
            return negated;
        }
        return fr_multiplication("-1", b);
    }
    return sumOrDifference(*this, a, b, true);
}

// Numbers are ordered exactly without writing their difference, which for operands of
// millions of digits would pass them through the evaluation once more.
std::string CalcEngine::fr_less(const std::string& a, const std::string& b)
{
    int order = 0;
    if (exactOrder(a, b, order))
        return order < 0 ? "1" : "0";
    return isNegativeDifference(fr_subtraction(a, b)) ? "1" : "0";
}

std::string CalcEngine::fr_greater(const std::string& a, const std::string& b) { return fr_less(b, a); }

namespace {

// The normal form of each part, so that "0|1" stays "0|1" and "007|02" becomes "7|2".
std::string normalFraction(const std::string& text)
{
    const auto bar = text.find('|');
    std::string normal = bar == std::string::npos
                             ? trimzeros(text)
                             : trimzeros(text.substr(0, bar)) + "|" + trimzeros(text.substr(bar + 1));
    if (!normal.empty() && normal[0] == '.')
        normal.insert(normal.begin(), '0');
    return normal;
}

}  // namespace

std::string CalcEngine::fr_equals(const std::string& a, const std::string& b)
{
    std::string x = normalFraction(a);
    std::string y = normalFraction(b);
    if (x == y || (isZeroText(x) && isZeroText(y)))
        return "1";
    if (!dropCommonMinus(x, y))
        return "0";
    const std::string d = fr_subtraction(x, y);
    const std::string normal = trimzeros(d);
    return normal == "0" || d.compare(0, 2, "0|") == 0 ? "1" : "0";
}

namespace {

// A signed digit text ("-" allowed in front) read into `value`; false for anything else.
bool readSignedDigits(mpz_ptr value, const std::string& text)
{
    const bool negative = !text.empty() && text[0] == '-';
    const std::string digits = negative ? text.substr(1) : text;
    if (!allDigits(digits))
        return false;
    setMpzDigits(value, digits);
    if (negative)
        mpz_neg(value, value);
    return true;
}

// The product of the `count` integers start, start - step, start - 2*step, ... by a
// balanced product tree, so that the big multiplications meet operands of like size.
void descendingProduct(mpz_ptr out, mpz_srcptr start, mpz_srcptr step, std::uint64_t count)
{
    if (count <= 16) {
        GmpInteger factor;
        mpz_set(factor.get(), start);
        mpz_set_ui(out, 1);
        for (std::uint64_t k = 0; k < count; ++k) {
            mpz_mul(out, out, factor.get());
            mpz_sub(factor.get(), factor.get(), step);
        }
        return;
    }
    const std::uint64_t half = count / 2;
    GmpInteger upper;
    GmpInteger lower;
    GmpInteger lowerStart;
    descendingProduct(upper.get(), start, step, half);
    mpz_submul_ui(lowerStart.get(), step, half);  // lowerStart = -half*step
    mpz_add(lowerStart.get(), lowerStart.get(), start);
    descendingProduct(lower.get(), lowerStart.get(), step, count - half);
    mpz_mul(out, upper.get(), lower.get());
}

// a(a-1)(a-2)... for a = A/q and b = B/q over a common denominator q: the factors are
// (A - kq)/q for k = 0, 1, ... while they exceed b, and b itself when the descent lands on
// it, which makes floor((A-B)/q) + 1 of them. Their product is
// A(A-q)(A-2q)... / q^n, formed on integers and reduced once at the end; the text is
// the one the factor-by-factor loop writes, "-0" included (a zero product keeps the sign
// of the factors the loop multiplied it by). False when a part is not a signed digit
// text or a denominator is zero: the loop answers those.
bool fallingProductOfRationals(const std::string& topNumerator, const std::string& topDenominator,
                               const std::string& bottomNumerator, const std::string& bottomDenominator,
                               std::string& out)
{
    GmpInteger a, qa, b, qb;
    if (!readSignedDigits(a.get(), topNumerator) || !allDigits(topDenominator) ||
        !readSignedDigits(b.get(), bottomNumerator) || !allDigits(bottomDenominator))
        return false;
    qa.setDigits(topDenominator);
    qb.setDigits(bottomDenominator);
    if (mpz_sgn(qa.get()) == 0 || mpz_sgn(qb.get()) == 0)
        return false;
    const bool topWrittenNegative = !topNumerator.empty() && topNumerator[0] == '-';
    GmpInteger q, g;
    // Over the least common denominator: A = a*(q/qa), B = b*(q/qb).
    mpz_lcm(q.get(), qa.get(), qb.get());
    mpz_divexact(g.get(), q.get(), qa.get());
    mpz_mul(a.get(), a.get(), g.get());
    mpz_divexact(g.get(), q.get(), qb.get());
    mpz_mul(b.get(), b.get(), g.get());
    GmpInteger count;
    mpz_sub(count.get(), a.get(), b.get());
    if (mpz_sgn(count.get()) < 0)
        return false;
    mpz_fdiv_q(count.get(), count.get(), q.get());
    mpz_add_ui(count.get(), count.get(), 1);
    // The loop stops after MAX_FALLING_FACTORS + 1 factors; so does this product.
    const auto cap = static_cast<unsigned long>(MAX_FALLING_FACTORS) + 1;
    const std::uint64_t n = mpz_cmp_ui(count.get(), cap) > 0 ? cap : mpz_get_ui(count.get());

    GmpInteger numerator, denominator;
    descendingProduct(numerator.get(), a.get(), q.get(), n);
    mpz_pow_ui(denominator.get(), q.get(), n);
    if (mpz_sgn(numerator.get()) == 0) {
        // The factors below zero that the loop multiplied in: a negative first factor
        // (also a zero written "-0") and every later negative factor, k*q > A.
        std::uint64_t negatives = topWrittenNegative ? 1 : 0;
        if (mpz_sgn(a.get()) < 0) {
            negatives = n;
        } else {
            // Factors k with A - kq < 0 are k > A/q; the zero factor is k = A/q.
            GmpInteger zeroAt;
            mpz_fdiv_q(zeroAt.get(), a.get(), q.get());
            const std::uint64_t z = mpz_get_ui(zeroAt.get());
            negatives += n - 1 > z ? n - 1 - z : 0;
        }
        out = negatives % 2 == 1 ? "-0" : "0";
        return true;
    }
    mpz_gcd(g.get(), numerator.get(), denominator.get());
    mpz_divexact(numerator.get(), numerator.get(), g.get());
    mpz_divexact(denominator.get(), denominator.get(), g.get());
    out = mpzText(numerator.get());
    if (mpz_cmp_ui(denominator.get(), 1) != 0)
        out += "|" + mpzText(denominator.get());
    return true;
}

}  // namespace

std::string CalcEngine::fr_fallingProduct(const std::string& a, const std::string& b)
{
    if (isZeroText(a) && (b == "1" || b == "1|1")) {
        result.assign(1, '1');
        return result;
    }
    // A bound with a name ("5!(0-y)") is never reached by counting down.
    if (std::any_of(b.begin(), b.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; })) {
        errorText = "\nhint> ===*=== syntax error ===*===\n    > the operand `" + b + "` is not a valid infix.";
        return errorText;
    }
    auto converted = [this](const std::string& operand) {
        return operand.find('.') != std::string::npos || operand.find('|') == std::string::npos
                   ? decimalToFraction(operand)
                   : operand;
    };
    const std::string top = readable(converted(a));
    const std::string bottom = readable(converted(b));
    // The bottom must be a number: the descent from the top is counted against it, and a
    // text such as ")1" would let it run for every step up to the limit.
    const Parts lowest = splitFraction(bottom);
    const std::string lowestNumerator = !lowest.numerator.empty() && lowest.numerator[0] == '-'
                                            ? lowest.numerator.substr(1)
                                            : lowest.numerator;
    if (!allDigits(lowestNumerator) || !allDigits(lowest.denominator) || lowestNumerator.empty() ||
        lowest.denominator.empty()) {
        errorText = "\nhint> ===*=== syntax error ===*===\n    > the operand `" + b + "` is not a valid infix.";
        return errorText;
    }
    if (fr_less(top, bottom) == "1") {
        // Written in one piece: the top can have millions of digits.
        static constexpr std::string_view start = "\nhint> ===*=== error ===*===\n    > `";
        static constexpr std::string_view middle = "` should be greater than `";
        errorText.clear();
        errorText.reserve(start.size() + a.size() + middle.size() + b.size() + 2);
        errorText.append(start).append(a).append(middle).append(b).append("`.");
        return errorText;
    }
    const Parts t = splitFraction(top);
    const Parts& u = lowest;  // its digits were checked above
    const bool topDigits =
        allDigits(!t.numerator.empty() && t.numerator[0] == '-' ? t.numerator.substr(1) : t.numerator) &&
        allDigits(t.denominator);
    if (topDigits && !t.numerator.empty()) {
        const std::string shortcut = fallingProductShortcut(t.numerator, t.denominator, u.numerator, u.denominator);
        if (!shortcut.empty()) {
            result = shortcut;
            return result;
        }
    }
    if (topDigits &&
        fallingProductDigits(t.numerator, t.denominator, u.numerator, u.denominator,
                             static_cast<double>(t.denominator.size())) >
            static_cast<double>(MAX_RESULT_DIGITS)) {
        result = RESULT_TOO_LARGE_TEXT;
        return result;
    }
    // Whole non-negative bounds: the product tree behind productDownTo gives the same digits
    // without a fraction multiplication per factor (40000! would otherwise take minutes).
    if (t.denominator == "1" && u.denominator == "1" && !t.numerator.empty() && !u.numerator.empty() &&
        allDigits(t.numerator) && allDigits(u.numerator))
        return productDownTo(t.numerator, u.numerator);
    if (fallingProductOfRationals(t.numerator, t.denominator, u.numerator, u.denominator, result))
        return result;
    return fr_fallingProductLoop(top, bottom);
}

std::string CalcEngine::fr_fallingProductLoop(const std::string& a, const std::string& b)
{
    std::string product = "1|1";
    std::string x = a;
    // Each step lowers x by one; the count guards operands that never order (symbolic).
    for (double steps = 0; fr_greater(x, b) == "1" && steps <= MAX_FALLING_FACTORS; ++steps) {
        // A factor that holds a name keeps it when one is taken away, so the descent never
        // reaches b: the loop would multiply ever longer texts up to its step limit.
        // A factor that is not a plain fraction ("22^1124000727777607680000", a power the
        // arithmetic leaves written) is stepped down as a text as well, and so is never
        // reached either.
        if (x.find_first_not_of("0123456789|+-.()") != std::string::npos || product.size() > MAX_RESULT_DIGITS) {
            result = RESULT_TOO_LARGE_TEXT;
            return result;
        }
        product = fr_multiplication(product, x);
        x = fr_subtraction(x, "1|1");
    }
    const std::string d = fr_subtraction(x, b);
    if (trimzeros(d) == "0" || d == "-0" || d.compare(0, 2, "0|") == 0)
        product = fr_multiplication(product, x);
    result = product;
    return product;
}

void shortenUnitPowerExponent(mpq_ptr r)
{
    const int sign = mpq_sgn(r);
    const bool oddNumerator = mpz_odd_p(mpq_numref(r)) != 0;
    const unsigned long denominator =
        mpz_cmp_ui(mpq_denref(r), 1) == 0 ? 1 : (mpz_odd_p(mpq_denref(r)) != 0 ? 3 : 2);
    mpz_set_si(mpq_numref(r), (oddNumerator ? 1 : 2) * sign);
    mpz_set_ui(mpq_denref(r), denominator);
}

}  // namespace vorlan
