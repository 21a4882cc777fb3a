/*
 * Evaluates puzzle terms through a shared CalcEngine and classifies the text of the results. Mode
 * 0 goes straight to the engine's evaluate, while mode 1 runs the staged fraction pipeline, where
 * each stage works on state the previous one left in the engine. Results are strings such as
 * "-3|4", with '|' between numerator and denominator. The predicates decide which of these strings
 * count as exact, and only those are fit to be turned into GMP rationals.
 */
#include "puzzles/term_value.h"

#include "engine/calc_engine.h"
#include "engine/input_check.h"

namespace vorlan {

namespace {

bool isDigitsOnly(const std::string& text, std::size_t from, std::size_t to)
{
    // An empty range is refused, so a lone sign or a missing side of '|' does not pass as a
    // number.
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

// The fraction stages on the text; with `check`, false (and no evaluation) when the
// input normalisation or the syntax check for numbers refuses it, as they refuse a typed
// statement ("!(-2)", "(1)2"); the value is still computed from the text as it stands.
bool fractionValue(CalcEngine& engine, const std::string& text, bool normalise, bool check, std::string& value)
{
    // "n mod 3" put in is "4mod3": the remainder, as the numerical pipeline reads it.
    std::string expression = text;
    replaceModOperator(expression);
    replaceEqualsOperator(expression);
    engine.setExpression(expression);
    if (normalise || check)
        engine.preprocessExpression();
    if (check) {
        if (engine.hasInputError() || !engine.checkInfixSyntax())
            return false;
        // Preprocessing was needed only for the check, so the unnormalised text goes back in
        // before tokenizing.
        if (!normalise)
            engine.setExpression(expression);
    }
    engine.setExpression(engine.tokenizeFraction());
    engine.toPostfixFraction();
    value = engine.evalFractionPostfix(engine.formatPostfix());
    value = wholeAsInteger(value);
    // Known only after evaluation, so here a false return can leave a computed value behind.
    return !check || !engine.lastOperandsShort();
}

}  // namespace

std::string wholeAsInteger(const std::string& value)
{
    // The fraction stages reduce what they compute; a whole value comes over 1 ("7" read
    // as 7|1, "2^10" as 1024|1), and the test stays cheap for terms of many digits.
    const std::size_t bar = value.find('|');
    if (bar == std::string::npos || !isRationalValue(value))
        return value;
    // Leading zeros are skipped: "+7|01" gives "7", while "7|10" fails the length test and stays
    // as it is.
    const std::size_t one = value.find_first_not_of('0', bar + 1);
    if (one + 1 != value.size() || value[one] != '1')
        return value;
    return value.substr(value[0] == '+' ? 1 : 0, bar - (value[0] == '+' ? 1 : 0));
}

// Mode 2 is replaced by 0 for the lifetime of the scope; other modes are left alone. The engine
// must outlive the scope.
WalkModeScope::WalkModeScope(CalcEngine& engine)
    : m_engine(engine), m_mode(engine.getMode())
{
    if (m_mode == 2)
        m_engine.setMode(0);
}

WalkModeScope::~WalkModeScope()
{
    if (m_mode == 2)
        m_engine.setMode(m_mode);
}

// Any mode other than 0 or 1 gives an empty string.
std::string evaluateTerm(CalcEngine& engine, const std::string& text, int mode, bool normalise)
{
    std::string value;
    if (mode == 0)
        engine.evaluate(text, value, 0);
    else if (mode == 1)
        fractionValue(engine, text, normalise, false, value);
    return value;
}

bool evaluateReadableTerm(CalcEngine& engine, const std::string& text, int mode, bool normalise, std::string& value)
{
    // Cleared first, so a fraction term refused before evaluation does not leave the caller's old
    // value.
    value.clear();
    if (mode == 0) {
        engine.evaluate(text, value, 0);
        return !engine.lastTextUnread();
    }
    if (mode == 1)
        return fractionValue(engine, text, normalise, true, value) && !value.empty();
    return true;
}

// Always uses the fraction stages, whatever mode the engine is in. An empty result means no exact
// rational, for instance when a root remains.
std::string exactConstantValue(CalcEngine& engine, const std::string& term)
{
    std::string value;
    if (evaluateReadableTerm(engine, term, 1, true, value) && isRationalValue(value))
        return value;
    return std::string();
}

// Accepts "5." and ".5", but not "." or "1e5": one point at most and at least one digit.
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

// Only the numerator may carry a sign, so "3|-2" fails, as does a second bar.
bool isRationalValue(const std::string& text)
{
    const std::size_t bar = text.find('|');
    if (bar == std::string::npos)
        return isSignedWhole(text, text.size());
    if (!isSignedWhole(text, bar) || !isDigitsOnly(text, bar + 1, text.size()))
        return false;
    // A denominator of zeros alone, as in "3|0", is refused.
    return text.find_first_not_of('0', bar + 1) != std::string::npos;
}

// The text must satisfy isRationalValue, since canonicalizing a zero denominator divides by zero,
// and value must already be initialised. "+6|4" becomes "6/4", then 3/2; GMP does not accept the
// leading plus.
void readRationalValue(const std::string& text, mpq_ptr value)
{
    std::string digits = !text.empty() && text[0] == '+' ? text.substr(1) : text;
    const std::size_t bar = digits.find('|');
    if (bar != std::string::npos)
        digits[bar] = '/';
    mpq_set_str(value, digits.c_str(), 10);
    mpq_canonicalize(value);
}

// Tests the characters, not the syntax: "2*sqrtn(2,3)" passes, but so does "2)(".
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
            // With the loop's own increment this steps over all five letters.
            i += 4;
        } else if (std::string("+-*/|^().,").find(c) == std::string::npos) {
            return false;
        }
    }
    return digit;
}

}  // namespace vorlan
