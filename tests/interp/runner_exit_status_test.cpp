// The runner's exit status after a factorisation with elliptic curves: GMP-ECM leaks a few
// bytes in every search, which the leak checker of the sanitizer build must not turn into
// a report and a failing status (a fuzzer counts that as a crash).
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/transcript.h"

namespace vorlan::test {
namespace {

TEST(VorlanRunExit, AFactorisationWithCurvesEndsWithStatusZeroAndNoReport)
{
    const std::string runner = VORLAN_RUN_PATH;
    if (runner.empty())
        GTEST_SKIP() << "vorlan_run is not built";
    ASSERT_TRUE(std::filesystem::exists(runner)) << runner << " is missing: build the target vorlan_run first";
    // 46 digits, two 23-digit primes: the first level of curves runs before the sieve.
    int status = -1;
    const std::string output = commandOutput(
        "printf 'Factorise(5774732121906045574553627606962224673731555001)\\n' | '" + runner + "' 2>&1", &status);
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("Sanitizer"), std::string::npos) << output;
    EXPECT_NE(output.find("== 67016519210493249742733*86168786292348274930397"), std::string::npos) << output;
}

}  // namespace
}  // namespace vorlan::test
