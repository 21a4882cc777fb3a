// Polynomial mode: the postfix evaluator and its operations on polynomial texts.
#include <algorithm>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "engine/calc_engine.h"
#include "engine/console.h"
#include "engine/limits.h"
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

// The exponent of a power: the right operand read as a polynomial must be a constant
// whole number ("2", "1+1", "2.0"); anything else is refused with a message.
bool powerExponent(const PolyList& merged, std::int32_t& n, std::string& refusal)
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
        refusal = EXPONENT_TOO_LARGE_TEXT;
        return false;
    }
    n = static_cast<std::int32_t>(std::stoll(digits));
    return true;
}

std::string applyOperation(const std::string& op, const PolyList& a, const PolyList& b)
{
    switch (op[0]) {
    case '+': {
        PolyList sum = poly_addition_DES(a, b);
        poly_remove_zero_terms(sum);
        return poly_print(sum);
    }
    case '-':
        return poly_print_reverse(poly_subtraction_DES(a, b));
    case '*': {
        if (poly_product_too_large(a, b))
            return PRODUCT_TOO_LARGE_TEXT;
        PolyList product = poly_multiplication_merged(a, b);
        return poly_print_reverse(product);
    }
    case '/':
    case '%':
    case '@': {
        auto [quotient, remainder] = poly_division_DES(a, b);
        poly_remove_zero_terms(quotient);
        poly_remove_zero_terms_reverse(remainder);
        if (op[0] == '%')
            return poly_print(quotient);
        if (op[0] == '@')
            return poly_print_reverse(remainder);
        const std::string q = poly_print(quotient);
        return "\n quotient> q(x) = " + q + "\nremainder> r(x) = " + poly_print_reverse(remainder) + "\n\n" + q;
    }
    case '^': {
        std::int32_t n = 0;
        std::string refusal;
        if (!powerExponent(b, n, refusal))
            return refusal;
        return poly_print_reverse(poly_power(a, n));
    }
    case '~':
        return poly_equal(a, b) ? "1" : "0";
    default:
        return std::string();
    }
}

}  // namespace

std::string CalcEngine::applyPolynomialOperator(const OperationRecord& record)
{
    try {
        bool leftOk = true;
        bool rightOk = true;
        const PolyList left = parse_polynomial(record.left, leftOk);
        const PolyList right = parse_polynomial(record.right, rightOk);
        if (!leftOk)
            coreOut() << record.left << NOT_A_POLYNOMIAL << std::endl;
        if (!rightOk)
            coreOut() << record.right << NOT_A_POLYNOMIAL << std::endl;
        if (!leftOk)
            return record.left + NOT_A_POLYNOMIAL;
        if (!rightOk)
            return record.right + NOT_A_POLYNOMIAL;
        if (left.empty() || right.empty())
            return EMPTY_OPERAND_TEXT;
        if (record.op.size() != 1)
            return std::string();
        const PolyList a = poly_merge_like_terms(left);
        const PolyList b = poly_merge_like_terms(right);
        return applyOperation(record.op, a, b);
    } catch (const PolynRefusal& refusal) {
        return refusal.what();
    } catch (const std::bad_alloc&) {
        coreOut() << OUT_OF_MEMORY_TEXT << std::endl;
        return RESULT_TOO_LARGE_TEXT;
    }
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
    std::vector<std::string> stack;
    for (const std::string& token : tokens) {
        const bool isOperator = token.size() == 1 && std::string("+-*/%@^!<>[]~").find(token[0]) != std::string::npos;
        if (!isOperator || n < 3) {
            stack.push_back(token);
            continue;
        }
        // A malformed postfix text can give an operator fewer than two operands.
        if (stack.size() < 2) {
            resultText = TOO_FEW_OPERANDS_TEXT;
            break;
        }
        OperationRecord record;
        record.op = token;
        record.right = std::move(stack.back());
        stack.pop_back();
        record.left = std::move(stack.back());
        stack.pop_back();
        resultText = applyPolynomialOperator(record);
        if (isRefusalText(resultText))
            break;
        stack.push_back(resultText);
    }
    coreOut() << resultText << std::endl;
    return resultText;
}

}  // namespace vorlan
