// The call mechanism: every registered built-in reaches a case, the argument cutters that
// every case shares, and the cases that read engine state a transcript cannot set.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/calc_engine.h"
#include "engine/console.h"
#include "interp/builtin_calls.h"
#include "interp/headless_window.h"
#include "interp/interpreter.h"
#include "interp/matrix.h"
#include "interp/variable_table.h"
#include "support/session.h"

namespace vorlan {
namespace {

// The window's list of function names and the dispatch behind findCallHandler are kept apart, so
// the two must stay in step: a name added to the list without a case fails here, and so does a
// change of the count without a change of the 84.
TEST(CallDispatch, EveryRegisteredBuiltinHasACaseAndNoOtherNameHasOne)
{
    HeadlessWindow window;
    ASSERT_EQ(window.functionNames().size(), 84u);
    for (const std::string& name : window.functionNames())
        EXPECT_NE(findCallHandler(name), nullptr) << name;
    // The lookup matches the exact text: a different case, a trailing space or the empty name
    // finds no handler and gives a null pointer.
    for (const char* name : {"Det", "foo", "", "isPrime", "det "})
        EXPECT_EQ(findCallHandler(name), nullptr) << name;
}

TEST(CallCutters, FormsAAndBDifferInWhichParenthesisMustEndTheText)
{
    struct Case {
        const char* callText;
        bool okA;
        const char* argumentA;
        bool okB;
        const char* argumentB;
    };
    const Case cases[] = {
        {"len(abc)", true, "abc", true, "abc"},
        {"len()", true, "", true, ""},
        {"len((3))", false, "(3))", true, "(3)"},
        {"len(1)*(2)", false, "1)*(2)", true, "1)*(2"},
        {"len(1)x", false, "1)x", false, "1)x"},
        {"len(abc", false, "abc", false, "abc"},
    };
    // Both forms start after the first opening parenthesis. Form A needs the first closing one to
    // end the text, form B only that the last character closes. So "len((3))" fails in A, whose
    // first ")" is followed by another, and gives "(3)" in B; "len(1)*(2)" passes B as "1)*(2". On
    // failure both leave everything after the opening parenthesis in the argument.
    for (const Case& c : cases) {
        std::string argument;
        EXPECT_EQ(cutFormA(c.callText, argument), c.okA) << c.callText;
        EXPECT_EQ(argument, c.argumentA) << c.callText;
        EXPECT_EQ(cutFormB(c.callText, argument), c.okB) << c.callText;
        EXPECT_EQ(argument, c.argumentB) << c.callText;
    }
}

TEST(CallCutters, FormsCAndDReadBracketedArgumentsWhole)
{
    struct Case {
        const char* callText;
        bool ok;
        const char* argument;
    };
    // Unlike forms A and B, a failed form C leaves the argument empty, both when no parenthesis is
    // there and when they come in the wrong order.
    const Case formC[] = {
        {"disp(2*(3))", true, "2*(3)"},
        {"Collatz((3+2)*2)", true, "(3+2)*2"},
        {"Collatz(3*(1+2)+1)", true, "3*(1+2)+1"},
        {"Collatz(((4)))", true, "((4))"},
        {"disp)(", false, ""},
        {"disp", false, ""},
    };
    for (const Case& c : formC) {
        std::string argument;
        EXPECT_EQ(cutFormC(c.callText, argument), c.ok) << c.callText;
        EXPECT_EQ(argument, c.argument) << c.callText;
    }

    struct TwoCase {
        const char* callText;
        bool ok;
        const char* first;
        const char* second;
    };
    // Form D splits at the first comma outside inner brackets, so "gcd2(gcd(4,6),2)" gives
    // "gcd(4,6)" and "2", and later commas stay in the second piece. A comma inside inner
    // brackets, as in "f((1,2))", does not count as a separator.
    const TwoCase formD[] = {
        {"reverse_plus(12,-340)", true, "12", "-340"},
        {"f(1,2,3)", true, "1", "2,3"},
        {"f(,)", true, "", ""},
        {"binom((10),3)", true, "(10)", "3"},
        {"binom(10,(1+1)^2)", true, "10", "(1+1)^2"},
        {"gcd2(gcd(4,6),2)", true, "gcd(4,6)", "2"},
        {"f(1,(2,3))", true, "1", "(2,3)"},
        {"f(12)", false, "", ""},
        {"f((1,2))", false, "", ""},
        {"f(1),2", false, "", ""},
    };
    for (const TwoCase& c : formD) {
        // Both strings start non-empty so that a failing cut has to clear them.
        std::string first = "x";
        std::string second = "x";
        EXPECT_EQ(cutFormD(c.callText, first, second), c.ok) << c.callText;
        EXPECT_EQ(first, c.first) << c.callText;
        EXPECT_EQ(second, c.second) << c.callText;
    }

    std::vector<std::string> pieces;
    EXPECT_TRUE(cutArguments("eq24(2,6,12,(12-1)+1)", 4, pieces));
    EXPECT_EQ(pieces, (std::vector<std::string>{"2", "6", "12", "(12-1)+1"}));
    // With more arguments than asked for, the last piece takes the rest: three pieces of four
    // arguments end in "3,4".
    EXPECT_TRUE(cutArguments("cubicsum2((1),10,3,4)", 3, pieces));
    EXPECT_EQ(pieces, (std::vector<std::string>{"(1)", "10", "3,4"}));
    EXPECT_FALSE(cutArguments("eq24(1,2,(3,4))", 4, pieces));
}

TEST(CallCutters, RestoreMinusDropsThePreprocessingZeroOnly)
{
    struct Case {
        const char* argument;
        std::size_t minimumLength;
        const char* restored;
    };
    // The minimum length is that of the text before the cut: "0-" has two characters, so it stays
    // at 3 and becomes "-" at 2. One leading zero goes, and only before a minus.
    const Case cases[] = {
        {"0-5", 3, "-5"}, {"0-5", 2, "-5"}, {"0-", 3, "0-"}, {"0-", 2, "-"},
        {"0", 2, "0"},    {"05", 2, "05"},  {"-5", 2, "-5"}, {"0-0-5", 3, "-0-5"},
    };
    for (const Case& c : cases) {
        std::string argument = c.argument;
        restoreMinus(argument, c.minimumLength);
        EXPECT_EQ(argument, c.restored) << c.argument << " " << c.minimumLength;
    }
}

class PrimeTableCalls : public ::testing::Test, protected test::Session {};

TEST_F(PrimeTableCalls, PReadsTheTableThatPrimesFilled)
{
    // The table is set directly, without a call of Primes. It holds 25 entries counted from 1, so
    // p(25) reads the last, 97, and p(26) is the first to get the hint.
    engine.primeTable = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 59, 61, 67, 71, 73, 79, 83, 89, 97};
    const std::string closing = "\n------------------------\n\n>> ";
    EXPECT_EQ(run("p(1)"), "in> p(1)\nout> 2\n" + closing);
    EXPECT_EQ(run("p(25)"), "in> p(25)\nout> 97\n" + closing);
    EXPECT_EQ(run("p(26)"), "in> p(26)\nhint> You should call function Primes(168) first.\n" + closing);
    // A number too long for a machine word never wraps into an index of the table.
    EXPECT_EQ(run("p(18446744073709551617)"),
              "in> p(18446744073709551617)\nhint> p(18446744073709551617) lies above 200000000, the largest bound of "
              "Primes; the prime table cannot hold it.\n" + closing);
    EXPECT_EQ(run("p(0000)"), "in> p(0000)\nout> The parameter n in function p(n) should be a positive integer.\n" + closing);
}

}  // namespace
}  // namespace vorlan
