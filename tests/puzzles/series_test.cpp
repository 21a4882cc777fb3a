// printSeries, sum and printRecursiveSeries: the terms on the standard output or in the
// Result text, ranges decided on the numbers, values put in whole, and the wrong calls.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "interp/builtin_calls.h"
#include "interp/calls_series.h"
#include "puzzles/ranges.h"
#include "puzzles/substitute.h"
#include "puzzles/sums.h"
#include "puzzles/term_value.h"
#include "puzzle_session.h"

namespace vorlan::test {
namespace {

struct SeriesCase {
    int mode;
    const char* input;
    const char* console;  // what the series writes to the standard output
};

TEST(PrintSeries, WritesItsTermsToTheStandardOutputOnly)
{
    const SeriesCase cases[] = {
        {0, "printSeries(n^2,n,1,5)", "1,4,9,16,25,\n"},
        {0, "printSeries(n^2,n,1,5,\\b)", "1 4 9 16 25 \n"},
        {0, "printSeries(n,n,1,3,\\n)", "1\n2\n3\n\n"},
        {0, "printSeries(n,n,1,2,\\t)", "1\t2\t\n"},
        {0, "printSeries(n*10,n,1,3,;)", "10;20;30;\n"},
        // No term: min is max + 1, or above it.
        {0, "printSeries(n^2,n,6,5)", "\n"},
        {0, "printSeries(n,n,9,1)", "\n"},
        // A negative value is put in whole: n^2 at -3 is 9, not -9.
        {0, "printSeries(n^2,n,-3,-1)", "9,4,1,\n"},
        {0, "printSeries(n^3,n,-2,0)", "-8,-1,0,\n"},
        // Bounds written with a sign or leading zeros still meet their end.
        {0, "printSeries(n,n,+2,04)", "2,3,4,\n"},
        // A term without value is written as the engine gives it; the series goes on.
        {0, "printSeries(1/n,n,0,1)", "+Inf,1,\n"},
        // A plain term: once per value, the last without separator and with an empty line.
        {0, "printSeries(5,n,1,3,;)", "5;5;5\n\n"},
        {0, "printSeries(2*3,n,3,3)", "6\n\n"},
        {0, "printSeries(5,n,4,3)", "5\n\n"},
        // Fraction mode is exact, and a negative or fractional value goes in parentheses.
        {1, "printSeries(1/x,x,1,4)", "1,1|2,1|3,1|4,\n"},
        {1, "printSeries(1/x,x,-2,-1)", "-1|2,-1,\n"},
        {1, "printSeries(1/2,n,1,2)", "1|2,1|2\n\n"},
        // A term without the variable too: its value is what a fraction-mode statement gives.
        // A root has no fraction; its numerical value is written as one.
        {1, "printSeries(1/3,n,1,2)", "1|3,1|3\n\n"},
        {1, "printSeries(2/3+1,n,1,2)", "5|3,5|3\n\n"},
        {1, "printSeries(1|3,n,1,2)", "1|3,1|3\n\n"},
        {1, "printSeries((0-1)/7,n,1,2)", "-1|7,-1|7\n\n"},
        {1, "printSeries(3!,n,1,2)", "6,6\n\n"},
        {1, "printSeries(0.5,n,1,2)", "1|2,1|2\n\n"},
        {1, "printSeries(2^(1/2),n,1,2)", "35355339|25000000,35355339|25000000\n\n"},
        // A number before the value multiplies it.
        {0, "printSeries(2n,n,1,3,;)", "2;4;6;\n"},
        {0, "printSeries(3n+1,n,-1,2)", "-2,1,4,7,\n"},
        {0, "printSeries(n(n+1),n,1,3)", "2,6,12,\n"},
        {1, "printSeries(2n,n,-1,1)", "-2,0,2,\n"},
        {1, "printSeries(n/2(n+1),n,1,3)", "1,3,6,\n"},
        {1, "printSeries(nmod3,n,3,6)", "0,1,2,0,\n"},
        // Polynomial mode computes terms of numbers as numerical mode does.
        {2, "printSeries(n,n,1,3)", "1,2,3,\n"},
        {2, "printSeries(n^2,n,-2,1,;)", "4;1;0;1;\n"},
        {2, "printSeries(1/n,n,1,3,;)", "1;0.5;0.33333333;\n"},
        {2, "printSeries(2,n,1,3)", "2,2,2\n\n"},
        // A value is put in for the name standing whole, not inside another name.
        {0, "printSeries((nmod2)+n,n,1,4,;)", "2;2;4;4;\n"},
    };
    for (const SeriesCase& c : cases) {
        PuzzleSession session;
        session.engine.setMode(c.mode);
        const Answer answer = session.run(c.input);
        EXPECT_EQ(answer.console, c.console) << c.input;
        EXPECT_EQ(answer.result, "in> " + std::string(c.input) + "\n" + CLOSING) << c.input;
    }
}

// The value goes in before the lower end of a falling product written after the variable
// is read: n!2 is n*(n-1)*...*2, not n against the sum 1!+2!. Fraction mode writes a whole
// value as its integer, however the fraction stages wrote it ("1" read as 1|1, "(-2)^2"
// as 4|1).
TEST(PrintSeries, PutsTheValueInBeforeAFallingProductAndWritesWholeValuesAsIntegers)
{
    const SeriesCase cases[] = {
        {0, "printSeries(n!2,n,2,5)", "2,6,24,120,\n"},
        {1, "printSeries(n!2,n,2,5)", "2,6,24,120,\n"},
        {2, "printSeries(n!2,n,2,5)", "2,6,24,120,\n"},
        {0, "printSeries(n!3*2,n,3,4)", "6,24,\n"},
        {1, "printSeries(n,n,1,3)", "1,2,3,\n"},
        {1, "printSeries(n^2,n,-2,0)", "4,1,0,\n"},
        {1, "printSeries(2^n/4,n,1,3)", "1|2,1,2,\n"},
        {1, "printSeries(4,n,1,3)", "4,4,4\n\n"},
        {1, "printSeries(4^(1/2),n,1,2)", "2,2\n\n"},
    };
    for (const SeriesCase& c : cases) {
        PuzzleSession session;
        session.engine.setMode(c.mode);
        const Answer answer = session.run(c.input);
        EXPECT_EQ(answer.console, c.console) << c.mode << " " << c.input;
        EXPECT_EQ(answer.result, "in> " + std::string(c.input) + "\n" + CLOSING) << c.input;
    }
}

// A term whose text the engine cannot read is no value: the series stops before it with
// one line, the terms before it listed.
TEST(PrintSeries, StopsAtATermItCannotRead)
{
    struct Case {
        int mode;
        const char* input;
        const char* console;
        const char* line;
    };
    const Case cases[] = {
        {0, "printSeries(f(n),n,1,3)", "\n", "hint> The term f(1) has no value; the series stops here."},
        {0, "printSeries(n^-1,n,1,3)", "\n", "hint> The term 1^-1 has no value; the series stops here."},
        {1, "printSeries(n*y,n,1,3)", "\n", "hint> The term 1*y has no value; the series stops here."},
        {1, "printSeries(!n,n,1,3)", "\n", "hint> The term !1 has no value; the series stops here."},
        {1, "printSeries(!n,n,-2,2)", "\n", "hint> The term !(-2) has no value; the series stops here."},
        {1, "printSeries(n2,n,1,3)", "\n", "hint> The term n2 has no value; the series stops here."},
        // A name without a value stops it in every mode ("x" of polynomial mode too); "nn" and
        // "n2" are names of their own. Infinities are values.
        {0, "printSeries(n*y,n,1,3)", "\n", "hint> The term 1*y has no value; the series stops here."},
        {2, "printSeries(n*x,n,1,3)", "\n", "hint> The term 1*x has no value; the series stops here."},
        {0, "printSeries(n+nn,n,1,3)", "\n", "hint> The term 1+nn has no value; the series stops here."},
        {0, "printSeries(n2,n,1,3)", "\n", "hint> The term n2 has no value; the series stops here."},
        {0, "printSeries(1/(n-2),n,1,3)", "-1,+Inf,1,\n", ""},
    };
    for (const Case& c : cases) {
        PuzzleSession session;
        session.engine.setMode(c.mode);
        const Answer answer = session.run(c.input);
        EXPECT_EQ(answer.console, c.console) << c.input;
        const std::string line = *c.line == '\0' ? std::string() : std::string(c.line) + "\n";
        EXPECT_EQ(answer.result, "in> " + std::string(c.input) + "\n" + line + CLOSING) << c.input;
    }
}

// The user's variables go into the term as they go into a typed statement; the variable of
// the series wins over one of the same name, and a name without a value, a text or a
// matrix stops the series with one line before its first term.
TEST(PrintSeries, PutsTheUsersVariablesIntoItsTerms)
{
    struct Case {
        int mode;
        const char* assignments;  // run first, one per line
        const char* input;
        const char* console;
        const char* line;
    };
    const Case cases[] = {
        {0, "k=2", "printSeries(k*n,n,1,3,;)", "2;4;6;\n", ""},
        {0, "k=2", "printSeries(2k+n,n,1,3,;)", "5;6;7;\n", ""},
        {0, "k=2\nk2=10", "printSeries(k2-k*n,n,1,3,;)", "8;6;4;\n", ""},
        {0, "k=3", "printSeries(nmodk,n,1,4,;)", "1;2;0;1;\n", ""},
        {0, "k=2", "printSeries(k,n,1,3,;)", "2;2;2\n\n", ""},
        {0, "m=-2", "printSeries(m^n,n,1,3,;)", "-2;4;-8;\n", ""},
        {0, "m=-2", "printSeries(n^m,n,1,2,;)", "1;0.25;\n", ""},
        {0, "b=1.5", "printSeries(b*n,n,1,2,;)", "1.5;3.0;\n", ""},
        {0, "n=100\nk=2", "printSeries(n+k,n,1,3,;)", "3;4;5;\n", ""},
        {1, "q=1/3", "printSeries(q*n,n,1,3,;)", "1|3;2|3;1;\n", ""},
        {1, "q=1/3", "printSeries(q,n,1,3,;)", "1|3;1|3;1|3\n\n", ""},
        {1, "r=-1/7", "printSeries(r,n,1,2,;)", "-1|7;-1|7\n\n", ""},
        {1, "k=2", "printSeries(n/k,n,1,3,;)", "1|2;1;3|2;\n", ""},
        {2, "k=2", "printSeries(k*n,n,1,3,;)", "2;4;6;\n", ""},
        // A bound that names a variable takes its whole value, in every mode.
        {0, "a=3", "printSeries(n,n,1,a,;)", "1;2;3;\n", ""},
        {1, "a=3", "printSeries(n,n,-a,-1,;)", "-3;-2;-1;\n", ""},
        {2, "a=3\nb=4", "printSeries(n^2,n,a,b,;)", "9;16;\n", ""},
        {0, "", "printSeries(k*n,n,1,3)", "\n", "hint> The term k*1 has no value; the series stops here."},
        {2, "", "printSeries(k*n,n,1,3)", "\n", "hint> The term k*1 has no value; the series stops here."},
        {0, "s='abc'", "printSeries(s+n,n,1,3)", "\n", "hint> The term (abc)+1 has no value; the series stops here."},
        {0, "A=[1,2;3,4]", "printSeries(A*n,n,1,3)", "\n", "hint> The term A*1 has no value; the series stops here."},
        {1, "A=[1,2;3,4]", "printSeries(A*n,n,1,3)", "\n", "hint> The term A*1 has no value; the series stops here."},
    };
    for (const Case& c : cases) {
        PuzzleSession session;
        session.engine.setMode(c.mode);
        std::istringstream assignments(c.assignments);
        for (std::string assignment; std::getline(assignments, assignment);)
            session.run(assignment);
        const Answer answer = session.run(c.input);
        EXPECT_EQ(answer.console, c.console) << c.assignments << " " << c.input;
        const std::string line = *c.line == '\0' ? std::string() : std::string(c.line) + "\n";
        EXPECT_EQ(answer.result, "in> " + std::string(c.input) + "\n" + line + CLOSING) << c.input;
    }
}

TEST(PrintSeries, RefusesRangesItCannotWalkInOneLine)
{
    struct Case {
        const char* input;
        const char* line;
    };
    const Case cases[] = {
        {"printSeries(n,n,0.5,3)", "hint> 0.5 is not a whole number."},
        {"printSeries(n,n,1,5.0)", "hint> 5.0 is not a whole number."},
        {"printSeries(n,n,1,x)", "hint> x is not a whole number."},
        {"printSeries(n,n,1,)", "hint> A bound is empty; it should be a whole number."},
        {"printSeries(n,n,1,10000001)",
         "hint> The range would have more than 10000000 terms; it is too long to compute."},
        {"printSeries(7,n,-99999999999999999999,5)",
         "hint> The range would have more than 10000000 terms; it is too long to compute."},
        {"printSeries(n,n,1,2,3,4)", "hint> printSeries() takes at most 5 arguments."},
        {"printSeries(n,n,0,1000000,\\n)",
         "hint> The listing would have more than 1000000 lines; it is too long to compute."},
    };
    for (const Case& c : cases) {
        PuzzleSession session;
        const Answer answer = session.run(c.input);
        EXPECT_EQ(answer.console, "") << c.input;
        EXPECT_EQ(answer.result, "in> " + std::string(c.input) + "\n" + c.line + "\n" + CLOSING) << c.input;
    }
}

// The last ")" of a call that is not its last character: the position report, the
// wrong-input lines and the usage. The interpreter passes only calls that end in ")", so
// the cases are called with such a call text directly.
TEST(SeriesCalls, WronglyClosedCallsReportThePosition)
{
    PuzzleSession session;
    NameSet known;
    NameSet undefined;
    NameSet variables;
    const std::string operators = OPERATOR_CHARS;
    auto call = [&](const std::string& name, const std::string& callText, CallHandler handler) {
        std::ostringstream out;
        CallContext context{session.engine, session.table, session.window, out, name, callText,
                            callText, known, undefined, variables, operators};
        handler(context);
        return out.str();
    };
    const std::string wrong = "hint> the input is wrong.\n" + CLOSING;
    EXPECT_EQ(call("printSeries", "printSeries(n,n,1,2)x", callPrintSeries),
              "paraLongString = n,n,1,2)x\npos2=7\nlength=9\n" + wrong +
                  "syntax> printSeries(general_term,n,minValue,maxValue,delimiter)\n" + CLOSING);
    EXPECT_EQ(call("sum", "sum(n,n,1,2", callSum),
              "paraLongString = n,n,1,2\npos2=-1\nlength=7\n" + wrong + "syntax> sum(general_term,n,minValue,maxValue)\n" +
                  CLOSING);
    const std::string recursive = call("printRecursiveSeries", "printRecursiveSeries(x/2,x,2,5)+1", callPrintRecursiveSeries);
    EXPECT_EQ(recursive,
              "paraLongString = x/2,x,2,5)+1\npos2=9\nlength=12\n" + wrong +
                  "syntax> printRecursiveSeries(Iteration_expression, general_item, initialValue, numberOfItems, "
                  "delimiter)\nexample: \n        printRecursiveSeries((a_n+n+1)/(1+a_n*(n+1)),a_n,2,100)\n     or: \n"
                  "        printRecursiveSeries(a_{n+1}==(a_n+n+1)/(1+a_n*(n+1)),a_3=2,100,\\n,linenumber)\n" +
                  CLOSING);

    // Both example lines run when typed as shown: 100 terms each, the second numbered
    // from 3 to 102.
    std::vector<std::string> answers;
    for (const std::string marker : {"example: \n        ", "     or: \n        "}) {
        const std::size_t from = recursive.find(marker) + marker.size();
        const std::string example = recursive.substr(from, recursive.find('\n', from) - from);
        answers.push_back(session.run(example).result);
        EXPECT_EQ(answers.back().rfind("in> printRecursiveSeries(", 0), 0u) << answers.back();
        EXPECT_EQ(answers.back().find("hint>"), std::string::npos) << answers.back();
    }
    EXPECT_NE(answers[1].find("\n[102]\t"), std::string::npos) << answers[1];
}

TEST(Substitution, ValuesGoInWholeAndAreNeverScannedAgain)
{
    EXPECT_EQ(substitutionText("3"), "3");
    EXPECT_EQ(substitutionText("0.25"), "0.25");
    EXPECT_EQ(substitutionText("-3"), "(-3)");
    EXPECT_EQ(substitutionText("2|3"), "(2/3)");
    EXPECT_EQ(substitutionText("-2|3"), "(-2/3)");
    EXPECT_EQ(substitutionText("+Inf"), "(+Inf)");

    // The item first, then the index in what the item left: "n" inside "Inf" stays.
    const SubstitutionTemplate recursion("(a_n+n)/n", {"a_n", "n"});
    EXPECT_EQ(recursion.fill(std::vector<std::string>{"(Inf)", "2"}), "((Inf)+2)/2");
    EXPECT_TRUE(recursion.uses(1));
    // Found only as whole names, never inside a longer word; a value with a digit, a
    // point, a letter or another value right against it stands in brackets, so that it
    // never runs into a number or a name.
    EXPECT_EQ(SubstitutionTemplate("nn+min", {"n"}).fill("1"), "nn+min");
    EXPECT_EQ(SubstitutionTemplate("fibonacci(n)+n", {"n"}).fill("1"), "fibonacci(1)+1");
    EXPECT_EQ(SubstitutionTemplate("a_n*n", {"a_n", "n"}).fill(std::vector<std::string>{"2", "3"}), "2*3");
    EXPECT_EQ(SubstitutionTemplate("x+1", {""}).fill("5"), "x+1");
    struct Case {
        const char* term;
        const char* value;
        const char* filled;
    };
    const Case cases[] = {
        {"2n", "3", "2(3)"},
        {"3n+1", "10", "3(10)+1"},
        {"n2", "3", "n2"},  // a name of its own
        {"0.5n", "3", "0.5(3)"},
        {"n.5", "3", "(3).5"},
        {"n_1", "3", "n_1"},
        {"2n", "-3", "2(-3)"},     // in brackets already
        {"2n", "(3/4)", "2(3/4)"},
        {"n^2+n!", "3", "3^2+3!"},  // operators beside it: the text stays as it was
        {"n(n+1)", "3", "3(3+1)"},  // a number before a bracket multiplies
        {"(n)(n)", "3", "(3)(3)"},
        {"nmod3", "4", "4mod3"},    // "mod" beside it is the operator
        {"7modn", "4", "7mod4"},
        {"nmodx", "4", "(4)modx"},  // ... unless it begins a name
        {"xmodn", "4", "xmod(4)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SubstitutionTemplate(c.term, {"n"}).fill(c.value), c.filled) << c.term;

    // The lower end of a falling product behind a value in brackets goes in brackets in the
    // text to evaluate, where "!2" after ")" would read as the sum 1!+2!; the text shown
    // keeps it as written.
    const SubstitutionTemplate falling("(n!2)-(n!10+1)", {"n"});
    EXPECT_EQ(falling.fill("4"), "(4!2)-(4!10+1)");
    EXPECT_EQ(falling.fill("(4)"), "((4)!(2))-((4)!(10)+1)");
    EXPECT_EQ(falling.fill("(-3)", false), "((-3)!2)-((-3)!10+1)");
    EXPECT_EQ(SubstitutionTemplate("n!(2)+n!", {"n"}).fill("(-3)"), "(-3)!(2)+(-3)!");
}

TEST(Ranges, AreDecidedOnTheNumbers)
{
    struct Case {
        const char* low;
        const char* high;
        bool includeHigh;
        const char* refusal;
        const char* first;
        std::uint64_t count;
    };
    const Case cases[] = {
        {"1", "10", true, "", "1", 10},
        {"1", "10", false, "", "1", 9},
        {"+5", "05", true, "", "5", 1},
        {"-3", "-1", true, "", "-3", 3},
        {"11", "10", true, "", "11", 0},
        {"20", "10", true, "", "20", 0},
        {"5", "5", false, "", "5", 0},
        {"1", "10000000", true, "", "1", 10000000},
        {"0", "10000000", true, RANGE_TOO_LONG_TEXT, "0", 0},
        {"0.5", "3", true, "0.5 is not a whole number.", "", 0},
        {"1", "+", true, "+ is not a whole number.", "", 0},
        {"", "3", true, "A bound is empty; it should be a whole number.", "", 0},
    };
    for (const Case& c : cases) {
        WholeRange range;
        EXPECT_EQ(decideRange(c.low, c.high, c.includeHigh, MAX_RANGE_TERMS, range), c.refusal) << c.low << " " << c.high;
        if (*c.refusal == '\0') {
            EXPECT_EQ(range.first.text(), c.first) << c.low;
            EXPECT_EQ(range.count, c.count) << c.low << " " << c.high;
        }
    }
}

}  // namespace
}  // namespace vorlan::test

namespace vorlan::test {
namespace {

// The sum adds exact terms on GMP numbers; the texts are those of adding every term with
// the engine's own addition, one by one.
TEST(Sum, GivesTheTextsOfTheEnginesAdditions)
{
    struct Case {
        int mode;
        const char* term;
        const char* low;
        const char* high;
    };
    const Case cases[] = {
        {0, "n^3-50*n", "-12", "9"}, {0, "n/4", "-3", "5"}, {0, "n-n", "1", "4"}, {0, "(0-1)*n", "0", "0"},
        {0, "n/2", "2", "5"},        {1, "1/(n*n-7)", "-6", "6"}, {1, "n/6", "-7", "7"}, {1, "1/n-1/(n+1)", "1", "30"},
        {1, "n-n", "1", "3"},        {1, "(n-3)/(n+5)", "0", "12"},
        // Terms of whole numbers, which both modes add on integers.
        {0, "n(n+1)*0-n", "-6", "6"}, {1, "n(n+1)", "-5", "5"}, {1, "2n^3-n*0", "-4", "4"}, {1, "(0-n)^2", "-3", "3"},
    };
    for (const Case& c : cases) {
        CalcEngine engine;
        engine.setMode(c.mode);
        WholeRange range;
        ASSERT_EQ(decideRange(c.low, c.high, true, MAX_RANGE_TERMS, range), "");
        std::string expected = c.mode == 1 ? "0|1" : "0";
        const SubstitutionTemplate pattern(c.term, {"n"});
        for (RangeWalker walker(range); !walker.done(); walker.step()) {
            const std::string value = evaluateTerm(engine, pattern.fill(substitutionText(walker.text())), c.mode, false);
            expected = c.mode == 1 ? engine.fr_addition(expected, value) : std::string(engine.plus(expected, value));
        }
        std::ostringstream out;
        EXPECT_EQ(sum(engine, c.term, "n", range, out, false), expected) << c.term;
        EXPECT_EQ(out.str(), "\nout> " + expected + "\n") << c.term;
    }
}

}  // namespace
}  // namespace vorlan::test

namespace vorlan::test {
namespace {

// solve in polynomial mode finds its values without echoing every candidate's polynomial
// on the standard output.
TEST(Solve, PolynomialModeSearchesQuietly)
{
    PuzzleSession session;
    session.engine.setMode(2);
    const Answer answer = session.run("solve(x^2==4,x,-3,3)");
    EXPECT_EQ(answer.result, "in> solve(x^2~4,x,-3,3)\nans>> x=-2\nans>> x=2\n" + CLOSING);
    EXPECT_EQ(answer.console, "");
}

}  // namespace
}  // namespace vorlan::test
