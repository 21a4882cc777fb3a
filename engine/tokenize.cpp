// The tokenisers: they mark the end of every operand with "`", complete factorials
// (n! is the falling product n!1), rewrite percentages, mark unary signs and, where
// letters are allowed, insert the implicit products ("2x" is 2*x). Each works on the
// engine's `expression` in place and returns a copy of it.
#include <cctype>
#include <string_view>

#include "engine/calc_engine.h"

namespace vorlan {
namespace {

bool isDigitChar(char c) { return c >= '0' && c <= '9'; }

bool isLetterChar(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

bool contains(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }

// The operator characters after which a digit followed by a letter starts a product; "["
// and "]" are the signs of a percentage that rewriteTrailingPercentages writes.
constexpr std::string_view OPERATOR_CHARS = "+-*/|%@()^!<>~[]";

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

// "%" after a number is a percentage; between two digits it is the integer quotient.
void rewritePercentages(std::string& c)
{
    if (c.find('%') == std::string::npos)
        return;
    if (c.size() > 2) {
        // Integer quotients are marked "F"; 5%%3 reads as 5%% times 3.
        std::string out;
        out.reserve(c.size() + 8);
        out.push_back(c[0]);
        for (std::size_t j = 1; j < c.size(); ++j) {
            if (c[j] == '%' && j + 1 < c.size() && isDigitChar(out.back())) {
                if (isDigitChar(c[j + 1])) {
                    out.push_back('F');
                    continue;
                }
                if (c[j + 1] == '%') {
                    std::size_t k = j + 1;
                    while (k < c.size() && c[k] == '%')
                        ++k;
                    out.append(c, j, k - j);
                    if (k < c.size() && isDigitChar(c[k]))
                        out.push_back('*');
                    j = k - 1;
                    continue;
                }
            }
            out.push_back(c[j]);
        }
        c.swap(out);
    }
    if (c.find('%') != std::string::npos) {
        // a+b% and a-b% take the percentage of a: the sign becomes "[" or "]".
        for (std::size_t f = c.size() - 1; f >= 1; --f) {
            if (c[f] != '%')
                continue;
            std::size_t j = f - 1;
            while (j > 0 && isDigitChar(c[j]))
                --j;
            if (c[j] == '+')
                c[j] = '[';
            else if (c[j] == '-')
                c[j] = ']';
        }
    }
    if (c.size() > 1) {
        // Every remaining percentage divides by 100 (a "%" in front is left alone).
        std::string out;
        out.reserve(c.size() + 16);
        out.push_back(c[0]);
        for (std::size_t j = 1; j < c.size(); ++j) {
            if (c[j] == '%')
                out += "/100";
            else
                out.push_back(c[j]);
        }
        c.swap(out);
    }
    if (c.size() > 2) {
        for (std::size_t j = 1; j + 1 < c.size(); ++j) {
            if (c[j] == 'F' && isDigitChar(c[j - 1]) && isDigitChar(c[j + 1]))
                c[j] = '%';
        }
    }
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

// Shared by the numerical and the fraction tokeniser; `fractionBars` keeps p|q together.
void tokenizeNumbers(std::string& e, bool fractionBars)
{
    completeFactorials(e);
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
        } else if (isLetterChar(c) && contains("+-*/)", next)) {
            out.push_back('`');
        }
    }
    if (!out.empty() && isDigitChar(out.back()))
        out.push_back('`');
    e.swap(out);
    markSigns(e);
}

// A character that can begin an operand: a "%" before it is the integer quotient.
bool startsOperand(char c) { return isDigitChar(c) || isLetterChar(c) || c == '.' || c == '(' || c == '_'; }

// The tokeniser for letters reads "%" as the integer quotient, but a "%" with no operand
// behind it (at the end, before an operator or ")") has no divisor: it is the percentage
// the numerical tokeniser reads there, with the same "[" and "]" for a+b% and a-b%.
// Left as a quotient, 16%-y divided by the zero of the unary minus.
void rewriteTrailingPercentages(std::string& e)
{
    if (e.find('%') == std::string::npos)
        return;
    std::string out;
    out.reserve(e.size() + 16);
    for (std::size_t j = 0; j < e.size(); ++j) {
        if (e[j] != '%' || j == 0 || (j + 1 < e.size() && startsOperand(e[j + 1]))) {
            out.push_back(e[j]);
            continue;
        }
        std::size_t k = out.size() - 1;
        while (k > 0 && isDigitChar(out[k]))
            --k;
        if (out[k] == '+')
            out[k] = '[';
        else if (out[k] == '-')
            out[k] = ']';
        out += "/100";
    }
    e.swap(out);
}

// Copies the text, writing behind each character but the last what `mark` gives for its
// position ("", "`" or "`*"); a text that then ends with a digit or a letter gets its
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
    // a "+" does nothing. Left as they were, the bracket would lose its sign.
    std::string out;
    for (std::size_t j = 0; j < e.size(); ++j) {
        const bool sign = (e[j] == '#' || e[j] == '$') && j + 1 < e.size() && e[j + 1] == '(';
        if (!sign) {
            out.push_back(e[j]);
            continue;
        }
        const bool afterOperand = j > 0 && (isDigitChar(e[j - 1]) || isLetterChar(e[j - 1]) || e[j - 1] == '.');
        const char op = e[j] == '#' ? '-' : '+';
        if (afterOperand) {
            out.push_back('`');
            out.push_back(op);
        } else if (op == '-') {
            out += "0`-";
        }
    }
    e.swap(out);
    return expression;
}

}  // namespace vorlan
