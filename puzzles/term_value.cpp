#include "puzzles/term_value.h"

#include "engine/calc_engine.h"

namespace vorlan {

namespace {

bool isDigitsOnly(const std::string& text, std::size_t from, std::size_t to)
{
    if (to <= from)
        return false;
    for (std::size_t i = from; i < to; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

bool isSignedWhole(const std::string& text, std::size_t to)
{
    const std::size_t from = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    return isDigitsOnly(text, from, to);
}

}  // namespace

std::string evaluateTerm(CalcEngine& engine, const std::string& text, int mode, bool normalise)
{
    std::string value;
    if (mode == 0) {
        engine.evaluate(text, value, 0);
    } else if (mode == 1) {
        engine.setExpression(text);
        if (normalise)
            engine.preprocessExpression();
        engine.setExpression(engine.tokenizeFraction());
        engine.toPostfixFraction();
        value = engine.evalFractionPostfix(engine.formatPostfix());
    }
    return value;
}

bool isNumberValue(const std::string& text)
{
    const std::size_t from = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    bool digit = false;
    bool point = false;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

bool isRationalValue(const std::string& text)
{
    const std::size_t bar = text.find('|');
    if (bar == std::string::npos)
        return isSignedWhole(text, text.size());
    if (!isSignedWhole(text, bar) || !isDigitsOnly(text, bar + 1, text.size()))
        return false;
    return text.find_first_not_of('0', bar + 1) != std::string::npos;
}

bool isFractionModeValue(const std::string& text)
{
    if (isRationalValue(text) || isNumberValue(text))
        return true;
    if (text.empty())
        return false;
    bool digit = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (text.compare(i, 5, "sqrtn") == 0) {
            i += 4;
        } else if (std::string("+-*/|^().,").find(c) == std::string::npos) {
            return false;
        }
    }
    return digit;
}

}  // namespace vorlan
