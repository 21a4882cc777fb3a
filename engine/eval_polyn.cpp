// Polynomial mode: the postfix evaluator and its operations on polynomial texts.
#include <algorithm>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "engine/calc_engine.h"
#include "engine/console.h"
#include "engine/limits.h"
#include "engine/statement_estimate.h"
#include "engine/polyn/polyn.h"
#include "engine/polyn/threaded_tree_for_polyn.h"

namespace vorlan {
namespace {

const char* const NOT_A_POLYNOMIAL = " is NOT a polynomial of x";
const char* const EMPTY_OPERAND_TEXT = "An operand is missing; there is no polynomial to compute with.";
const char* const TOO_FEW_OPERANDS_TEXT = "Error> The input is error. Too few parameters are given.";
const char* const EXPONENT_NOT_INTEGER_TEXT = "The exponent of a polynomial power must be a non-negative integer.";
const char* const EXPONENT_TOO_LARGE_TEXT =
    "The exponent is beyond the machine integer range; it cannot be computed.";
const char* const OUT_OF_MEMORY_TEXT = "error> polyn [33] new_term, Failed to allocate poly.";
// Follows "The division " and the division as its operands stand.
const char* const DIVISION_WITH_REMAINDER_TEXT =
    " leaves a remainder; only a division without one can take part in a longer expression.";

// True when `merged` is the constant 0, 1 or -1 written with integer coefficients.
bool isZeroOrUnitConstant(const PolyList& merged)
{
    PolyList constant = poly_merge_like_terms(merged);
    poly_remove_zero_terms_reverse(constant);
    const PolyTerm* term = constant.handle();
    if (term == nullptr || term->prev != nullptr || term->next != nullptr)
        return false;
    if (isZeroCoefficient(term->coefficient))
        return true;
    std::string digits = term->coefficient;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-'))
        digits.erase(0, 1);
    digits.erase(0, digits.find_first_not_of('0'));
    return term->exponent == 0 && digits == "1";
}

// The exponent of a power: the right operand read as a polynomial must be a constant
// whole number ("2", "1+1", "2.0"); anything else is refused with a message. A `base` of
// 0, 1 or -1 takes an exponent beyond the machine range too.
bool powerExponent(const PolyList& base, const PolyList& merged, std::int32_t& n, std::string& refusal)
{
    PolyList operand = poly_merge_like_terms(merged);
    poly_remove_zero_terms_reverse(operand);
    const PolyTerm* term = operand.handle();
    if (term == nullptr || term->prev != nullptr || (term->exponent != 0 && !isZeroCoefficient(term->coefficient))) {
        refusal = EXPONENT_NOT_INTEGER_TEXT;
        return false;
    }
    std::string digits = term->coefficient;
    if (isZeroCoefficient(digits)) {
        n = 0;
        return true;
    }
    if (!digits.empty() && digits[0] == '+')
        digits.erase(0, 1);
    const std::size_t point = digits.find('.');
    if (point != std::string::npos) {
        if (digits.find_first_not_of('0', point + 1) != std::string::npos) {
            refusal = EXPONENT_NOT_INTEGER_TEXT;
            return false;
        }
        digits.erase(point);
    }
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
        refusal = EXPONENT_NOT_INTEGER_TEXT;
        return false;
    }
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    if (digits.size() > 10 || std::stoll(digits) > 2147483647LL) {
        // 0, 1 and -1 take any exponent: a short one of the same parity gives their power.
        if (isZeroOrUnitConstant(base)) {
            n = (digits.back() - '0') % 2 == 0 ? 2 : 3;
            return true;
        }
        refusal = EXPONENT_TOO_LARGE_TEXT;
        return false;
    }
    n = static_cast<std::int32_t>(std::stoll(digits));
    return true;
}

// The terms of a polynomial result in the order its text writes them, which is the order
// in which the term reader gives them back from that text. A result goes on to the next
// operation of an expression as these terms instead of being read again from its text:
// the reader does not take every coefficient that the arithmetic writes (a fraction "1|2",
// a decimal "12.5"), and the result of x%2+1 would otherwise not be a polynomial.
using WrittenTerms = std::vector<std::pair<std::string, std::int64_t>>;

// The text of `list` walking next (`forward`) or prev, and its terms in `terms` when the
// caller keeps them.
std::string printKeepingTerms(const PolyList& list, bool forward, WrittenTerms* terms)
{
    if (terms != nullptr) {
        terms->clear();
        for (const PolyTerm* t = list.handle(); t != nullptr; t = forward ? t->next : t->prev)
            terms->emplace_back(t->coefficient, t->exponent);
    }
    return forward ? poly_print(list) : poly_print_reverse(list);
}

// One operation; `resultTerms`, when given, receives the terms of a polynomial result and
// is left empty for any other (the division's report, a comparison). A "/" whose result
// another operation takes on has its `divisionName` given: it is then its quotient, or is
// refused when it leaves a remainder. Work it refuses is thrown as a PolynRefusal.
std::string applyOperation(const std::string& op, const PolyList& a, const PolyList& b, WrittenTerms* resultTerms,
                           const std::string* divisionName)
{
    switch (op[0]) {
    case '+': {
        PolyList sum = poly_addition_DES(a, b);
        poly_remove_zero_terms(sum);
        return printKeepingTerms(sum, true, resultTerms);
    }
    case '-':
        return printKeepingTerms(poly_subtraction_DES(a, b), false, resultTerms);
    case '*': {
        if (const char* refusal = poly_product_refusal(a, b))
            throw PolynRefusal(refusal);
        PolyList product = poly_product(a, b);
        return printKeepingTerms(product, false, resultTerms);
    }
    case '/':
    case '%':
    case '@': {
        const DivisionParts parts = op[0] == '%'   ? DivisionParts::Quotient
                                    : op[0] == '@' ? DivisionParts::Remainder
                                                   : DivisionParts::Both;
        auto [quotient, remainder] = poly_division_DES(a, b, parts);
        poly_remove_zero_terms(quotient);
        poly_remove_zero_terms_reverse(remainder);
        if (op[0] == '%')
            return printKeepingTerms(quotient, true, resultTerms);
        if (op[0] == '@')
            return printKeepingTerms(remainder, false, resultTerms);
        if (divisionName != nullptr) {
            // The quotient goes on into the expression only when it is the whole value of
            // the division; with a remainder left over it would silently drop a part.
            for (const PolyTerm* t = remainder.handle(); t != nullptr; t = t->prev) {
                if (!isZeroCoefficient(t->coefficient))
                    throw PolynRefusal("The division " + *divisionName + DIVISION_WITH_REMAINDER_TEXT);
            }
            return printKeepingTerms(quotient, true, resultTerms);
        }
        const std::string q = poly_print(quotient);
        return "\n quotient> q(x) = " + q + "\nremainder> r(x) = " + poly_print_reverse(remainder) + "\n\n" + q;
    }
    case '^': {
        std::int32_t n = 0;
        std::string refusal;
        if (!powerExponent(a, b, n, refusal))
            throw PolynRefusal(refusal);
        return printKeepingTerms(poly_power(a, n), false, resultTerms);
    }
    case '~':
        return poly_equal(a, b) ? "1" : "0";
    default:
        return std::string();
    }
}

// An operand of one operation: its text, and the terms of the result it was when an
// earlier operation of the same expression computed it.
struct PolynomialOperand {
    std::string text;
    WrittenTerms terms;
};

// The operand read as the term reader reads its text, or from its kept terms.
PolyList readOperand(const PolynomialOperand& operand, bool& ok)
{
    ok = true;
    if (!operand.terms.empty())
        return linkedByNext(operand.terms);
    return parse_polynomial(operand.text, ok);
}

// An operand of a division as a message quotes it: in brackets unless it is one term
// without a sign or a fraction bar.
std::string quotedOperand(const std::string& text)
{
    const bool oneTerm = std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '^';
    });
    return oneTerm ? text : "(" + text + ")";
}

// The answer of one operation. `refused` is set when the answer is a message instead of a
// value (an operand that is no polynomial, a missing operand, refused work): taken on as an
// operand, the message would only be said again about itself. `feedsOn` tells that another
// operation takes the result on as its operand.
std::string applyToOperands(const std::string& op, const PolynomialOperand& leftOperand,
                            const PolynomialOperand& rightOperand, WrittenTerms* resultTerms, bool feedsOn,
                            bool& refused)
{
    refused = true;
    try {
        bool leftOk = true;
        bool rightOk = true;
        const PolyList left = readOperand(leftOperand, leftOk);
        const PolyList right = readOperand(rightOperand, rightOk);
        if (!leftOk)
            coreOut() << leftOperand.text << NOT_A_POLYNOMIAL << std::endl;
        if (!rightOk)
            coreOut() << rightOperand.text << NOT_A_POLYNOMIAL << std::endl;
        if (!leftOk)
            return leftOperand.text + NOT_A_POLYNOMIAL;
        if (!rightOk)
            return rightOperand.text + NOT_A_POLYNOMIAL;
        if (left.empty() || right.empty())
            return EMPTY_OPERAND_TEXT;
        refused = false;
        if (op.size() != 1)
            return std::string();
        const PolyList a = poly_merge_like_terms(left);
        const PolyList b = poly_merge_like_terms(right);
        if (feedsOn && op == "/") {
            const std::string name = quotedOperand(leftOperand.text) + "/" + quotedOperand(rightOperand.text);
            return applyOperation(op, a, b, resultTerms, &name);
        }
        return applyOperation(op, a, b, resultTerms, nullptr);
    } catch (const PolynRefusal& refusal) {
        refused = true;
        if (resultTerms != nullptr)
            resultTerms->clear();
        return refusal.what();
    } catch (const std::bad_alloc&) {
        refused = true;
        if (resultTerms != nullptr)
            resultTerms->clear();
        coreOut() << OUT_OF_MEMORY_TEXT << std::endl;
        return RESULT_TOO_LARGE_TEXT;
    }
}

}  // namespace

std::string CalcEngine::applyPolynomialOperator(const OperationRecord& record)
{
    bool refused = false;
    return applyToOperands(record.op, PolynomialOperand{record.left, {}}, PolynomialOperand{record.right, {}}, nullptr,
                           false, refused);
}

std::string CalcEngine::evalPolynomialPostfix(const std::string& postfixText)
{
    std::vector<std::string> tokens;
    std::size_t start = 0;
    for (std::size_t comma = postfixText.find(','); comma != std::string::npos; comma = postfixText.find(',', start)) {
        tokens.push_back(postfixText.substr(start, comma - start));
        start = comma + 1;
    }
    const std::size_t n = tokens.size();
    std::string resultText;
    if (n == 1)
        resultText = tokens[0];
    bool message = false;
    // A product or a power of numbers past the digit limit is refused before any operator
    // runs, as numerical mode refuses it; no precision applies here.
    if (n >= 3) {
        if (std::string refusal = numericalStatementRefusal(postfixText, 0); !refusal.empty()) {
            coreOut() << refusal << std::endl;
            m_polynomialValue = false;
            return refusal;
        }
    }
    const auto isOperator = [](const std::string& token) {
        return token.size() == 1 && std::string("+-*/%@^!<>[]~").find(token[0]) != std::string::npos;
    };
    // Which operations give their result on to a later one: a division that does not is
    // the statement's answer and writes its report of quotient and remainder.
    std::vector<bool> feedsOn(n, false);
    if (n >= 3) {
        std::vector<std::size_t> producers;  // the token that gave each stack entry
        for (std::size_t i = 0; i < n; ++i) {
            if (!isOperator(tokens[i])) {
                producers.push_back(i);
                continue;
            }
            if (producers.size() < 2)
                break;
            for (int k = 0; k < 2; ++k) {
                feedsOn[producers.back()] = true;
                producers.pop_back();
            }
            producers.push_back(i);
        }
    }
    std::vector<PolynomialOperand> stack;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& token = tokens[i];
        if (!isOperator(token) || n < 3) {
            stack.push_back(PolynomialOperand{token, {}});
            continue;
        }
        // A malformed postfix text can give an operator fewer than two operands.
        if (stack.size() < 2) {
            resultText = TOO_FEW_OPERANDS_TEXT;
            message = true;
            break;
        }
        PolynomialOperand right = std::move(stack.back());
        stack.pop_back();
        PolynomialOperand left = std::move(stack.back());
        stack.pop_back();
        WrittenTerms terms;
        bool refused = false;
        resultText = applyToOperands(token, left, right, &terms, feedsOn[i], refused);
        // A refusal the coefficient arithmetic wrote as the whole answer ends it too.
        if (refused || isRefusalText(resultText)) {
            message = true;
            break;
        }
        stack.push_back(PolynomialOperand{resultText, std::move(terms)});
    }
    m_polynomialValue = !message && !resultText.empty();
    coreOut() << resultText << std::endl;
    return resultText;
}

}  // namespace vorlan
