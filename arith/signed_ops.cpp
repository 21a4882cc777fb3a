// Signed addition, subtraction and multiplication of number texts, exact and unrounded,
// with the symbolic sums and products of texts that are not numbers ("x" plus "2" is
// "x+2"). The digit work is done by the natural-number kernels.
#include <gmp.h>

#include <cctype>
#include <string>
#include <vector>

#include "arith/gmp_text.h"
#include "arith/number_text.h"
#include "engine/calc_engine.h"
#include "engine/limits.h"

namespace vorlan {
namespace {

bool startsWith(const std::string& text, char c) { return !text.empty() && text[0] == c; }
bool isSign(char c) { return c == '+' || c == '-'; }
bool hasSign(const std::string& text) { return !text.empty() && isSign(text[0]); }

std::string withPlus(const std::string& text) { return hasSign(text) ? text : "+" + text; }

// Cuts a signed sum into terms in front of every later "+" or "-"; each term keeps its
// sign. With `outsideParentheses` only signs at depth 0 or less cut.
std::vector<std::string> cutTerms(const std::string& signedText, bool outsideParentheses)
{
    std::vector<std::string> terms;
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 1; i < signedText.size(); ++i) {
        const char c = signedText[i];
        if (outsideParentheses) {
            if (c == '(')
                ++depth;
            else if (c == ')')
                --depth;
        }
        // A sign right after "*", "/" or "^" belongs to the factor behind it ("x/+2"):
        // cut there, "x/2+1" would add the 2 and the 1.
        const char before = signedText[i - 1];
        const bool unary = before == '*' || before == '/' || before == '^';
        if (isSign(c) && !unary && (!outsideParentheses || depth <= 0)) {
            terms.push_back(signedText.substr(start, i - start));
            start = i;
        }
    }
    terms.push_back(signedText.substr(start));
    return terms;
}

std::string join(const std::vector<std::string>& terms)
{
    std::string out;
    for (const auto& t : terms)
        out += t;
    return out;
}

// The decimal-point repairs that the evaluation applies to its operands: ".5" is read
// as 0.5 and "5." as 5.0. Empty when the text has no digit at all.
std::string repairedNumber(std::string digits)
{
    if (digits.find_first_of("0123456789") == std::string::npos)
        return std::string();
    if (digits[0] == '.')
        digits.insert(digits.begin(), '0');
    if (digits.back() == '.')
        digits += '0';
    return digits;
}

// Exact product of two numeric coefficients as a reduced fraction text ("p|q", or p when
// q is 1), the value the fraction mode gives for "cx*cy". A coefficient that is not a
// readable number leaves the product unevaluated.
std::string fractionProduct(const std::string& cx, const std::string& cy)
{
    const std::string x = repairedNumber(cx);
    const std::string y = repairedNumber(cy);
    if (x.empty() || y.empty() || !isNumber(x) || !isNumber(y))
        return cx + "*" + cy;
    auto digitsAndScale = [](std::string t, std::size_t& scale) {
        const std::size_t point = t.find('.');
        scale = point == std::string::npos ? 0 : t.size() - point - 1;
        if (point != std::string::npos)
            t.erase(point, 1);
        return t;
    };
    std::size_t sx = 0;
    std::size_t sy = 0;
    const std::string dx = digitsAndScale(x, sx);
    const std::string dy = digitsAndScale(y, sy);
    // The fraction has about as many digits as both coefficients together.
    if (static_cast<double>(dx.size()) + static_cast<double>(dy.size()) + static_cast<double>(sx + sy) >
        static_cast<double>(MAX_SYMBOLIC_LENGTH))
        return SYMBOLIC_TOO_LARGE_TEXT;
    mpz_t num, den, g;
    mpz_inits(num, den, g, nullptr);
    mpz_set_str(num, dx.c_str(), 10);
    mpz_set_str(g, dy.c_str(), 10);
    mpz_mul(num, num, g);
    mpz_ui_pow_ui(den, 10, sx + sy);
    mpz_gcd(g, num, den);
    if (mpz_sgn(g) != 0) {
        mpz_divexact(num, num, g);
        mpz_divexact(den, den, g);
    }
    std::string out = mpzText(num);
    if (mpz_cmp_ui(den, 1) != 0)
        out += "|" + mpzText(den);
    mpz_clears(num, den, g, nullptr);
    return out;
}

}  // namespace

// The value of a sum of signed number terms such as "+1+3-2", as the numerical
// evaluation of that text gives it: left to right, a leading "-" read as "0-".
// A term without digits leaves the sum unevaluated.
static std::string evaluateTermSum(CalcEngine& engine, const std::vector<std::string>& terms)
{
    std::string value;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        const std::string number = repairedNumber(terms[i].substr(hasSign(terms[i]) ? 1 : 0));
        if (number.empty())
            return join(terms);
        const bool negative = startsWith(terms[i], '-');
        if (i == 0)
            value = negative ? std::string(engine.minus("0", number)) : number;
        else
            value = negative ? std::string(engine.minus(value, number)) : std::string(engine.plus(value, number));
    }
    return value;
}

// The sum of a symbolic sum `a` and one symbolic term `b` without cutting `a` into pieces:
// long sums built one term at a time ("1-x-x-x-...") would otherwise cost the square of
// their length. Gives the text of the general rule (the symbolic terms in order, the
// numeric part last); false, leaving the work to that rule, when `a` has a numeric term
// other than its last or a term that might be one.
static bool appendSymbolicTerm(CalcEngine& engine, const std::string& a, const std::string& b, std::string& out)
{
    const std::string tb = withPlus(b);
    if (tb.find_first_of("+-", 1) != std::string::npos || isNumber(tb) || isNumber(a))
        return false;
    const std::string ta = withPlus(a);
    std::size_t lastStart = 0;
    bool numberLike = true;  // the current term holds only digits, points and signs
    for (std::size_t i = 1; i < ta.size(); ++i) {
        const char c = ta[i];
        const char before = ta[i - 1];
        if (isSign(c) && before != '*' && before != '/' && before != '^') {
            if (numberLike)
                return false;  // a term before the last that may be a number
            lastStart = i;
            numberLike = true;
        } else if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.') {
            numberLike = false;
        }
    }
    const std::string last = ta.substr(lastStart);
    if (isNumber(last)) {
        if (lastStart == 0)
            return false;
        out = ta.substr(0, lastStart) + tb + withPlus(evaluateTermSum(engine, {last}));
    } else {
        out = ta + tb;
    }
    if (startsWith(out, '+'))
        out.erase(0, 1);
    return true;
}

std::string& CalcEngine::plus(const std::string& aIn, const std::string& bIn)
{
    const std::string a = aIn;
    const std::string b = bIn;
    if (!isNumber(a) || !isNumber(b))
        return addDecimals(a, b);
    const bool aNegative = startsWith(a, '-');
    const bool bNegative = startsWith(b, '-');
    const std::string x = hasSign(a) ? a.substr(1) : a;
    const std::string y = hasSign(b) ? b.substr(1) : b;
    std::string sum;
    if (!aNegative && !bNegative)
        sum = addDecimals(x, y);
    else if (!aNegative)
        sum = minus(x, y);
    else if (!bNegative)
        sum = minus(y, x);
    else
        sum = "-" + addDecimals(x, y);
    result = std::move(sum);
    return result;
}

std::string& CalcEngine::addDecimals(const std::string& aIn, const std::string& bIn)
{
    const std::string a = aIn;
    const std::string b = bIn;
    if (a == "0") {
        result = b;
        return result;
    }
    if (b == "0") {
        result = a;
        return result;
    }
    std::string sum;
    if (isNumber(a) && isNumber(b)) {
        const std::size_t pa = a.find('.');
        const std::size_t pb = b.find('.');
        if (pa == std::string::npos && pb == std::string::npos) {
            sum = addNaturals(a, b);
        } else {
            const std::string ia = a.substr(0, pa);
            const std::string ib = b.substr(0, pb);
            std::string fa = pa == std::string::npos ? "0" : a.substr(pa + 1);
            std::string fb = pb == std::string::npos ? "0" : b.substr(pb + 1);
            const std::size_t m = std::max(fa.size(), fb.size());
            fa.append(m - fa.size(), '0');
            fb.append(m - fb.size(), '0');
            std::string whole = addNaturals(ia, ib);
            std::string fraction = addNaturals(fa, fb);
            if (fraction.size() > m) {
                whole = addNaturals(whole, "1");
                fraction.erase(0, 1);
            }
            sum = whole + "." + fraction;
        }
    } else if (!appendSymbolicTerm(*this, a, b, sum)) {
        std::vector<std::string> symbolic;
        std::vector<std::string> numeric;
        for (const std::string* operand : {&a, &b})
            for (auto& term : cutTerms(withPlus(*operand), false))
                (isNumber(term) ? numeric : symbolic).push_back(term);
        std::string numericPart;
        if (!numeric.empty())
            numericPart = withPlus(evaluateTermSum(*this, numeric));
        sum = join(symbolic) + numericPart;
        if (startsWith(sum, '+'))
            sum.erase(0, 1);
    }
    result = std::move(sum);
    return result;
}

std::string& CalcEngine::minus(const std::string& aIn, const std::string& bIn)
{
    std::string a = aIn;
    std::string b = bIn;
    if (!isNumber(a) || !isNumber(b)) {
        if (a == "0")
            return multiplyNumbers("-1", b);
        if (b == "0") {
            result = a;
            return result;
        }
        const std::string negated = multiplyNumbers("-1", b);
        return addDecimals(a, negated);
    }
    // Operands arrive without a "+"; one is dropped here so that it is never taken for a digit.
    if (startsWith(a, '+'))
        a.erase(0, 1);
    if (startsWith(b, '+'))
        b.erase(0, 1);
    if (startsWith(a, '-')) {
        const std::string magnitude = a.substr(1);
        if (startsWith(b, '-'))
            return minus(b.substr(1), magnitude);
        const std::string sum = addDecimals(magnitude, b);
        return multiplyNumbers("-1", sum);
    }
    if (startsWith(b, '-'))
        return addDecimals(a, b.substr(1));

    productSign.clear();
    const std::size_t pa = a.find('.');
    const std::size_t pb = b.find('.');
    // Integer parts are compared by value: leading zeros ("007") would otherwise make the
    // subtraction kernel take the shorter number for the larger one.
    auto integerPart = [](const std::string& t, std::size_t point) {
        const std::string part = point == 0 ? std::string("0") : t.substr(0, point);
        return stripLeadingZeros(part);
    };
    if (pa == std::string::npos && pb == std::string::npos) {
        const std::string x = integerPart(a, pa);
        const std::string y = integerPart(b, pb);
        return subtractNaturals(x, y);
    }
    const std::string ia = integerPart(a, pa);
    const std::string ib = integerPart(b, pb);
    std::string fa = pa == std::string::npos ? "0" : a.substr(pa + 1);
    std::string fb = pb == std::string::npos ? "0" : b.substr(pb + 1);
    const std::size_t c = std::max(fa.size(), fb.size());
    fa.append(c - fa.size(), '0');
    fb.append(c - fb.size(), '0');
    std::string whole = subtractNaturals(ia, ib);
    std::string fraction = subtractNaturals(fa, fb);
    if (startsWith(whole, '-') || (ia == ib && startsWith(fraction, '-'))) {
        const std::string reversed = minus(b, a);
        result = "-" + reversed;
        return result;
    }
    if (startsWith(fraction, '-')) {
        const std::string borrowed = fraction.substr(1);
        fraction = subtractNaturals("1" + std::string(c, '0'), borrowed);
        whole = subtractNaturals(whole, "1");
    }
    if (fraction.size() < c)
        fraction.insert(0, c - fraction.size(), '0');
    result = whole + "." + fraction;
    return result;
}

int CalcEngine::splitCoefficient(const std::string& term, std::string& coefficient, std::string& rest)
{
    if (term.find_first_of("+*-/") != std::string::npos) {
        coefficient.assign(1, '1');
        rest = term;
        return -1;
    }
    std::size_t i = 0;
    while (i < term.size() && (std::isdigit(static_cast<unsigned char>(term[i])) || term[i] == '.'))
        ++i;
    if (i == 0) {
        coefficient.assign(1, '1');
        rest = term;
    } else {
        coefficient = term.substr(0, i);
        rest = term.substr(i);
    }
    return static_cast<int>(i);
}

std::string& CalcEngine::multiplyNumbers(const std::string& aIn, const std::string& bIn)
{
    const std::string a = aIn;
    const std::string b = bIn;
    if (isNumber(a) && isNumber(b)) {
        productSign = (startsWith(a, '-') != startsWith(b, '-')) ? "-" : "";
        std::size_t decimals = 0;
        auto digitsOf = [&decimals](std::string t) {
            if (hasSign(t))
                t.erase(0, 1);
            const std::size_t point = t.find('.');
            if (point != std::string::npos) {
                decimals += t.size() - point - 1;
                t.erase(point, 1);
            }
            t = stripLeadingZeros(t);
            // An operand without digits (a lone sign or point) counts as zero.
            return t.empty() ? std::string("0") : t;
        };
        const std::string x = digitsOf(a);
        const std::string y = digitsOf(b);
        std::string product = multiplyIntegers(x, y);
        std::string magnitude;
        if (decimals == 0) {
            magnitude = std::move(product);
        } else {
            const std::ptrdiff_t k = static_cast<std::ptrdiff_t>(product.size()) - static_cast<std::ptrdiff_t>(decimals);
            if (k <= 0)
                magnitude = "0." + std::string(static_cast<std::size_t>(-k), '0') + product;
            else
                magnitude = product.substr(0, static_cast<std::size_t>(k)) + "." + product.substr(static_cast<std::size_t>(k));
        }
        result = productSign + magnitude;
        return result;
    }

    // Symbolic product: each operand is a sum of terms cut outside parentheses; its
    // numeric terms are summed into one last term.
    auto termsOf = [this](const std::string& operand) {
        std::vector<std::string> symbolic;
        std::vector<std::string> numeric;
        for (auto& term : cutTerms(withPlus(operand), true))
            (isNumber(term) ? numeric : symbolic).push_back(term);
        if (!numeric.empty())
            symbolic.push_back(withPlus(evaluateTermSum(*this, numeric)));
        return symbolic;
    };
    const std::vector<std::string> sa = termsOf(a);
    const std::vector<std::string> sb = termsOf(b);
    auto pairSign = [](const std::string& s, const std::string& t) {
        const char cs = s.empty() ? '+' : s[0];
        const char ct = t.empty() ? '+' : t[0];
        return cs == ct ? std::string("+") : std::string("-");
    };
    auto unsigned_ = [](const std::string& t) { return hasSign(t) ? t.substr(1) : t; };

    std::string product;
    if (sa.size() == 1 && sb.size() == 1) {
        const std::string sign = pairSign(sa[0], sb[0]);
        const std::string x = unsigned_(sa[0]);
        const std::string y = unsigned_(sb[0]);
        const bool xSplit = x.find_first_of("()") == std::string::npos;
        const bool ySplit = y.find_first_of("()") == std::string::npos;
        std::string cx, rx, cy, ry, u;
        if (xSplit)
            splitCoefficient(x, cx, rx);
        if (ySplit)
            splitCoefficient(y, cy, ry);
        if (xSplit && ySplit) {
            const std::string c = fractionProduct(cx, cy);
            if (c == SYMBOLIC_TOO_LARGE_TEXT) {
                result = c;
                return result;
            }
            const std::string prefix = c == "1" ? std::string() : c + "*";
            if (rx.empty())
                u = c == "1" ? ry : c + "*" + ry;
            else if (ry.empty())
                u = c == "1" ? rx : c + "*" + rx;
            else
                u = prefix + rx + "*" + ry;
        } else if (xSplit) {
            if (!rx.empty())
                u = cx == "1" ? rx + "*" + y : cx + "*" + rx + "*" + y;
            else
                u = cx == "1" ? y : cx + "*" + y;
        } else if (ySplit) {
            if (!ry.empty())
                u = cy == "1" ? ry + "*" + x : cy + "*" + ry + "*" + x;
            else
                u = cy == "1" ? x : cy + "*" + x;
        } else {
            u = x == "1" ? y : (y == "1" ? x : x + "*" + y);
        }
        product = sign == "+" ? u : "-" + u;
    } else {
        // Every pair of terms gives one term: refused before it is built when the text
        // would pass the limit ((x+1)*(x+1)*... doubles its terms with every factor).
        double length = 0;
        for (const auto& s : sa)
            length += static_cast<double>(s.size() + 1) * static_cast<double>(sb.size());
        for (const auto& t : sb)
            length += static_cast<double>(t.size()) * static_cast<double>(sa.size());
        if (length > static_cast<double>(MAX_SYMBOLIC_LENGTH)) {
            result = SYMBOLIC_TOO_LARGE_TEXT;
            return result;
        }
        for (const auto& s : sa) {
            for (const auto& t : sb) {
                const std::string sign = pairSign(s, t);
                const std::string x = unsigned_(s);
                const std::string y = unsigned_(t);
                std::string pair;
                if (isNumber(x) && isNumber(y)) {
                    if (x.empty() || y.empty()) {
                        pair = x + y;
                    } else {
                        const std::string rx = repairedNumber(x);
                        const std::string ry = repairedNumber(y);
                        pair = (rx.empty() || ry.empty()) ? "(" + x + ")*(" + y + ")"
                                                          : std::string(multiplyNumbers(rx, ry));
                    }
                } else {
                    pair = multiplyNumbers(x, y);
                }
                if (pair.size() >= 2 && std::isalpha(static_cast<unsigned char>(pair[1]))) {
                    if (pair[0] == '0')
                        pair = "0";
                    else if (pair[0] == '1')
                        pair.erase(0, 1);
                }
                product += sign + pair;
            }
        }
        if (startsWith(product, '+'))
            product.erase(0, 1);
    }
    result = std::move(product);
    return result;
}

}  // namespace vorlan
