// The two entry points that run a whole expression text through the pipeline:
// preprocessing and checks, tokeniser, conversion to postfix, formatting, evaluation.
#include <algorithm>
#include <cctype>

#include "engine/calc_engine.h"
#include "engine/input_check.h"

namespace vorlan {
namespace {

bool hasLetter(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

void CalcEngine::evaluate(const std::string& expr, std::string& out, int evalType)
{
    expression = expr;
    replaceModOperator(expression);
    replaceEqualsOperator(expression);
    m_inputError = false;
    m_inputErrorDetail.clear();
    if (mode < 2)
        preprocessExpression();
    else if (mode == 2)
        preprocessPolynomialExpression();

    // A numbered input error has replaced the expression by its message, which the checks
    // reject; the one error that keeps the text (a point with no digit beside it) is
    // rejected here, so that no error is ever evaluated as an expression.
    // A text without letters that only the sequence check rejects has a percentage
    // followed by an operator ("50%+1"); it still belongs to the numerical tokeniser,
    // since the one for letters reads every "%" as the integer quotient.
    bool plain = !m_inputError && checkOperatorSequence(expression);
    if (!plain && !m_inputError && !hasLetter(expression))
        plain = checkInfixSyntax();
    if (plain) {
        switch (evalType) {
        case 0:
            expression = tokenizeNumeric();
            toPostfix();
            out = evalPostfix(formatPostfix());
            break;
        case 1:
            expression = tokenizeFraction();
            toPostfixFraction();
            out = evalFractionPostfix(formatPostfix());
            break;
        case 2:
            expression = tokenizePolynomial();
            toPostfixPolynomial();
            out = evalPolynomialPostfix(formatPostfixPolynomial());
            break;
        default:
            break;
        }
        return;
    }
    if (!m_inputError && checkOperatorSequenceAlpha(expression)) {
        switch (evalType) {
        case 0:
            expression = tokenizeWithLetters();
            toPostfix();
            out = evalPostfix(formatPostfix());
            break;
        case 1:
            expression = tokenizeWithLetters();
            toPostfixFraction();
            out = evalFractionPostfix(formatPostfix());
            break;
        case 2:
            expression = tokenizePolynomial();
            toPostfixPolynomial();
            out = evalPolynomialPostfix(formatPostfixPolynomial());
            break;
        default:
            break;
        }
        return;
    }
    if (m_inputError) {
        checkOperatorSequenceAlpha(expression);
        if (!m_inputErrorDetail.empty())
            errorText = m_inputErrorDetail;
    }
    out = expr;
}

void CalcEngine::evaluateWithTrace(const std::string& expr, std::string& out)
{
    expression = expr;
    replaceModOperator(expression);
    replaceEqualsOperator(expression);
    preprocessExpression();
    trace << "in> " << expression << std::endl;

    bool passes = checkInfixSyntax();
    if (passes && m_inputError) {
        passes = false;
        errorText = m_inputErrorDetail;
    } else if (m_inputError && !m_inputErrorDetail.empty()) {
        errorText = m_inputErrorDetail;
    }
    if (!passes) {
        trace << "hint> ===*=== syntax error 112===*===\n";
        trace << "    > " << errorText << std::endl;
        trace << "    > type `:help` to view some rules.\n";
        trace << "\n------------------------\n" << std::endl;
        out = "error";
        return;
    }

    expression = tokenizeNumeric();
    if (mode == 1)
        toPostfixFraction();
    else
        toPostfix();  // polynomial mode too: the callers want the number the text stands for
    trace << "\nout> ";
    out = evalPostfixWithTrace(formatPostfix());
}

}  // namespace vorlan
