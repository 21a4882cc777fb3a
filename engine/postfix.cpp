// Infix to postfix (shunting yard) and the formatting of the postfix text that the
// evaluators read: every item followed by ",", the unary minus written as "-".
#include <cctype>
#include <string>
#include <string_view>

#include "engine/calc_engine.h"

namespace vorlan {
namespace {

bool isDigitChar(char c) { return c >= '0' && c <= '9'; }

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool contains(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }

enum class OperandRule { Numeric, Fraction, Polynomial };

bool isOperandChar(OperandRule rule, const std::string& e, std::size_t i)
{
    const char c = e[i];
    if (isAsciiLetter(c) || isDigitChar(c) || c == '.' || c == '`')
        return true;
    switch (rule) {
    case OperandRule::Numeric:
        return false;
    case OperandRule::Fraction:
        return c == '|';
    case OperandRule::Polynomial:
        if (c == '|' || c == '$' || c == '#' || c == '&')
            return true;
        // A caret inside a written polynomial is "&"; one after ")" or after the end of
        // an operand is the power operator.
        return c == '^' && i > 0 && e[i - 1] != ')' && e[i - 1] != '`';
    }
    return false;
}

// True when the operator `top` on the stack leaves before `ch` is pushed.
bool popsBefore(char top, char ch)
{
    if (top == '!')
        return ch != '!';
    if (top == '^' && ch == '^')
        return false;
    if (ch == '!')
        return false;
    if (top == '^')
        return true;
    if (ch == '^')
        return false;
    // The percentage's quotient binds as "/".
    if (contains("*/%", top) || top == PERCENT_OPERATOR)
        return true;
    if (contains("*/%", ch) || ch == PERCENT_OPERATOR)
        return false;
    // a+b% and a-b% ("[" and "]") bind as "+" and "-" do.
    if (contains("+-[]", top))
        return true;
    if (contains("+-[]", ch))
        return false;
    return top != '~';
}

void pushOperator(std::string& stack, std::string& postfix, char ch)
{
    while (!stack.empty()) {
        const char top = stack.back();
        if (top == '(' || ch == '(')
            break;
        if (ch == ')' || popsBefore(top, ch)) {
            postfix.push_back(top);
            stack.pop_back();
            continue;
        }
        break;
    }
    if (ch == ')' && !stack.empty())
        stack.pop_back();  // the matching "("
    else
        stack.push_back(ch);
}

void convert(const std::string& e, std::string& postfix, OperandRule rule)
{
    postfix.clear();
    std::string stack;
    // Where the operand being written to `postfix` begins (npos between operands).
    std::size_t operandStart = std::string::npos;
    for (std::size_t i = 0; i < e.size(); ++i) {
        const char ch = e[i];
        if (isOperandChar(rule, e, i)) {
            if (operandStart == std::string::npos)
                operandStart = postfix.size();
            postfix.push_back(ch);
            if (ch == '`')
                operandStart = std::string::npos;
            continue;
        }
        if (ch == '#' && rule != OperandRule::Polynomial) {
            // The unary minus. A run of them counts by its parity.
            std::size_t end = i;
            while (end < e.size() && e[end] == '#')
                ++end;
            const bool negate = (end - i) % 2 == 1;
            const bool insideFraction = rule == OperandRule::Fraction && i > 0 && e[i - 1] == '|';
            i = end - 1;
            if (!negate)
                continue;
            if (insideFraction && operandStart != std::string::npos) {
                // p|-q: the sign goes in front of the fraction it belongs to, as the
                // "#" that the formatter joins to the item behind it.
                if (postfix[operandStart] == '#')
                    postfix.erase(operandStart, 1);
                else
                    postfix.insert(operandStart, 1, '#');
                continue;
            }
            // Elsewhere it stands where an operand may begin (at the start, after "(",
            // "~" or another operator) and means 0 minus what follows. Carried through
            // as "#" it would end up behind its operand and be dropped by the evaluator.
            if (operandStart != std::string::npos)
                postfix.push_back('`');
            postfix += "0`";
            operandStart = std::string::npos;
            pushOperator(stack, postfix, '-');
            continue;
        }
        operandStart = std::string::npos;
        pushOperator(stack, postfix, ch);
    }
    while (!stack.empty()) {
        postfix.push_back(stack.back());
        stack.pop_back();
    }
}

std::string& format(std::string& postfix, bool polynomial)
{
    std::string out;
    out.reserve(postfix.size() * 2);
    for (char c : postfix) {
        if (c == '`') {
            out.push_back(',');
            continue;
        }
        out.push_back(c);
        if (contains("+-*/%@^!<>[]~", c) || c == PERCENT_OPERATOR)
            out.push_back(',');
    }
    for (char& c : out) {
        if (c == '#')
            c = '-';
        else if (polynomial && c == '$')
            c = '+';
        else if (polynomial && c == '&')
            c = '^';
    }
    postfix.swap(out);
    return postfix;
}

}  // namespace

void CalcEngine::toPostfix() { convert(expression, postfix, OperandRule::Numeric); }

void CalcEngine::toPostfixFraction() { convert(expression, postfix, OperandRule::Fraction); }

void CalcEngine::toPostfixPolynomial() { convert(expression, postfix, OperandRule::Polynomial); }

std::string CalcEngine::formatPostfix() { return format(postfix, false); }

std::string CalcEngine::formatPostfixPolynomial() { return format(postfix, true); }

}  // namespace vorlan
