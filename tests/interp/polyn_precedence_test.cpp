// Polynomial-mode statements with the usual precedence: a written polynomial is the sum of
// its terms, so every operator takes the term next to it, and a number or a letter written
// before "(" multiplies. Each case holds the whole Result text's answer and a reference
// computed apart from the program (sympy 1.14, the coefficients of the expanded polynomial,
// highest power first); the answer must be that polynomial.
#include <gmp.h>

#include <map>
// GCC 12 warns of a std::function that std::regex moves as maybe uninitialised once the
// sanitizers are on: a false alarm inside the library.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/session.h"

namespace vorlan {
namespace {

struct ReferenceCase {
    const char* input;
    const char* answer;     // the text after "out> "
    const char* reference;  // sympy: Poly(expand(...), x).all_coeffs()
};

const ReferenceCase CASES[] = {
    // An operator next to a written polynomial takes only the term beside it.
    {"2*x+1", "2x^1+1", "2 1"},
    {"1+2*3", "7", "7"},
    {"x^2+2*x+1", "x^2+2x^1+1", "1 2 1"},
    {"(x+1)*2+1", "2x^1+3", "2 3"},
    {"(2)-1-1", "0", "0"},
    {"(x^2)-x+1", "x^2-1x^1+1", "1 -1 1"},
    {"(2)^3-1", "7", "7"},
    {"(x+1)^2-(x^2+2*x+1)", "0", "0"},
    {"(x+1)^2+1", "x^2+2x^1+2", "1 2 2"},
    {"3*x^2*2-x", "6x^2-1x^1", "6 -1 0"},
    {"x^3-2*x^2+x*4-1", "x^3-2x^2+4x^1-1", "1 -2 4 -1"},
    // A caret that is no exponent of a term is the power operator, right-associative.
    {"2*x^2^2+1", "2x^4+1", "2 0 0 0 1"},
    {"-2^2+x*1", "x^1-4", "1 -4"},
    {"x^(1+1)-1", "x^2-1", "1 0 -1"},
    // The integer quotient "%" takes the terms next to it too; a result whose coefficients
    // are fractions or long decimals goes on to the next operation as it is.
    {"x^3+x+1%x+1", "x^3+x^1+1", "1 0 1 1"},
    {"(x^3+x+1)%x+1", "x^2+2", "1 0 2"},
    {"x%2+1", "1|2x^1+1", "1/2 1"},
    {"x^2*3%2-x", "3|2x^2-1x^1", "3/2 -1 0"},
    {"(x+1)%2*2", "x^1+1", "1 1"},
    {"x*2.5*4+1", "10.0x^1+1", "10 1"},
    // A number or a letter before "(" multiplies.
    {"2(x+1)", "2x^1+2", "2 2"},
    {"3x(x+1)", "3x^2+3x^1", "3 3 0"},
    {"2(3)", "6", "6"},
    {"1+2(3+1)", "9", "9"},
    {"10-2(3)", "4", "4"},
    {"x^2(x-1)+x", "x^3-1x^2+x^1", "1 -1 1 0"},
    {"1+x(2)", "2x^1+1", "2 1"},
    // A "/" whose result goes on into another operation or a sign takes part with its
    // quotient when nothing remains, a division by a constant included.
    {"-6/3", "-2", "-2"},
    {"-(x^2-1)/(x-1)", "-1x^1-1", "-1 -1"},
    {"1-1/3", "2|3", "2/3"},
    {"(x^2-1)/(x-1)+1", "x^1+2", "1 2"},
    {"(x/2+1)^2", "1|4x^2+x^1+1", "1/4 1 1"},
    {"x-6/3", "x^1-2", "1 -2"},
    {"(x^3-1)/(x-1)*(x-1)", "x^3-1", "1 0 0 -1"},
    {"x^(4/2)+1", "x^2+1", "1 0 1"},
    {"x/2/3+1", "1|6x^1+1", "1/6 1"},
    {"((x^2-1)/(x-1))%(x+1)+x", "x^1+1", "1 1"},
};

// An exact rational from a coefficient as the program writes it ("3", "-1|2", "10.0") or
// as the reference writes it ("-3/2").
class Rational {
public:
    explicit Rational(std::string text)
    {
        mpq_init(m_value);
        for (char& c : text)
            if (c == '|')
                c = '/';
        std::string denominator = "1";
        const std::size_t point = text.find('.');
        if (point != std::string::npos) {
            denominator += std::string(text.size() - point - 1, '0');
            text.erase(point, 1);
            text += "/" + denominator;
        }
        EXPECT_EQ(mpq_set_str(m_value, text.c_str(), 10), 0) << text;
        mpq_canonicalize(m_value);
    }
    Rational(const Rational& other) { mpq_init(m_value); mpq_set(m_value, other.m_value); }
    Rational& operator=(const Rational&) = delete;
    ~Rational() { mpq_clear(m_value); }
    bool isZero() const { return mpq_sgn(m_value) == 0; }
    bool operator==(const Rational& other) const { return mpq_equal(m_value, other.m_value) != 0; }
    std::string text() const
    {
        std::string buffer(mpz_sizeinbase(mpq_numref(m_value), 10) + mpz_sizeinbase(mpq_denref(m_value), 10) + 3, '\0');
        mpq_get_str(buffer.data(), 10, m_value);
        return buffer.c_str();
    }

private:
    mpq_t m_value;
};

using Coefficients = std::map<std::int64_t, std::string>;  // exponent -> canonical rational text

// The answer read term by term as the program writes a polynomial: a coefficient ("2",
// "-1", "3|2", "10.0", left out when it is 1) and "x^" with the exponent unless it is 0.
Coefficients fromAnswer(const std::string& answer)
{
    static const std::regex TERM("([+-]?)([0-9.|]*)(x\\^(-?[0-9]+))?");
    Coefficients out;
    std::size_t begin = 0;
    for (std::size_t k = 1; k <= answer.size(); ++k) {
        if (k < answer.size() && !((answer[k] == '+' || answer[k] == '-') && answer[k - 1] != '^'))
            continue;
        const std::string term = answer.substr(begin, k - begin);
        begin = k;
        std::smatch m;
        if (!std::regex_match(term, m, TERM) || (m[2].length() == 0 && !m[3].matched)) {
            ADD_FAILURE() << "term " << term << " of " << answer;
            continue;
        }
        const std::string coefficient = m[1].str() == "-" ? "-" + (m[2].length() ? m[2].str() : "1")
                                                          : (m[2].length() ? m[2].str() : "1");
        const std::int64_t exponent = m[3].matched ? std::stoll(m[4].str()) : 0;
        const Rational value(coefficient);
        EXPECT_EQ(out.count(exponent), 0u) << answer << " writes x^" << exponent << " twice";
        if (!value.isZero())
            out[exponent] = value.text();
    }
    return out;
}

Coefficients fromReference(const std::string& reference)
{
    std::istringstream in(reference);
    std::vector<std::string> dense;
    for (std::string c; in >> c;)
        dense.push_back(c);
    Coefficients out;
    for (std::size_t i = 0; i < dense.size(); ++i) {
        const Rational value(dense[i]);
        if (!value.isZero())
            out[static_cast<std::int64_t>(dense.size() - 1 - i)] = value.text();
    }
    return out;
}

TEST(PolynomialStatements, UsualPrecedenceAndProductsBeforeBrackets)
{
    test::Session session;
    session.run(":mode=polyn");
    for (const ReferenceCase& c : CASES) {
        const std::string expected =
            std::string("in> ") + c.input + "\n\nout> " + c.answer + "\n------------------------\n\n\n>> ";
        EXPECT_EQ(session.run(c.input), expected);
        EXPECT_EQ(fromAnswer(c.answer), fromReference(c.reference)) << c.input;
    }
}

}  // namespace
}  // namespace vorlan
