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

const char* const ISPRIME_961_STEPS = "sqrtnum=31.000000\n"
                                      "--------------------\n"
                                      "we choose sqrtnum : 33\n"
                                      " ... since we use the traditional algorithm, ...\n"
                                      " ... please wait a minute ...\n"
                                      " ... ::: ... ::: ...\n";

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

TEST_F(CallTrace, ExpressionsAndQuietCallsHandNothingOn)
{
    // An expression's trace is a part of its output.
    run("2^10");
    run("a=5");
    run("len(12345)");
    EXPECT_EQ(window.explanationText, "");
}

}  // namespace
}  // namespace vorlan
