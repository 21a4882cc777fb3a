// eq24: the template table as it stands, the solutions on the standard output and the
// count in the Result text, exact fraction mode, and the user's variables left alone.
#include <array>
#include <cstdint>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "puzzles/eq24.h"
#include "puzzle_session.h"

namespace vorlan::test {
namespace {

// An exact reading of a solution line, independent of the engine: numbers, + - * / and
// parentheses over 64-bit rationals (the numbers of the game keep them small).
struct Ratio {
    std::int64_t num = 0;
    std::int64_t den = 1;
    // Cleared by a syntax error or a division by zero. Every operation on such a value gives
    // another one that is not ok, so the failure reaches the final result.
    bool ok = true;
};

// Brings a fraction to lowest terms with a positive denominator, so equal values have equal fields
// and 24 can only be 24/1. For example 48/-2 becomes -48/2 and then -24/1. A zero denominator is
// the mark of a division by zero and gives a value that is not ok.
Ratio make(std::int64_t num, std::int64_t den)
{
    if (den == 0)
        return {0, 1, false};
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const std::int64_t g = std::gcd(num < 0 ? -num : num, den);
    return {num / g, den / g, true};
}

// A recursive descent reader: a sum is made of products, a product of factors, and a factor is a
// number or a sum in parentheses. This gives * and / precedence over + and -. In 8/(3-8/3) the
// parentheses yield 1/3, and 8 divided by it is 24/1. The reader keeps a reference, so the text
// must outlive it.
class LineReader {
public:
    explicit LineReader(const std::string& text) : m_text(text) {}
    Ratio read()
    {
        Ratio value = sum();
        // Text left over after a complete sum makes the whole line invalid, so a correct beginning
        // cannot pass for the full line.
        if (m_pos != m_text.size())
            value.ok = false;
        return value;
    }

private:
    Ratio sum()
    {
        // The loop folds each new term into the value so far, which makes 8-3-1 read as (8-3)-1.
        Ratio v = product();
        while (m_pos < m_text.size() && (m_text[m_pos] == '+' || m_text[m_pos] == '-')) {
            const char op = m_text[m_pos++];
            const Ratio r = product();
            v = (v.ok && r.ok) ? make(op == '+' ? v.num * r.den + r.num * v.den : v.num * r.den - r.num * v.den,
                                      v.den * r.den)
                               : Ratio{0, 1, false};
        }
        return v;
    }
    Ratio product()
    {
        Ratio v = factor();
        while (m_pos < m_text.size() && (m_text[m_pos] == '*' || m_text[m_pos] == '/')) {
            const char op = m_text[m_pos++];
            const Ratio r = factor();
            // Division multiplies by the reciprocal. A zero divisor thus arrives in make as a zero
            // denominator and is rejected there.
            v = (v.ok && r.ok) ? (op == '*' ? make(v.num * r.num, v.den * r.den) : make(v.num * r.den, v.den * r.num))
                               : Ratio{0, 1, false};
        }
        return v;
    }
    Ratio factor()
    {
        if (m_pos < m_text.size() && m_text[m_pos] == '(') {
            ++m_pos;
            Ratio v = sum();
            if (m_pos < m_text.size() && m_text[m_pos] == ')')
                ++m_pos;
            else
                v.ok = false;
            return v;
        }
        std::int64_t n = 0;
        // If no digit is read the position has not moved, and the factor is invalid. A leading
        // minus sign or a missing operand is therefore an error.
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9')
            n = n * 10 + (m_text[m_pos++] - '0');
        return m_pos == start ? Ratio{0, 1, false} : Ratio{n, 1, true};
    }
    const std::string& m_text;
    std::size_t m_pos = 0;
};

// Splits the text at line ends. Empty text gives no lines at all, which matches a count of zero
// solutions.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        result.push_back(line);
    return result;
}

TEST(Eq24Templates, AreTheTableAsListed)
{
    const auto& rows = eq24Templates();
    // The row checks below index up to 1383, so a wrong size must end the test here.
    ASSERT_EQ(rows.size(), 1384u);
    EXPECT_STREQ(rows[0], "a+b+c+d");
    EXPECT_STREQ(rows[29], "a*b-c+d");
    EXPECT_STREQ(rows[123], "a*(b-c)+d");
    EXPECT_STREQ(rows[381], "a*b*c*d");
    EXPECT_STREQ(rows[514], "a*b+d-c");
    EXPECT_STREQ(rows[855], "a*b*c*d");
    EXPECT_STREQ(rows[1147], "d-a*(c-b)");
    EXPECT_STREQ(rows[1310], "b/(d/a-c)");
    EXPECT_STREQ(rows[1383], "d/(c-b/a)");
    std::set<std::string> distinct;
    for (const char* row : rows) {
        // Each template must use a, b, c and d exactly once. Four letters and three operators make
        // 7 characters, and each pair of parentheses adds 2, so only 7, 9 and 11 are possible.
        std::string letters;
        for (const char* p = row; *p; ++p)
            if (*p >= 'a' && *p <= 'z')
                letters += *p;
        std::sort(letters.begin(), letters.end());
        EXPECT_EQ(letters, "abcd") << row;
        const std::size_t length = std::string(row).size();
        EXPECT_TRUE(length == 7 || length == 9 || length == 11) << row;
        distinct.insert(row);
    }
    EXPECT_EQ(distinct.size(), 1383u);  // only "a*b*c*d" stands twice
}

TEST(Eq24, WritesSolutionsToTheStandardOutputAndTheCountToTheResult)
{
    struct Case {
        int mode;
        const char* input;
        const char* console;
        // A null pointer stands for a search that finds nothing.
        const char* result;  // after the "in> " line
    };
    const std::string found = "\n\n------------------------\n\nTotal: ";
    // Repeats are kept and counted. With two 3s and two 8s, four rows of the table fill in to the
    // same text; with 1,5,5,5 it is six.
    const char* const eightThrees = "8/(3-8/3)==24\n8/(3-8/3)==24\n8/(3-8/3)==24\n8/(3-8/3)==24\n";
    // The product 1*2*3*4 appears twice because its template stands twice in the table.
    const char* const oneToFour = "(1+3)*(2+4)==24\n1*2*3*4==24\n2*3*4/1==24\n(1+2+3)*4==24\n1*2*3*4==24\n";
    const char* const rootsOfTwo = "((2^0.5)/(2^0.5)+1)*12==24\n((2^0.5)/(2^0.5)+1)*12==24\n";
    // Every mode finds what exact quotients make 24, however a rounded quotient or a
    // decimal comes out in numerical mode; a root of 2 has its numerical value only.
    const Case cases[] = {
        {0, "eq24(8,3,1,9)", "8*1*9/3==24\n(8*9)/(3*1)==24\n3/(9/8-1)==24\n", "3"},
        {0, "eq24(1,2,3,4)", oneToFour, "5"},
        {0, "eq24(3,3,8,8)", eightThrees, "4"},
        {0, "eq24(1,5,5,5)", "(5-1/5)*5==24\n(5-1/5)*5==24\n(5-1/5)*5==24\n(5-1/5)*5==24\n(5-1/5)*5==24\n(5-1/5)*5==24\n",
         "6"},
        {0, "eq24(2,2,11,11)", "(2/11+2)*11==24\n(2/11+2)*11==24\n(2/11+2)*11==24\n(2/11+2)*11==24\n", "4"},
        {0, "eq24(2.5,3.5,1.5,4)", "4/((2.5)-(3.5)/(1.5))==24\n", "1"},
        {0, "eq24(2^0.5,2^0.5,12,1)", rootsOfTwo, "2"},
        {0, "eq24(1,1,1,1)", "", nullptr},
        {1, "eq24(3,3,8,8)", eightThrees, "4"},
        {1, "eq24(2.5,3.5,1.5,4)", "4/((2.5)-(3.5)/(1.5))==24\n", "1"},
        {1, "eq24(1,1,1,1)", "", nullptr},
        {2, "eq24(1,2,3,4)", oneToFour, "5"},
        {2, "eq24(3,3,8,8)", eightThrees, "4"},
        {2, "eq24(3,3,7,7)", "(3/7+3)*7==24\n(3/7+3)*7==24\n(3/7+3)*7==24\n(3/7+3)*7==24\n", "4"},
        {2, "eq24(2.5,3.5,1.5,4)", "4/((2.5)-(3.5)/(1.5))==24\n", "1"},
        {2, "eq24(2^0.5,2^0.5,12,1)", rootsOfTwo, "2"},
        {2, "eq24(1,1,1,1)", "", nullptr},
        {0, "eq24(2+2,2,3,4)",
         "(2+2)*(2+3)+4==24\n4*(2+3)+(2+2)==24\n(2+2)*3*(4-2)==24\n3*4*((2+2)-2)==24\n(2+2)*3*4/2==24\n", "5"},
    };
    for (const Case& c : cases) {
        // A new session per case keeps the mode and any result of one case out of the next.
        PuzzleSession session;
        session.engine.setMode(c.mode);
        const Answer answer = session.run(c.input);
        EXPECT_EQ(answer.console, c.console) << c.input;
        // Without a solution the count is replaced by a sentence, and the closing line of dashes
        // is left out.
        const std::string tail = c.result ? found + c.result + "\n\n>> " : "\nNo solution.\n\n>> ";
        EXPECT_EQ(answer.result, "in> " + std::string(c.input) + "\n" + tail) << c.input;
    }
}

TEST(Eq24, WrongCallsWriteOneHintPerArgument)
{
    struct Case {
        const char* input;
        const char* echo;
        const char* lines;
    };
    // A surplus argument stays attached to the fourth, which is then reported as 4,5. Checking
    // goes on after the first wrong argument, so x and y+ both get a hint. An empty argument
    // leaves two spaces in its message.
    const Case cases[] = {
        {"eq24(1,2,3)", "eq24(1,2,3)", "hint> the input is wrong.\n"},
        {"eq24(1,2,3,4,5)", "eq24(1,2,3,4,5)", "hint> 4,5 is not a decimal number.\n"},
        {"eq24(x,2,3,4)", "eq24(x,2,3,4)", "hint> x is not a decimal number.\n"},
        {"eq24(x,2,y+,4)", "eq24(x,2,y+,4)", "hint> x is not a decimal number.\nhint> y+ is not a decimal number.\n"},
        {"eq24(,3,8,8)", "eq24(,3,8,8)", "hint>  is not a decimal number.\n"},
    };
    for (const Case& c : cases) {
        PuzzleSession session;
        const Answer answer = session.run(c.input);
        EXPECT_EQ(answer.console, "") << c.input;
        EXPECT_EQ(answer.result, "in> " + std::string(c.echo) + "\n" + c.lines + CLOSING) << c.input;
    }
}

// The game used to bind a, b, c and d in the workspace and remove them afterwards.
TEST(Eq24, LeavesTheUsersVariablesAsTheyWere)
{
    // The names a and c are also letters of the templates, so a search that stored its numbers
    // under them would overwrite the user's values; x is the control.
    PuzzleSession session;
    session.run("a=5");
    session.run("c=2.5");
    session.run("x=7");
    const VariableTable before = session.table;
    // A search without a solution and one with solutions both run before the table is compared,
    // since they may end in different ways.
    EXPECT_EQ(session.run("eq24(1,1,1,1)").result, "in> eq24(1,1,1,1)\n\nNo solution.\n\n>> ");
    EXPECT_EQ(session.run("eq24(8,3,1,9)").console, "8*1*9/3==24\n(8*9)/(3*1)==24\n3/(9/8-1)==24\n");
    ASSERT_EQ(session.table.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(session.table[i].name, before[i].name);
        EXPECT_EQ(session.table[i].valueText, before[i].valueText);
        EXPECT_EQ(session.table[i].typeName, before[i].typeName);
    }
    // The variables must also still work in the engine, not just appear in the table: 5+7 is 12.
    // The position checks that the answer follows the echoed input directly.
    EXPECT_EQ(session.run("a+x").result.find("out> 12"), 6u + 3u);
}

// Every line the game prints is exactly 24 in fraction mode, read by an evaluator of its
// own: for all 1820 multisets of four numbers from 1 to 13 (among them the 715 of the
// numbers from 1 to 10).
TEST(Eq24, EveryPrintedLineIsExactly24ForAllMultisets)
{
    CalcEngine engine;
    engine.setMode(1);
    int multisets = 0;
    int upToTen = 0;
    int solvable = 0;
    // Each number starts at the one before it, so every multiset comes up once, in ascending
    // order. That makes 16*15*14*13/24 = 1820 of them, and 13*12*11*10/24 = 715 when the largest
    // is at most 10.
    for (int a = 1; a <= 13; ++a)
        for (int b = a; b <= 13; ++b)
            for (int c = b; c <= 13; ++c)
                for (int d = c; d <= 13; ++d) {
                    ++multisets;
                    upToTen += d <= 10 ? 1 : 0;
                    std::ostringstream console;
                    const std::array<std::string, 4> values{std::to_string(a), std::to_string(b), std::to_string(c),
                                                            std::to_string(d)};
                    const int count = eq24(engine, values, console);
                    const std::vector<std::string> printed = lines(console.str());
                    // The returned count must equal the number of lines written, duplicates
                    // included.
                    ASSERT_EQ(printed.size(), static_cast<std::size_t>(count));
                    solvable += count > 0 ? 1 : 0;
                    for (const std::string& line : printed) {
                        ASSERT_EQ(line.substr(line.size() - 4), "==24") << line;
                        // The shortened line is a temporary that lives until the end of this
                        // statement, so the reader has to finish within it.
                        const Ratio value = LineReader(line.substr(0, line.size() - 4)).read();
                        EXPECT_TRUE(value.ok && value.num == 24 && value.den == 1) << line;
                    }
                }
    EXPECT_EQ(multisets, 1820);
    EXPECT_EQ(upToTen, 715);
    // Guards against passing for the wrong reason: a search that printed nothing would satisfy
    // every check inside the loops.
    EXPECT_GT(solvable, 1000);
}

// Numerical mode counts the templates by their exact values, not by a working precision
// of a million digits or of two: it finds what a normal precision finds, and leaves the
// engine at the working precision on the last row, as a search at that precision does.
TEST(Eq24, AHighPrecisionFindsWhatTheNormalPrecisionFinds)
{
    const std::array<std::array<const char*, 4>, 6> samples{{
        {"8", "3", "1", "9"}, {"1", "5", "5", "5"}, {"1", "4", "5", "6"},
        {"3", "3", "8", "8"}, {"0.5", "48", "1", "1"}, {"11", "8", "1000", "13"},
    }};
    for (const auto& sample : samples) {
        const std::array<std::string, 4> values{sample[0], sample[1], sample[2], sample[3]};
        CalcEngine normal;
        // The expected lists come from an engine with its default precision, so the comparison
        // shows only what the precision changes.
        const std::vector<std::string> expected = eq24Solutions(normal, values);
        CalcEngine high;
        high.setprecision(100000);
        EXPECT_EQ(eq24Solutions(high, values), expected) << sample[0] << "," << sample[1];
        // The search may not leave a different precision behind for the user's next calculation.
        EXPECT_EQ(high.getprecision(), 100000);
        CalcEngine lastRow;
        lastRow.setprecision(100000);
        std::string value;
        // Evaluates only the last template at the same precision; the engine that searched must
        // hold the same value as its result. For 8,3,1,9 that template becomes 9/(1-3/8), which is
        // 14.4.
        lastRow.evaluate(fillEq24Template(eq24Templates().back(), values), value, 0);
        EXPECT_EQ(high.getResult(), value) << sample[0] << "," << sample[1];
    }
    CalcEngine coarse;
    // At so low a precision rounding would lose solutions: with 9/8 taken as 1.1, the expression
    // 3/(9/8-1) would come to 30 instead of 24.
    coarse.setprecision(2);
    EXPECT_EQ(eq24Solutions(coarse, {"8", "3", "1", "9"}),
              (std::vector<std::string>{"8*1*9/3", "(8*9)/(3*1)", "3/(9/8-1)"}));
}

// Fraction mode computes four small whole numbers on exact rationals; the engine gives
// the same texts.
TEST(Eq24, ExactShortcutAgreesWithTheEngine)
{
    CalcEngine engine;
    engine.setMode(1);
    // Besides solvable hands there is one without a solution, one with a zero that can end up as a
    // divisor, and one with a leading zero, whose text has to be the same either way.
    const std::array<std::array<const char*, 4>, 8> samples{{
        {"3", "3", "8", "8"}, {"1", "1", "1", "1"}, {"8", "3", "1", "9"}, {"1", "5", "5", "5"},
        {"0", "4", "6", "1"}, {"12", "12", "2", "6"}, {"07", "7", "3", "3"}, {"13", "11", "4", "10"},
    }};
    for (const auto& sample : samples) {
        const std::array<std::string, 4> values{sample[0], sample[1], sample[2], sample[3]};
        // The last argument switches the shortcut on or off. The lists are compared in order, so
        // both ways must also agree on the sequence and the repeats.
        EXPECT_EQ(eq24Solutions(engine, values, true), eq24Solutions(engine, values, false)) << sample[0] << sample[1];
    }
}

// Numerical and polynomial mode find the texts that fraction mode's engine finds, for
// whole numbers, decimals, negative numbers and expressions, by exact rationals or by the
// engine.
TEST(Eq24, EveryModeFindsWhatFractionModeFinds)
{
    CalcEngine exact;
    exact.setMode(1);
    // Values other than plain whole numbers come in parentheses, because pasting 0-3 bare into a
    // product would change its meaning. In the last sample 1234567*3*4 is 14814804 and the fourth
    // value is -14814780, so the sum of two large terms is exactly 24.
    const std::array<std::array<const char*, 4>, 10> samples{{
        {"3", "3", "8", "8"}, {"1", "5", "5", "5"}, {"2", "2", "11", "11"}, {"3", "3", "7", "7"},
        {"1", "2", "3", "8"}, {"(0.5)", "48", "1", "1"}, {"(4.8)", "5", "1", "1"}, {"(0-3)", "8", "1", "1"},
        {"(1/3)", "72", "1", "1"}, {"1234567", "3", "4", "(24-1234567*12)"},
    }};
    for (const auto& sample : samples) {
        const std::array<std::string, 4> values{sample[0], sample[1], sample[2], sample[3]};
        // The reference is computed by the engine itself, with the shortcut off.
        const std::vector<std::string> expected = eq24Solutions(exact, values, false);
        // Two empty lists would also be equal, so each sample must have at least one solution for
        // the comparison to mean anything.
        EXPECT_FALSE(expected.empty()) << sample[0] << "," << sample[3];
        for (const int mode : {0, 2})
            for (const bool shortcut : {true, false}) {
                // Both modes run with and without the shortcut, each time on a new engine, so no
                // earlier search can influence the result.
                CalcEngine engine;
                engine.setMode(mode);
                EXPECT_EQ(eq24Solutions(engine, values, shortcut), expected)
                    << mode << " " << shortcut << " " << sample[0] << "," << sample[3];
            }
    }
}

}  // namespace
}  // namespace vorlan::test
