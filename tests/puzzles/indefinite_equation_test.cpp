// The integer-equation solvers of IndefiniteEquation: every printed general solution is
// read back and put into the equation, for random solvable equations of two to five
// unknowns at several values of the free parameters, and the answers to the inputs that
// once looped, divided by zero or printed lines that did not solve the equation are
// compared whole.
#include <gmp.h>

#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arith/gmp_text.h"
#include "puzzles/diophantine.h"
#include "puzzles/indefinite_equation.h"
#include "puzzles/solver_output.h"
#include "support/test_support.h"

namespace vorlan {
namespace {

using Values = std::map<std::string, GmpInteger>;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isNameChar(char c) { return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

// A linear expression as the solvers write it: an optional constant, then terms such as
// "-2*u1", "+X1" or "X1", each with an integer factor or none.
struct Linear {
    GmpInteger constant;
    std::vector<std::pair<std::string, std::string>> terms;  // (name, signed factor)
};

::testing::AssertionResult parseLinear(const std::string& text, Linear& linear)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::string sign = "+";
        if (text[pos] == '+' || text[pos] == '-')
            sign = std::string(1, text[pos++]);
        std::size_t end = pos;
        while (end < text.size() && isDigit(text[end]))
            ++end;
        std::string factor = text.substr(pos, end - pos);
        if (!factor.empty() && (end == text.size() || text[end] == '+' || text[end] == '-')) {
            GmpInteger value;
            setSignedInteger(value, sign + factor);
            mpz_add(linear.constant.get(), linear.constant.get(), value.get());
            pos = end;
            continue;
        }
        if (!factor.empty()) {
            if (text[end] != '*')
                return ::testing::AssertionFailure() << "no \"*\" after a factor in " << text;
            ++end;
        }
        const std::size_t nameStart = end;
        while (end < text.size() && isNameChar(text[end]))
            ++end;
        if (end == nameStart)
            return ::testing::AssertionFailure() << "no name at " << nameStart << " in " << text;
        linear.terms.emplace_back(text.substr(nameStart, end - nameStart), sign + (factor.empty() ? "1" : factor));
        pos = end;
    }
    return ::testing::AssertionSuccess();
}

// Gives a random value to every name not yet known that `linear` uses.
void bindFree(const Linear& linear, Values& values, std::mt19937_64& random)
{
    for (const auto& [name, factor] : linear.terms) {
        if (values.count(name) == 0) {
            const long v = std::uniform_int_distribution<long>(-50, 50)(random);
            mpz_set_si(values[name].get(), v);
        }
    }
}

void evaluate(const Linear& linear, const Values& values, GmpInteger& result)
{
    mpz_set(result.get(), linear.constant.get());
    GmpInteger factor;
    for (const auto& [name, text] : linear.terms) {
        setSignedInteger(factor, text);
        mpz_addmul(result.get(), factor.get(), values.at(name).get());
    }
}

::testing::AssertionResult satisfies(const std::vector<std::string>& coefficients, const std::string& b,
                                     const Values& values)
{
    GmpInteger sum;
    GmpInteger term;
    for (std::size_t i = 0; i < coefficients.size(); ++i) {
        const auto found = values.find("X" + std::to_string(i + 1));
        if (found == values.end())
            return ::testing::AssertionFailure() << "X" << i + 1 << " has no value";
        setSignedInteger(term, coefficients[i]);
        mpz_addmul(sum.get(), term.get(), found->second.get());
    }
    GmpInteger right;
    setSignedInteger(right, b);
    if (mpz_cmp(sum.get(), right.get()) != 0)
        return ::testing::AssertionFailure() << "the left side is " << sum.text() << ", not " << b;
    return ::testing::AssertionSuccess();
}

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Reads the answer of the several-unknown solver (what it wrote and its lines) from the top
// with random values for the free unknowns, `rounds` times, and puts each into the equation.
::testing::AssertionResult checkSeveral(const std::vector<std::string>& coefficients, const std::string& b,
                                        const std::string& written, const std::vector<std::string>& lines,
                                        int rounds, std::mt19937_64& random)
{
    // The relation line ("X3=4-X1-2*u1") and the answer of a single unknown ("X2 = 2");
    // the header line is the one with products on both sides of " = ".
    std::vector<std::string> definitions;
    for (const std::string& line : splitLines(written)) {
        const bool relation = line.find('=') != std::string::npos && line.find(" = ") == std::string::npos;
        const bool single = line.find(" = ") != std::string::npos && line.find('*') == std::string::npos;
        if (relation || single)
            definitions.push_back(line);
    }
    for (const std::string& line : lines)
        definitions.push_back(line);
    for (int round = 0; round < rounds; ++round) {
        Values values;
        std::map<std::string, bool> defined;
        for (std::string definition : definitions) {
            const std::size_t equals = definition.find('=');
            std::string name = definition.substr(0, equals);
            std::string expression = definition.substr(equals + 1);
            while (!name.empty() && name.back() == ' ')
                name.pop_back();
            if (!expression.empty() && expression[0] == ' ')
                expression.erase(0, 1);
            if (defined[name])
                return ::testing::AssertionFailure() << name << " is defined twice";
            defined[name] = true;
            if (expression == "+" + name) {  // a free unknown
                bindFree(Linear{GmpInteger(), {{name, "1"}}}, values, random);
                continue;
            }
            if (values.count(name) != 0)
                return ::testing::AssertionFailure() << name << " is used before its line " << definition;
            Linear linear;
            if (auto parsed = parseLinear(expression, linear); !parsed)
                return parsed;
            bindFree(linear, values, random);
            evaluate(linear, values, values[name]);
        }
        for (std::size_t i = 0; i < coefficients.size(); ++i)
            bindFree(Linear{GmpInteger(), {{"X" + std::to_string(i + 1), "1"}}}, values, random);
        if (auto ok = satisfies(coefficients, b, values); !ok)
            return ok;
    }
    return ::testing::AssertionSuccess();
}

// The value of a sum of products of integers such as "-13*(-2)-25*1" or "5*0+1*1", the
// left side of the identity line.
GmpInteger sumOfProducts(const std::string& text)
{
    GmpInteger sum;
    GmpInteger product;
    GmpInteger factor;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const bool negative = text[pos] == '-';
        if (text[pos] == '-' || text[pos] == '+')
            ++pos;
        mpz_set_si(product.get(), negative ? -1 : 1);
        for (;;) {
            // A factor is digits, or "(-" digits ")".
            const bool parenthesised = pos < text.size() && text[pos] == '(';
            const std::size_t start = pos + (parenthesised ? 1 : 0);
            std::size_t end = text.find_first_not_of("0123456789", start + (parenthesised ? 1 : 0));
            end = end == std::string::npos ? text.size() : end;
            setSignedInteger(factor, text.substr(start, end - start));
            mpz_mul(product.get(), product.get(), factor.get());
            pos = end + (parenthesised ? 1 : 0);
            if (pos >= text.size() || text[pos] != '*')
                break;
            ++pos;
        }
        mpz_add(sum.get(), sum.get(), product.get());
    }
    return sum;
}

// Reads the two-unknown solution lines ("x = 302+8t", "y=-x+2", "x = t", "y = 5") and puts
// them into the equation at several values of the parameters.
::testing::AssertionResult checkTwo(const std::string& a, const std::string& b, const std::string& c,
                                    const std::string& written, std::mt19937_64& random)
{
    std::string xText;
    std::string yText;
    for (const std::string& line : splitLines(written)) {
        if (line.rfind("x = ", 0) == 0)
            xText = line.substr(4);
        else if (line.rfind("y = ", 0) == 0)
            yText = line.substr(4);
        else if (line.rfind("y=", 0) == 0) {  // y through x: x is the parameter
            xText = "x";
            yText = line.substr(2);
        }
    }
    if (xText.empty() || yText.empty())
        return ::testing::AssertionFailure() << "no solution lines in\n" << written;
    for (const std::string& line : splitLines(written)) {
        const std::string end = " == 1";
        if (line.size() > end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0 &&
            mpz_cmp_ui(sumOfProducts(line.substr(0, line.size() - end.size())).get(), 1) != 0)
            return ::testing::AssertionFailure() << "the identity " << line << " does not hold";
    }
    for (std::string* part : {&xText, &yText}) {
        if (!part->empty() && part->back() == 't' && part->size() > 1 && isDigit((*part)[part->size() - 2]))
            part->insert(part->size() - 1, "*");
    }
    for (int round = 0; round < 4; ++round) {
        Values values;
        Linear x;
        Linear y;
        if (auto parsed = parseLinear(xText, x); !parsed)
            return parsed;
        if (auto parsed = parseLinear(yText, y); !parsed)
            return parsed;
        bindFree(x, values, random);
        evaluate(x, values, values["X1"]);
        bindFree(y, values, random);
        evaluate(y, values, values["X2"]);
        if (auto ok = satisfies({a, b}, c, values); !ok)
            return ok << " with\n" << written;
    }
    return ::testing::AssertionSuccess();
}

bool divides(const std::vector<std::string>& coefficients, const std::string& b)
{
    GmpInteger g;
    GmpInteger value;
    for (const std::string& c : coefficients) {
        setSignedInteger(value, c);
        mpz_gcd(g.get(), g.get(), value.get());
    }
    setSignedInteger(value, b);
    return mpz_sgn(g.get()) == 0 ? mpz_sgn(value.get()) == 0 : mpz_divisible_p(value.get(), g.get()) != 0;
}

std::string randomCoefficient(std::mt19937_64& random)
{
    switch (std::uniform_int_distribution<int>(0, 9)(random)) {
    case 0:
        return "0";
    case 1:
        return std::uniform_int_distribution<int>(0, 1)(random) ? "1" : "-1";
    case 2:
        return std::to_string(std::uniform_int_distribution<long>(-2'000'000'000, 2'000'000'000)(random));
    default:
        return std::to_string(std::uniform_int_distribution<int>(-60, 60)(random));
    }
}

TEST(IndefiniteEquation, RandomSolvableEquationsOfTwoToFiveUnknowns)
{
    std::mt19937_64& random = test::rng();
    const int count = test::sanitized() ? 150 : 1500;
    for (std::size_t unknowns = 2; unknowns <= 5; ++unknowns) {
        for (int n = 0; n < count; ++n) {
            std::vector<std::string> coefficients;
            for (std::size_t i = 0; i < unknowns; ++i)
                coefficients.push_back(randomCoefficient(random));
            // b from a random point, so that the equation has a solution; now and then any b.
            GmpInteger b;
            GmpInteger value;
            for (const std::string& c : coefficients) {
                setSignedInteger(value, c);
                mpz_addmul_ui(b.get(), value.get(), std::uniform_int_distribution<unsigned>(0, 30)(random));
            }
            if (n % 5 == 0)
                mpz_set_si(b.get(), std::uniform_int_distribution<long>(-1000, 1000)(random));
            const std::string bText = b.text();
            std::ostringstream out;
            std::vector<std::string> lines;
            std::string input;
            for (const std::string& c : coefficients)
                input += c + ",";
            input.back() = ';';
            input += bText;
            if (unknowns == 2) {
                const bool solved = solveLinearDiophantine(coefficients[0], coefficients[1], out, bText);
                ASSERT_EQ(solved, divides(coefficients, bText)) << input << "\n" << out.str();
                if (solved) {
                    ASSERT_TRUE(checkTwo(coefficients[0], coefficients[1], bText, out.str(), random)) << input;
                }
            } else {
                ASSERT_TRUE(solveIndefiniteEquation(coefficients, bText, lines, out)) << input;
                if (!divides(coefficients, bText)) {
                    ASSERT_NE(out.str().find("No solution.\n"), std::string::npos) << input << "\n" << out.str();
                    continue;
                }
                ASSERT_TRUE(checkSeveral(coefficients, bText, out.str(), lines, 3, random))
                    << input << "\n" << out.str() << "---------------\n" << ::testing::PrintToString(lines);
            }
        }
    }
}

struct SeveralCase {
    std::vector<std::string> coefficients;
    const char* b;
    const char* written;
    std::vector<std::string> lines;
};

TEST(IndefiniteEquation, AnswersThatOnceLoopedDividedByZeroOrDidNotSolve)
{
    const SeveralCase cases[] = {
        // Coprime but no coefficient 1 until late: the unknown with the last coefficient 1
        // is written through the others, not made free.
        {{"4", "5", "6"}, "1",
         "Solve the indefinite equation :\n4*X1+5*X2+6*X3 = 1\n\nX2=1-4*u0-2*X3\n",
         {"X1 = -1*X2-1*X3+u0"}},
        // Every coefficient 1: the steps end (they once ran for ever).
        {{"1", "1", "1"}, "3",
         "Solve the indefinite equation :\n1*X1+1*X2+1*X3 = 3\n\nX3=3-X1-X2\n", {"X2 = +X2", "X1 = +X1"}},
        {{"-1", "-1", "-1"}, "3",
         "Solve the indefinite equation :\n-1*X1-1*X2-1*X3 = 3\n\nX3=-3-X1-X2\n", {"X2 = +X2", "X1 = +X1"}},
        // A coefficient -1 beside the coefficient 1: the unknown with the coefficient 1 is
        // written through the others.
        {{"-1", "1", "0"}, "5", "Solve the indefinite equation :\n-1*X1+1*X2+0*X3 = 5\n\nX2=5+1*X1\n", {}},
        // A coefficient -1 alone among larger ones.
        {{"-1", "2", "4"}, "5",
         "Solve the indefinite equation :\n-1*X1+2*X2+4*X3 = 5\n\nX1=-5+2*X2+4*X3\n", {}},
        // X2 (coefficient -1) is free, because 6, 9 and 4 have gcd 1; X3 (coefficient 1 after
        // a reduction) is not, because 2 and 4 have gcd 2.
        {{"6", "-1", "9", "4"}, "7",
         "Solve the indefinite equation :\n6*X1-1*X2+9*X3+4*X4 = 7\n\nX3=7+X2-2*X1-4*u3\n",
         {"X4 = -1*X1-2*X3+u3", "X2 = +X2"}},
        // One coefficient not 0, wherever it stands: its quotient, or no solution.
        {{"0", "5", "0"}, "10", "X2 = 2\n", {}},
        {{"5", "0", "0"}, "3", "No solution.\n", {}},
        {{"0", "0", "-4"}, "-12", "X3 = 3\n", {}},
        // Every coefficient 0.
        {{"0", "0", "0"}, "5", "Solve the indefinite equation :\n0*X1+0*X2+0*X3 = 5\n\nNo solution.\n", {}},
        {{"0", "0", "0"}, "0", "Solve the indefinite equation :\n0*X1+0*X2+0*X3 = 0\n\n",
         {"X1 = +X1", "X2 = +X2", "X3 = +X3"}},
        // A common factor: no solution, or the quotient for the last new unknown.
        {{"6", "10", "14"}, "5", "Solve the indefinite equation :\n6*X1+10*X2+14*X3 = 5\n\nNo solution.\n", {}},
        {{"6", "10", "14"}, "8", "Solve the indefinite equation :\n6*X1+10*X2+14*X3 = 8\n\nu2=4\n",
         {"X3 = -3*u0-2*X2+u2", "X1 = -1*X2-2*X3+u0"}},
        // Position 2 is chosen twice: the second new unknown there is u5, and its line
        // replaces u2, not X3.
        {{"12", "18", "7"}, "1", "Solve the indefinite equation :\n12*X1+18*X2+7*X3 = 1\n\nu1=1-X1-3*u5\n",
         {"u2 = -1*u1+u5", "X1 = +X1", "X2 = -1*X1-1*u2+u1", "X3 = -1*X1-2*X2+u2"}},
    };
    for (const SeveralCase& c : cases) {
        std::ostringstream out;
        std::vector<std::string> lines;
        EXPECT_TRUE(solveIndefiniteEquation(c.coefficients, c.b, lines, out));
        EXPECT_EQ(out.str(), c.written) << ::testing::PrintToString(c.coefficients);
        EXPECT_EQ(lines, c.lines) << ::testing::PrintToString(c.coefficients);
        std::mt19937_64 random(1);
        if (out.str().find("No solution.") == std::string::npos) {
            EXPECT_TRUE(checkSeveral(c.coefficients, c.b, out.str(), lines, 3, random));
        }
    }
}

TEST(IndefiniteEquation, RefusesTextsThatAreNotIntegersAndWorkTooLarge)
{
    std::ostringstream out;
    std::vector<std::string> lines{"stale"};
    EXPECT_FALSE(solveIndefiniteEquation({"1", "2.5", "3"}, "1", lines, out));
    EXPECT_FALSE(solveIndefiniteEquation({"1", "2", "3"}, "", lines, out));
    EXPECT_FALSE(solveIndefiniteEquation({"1", "(2*3)", "3"}, "1", lines, out));
    EXPECT_FALSE(solveIndefiniteEquation({"1", "-", "3"}, "1", lines, out));
    EXPECT_EQ(out.str(), "hint> The coefficients and the right-hand side should be integers.\n"
                             "hint> The coefficients and the right-hand side should be integers.\n"
                             "hint> The coefficients and the right-hand side should be integers.\n"
                             "hint> The coefficients and the right-hand side should be integers.\n");
    EXPECT_TRUE(lines.empty());

    out.str("");
    EXPECT_FALSE(solveIndefiniteEquation(std::vector<std::string>(1001, "2"), "1", lines, out));
    EXPECT_EQ(out.str(), "hint> The equation has more than 1000 unknowns; it is too large to solve.\n");
    // A thousand unknowns, all but one of 12001 digits: the first reduction, by 7, gives
    // quotients of 12000 digits, and its line alone is longer than the bound.
    std::vector<std::string> large{"7"};
    for (int i = 1; i < 1000; ++i)
        large.push_back(std::to_string(i) + std::string(12000, '3'));
    out.str("");
    EXPECT_FALSE(solveIndefiniteEquation(large, "1", lines, out));
    EXPECT_EQ(out.str(), "hint> The solution would have more than 10000000 characters; it is too long to write.\n");
    EXPECT_TRUE(lines.empty());
}

TEST(LinearDiophantine, SmallerMagnitudeOneAndZeroCoefficients)
{
    const struct {
        const char *a, *b, *c, *written;
    } cases[] = {
        {"5", "1", "1",
         "Solve the equation: 5*x+1*y = 1\n5==5*1+0\n5 \ntest: 0==1*5-5*1\n5*0+1*1 == 1\nx = 0+1t\ny = 1-5t\n\n\n"
         "-----------end---------\n"},
        {"-7", "-1", "3",
         "Solve the equation: -7*x-1*y = 3\n7==7*1+0\n7 \ntest: 0==1*7-7*1\n-7*0-1*(-1) == 1\nx = 0+1t\n"
         "y = -3-7t\n\n\n-----------end---------\n"},
        {"1", "-5", "7",
         "Solve the equation: 1*x-5*y = 7\n5==5*1+0\n5 \ntest: 0==5*1-1*5\n1*1-5*0 == 1\nx = 7+5t\ny = 0+1t\n\n\n"
         "-----------end---------\n"},
        {"-1", "4", "-2",
         "Solve the equation: 1*x-4*y = 2\n4==4*1+0\n4 \ntest: 0==4*1-1*4\n1*1-4*0 == 1\nx = 2+4t\ny = 0+1t\n\n\n"
         "-----------end---------\n"},
        {"0", "1", "1", "Solve the equation: 0*x+1*y = 1\nx = t\ny = 1\n\n-----------end---------\n"},
        {"0", "-3", "6", "Solve the equation: 0*x-3*y = 6\nx = t\ny = -2\n\n-----------end---------\n"},
        {"4", "0", "8", "Solve the equation: 4*x+0*y = 8\nx = 2\ny = t\n\n-----------end---------\n"},
        {"0", "5", "1", "Solve the equation: 0*x+5*y = 1\nNo solution.\n"},
        {"0", "0", "0", "Solve the equation: 0*x+0*y = 0\nx = s\ny = t\n\n-----------end---------\n"},
        {"0", "0", "1", "Solve the equation: 0*x+0*y = 1\nNo solution.\n"},
    };
    std::mt19937_64 random(2);
    for (const auto& c : cases) {
        std::ostringstream out;
        const bool solved = solveLinearDiophantine(c.a, c.b, out, c.c);
        EXPECT_EQ(out.str(), c.written) << c.a << "," << c.b << ";" << c.c;
        EXPECT_EQ(solved, out.str().find("No solution.") == std::string::npos);
        if (solved) {
            EXPECT_TRUE(checkTwo(c.a, c.b, c.c, out.str(), random)) << c.a << "," << c.b << ";" << c.c;
        }
    }
}

TEST(LinearDiophantine, RefusesLongAnswersAndTextsThatAreNotIntegers)
{
    // Consecutive Fibonacci numbers take the most Euclid steps for their length.
    GmpInteger f1;
    GmpInteger f2;
    mpz_fib2_ui(f1.get(), f2.get(), 20000);
    std::ostringstream out;
    EXPECT_FALSE(solveLinearDiophantine(f1.text(), f2.text(), out, "1"));
    EXPECT_EQ(out.str(), "hint> The solution would have more than 10000000 characters; it is too long to write.\n");
    out.str("");
    EXPECT_FALSE(solveLinearDiophantine("3", "x", out, "1"));
    EXPECT_FALSE(solveLinearDiophantine("3", "5", out, ""));
    EXPECT_EQ(out.str(), "hint> The coefficients and the right-hand side should be integers.\n"
                         "hint> The coefficients and the right-hand side should be integers.\n");
}

}  // namespace
}  // namespace vorlan
