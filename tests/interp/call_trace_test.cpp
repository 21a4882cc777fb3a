// The explanation lines that a built-in call writes into the engine's trace are not a part
// of its output; the interpreter hands them to the window, call by call.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/calc_engine.h"
#include "engine/console.h"
#include "interp/headless_window.h"
#include "support/session.h"

namespace vorlan {
namespace {

// Runs built-in calls through a test session and checks where their explanations end up: in the
// window's explanationText, not in the Result text that run returns. The fixture holds the
// session, so each test starts with its own window and console, while the calls inside one test
// share them. The text below belongs to 961, whose root is exactly 31.
const char* const ISPRIME_961_STEPS = "sqrtnum=31.000000\n"
                                      "--------------------\n"
                                      "we choose sqrtnum : 33\n"
                                      " ... since we use the traditional algorithm, ...\n"
                                      " ... please wait a minute ...\n"
                                      " ... ::: ... ::: ...\n";

// Session is a base and not a member, so the test bodies, which gtest derives from this class, can
// name window and console directly.
class CallTrace : public ::testing::Test, protected test::Session {
protected:
    std::string run(const std::string& input) { return runKeepingConsole(input); }
};

TEST_F(CallTrace, ACallsTraceLinesGoToTheWindowNotToTheOutput)
{
    const std::string output = run("isprime(961)");
    EXPECT_EQ(output.find("sqrtnum"), std::string::npos) << output;
    EXPECT_EQ(window.explanationText, ISPRIME_961_STEPS);
    EXPECT_EQ(console.str(), "");
}

TEST_F(CallTrace, FactorisationsExplainTheirDecomposition)
{
    // Each expected Result is the echo, the row's output and this tail, compared as a whole, so
    // extra text anywhere fails.
    const std::string closing = "\n------------------------\n\n>> ";
    // Two 100-digit primes: the bounded search cannot split their product.
    const std::string hard = "3000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000878"
                             "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000003179";
    struct Case {
        std::string input, output, explanation;
    };
    // The explanation writes out every exponent, while the output drops ^1 beside other factors:
    // 726 gives 2^1*3^1*11^2 and 2*3*11^2. A factorial argument explains only the powers: 5! gives
    // 2^3*3^1*5^1, 1! an empty product.
    const Case cases[] = {
        {"Factorise(12)", "out> 12 == 2^2*3\n", "12 == 2*2*3\n2^2*3^1\n"},
        {"Factorise(726)", "out> 726 == 2*3*11^2\n", "726 == 2*3*11*11\n2^1*3^1*11^2\n"},
        {"Factorise(13)", "out> 13 == 13^1\n", "13 == 13\n13 == 13^1\n"},
        {"Factorise(1024)", "out> 1024 == 2^10\n", "1024 == 2*2*2*2*2*2*2*2*2*2\n1024 == 2^10\n"},
        {"Factorise(1)", "out> 1 == 1^1\n", "1 == 1\n1 == 1^1\n"},
        {"Factorise(5!)", "5!=out> 120\n", "expr> 2^3*3^1*5^1\n"},
        {"Factorise(10!)", "10!=out> 3628800\n", "expr> 2^8*3^4*5^2*7^1\n"},
        {"Factorise(1!)", "1!=out> 1\n", "expr> \n"},
        // Refusals and an unfinished search explain nothing.
        {"Factorise(0)", "hint> 0 is not a positive integer.\n", ""},
        {"Factorise(abc)", "hint> abc contains non digit char, it is regarded as a string.\n", ""},
        {"Factorise(" + hard + ")",
         "hint> The factorisation of " + hard +
             " is not complete: no factor was found within the search limit for its composite part " + hard + ".\n",
         ""},
    };
    for (const Case& c : cases) {
        // Text left by the row before would fail the rows that expect no explanation.
        window.explanationText.clear();
        EXPECT_EQ(run(c.input), "in> " + c.input + "\n" + c.output + closing);
        EXPECT_EQ(window.explanationText, c.explanation) << c.input;
    }
    EXPECT_EQ(console.str(), "");
}

TEST_F(CallTrace, ExpressionsAndQuietCallsHandNothingOn)
{
    // An expression's trace is a part of its output.
    run("2^10");
    run("a=5");
    run("len(12345)");
    // One check covers all three inputs, since none may leave text in the window.
    EXPECT_EQ(window.explanationText, "");
}

}  // namespace
}  // namespace vorlan
