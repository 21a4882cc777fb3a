// The tokenisers: they mark the end of every operand with "`", complete factorials
// (n! is the falling product n!1), rewrite percentages, mark unary signs and insert the
// implicit products: a number or a bracket before "(" ("2(3)" is 2*(3)) and, where letters
// are allowed, a number before a name ("2x" is 2*x). Each works on the engine's
// `expression` in place and returns a copy of it.
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/calc_engine.h"
#include "engine/input_check.h"

namespace vorlan {
namespace {

bool isDigitChar(char c) { return c >= '0' && c <= '9'; }

bool isLetterChar(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

bool contains(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }

// The operator characters after which a digit followed by a letter starts a product; "["
// and "]" are the signs of a percentage that rewriteTrailingPercentages writes.
constexpr std::string_view OPERATOR_CHARS = "+-*/|%@()^!<>~[]\x02";

// The stages below copy into a new text instead of inserting in place, so that a long
// expression is worked in one pass; what they insert is never itself looked at again,
// which is what makes the copy give the same text as the insertions.

// n! becomes n!1: an "!" with no digit behind it gets the lower end 1 of the product.
void completeFactorials(std::string& e)
{
    std::string out;
    out.reserve(e.size() + 8);
    for (std::size_t i = 0; i < e.size(); ++i) {
        out.push_back(e[i]);
        if (e[i] != '!')
            continue;
        // A bracketed bound ("5!(3)") is the right operand, as a bound in digits is.
        if (i + 1 < e.size() ? !isDigitChar(e[i + 1]) && e[i + 1] != '(' : e.size() > 1)
            out.push_back('1');
    }
    e.swap(out);
}

// A number right before "(" and a bracket right before "(" are factors: "2(3)" and
// "(2)(3)" become "2*(3)" and "(2)*(3)". This runs before the percentages, so that the
// bracket a percentage is written in is never taken for such a factor.
void insertBracketProducts(std::string& e)
{
    std::string out;
    out.reserve(e.size() + 8);
    for (std::size_t i = 0; i < e.size(); ++i) {
        out.push_back(e[i]);
        if (i + 1 < e.size() && e[i + 1] == '(' && (isDigitChar(e[i]) || e[i] == '.' || e[i] == ')'))
            out.push_back('*');
    }
    e.swap(out);
}

// The characters of a number or a name, the operand of a percentage.
bool isOperandChar(char c) { return isDigitChar(c) || isLetterChar(c) || c == '.' || c == '_' || c == '|'; }

// Where the operand that ends right before `end` of `text` begins: a number or a name, or
// a bracket with all it holds (`opening` gives the "(" of each ")"); a factorial's "!"
// takes the operand before it along, and a sign right after a fraction bar belongs to
// that fraction ("5|-5"). `end` when there is none.
std::size_t operandBegin(const std::string& text, const std::vector<std::size_t>& opening, std::size_t end)
{
    std::size_t start = end;
    for (;;) {
        if (start > 0 && text[start - 1] == ')') {
            if (opening[start - 1] == std::string::npos)
                return start;
            start = opening[start - 1];
        } else {
            while (start > 0 && (isOperandChar(text[start - 1]) ||
                                 (start > 1 && start < end && (text[start - 1] == '-' || text[start - 1] == '+') &&
                                  text[start - 2] == '|')))
                --start;
        }
        if (start < 2 || text[start - 1] != '!')
            return start;
        --start;
    }
}

// Writes every "%" of `text` for which `isPercentage` (given its position) is true as a
// percentage: b% is the value b/100 as one operand, "(b/100)" with the exact quotient
// PERCENT_OPERATOR for "/", so that 200/50% is 400, 2^50% is 2^0.5 and 12.5% is 0.125
// at any precision; b%% is "(b/10000)". When the percentage is the whole term (the
// character behind it ends the term), a "+" or "-" between it and an operand before
// becomes "[" or "]": a+b% and a-b% raise or lower a by b percent and bind as "+" and "-"
// do. In 3+10%*2 the term is 0.2, as in 3+2*10%. The brackets are counted first and
// written in one pass, so that a long text is read in linear time.
template <typename IsPercentage>
void writePercentages(std::string& text, IsPercentage isPercentage)
{
    const std::size_t n = text.size();
    constexpr std::size_t NONE = std::string::npos;
    const std::vector<std::size_t> opening = matchBrackets(text);
    std::vector<std::size_t> wraps(n, 0);       // the "(" written before each character
    std::vector<std::size_t> operandOf(n, NONE);  // where the operand of each percentage begins
    std::vector<bool> percentage(n, false);
    for (std::size_t j = 0; j < n; ++j) {
        if (!isPercentage(j))
            continue;
        percentage[j] = true;
        const bool repeated = j > 0 && operandOf[j - 1] != NONE;
        const std::size_t begin = repeated ? operandOf[j - 1] : operandBegin(text, opening, j);
        if (begin == j)
            continue;  // no operand: "/100" alone
        operandOf[j] = begin;
        if (!repeated)
            ++wraps[begin];
        const char next = j + 1 < n ? text[j + 1] : '\0';
        if (begin < 2 || (next != '\0' && !contains("+-)@<>~", next)))
            continue;
        const char sign = text[begin - 1];
        const char before = text[begin - 2];
        if ((sign == '+' || sign == '-') && (isOperandChar(before) || before == ')' || before == '%'))
            text[begin - 1] = sign == '+' ? '[' : ']';
    }
    std::string out;
    out.reserve(n + 16);
    for (std::size_t i = 0; i < n; ++i) {
        out.append(wraps[i], '(');
        if (!percentage[i]) {
            out.push_back(text[i]);
            continue;
        }
        // A run of percentages divides once: b%% is b/10000.
        if (i > 0 && percentage[i - 1] && operandOf[i] != NONE && operandOf[i - 1] == operandOf[i]) {
            out += "00";
        } else {
            out.push_back(PERCENT_OPERATOR);
            out += "100";
        }
        const bool continued = i + 1 < n && operandOf[i + 1] == operandOf[i];
        if (operandOf[i] != NONE && !continued)
            out.push_back(')');
    }
    text.swap(out);
}

constexpr char QUOTIENT_MARK = '\x01';

// "%" after an operand with none behind it is a percentage; between a number or ")" and a
// number or "(" it is the integer quotient ("(7)%3" and "19%(7)" are 2 as 7%3 is).
void rewritePercentages(std::string& c)
{
    if (c.find('%') == std::string::npos)
        return;
    if (c.size() > 2) {
        // Integer quotients are marked, so that the percentages below pass them by; the mark
        // is no operand character (10%3% is 10 % 3%). 5%%3 and 5%%(3) read as 5%% times 3.
        std::string out;
        out.reserve(c.size() + 8);
        out.push_back(c[0]);
        for (std::size_t j = 1; j < c.size(); ++j) {
            if (c[j] == '%' && j + 1 < c.size() && (isDigitChar(out.back()) || out.back() == ')')) {
                if (isDigitChar(c[j + 1]) || c[j + 1] == '(') {
                    out.push_back(QUOTIENT_MARK);
                    continue;
                }
                if (c[j + 1] == '%') {
                    std::size_t k = j + 1;
                    while (k < c.size() && c[k] == '%')
                        ++k;
                    out.append(c, j, k - j);
                    if (k < c.size() && (isDigitChar(c[k]) || c[k] == '('))
                        out.push_back('*');
                    j = k - 1;
                    continue;
                }
            }
            out.push_back(c[j]);
        }
        c.swap(out);
    }
    // Every remaining "%" is a percentage (a "%" in front is left alone).
    writePercentages(c, [&c](std::size_t j) { return j > 0 && c[j] == '%'; });
    for (std::size_t j = 1; j < c.size(); ++j)
        if (c[j] == QUOTIENT_MARK)
            c[j] = '%';
}

// A leading "-" and a "-" after anything but an operand end or ")" are unary ("#");
// a "+" in such a place is dropped, and the character that takes its place is copied
// without being looked at.
void markSigns(std::string& e)
{
    if (!e.empty() && e[0] == '-')
        e[0] = '#';
    if (!e.empty() && e[0] == '+')
        e.erase(0, 1);
    if (e.empty())
        return;
    std::string out;
    out.reserve(e.size());
    out.push_back(e[0]);
    for (std::size_t j = 1; j < e.size(); ++j) {
        const char left = out.back();
        if (left == '`' || left == ')') {
            out.push_back(e[j]);
        } else if (e[j] == '-') {
            out.push_back('#');
        } else if (e[j] == '+') {
            if (j + 1 < e.size())
                out.push_back(e[++j]);
        } else {
            out.push_back(e[j]);
        }
    }
    e.swap(out);
}

// Fraction mode: a bar beside a bracket, or between operands that are no plain numbers,
// divides them as one operand ("(1|3)|2" is "((1|3)/2)"). A bar without an operand on one
// side stays as it is; the statement refuses it before it comes here.
void readBarsAsOperands(std::string& e)
{
    std::size_t wrong = 0;
    readExactFractionBars(e, wrong);
}

// Shared by the numerical and the fraction tokeniser; `fractionBars` keeps p|q together.
void tokenizeNumbers(std::string& e, bool fractionBars)
{
    if (fractionBars)
        readBarsAsOperands(e);
    completeFactorials(e);
    insertBracketProducts(e);
    rewritePercentages(e);
    std::string out;
    out.reserve(e.size() * 2 + 1);
    for (std::size_t i = 0; i < e.size(); ++i) {
        const char c = e[i];
        out.push_back(c);
        if (i + 1 == e.size())
            break;
        const char next = e[i + 1];
        if (isDigitChar(c)) {
            if (!isDigitChar(next) && next != '.' && !(fractionBars && next == '|'))
                out.push_back('`');
        } else if (isLetterChar(c) && (contains("+-*/)", next) || next == PERCENT_OPERATOR)) {
            out.push_back('`');
        }
    }
    if (!out.empty() && isDigitChar(out.back()))
        out.push_back('`');
    e.swap(out);
    markSigns(e);
}

// The tokeniser for letters reads "%" as the integer quotient, but a "%" with no operand
// behind it (at the end, before an operator or ")") has no divisor: it is the percentage
// the numerical tokeniser reads there, with the same "[" and "]" for a+b% and a-b%.
// Left as a quotient, 16%-y divided by the zero of the unary minus.
void rewriteTrailingPercentages(std::string& e)
{
    if (e.find('%') != std::string::npos)
        writePercentages(e, [&e](std::size_t j) { return isPercentageSign(e, j); });
}

// Copies the text, writing behind each character but the last what `mark` gives for its
// position ("", "`", "`*" or "*"); a text that then ends with a digit or a letter gets its
// closing "`". `mark` reads the text as it was.
template <typename Mark>
void markOperandEnds(std::string& e, Mark mark)
{
    std::string out;
    out.reserve(e.size() * 2 + 1);
    for (std::size_t i = 0; i < e.size(); ++i) {
        out.push_back(e[i]);
        if (i + 1 < e.size())
            out += mark(i);
    }
    if (!out.empty() && (isDigitChar(out.back()) || isLetterChar(out.back())))
        out.push_back('`');
    e.swap(out);
}

// ---- Written polynomials read term by term ------------------------------------------------
// The polynomial tokeniser keeps a written polynomial such as 3x^2+2x+1 together as one
// operand, its inner "+", "-" and "^" marked "$", "#" and "&". Next to "*", "/", "%" or "^",
// or behind a "-", that would let the operator take the whole polynomial (2*x+1 would be
// 2*(x+1)), so there the polynomial is written out as the sum of its terms and every
// operator takes the term next to it. Elsewhere (alone, in brackets, between "+", "mod",
// "==") the whole polynomial is the same sum, and it stays one operand: its result and its
// messages are those of the polynomial as written.

bool isWrittenPolynomialChar(char c)
{
    return isDigitChar(c) || isLetterChar(c) || c == '.' || c == '|' || c == '$' || c == '#' || c == '&';
}

// True when the caret at `k` of the written polynomial `run` is the exponent of a term, as
// the term reader takes it: right after "x", whole digits behind it (a sign allowed) and no
// further caret after them. Any other caret is the power operator: 2^3, x^2^3 (x^(2^3)),
// and a caret before a bracket, x^(1+1).
bool isTermCaret(const std::string& run, std::size_t k)
{
    if (k == 0 || run[k - 1] != 'x')
        return false;
    std::size_t d = k + 1;
    if (d < run.size() && (run[d] == '#' || run[d] == '$'))
        ++d;
    const std::size_t digits = d;
    while (d < run.size() && isDigitChar(run[d]))
        ++d;
    return d > digits && (d == run.size() || run[d] != '&');
}

bool hasPowerOperator(const std::string& run)
{
    for (std::size_t k = 0; k < run.size(); ++k)
        if (run[k] == '&' && !isTermCaret(run, k))
            return true;
    return false;
}

// Writes one term of a polynomial read term by term; `closed` tells that its operand ends
// with "`" (the last term of a polynomial before "!" has none). A power operator inside the
// term makes its base and exponent operands of their own; a coefficient written before
// the "x" of the base multiplies the power (2x^2^2 is 2*x^4), and a sign in front of the
// term applies to the power (-2^2 is 0-4).
void writeTerm(const std::string& term, bool closed, std::string& out)
{
    std::vector<std::string> parts(1);
    for (std::size_t k = 0; k < term.size(); ++k) {
        if (term[k] == '&' && !isTermCaret(term, k))
            parts.emplace_back();
        else
            parts.back().push_back(term[k]);
    }
    if (parts.size() == 1) {
        out += term;
        if (closed)
            out.push_back('`');
        return;
    }
    std::string base = parts[0];
    if (!base.empty() && (base[0] == '#' || base[0] == '$')) {
        if (base[0] == '#')
            out += "0`-";
        base.erase(0, 1);
    }
    const std::size_t coefficientEnd = base.size() > 1 && base.back() == 'x' ? base.size() - 1 : 0;
    const bool coefficient = coefficientEnd > 0
        && base.find_first_not_of("0123456789.|") >= coefficientEnd;
    if (coefficient)
        out += base.substr(0, coefficientEnd) + "`*x`";
    else if (!base.empty())
        out += base + "`";
    for (std::size_t p = 1; p < parts.size(); ++p) {
        out.push_back('^');
        if (parts[p].empty())
            continue;  // the exponent is the bracket that follows
        out += parts[p];
        if (closed || p + 1 < parts.size())
            out.push_back('`');
    }
}

// Writes the written polynomial `run` as a sum in which the operators beside it take only
// the terms next to them: the first term stands alone after a tighter operator on the left
// (`tightLeft`), the last one before a tighter operator on the right (`tightRight`), and each
// term with a power operator stands alone. The terms between them stay together as one
// written polynomial with the signs they were written with, so that a long polynomial is
// still read in one pass and not added up term by term; several such parts are added up
// in a bracket of their own, before the operand on the left is added. A sign right after a
// caret belongs to the exponent, and one at the very front to the first term. After a "%"
// (`afterQuotient`) a first term that is a negated power is the divisor as a whole, in a
// bracket of its own: 15%-10^4 divides by -10000, as 15%-(10)^4 does, not by 0.
void writeTermByTerm(const std::string& run, bool tightLeft, bool tightRight, bool closed, bool afterQuotient,
                     std::string& out)
{
    std::vector<std::string> terms;  // each with the sign it was written with, if any
    std::size_t begin = 0;
    for (std::size_t k = 1; k <= run.size(); ++k) {
        if (k == run.size() || ((run[k] == '$' || run[k] == '#') && run[k - 1] != '&')) {
            terms.push_back(run.substr(begin, k - begin));
            begin = k;
        }
    }
    const auto signOf = [](const std::string& term) { return term.empty() ? '\0' : term[0]; };
    const bool headAlone = tightLeft;
    const bool tailAlone = tightRight && terms.size() > (headAlone ? 1u : 0u);
    const std::size_t middleBegin = headAlone ? 1 : 0;
    const std::size_t middleEnd = tailAlone ? terms.size() - 1 : terms.size();
    std::vector<std::string> powers;
    std::string together;
    for (std::size_t t = middleBegin; t < middleEnd; ++t) {
        if (hasPowerOperator(terms[t]))
            powers.push_back(terms[t]);
        else
            together += terms[t];
    }
    if (signOf(together) == '$')
        together.erase(0, 1);
    const std::size_t middleParts = powers.size() + (together.empty() ? 0 : 1);

    if (headAlone && afterQuotient && signOf(terms[0]) == '#' && hasPowerOperator(terms[0])) {
        out.push_back('(');
        writeTerm(terms[0], true, out);
        out.push_back(')');
    } else if (headAlone) {
        writeTerm(terms[0], closed || middleParts > 0 || tailAlone, out);
    }
    if (middleParts > 0) {
        if (headAlone)
            out.push_back('+');  // the middle keeps its signs inside
        const bool bracket = middleParts > 1;
        const bool closeLast = bracket || closed || tailAlone;
        if (bracket)
            out.push_back('(');
        for (std::size_t p = 0; p < powers.size(); ++p) {
            std::string term = powers[p];
            if (p > 0 && (signOf(term) == '$' || signOf(term) == '#')) {
                out.push_back(signOf(term) == '$' ? '+' : '-');
                term.erase(0, 1);
            }
            writeTerm(term, p + 1 < powers.size() || !together.empty() || closeLast, out);
        }
        if (!together.empty()) {
            if (!powers.empty())
                out.push_back('+');
            out += together;
            if (closeLast)
                out.push_back('`');
        }
        if (bracket)
            out.push_back(')');
    }
    if (tailAlone) {
        std::string term = terms.back();
        const bool afterOperand = headAlone || middleParts > 0;
        if (afterOperand && (signOf(term) == '$' || signOf(term) == '#')) {
            out.push_back(signOf(term) == '$' ? '+' : '-');
            term.erase(0, 1);
        }
        writeTerm(term, closed, out);
    }
}

// Splits the written polynomials of a tokenised polynomial expression into their terms
// where an operator next to them binds more tightly than their "+" and "-". A text with
// no operator at all (a polynomial alone or in brackets) is left as it is.
void splitWrittenPolynomials(std::string& e)
{
    bool anyOperator = false;
    for (std::size_t i = 0; i < e.size() && !anyOperator; ++i) {
        const char c = e[i];
        anyOperator = (!isWrittenPolynomialChar(c) && !contains("`()", c))
            || (c == '&' && i + 1 < e.size() && e[i + 1] == '(');
    }
    if (!anyOperator)
        return;
    std::string out;
    out.reserve(e.size() * 2);
    for (std::size_t i = 0; i < e.size();) {
        if (!isWrittenPolynomialChar(e[i])) {
            out.push_back(e[i++]);
            continue;
        }
        std::size_t end = i;
        while (end < e.size() && isWrittenPolynomialChar(e[end]))
            ++end;
        const std::string run = e.substr(i, end - i);
        const bool closed = end < e.size() && e[end] == '`';
        const std::size_t after = closed ? end + 1 : end;
        const char left = i == 0 ? '\0' : e[i - 1];
        const char right = after < e.size() ? e[after] : '\0';
        // A "%" at the very end stands alone: it has no right operand to bind.
        // A caret at the end of the polynomial takes the bracket behind it as its exponent.
        const bool tightRight = (contains("*/%^", right) && !(right == '%' && after + 1 == e.size()))
            || (!closed && right == '(');
        const bool tightLeft = left != '\0' && contains("-*/%^", left);
        if (tightLeft || tightRight || hasPowerOperator(run)) {
            writeTermByTerm(run, tightLeft, tightRight, closed, left == '%', out);
        } else {
            out += run;
            if (closed)
                out.push_back('`');
        }
        i = after;
    }
    e.swap(out);
}

}  // namespace

std::string CalcEngine::tokenizeNumeric()
{
    tokenizeNumbers(expression, false);
    return expression;
}

std::string CalcEngine::tokenizeFraction()
{
    tokenizeNumbers(expression, true);
    return expression;
}

std::string CalcEngine::tokenizeWithLetters(bool fractionBars)
{
    std::string& e = expression;
    if (fractionBars)
        readBarsAsOperands(e);
    completeFactorials(e);
    rewriteTrailingPercentages(e);
    markOperandEnds(e, [&e, fractionBars](std::size_t i) -> const char* {
        const char c = e[i];
        const char next = e[i + 1];
        // A fraction p|q (y|2, 1|y too) is one operand where the fraction conversion follows.
        if (fractionBars && next == '|' && (isDigitChar(c) || isLetterChar(c)))
            return "";
        if (isDigitChar(c)) {
            if (next == '(')
                return "`*";
            if (contains(OPERATOR_CHARS, next))
                return "`";
            if (isLetterChar(next) && (i == 0 || contains(OPERATOR_CHARS, e[i - 1])))
                return "`*";
        } else if (isLetterChar(c) && contains(OPERATOR_CHARS, next)) {
            return "`";
        } else if (c == ')' && next == '(') {
            return "*";  // a value put in for a name in brackets, before a bracket
        }
        return "";
    });
    markSigns(e);
    return expression;
}

std::string CalcEngine::tokenizePolynomial()
{
    std::string& e = expression;
    completeFactorials(e);
    markOperandEnds(e, [&e](std::size_t i) -> const char* {
        if (e[i] == ')' && e[i + 1] == '(')
            return "*";  // a value put in for a name in brackets, before a bracket
        if (!isDigitChar(e[i]) && !isLetterChar(e[i]))
            return "";
        // "/", "%", "mod" and the comparisons never stand inside a written polynomial, so
        // they end the operand before them just as "*" does; unmarked, x^2/x would run
        // both operands together into one and the division would give no answer.
        if (e[i + 1] == '(')
            return "`*";
        if (std::string_view(")*/%@~<>").find(e[i + 1]) != std::string_view::npos)
            return "`";
        return "";
    });
    if (!e.empty() && e[0] == '-')
        e[0] = '#';
    if (!e.empty() && e[0] == '+')
        e.erase(0, 1);
    for (std::size_t j = 1; j < e.size(); ++j) {
        const char left = e[j - 1];
        if (left == '`' || left == ')')
            continue;
        if (e[j] == '-')
            e[j] = '#';
        else if (e[j] == '+')
            e[j] = '$';
        else if (e[j] == '^')
            e[j] = '&';
    }

    // Inside a written polynomial "#" and "$" are signs of its terms, but in front of
    // "(" they act on the whole bracket: after an operand they are the operators "-"
    // and "+" between two polynomials, elsewhere a "-" negates the bracket (0-(...)) and
    // a "+" does nothing. Left as they were, the bracket would lose its sign. After a "%"
    // the negated bracket is the divisor, as "%-3" divides by -3: it goes into brackets of
    // its own ("%(0-(...))"), else the quotient would be by 0.
    std::string out;
    std::vector<std::size_t> match;
    std::map<std::size_t, std::string> closes;  // what goes after the character at a position
    std::set<std::size_t> operatorSigns;  // terms' signs right after such a close
    for (std::size_t j = 0; j < e.size(); ++j) {
        const bool sign = (e[j] == '#' || e[j] == '$') && j + 1 < e.size() && e[j + 1] == '(';
        if (operatorSigns.count(j) != 0) {
            out.push_back(e[j] == '#' ? '-' : '+');
            continue;
        }
        if (!sign) {
            out.push_back(e[j]);
            const auto close = closes.find(j);
            if (close != closes.end())
                out += close->second;
            continue;
        }
        const bool afterOperand = j > 0 && (isDigitChar(e[j - 1]) || isLetterChar(e[j - 1]) || e[j - 1] == '.');
        const char op = e[j] == '#' ? '-' : '+';
        if (afterOperand) {
            out.push_back('`');
            out.push_back(op);
        } else if (op == '-' && j > 0 && e[j - 1] == '%') {
            if (match.empty())
                match = matchBrackets(e);
            const std::size_t end = match[j + 1];
            if (end == std::string::npos) {
                out += "0`-";
                continue;
            }
            // The powers written on the bracket belong to the divisor: -(x+1)^2 is
            // -((x+1)^2). An exponent is a bracket, or digits (and their own powers)
            // ended by "`", the end or a sign, which then stands between the quotient and
            // what follows.
            std::size_t last = end;
            const char* closing = ")";
            while (last + 2 < e.size() && e[last + 1] == '^') {
                const std::size_t exponent = last + 2;
                if (e[exponent] == '(') {
                    if (match[exponent] == std::string::npos)
                        break;
                    last = match[exponent];
                    continue;
                }
                std::size_t next = exponent;
                while (next < e.size() && (isDigitChar(e[next]) || e[next] == '&'))
                    ++next;
                const char after = next < e.size() ? e[next] : '\0';
                if (next > exponent && (after == '`' || after == '\0' || after == '#' || after == '$')) {
                    last = after == '`' ? next : next - 1;
                    closing = after == '`' ? ")" : "`)";
                    if (after == '#' || after == '$')
                        operatorSigns.insert(next);
                }
                break;
            }
            out += "(0`-";
            closes[last] += closing;
        } else if (op == '-') {
            out += "0`-";
        }
    }
    e.swap(out);
    splitWrittenPolynomials(e);
    return expression;
}

}  // namespace vorlan
