// The two entry points that run a whole expression text through the pipeline:
// preprocessing and checks, tokeniser, conversion to postfix, formatting, evaluation.
#include <algorithm>
#include <cctype>

#include "engine/calc_engine.h"
#include "engine/console.h"
#include "engine/input_check.h"
#include "engine/limits.h"

namespace vorlan {
namespace {

// Polynomial mode reads "%" only as the quotient of two polynomials.
const char* const NO_PERCENTAGES_TEXT = "Polynomial mode has no percentages; % is the quotient of two polynomials.";

// A "%" with a signed operand behind it is the quotient by that operand: `10%-1` is -10.
bool hasPercentage(const std::string& text)
{
    for (std::size_t j = 0; j < text.size(); ++j) {
        if (isPercentageSign(text, j) && !startsSignedOperand(text, j + 1))
            return true;
    }
    return false;
}

bool hasLetter(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
}

// Takes the typed text into the engine with "mod" and "==" as their operator characters
// and preprocesses it as `mode` reads it: the polynomial rules for mode 2, the numerical
// ones below it. `numbersOnly` tells that the text is evaluated as numbers (type 0).
void readExpression(CalcEngine& engine, const std::string& expr, int mode, bool numbersOnly)
{
    engine.expression = expr;
    replaceModOperator(engine.expression);
    replaceEqualsOperator(engine.expression);
    // A fraction written back as "p|q" is the quotient p/q in the numerical mode, and
    // so is the fraction of fraction mode evaluated as numbers (the argument of sqrt);
    // a bar anywhere else has no meaning there and is refused.
    std::size_t wrong = 0;
    if ((mode == 0 || (mode == 1 && numbersOnly)) && !readFractionBars(engine.expression, wrong)) {
        engine.expression = fractionBarErrorText(engine.expression, wrong);
        engine.markInputError();
        return;
    }
    if (mode < 2)
        engine.preprocessExpression();
    else if (mode == 2)
        engine.preprocessPolynomialExpression();
}

// Tokenises, converts and evaluates the checked expression for one evaluation type; a
// text with names takes the tokeniser for letters in numerical and fraction evaluation.
// False for an unknown type, which leaves `out` alone.
bool runStages(CalcEngine& engine, int evalType, bool letters, std::string& out)
{
    switch (evalType) {
    case 0:
        engine.expression = letters ? engine.tokenizeWithLetters() : engine.tokenizeNumeric();
        engine.toPostfix();
        out = engine.evalPostfix(engine.formatPostfix());
        return true;
    case 1:
        engine.expression = letters ? engine.tokenizeWithLetters(true) : engine.tokenizeFraction();
        engine.toPostfixFraction();
        out = engine.evalFractionPostfix(engine.formatPostfix());
        return true;
    case 2:
        out = engine.evaluatePolynomial();
        return true;
    default:
        return false;
    }
}

}  // namespace

void CalcEngine::evaluate(const std::string& expr, std::string& out, int evalType)
{
    m_inputError = false;
    m_inputErrorDetail.clear();
    m_textUnread = false;
    m_operandsShort = false;
    readExpression(*this, expr, mode, evalType == 0);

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
        runStages(*this, evalType, false, out);
        m_textUnread = m_operandsShort;
        return;
    }
    if (!m_inputError && checkOperatorSequenceAlpha(expression)) {
        runStages(*this, evalType, true, out);
        m_textUnread = m_operandsShort;
        return;
    }
    if (m_inputError && isRefusalText(expression)) {
        // Preprocessing refused the work ("!n" too large): the refusal is the value.
        errorText = m_inputErrorDetail;
        out = expression;
        return;
    }
    if (m_inputError) {
        checkOperatorSequenceAlpha(expression);
        if (!m_inputErrorDetail.empty())
            errorText = m_inputErrorDetail;
    }
    m_textUnread = true;
    out = expr;
}

std::string CalcEngine::evaluatePolynomial()
{
    m_polynomialValue = false;
    if (hasPercentage(expression)) {
        coreOut() << NO_PERCENTAGES_TEXT << std::endl;
        return NO_PERCENTAGES_TEXT;
    }
    expression = tokenizePolynomial();
    toPostfixPolynomial();
    return evalPolynomialPostfix(formatPostfixPolynomial());
}

void CalcEngine::evaluateWithTrace(const std::string& expr, std::string& out)
{
    readExpression(*this, expr, 0, true);  // the trace reads every mode's text as numbers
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
