// Input normalisation and the syntax checks that run before an expression is tokenised.
// The preprocessing repairs small faults of writing (".5", "5.", a leading or bracketed
// minus, "!n" sums of factorials) and replaces a text it cannot read by a numbered error
// message; the checks answer yes or no and leave their reason in `errorText`.
#include "engine/input_check.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/calc_engine.h"
#include "engine/limits.h"

namespace vorlan {
namespace {

bool isDigitChar(char c) { return c >= '0' && c <= '9'; }

bool isLetterChar(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

bool isNameChar(char c) { return isLetterChar(c) || c == '_'; }

bool contains(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }

// What distinguishes the four syntax checks.
struct CheckRules {
    std::string_view firstOfPair;      // an operator that may not be followed by ...
    std::string_view secondOfPair;     // ... one of these
    std::string_view admitted;         // characters besides digits (and letters when allowed)
    std::string_view pointSeparators;  // one of these must stand between two points
    bool letters;
};

// A "(" separates two points as an operator does: a number before it multiplies ("2.5(0.5)").
constexpr CheckRules INFIX_RULES{"+-*/@^<>", "+-*/%@^<>", "+-*/|%@()^!.<>~", "+-*/|%@^!<>~(", false};
constexpr CheckRules INFIX_ALPHA_RULES{"+-*/@^<>", "+-*/%@^<>", "+-*/|%@()^!.<>~", "+-*/|%@^!<>~(", true};
constexpr CheckRules SEQUENCE_RULES{"+-*/%@^<>", "+-*/%@^<>", "+-*/%@()^!.<>~|", "+-*/%@^!<>~(", false};
constexpr CheckRules SEQUENCE_ALPHA_RULES{"+-*/@^<>", "+-*/%@^<>", "+-*/|%@()^!.<>~", "+-*/|%@^!<>~(", true};

// Runs the syntax check on `text`: operator pairs, operands against brackets, admitted
// characters, points. Every step runs, and the text of the last failing step that has one
// stays in `errorText`.
bool runSyntaxCheck(const std::string& text, const CheckRules& rules, std::string& errorText,
                    bool productBeforeBracket = false)
{
    errorText.clear();
    bool pairsPass = true;
    std::vector<std::size_t> points;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '.')
            points.push_back(i);
        if (pairsPass && i + 1 < text.size() && contains(rules.firstOfPair, text[i])
            && contains(rules.secondOfPair, text[i + 1])) {
            pairsPass = false;
            errorText = "Two operators occur consecutively\n    > at index: " + std::to_string(i) + ", "
                + std::to_string(i + 1);
        }
    }
    const std::size_t against = findOperandAgainstBracket(text, rules.letters, productBeforeBracket);
    if (against != std::string::npos) {
        pairsPass = false;
        errorText = "An operand stands right against a bracket\n    > at index: " + std::to_string(against) + ", "
            + std::to_string(against + 1);
    }

    bool charactersPass = !text.empty();
    for (char c : text) {
        if (!isDigitChar(c) && !contains(rules.admitted, c) && !(rules.letters && isLetterChar(c))) {
            charactersPass = false;
            break;
        }
    }
    if (charactersPass) {
        // A number may end the text with its point: "1+5." reads 5. as 5.0.
        const char last = text.back();
        const bool trailingPoint = last == '.' && text.size() > 1 && isDigitChar(text[text.size() - 2]);
        charactersPass = isDigitChar(last) || trailingPoint || last == '!' || last == '%' || last == ')'
            || (rules.letters && isLetterChar(last));
    }

    bool pointsPass = true;
    for (std::size_t k = 1; k < points.size(); ++k) {
        const std::size_t p = points[k - 1];
        const std::size_t q = points[k];
        bool separated = false;
        for (std::size_t i = p + 1; i < q; ++i) {
            if (contains(rules.pointSeparators, text[i])) {
                separated = true;
                break;
            }
        }
        if (!separated) {
            pointsPass = false;
            errorText = "two points '.' should not occur continuously.\n    > at position: " + std::to_string(p)
                + ", " + std::to_string(q);
            break;
        }
    }
    return pairsPass && charactersPass && pointsPass;
}

// A character that can begin an operand: a "%" before it is the integer quotient.
bool startsOperand(char c) { return isDigitChar(c) || isLetterChar(c) || c == '.' || c == '(' || c == '_'; }

// True when the operand that begins at `start` of `text` (a number or a name, or a bracket
// with all it holds, a factorial's "!" and its bound along, and the operands that fraction
// bars join to it with the signs behind each bar: "5|(2)", "(5)|2", "5|-n") is a percentage.
// `match` is matchBrackets(text): a bracket is passed in one step, so that the signs of
// nested brackets ("(-(-(-1)))") are read in linear time.
bool percentageFollows(const std::string& text, const std::vector<std::size_t>& match, std::size_t start)
{
    const auto operandChar = [](char c) { return isDigitChar(c) || isLetterChar(c) || c == '.' || c == '_'; };
    std::size_t end = start;
    for (;;) {
        if (end < text.size() && text[end] == '(') {
            end = match[end] == std::string::npos ? text.size() : match[end] + 1;
        } else {
            while (end < text.size() && operandChar(text[end]))
                ++end;
        }
        if (end < text.size() && text[end] == '|') {
            ++end;
            while (end < text.size() && (text[end] == '-' || text[end] == '+'))
                ++end;
            continue;
        }
        if (end >= text.size() || text[end] != '!')
            return end > start && isPercentageSign(text, end);
        ++end;
    }
}

// Number of decimal digits of n!, from the logarithm of the gamma function.
double factorialDigits(double n) { return n < 2 ? 1.0 : std::lgamma(n + 1.0) / std::log(10.0) + 1.0; }

}  // namespace

std::size_t findOperandAgainstBracket(const std::string& text, bool letters, bool productBeforeBracket)
{
    // Only ")(", an operator between a bracket and an operand, and a number before "("
    // have a meaning; "5!(3)" is the falling product and "50%" a percentage, as "!" and
    // "%" are operators. The digits of a name ("x2") are no number. In polynomial mode any
    // operand before "(" is a factor.
    const auto operandChar = [letters](char c) { return isDigitChar(c) || c == '.' || (letters && isLetterChar(c)); };
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == ')' && operandChar(text[i + 1]))
            return i;
        if (text[i + 1] != '(' || !operandChar(text[i]) || productBeforeBracket)
            continue;
        std::size_t start = i;
        while (start > 0 && (isDigitChar(text[start - 1]) || text[start - 1] == '.'))
            --start;
        const bool number = isDigitChar(text[i]) || text[i] == '.';
        if (!number || (start > 0 && isNameChar(text[start - 1])))
            return i;
    }
    return std::string::npos;
}

bool checkBrackets(const std::string& text)
{
    std::string stack;
    for (char c : text) {
        switch (c) {
        case '(':
        case '[':
        case '{':
            stack.push_back(c);
            break;
        case ')':
        case ']':
        case '}': {
            const char opener = c == ')' ? '(' : c == ']' ? '[' : '{';
            if (!stack.empty() && stack.back() == opener)
                stack.pop_back();
            else
                stack.push_back(c);
            break;
        }
        default:
            break;
        }
    }
    return stack.empty();
}

bool isPercentageSign(const std::string& text, std::size_t j)
{
    return j > 0 && j < text.size() && text[j] == '%' && (j + 1 == text.size() || !startsOperand(text[j + 1]));
}

bool startsSignedOperand(const std::string& text, std::size_t j)
{
    return j + 1 < text.size() && (text[j] == '-' || text[j] == '+') && startsOperand(text[j + 1]);
}

void replaceModOperator(std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool word = text.compare(i, 3, "mod") == 0;
        const bool nameBefore = i > 0 && isNameChar(text[i - 1]);
        const bool nameAfter = i + 3 < text.size() && isNameChar(text[i + 3]);
        if (word && !nameBefore && !nameAfter) {
            out.push_back('@');
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    text.swap(out);
}

void replaceEqualsOperator(std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '=' && i + 1 < text.size() && text[i + 1] == '=') {
            out.push_back('~');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    text.swap(out);
}

bool CalcEngine::isOperatorChar(char c) const { return contains("+-*/|%@()^!<>~", c); }

bool CalcEngine::preprocessingDone()
{
    inputCopy = expression;
    m_inputError = false;
    m_inputErrorDetail.clear();
    if (expression.empty()) {
        expression = "`` is empty";
        m_inputError = true;
        return true;
    }
    return expression.size() == 1;
}

std::string fractionBarErrorText(const std::string& text, std::size_t wrong)
{
    return "[error 5802] `" + text + "` is wrong at position : " + std::to_string(wrong);
}

bool readFractionBars(std::string& text, std::size_t& wrong)
{
    auto numberChar = [](char c) { return isDigitChar(c) || c == '.'; };
    std::string rewritten;
    rewritten.reserve(text.size() + 8);
    std::size_t copied = 0;
    for (std::size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', bar + 1)) {
        std::size_t left = bar;
        while (left > copied && numberChar(text[left - 1]))
            --left;
        std::size_t right = bar + 1;
        while (right < text.size() && numberChar(text[right]))
            ++right;
        // A name, or a bracket ("1|2(3)", "(2)1|2"), right against the fraction is no operator.
        const bool joinedBefore = left > 0 && (std::isalnum(static_cast<unsigned char>(text[left - 1])) != 0 || text[left - 1] == ')');
        const bool joinedAfter = right < text.size() && (std::isalpha(static_cast<unsigned char>(text[right])) != 0 || text[right] == '_' || text[right] == '(');
        if (left == bar || right == bar + 1 || joinedBefore || joinedAfter || left < copied) {
            wrong = bar;
            return false;
        }
        rewritten.append(text, copied, left - copied);
        rewritten.append("(").append(text, left, bar - left).append("/").append(text, bar + 1, right - bar - 1).append(")");
        copied = right;
        bar = right - 1;
    }
    rewritten.append(text, copied, std::string::npos);
    text = std::move(rewritten);
    return true;
}

std::vector<std::size_t> matchBrackets(const std::string& text)
{
    std::vector<std::size_t> match(text.size(), std::string::npos);
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(') {
            open.push_back(i);
        } else if (text[i] == ')' && !open.empty()) {
            match[i] = open.back();
            match[open.back()] = i;
            open.pop_back();
        }
    }
    return match;
}

bool readExactFractionBars(std::string& text, std::size_t& wrong)
{
    if (text.find('|') == std::string::npos)
        return true;
    const std::size_t n = text.size();
    constexpr std::size_t NONE = std::string::npos;
    auto operandChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '.'; };
    const std::vector<std::size_t> match = matchBrackets(text);
    // The brackets written before and after each character, and where the quotient that
    // ends at a character begins: "(1)|2|3" divides the quotient of the first bar by 3.
    std::vector<std::uint32_t> opens(n, 0);
    std::vector<std::uint32_t> closes(n, 0);
    std::vector<std::size_t> quotientFrom(n, NONE);
    std::vector<bool> divides(n, false);
    bool rewritten = false;
    for (std::size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', bar + 1)) {
        // The left operand: a quotient read before, a bracket, or a number or name with any
        // fractions it ends ("1|2|(3)" divides 1|2).
        std::size_t left = bar;
        bool quotient = false;
        if (bar > 0 && quotientFrom[bar - 1] != NONE) {
            left = quotientFrom[bar - 1];
            quotient = true;
        } else if (bar > 0 && text[bar - 1] == ')') {
            left = match[bar - 1] == NONE ? bar : match[bar - 1];
            quotient = true;
        } else {
            // A sign right after a bar belongs to that fraction ("1|-2|3").
            while (left > 0 && (operandChar(text[left - 1]) || text[left - 1] == '|' ||
                                ((text[left - 1] == '-' || text[left - 1] == '+') && left > 1 && text[left - 2] == '|')))
                --left;
            const std::string_view written = std::string_view(text).substr(left, bar - left);
            quotient = written.find_first_of(".|") != std::string_view::npos;
        }
        // The right operand: its signs, then a bracket or a number or name.
        std::size_t from = bar + 1;
        while (from < n && (text[from] == '-' || text[from] == '+'))
            ++from;
        std::size_t end = from;
        if (from < n && text[from] == '(') {
            end = match[from] == NONE ? from : match[from] + 1;
            quotient = true;
        } else {
            while (end < n && operandChar(text[end]))
                ++end;
            quotient = quotient || std::string_view(text).substr(from, end - from).find('.') != std::string_view::npos;
        }
        if (left == bar || end == from) {
            wrong = bar;
            return false;
        }
        if (!quotient)
            continue;
        ++opens[left];
        ++closes[end - 1];
        if (from > bar + 1) {
            ++opens[bar + 1];
            ++closes[end - 1];
        }
        quotientFrom[end - 1] = std::min(quotientFrom[end - 1], left);
        divides[bar] = true;
        rewritten = true;
    }
    if (!rewritten)
        return true;
    std::string out;
    out.reserve(n + 16);
    for (std::size_t i = 0; i < n; ++i) {
        out.append(opens[i], '(');
        out.push_back(divides[i] ? '/' : text[i]);
        out.append(closes[i], ')');
    }
    text = std::move(out);
    return true;
}

std::string& CalcEngine::preprocessExpression()
{
    if (preprocessingDone())
        return expression;
    if (contains("*/%^@<>~", expression[0])) {
        expression = "[error 5968] `" + expression + "` is wrong at position : 0";
        m_inputError = true;
        return expression;
    }
    // A minus at the start or right after "(" or "~" is a sign: it becomes "0-". In front
    // of a percentage it stays the sign of that value (-10% is -0.1), which the tokeniser
    // reads as unary: written "0-" it would lower 0 by 10 percent.
    const std::vector<std::size_t> match = matchBrackets(expression);
    std::string signed_;
    signed_.reserve(expression.size() + 8);
    if (expression[0] == '-' && !percentageFollows(expression, match, 1))
        signed_.push_back('0');
    for (std::size_t i = 0; i + 1 < expression.size(); ++i) {
        signed_.push_back(expression[i]);
        if ((expression[i] == '(' || expression[i] == '~') && expression[i + 1] == '-'
            && !percentageFollows(expression, match, i + 2))
            signed_.push_back('0');
    }
    signed_.push_back(expression.back());

    expression = checkFactorialSigns(checkDecimalPoints(signed_));
    return expression;
}

std::string& CalcEngine::preprocessPolynomialExpression()
{
    if (preprocessingDone())
        return expression;
    expression = checkFactorialSigns(checkDecimalPoints(expression));
    return expression;
}

std::string CalcEngine::checkDecimalPoints(const std::string& text)
{
    std::string repaired;
    repaired.reserve(text.size() + 8);
    const std::size_t last = text.empty() ? 0 : text.size() - 1;
    for (std::size_t p = 0; p < text.size(); ++p) {
        const char c = text[p];
        if (c != '.') {
            repaired.push_back(c);
            continue;
        }
        const bool digitBefore = p > 0 && isDigitChar(text[p - 1]);
        const bool digitAfter = p < last && isDigitChar(text[p + 1]);
        if (p == 0) {
            if (!digitAfter) {
                m_inputError = true;
                return "[error 5776] `" + text + "` is wrong at position : 1";
            }
            repaired = "0.";
            continue;
        }
        if (p == last) {
            if (digitBefore)
                return repaired + ".0";
            m_inputError = true;
            return "[error 5822: last charactor is not a digit]\n`" + text + "` is wrong at position : "
                + std::to_string(p);
        }
        if (text[p - 1] == '.' || text[p + 1] == '.') {
            repaired.push_back('.');
        } else if (digitAfter && !digitBefore) {
            repaired += "0.";
        } else if (digitBefore && !digitAfter) {
            repaired += ".0";
        } else if (!digitBefore && !digitAfter) {
            const std::string message = "[error 5802] `" + text + "` is wrong at position : " + std::to_string(p);
            trace << "hint> " << message << std::endl;
            m_inputError = true;
            m_inputErrorDetail = message;
            return text;
        } else {
            repaired.push_back('.');
        }
    }
    return repaired;
}

std::string CalcEngine::checkFactorialSigns(const std::string& text)
{
    // Two passes over the text: the first finds the errors and adds up the lengths of all
    // sums "!n", so that sums past the limit are refused before any of them is computed;
    // the second writes the text with the sums in place.
    std::string rewritten;
    const std::size_t size = text.size();
    for (const bool compute : {false, true}) {
        rewritten.clear();
        rewritten.reserve(text.size() + 8);
        double sumDigits = 0;
        for (std::size_t i = 0; i < size; ++i) {
            const char c = text[i];
            if (c != '!') {
                rewritten.push_back(c);
                continue;
            }
            const bool digitAfter = i + 1 < size && isDigitChar(text[i + 1]);
            const bool digitBefore = i > 0 && isDigitChar(text[i - 1]);
            bool sumOfFactorialsHere = false;
            if (i == 0) {
                if (!digitAfter) {
                    m_inputError = true;
                    return "[error 5874] `" + text + "` is wrong at position : 1";
                }
                sumOfFactorialsHere = true;
            } else if (i + 1 == size) {
                if (!digitBefore && text[i - 1] != ')') {
                    m_inputError = true;
                    return "[error 5917]`" + text + "` is wrong at position : " + std::to_string(i - 1);
                }
            } else if (digitAfter && !digitBefore && !(m_namesTakeValuesLater && isNameChar(text[i - 1]))) {
                sumOfFactorialsHere = true;
            }
            if (!sumOfFactorialsHere) {
                rewritten.push_back('!');
                continue;
            }

            // "!n": the sum 1!+2!+...+n! takes the place of the sign and the digits.
            std::size_t end = i + 1;
            while (end < size && isDigitChar(text[end]))
                ++end;
            std::string digits = text.substr(i + 1, end - i - 1);
            const std::size_t firstNonZero = digits.find_first_not_of('0');
            digits = firstNonZero == std::string::npos ? "0" : digits.substr(firstNonZero);
            i = end - 1;
            if (compute) {
                rewritten += sumOfFactorials(stringToInt64(digits));
                continue;
            }
            // The sum has as many digits as n! (give or take one); an n too long for a
            // machine integer is past the limit at once.
            sumDigits += digits.size() > 9 ? static_cast<double>(MAX_FACTORIAL_SUM_DIGITS) + 1
                                           : factorialDigits(std::stod(digits));
            if (sumDigits > static_cast<double>(MAX_FACTORIAL_SUM_DIGITS)) {
                m_inputError = true;
                m_inputErrorDetail = FACTORIAL_SUM_TOO_LARGE_TEXT;
                return FACTORIAL_SUM_TOO_LARGE_TEXT;
            }
        }
    }
    return rewritten;
}

bool CalcEngine::checkInfixSyntax() { return runSyntaxCheck(expression, INFIX_RULES, errorText); }

// The polynomial tokeniser reads a number or a letter before "(" as a product (3x(x+1)).
bool CalcEngine::checkInfixSyntaxAlpha()
{
    return runSyntaxCheck(expression, INFIX_ALPHA_RULES, errorText, mode == 2);
}

bool CalcEngine::checkOperatorSequence(const std::string& text)
{
    return runSyntaxCheck(text, SEQUENCE_RULES, errorText);
}

bool CalcEngine::checkOperatorSequenceAlpha(const std::string& text)
{
    return runSyntaxCheck(text, SEQUENCE_ALPHA_RULES, errorText);
}

}  // namespace vorlan
