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

TEST(CallDispatch, EveryRegisteredBuiltinHasACaseAndNoOtherNameHasOne)
{
    HeadlessWindow window;
    ASSERT_EQ(window.functionNames().size(), 84u);
    for (const std::string& name : window.functionNames())
        EXPECT_NE(findCallHandler(name), nullptr) << name;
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
    for (const Case& c : cases) {
        std::string argument;
        EXPECT_EQ(cutFormA(c.callText, argument), c.okA) << c.callText;
        EXPECT_EQ(argument, c.argumentA) << c.callText;
        EXPECT_EQ(cutFormB(c.callText, argument), c.okB) << c.callText;
        EXPECT_EQ(argument, c.argumentB) << c.callText;
    }
}

TEST(CallCutters, FormsCAndDCutAtTheFirstCharacters)
{
    std::string argument;
    EXPECT_TRUE(cutFormC("disp(2*(3))", argument));
    EXPECT_EQ(argument, "2*(3");
    EXPECT_FALSE(cutFormC("disp)(", argument));
    EXPECT_FALSE(cutFormC("disp", argument));

    std::string first;
    std::string second;
    EXPECT_TRUE(cutFormD("reverse_plus(12,-340)", first, second));
    EXPECT_EQ(first, "12");
    EXPECT_EQ(second, "-340");
    EXPECT_TRUE(cutFormD("f(1,2,3)", first, second));
    EXPECT_EQ(second, "2,3");
    EXPECT_TRUE(cutFormD("f(,)", first, second));
    EXPECT_EQ(first, "");
    EXPECT_EQ(second, "");
    EXPECT_FALSE(cutFormD("f(12)", first, second));
    EXPECT_FALSE(cutFormD("f(1),2", first, second));
}

TEST(CallCutters, RestoreMinusDropsThePreprocessingZeroOnly)
{
    struct Case {
        const char* argument;
        std::size_t minimumLength;
        const char* restored;
    };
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
