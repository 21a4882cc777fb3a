// subset: the Result pane's text and the list on the standard output, compared whole, the
// lexicographic order of a long list, and the bounds that refuse a list too long to write.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "puzzles/subset.h"
#include "support/session.h"

namespace vorlan {
namespace {

class SubsetCalls : public ::testing::Test, protected test::Session {};

TEST_F(SubsetCalls, ResultAndStandardOutput)
{
    const std::string closing = "\n------------------------\n\n>> ";
    const struct {
        const char* input;
        std::string result;
        const char* console;
    } cases[] = {
        {"subset(4,2)", "out> 0\n" + closing, "0 1 \n0 2 \n0 3 \n1 2 \n1 3 \n2 3 \n\n"},
        {"subset(5,3)", "out> 0\n" + closing,
         "0 1 2 \n0 1 3 \n0 1 4 \n0 2 3 \n0 2 4 \n0 3 4 \n1 2 3 \n1 2 4 \n1 3 4 \n2 3 4 \n\n"},
        {"subset(3,3)", "out> 0\n" + closing, "0 1 2 \n\n"},
        {"subset(3,1)", "out> 0\n" + closing, "0 \n1 \n2 \n\n"},
        {"subset(005,02)", "out> 0\n" + closing, "0 1 \n0 2 \n0 3 \n0 4 \n1 2 \n1 3 \n1 4 \n2 3 \n2 4 \n3 4 \n\n"},
        {"subset(5,0)", "out> -1\n" + closing, ""},
        {"subset(0,0)", "out> -1\n" + closing, ""},
        {"subset(0,1)", "Error: 0 is less than 1.\n>> ", ""},
        {"subset(2,3)", "Error: 2 is less than 3.\n>> ", ""},
        {"subset(3,5)", "Error: 3 is less than 5.\n>> ", ""},
        {"subset(,2)", "Error:  is less than 2.\n>> ", ""},
        {"subset(5)", "hint> the input is wrong.\n" + closing, ""},
        {"subset(a,2)", "hint> a or 2 contains non digit char.\n" + closing, ""},
        {"subset(5,-2)", "hint> 5 or -2 contains non digit char.\n" + closing, ""},
        // Counts are never read modulo 2^32: 4294967297 is not 1.
        {"subset(4294967297,1)",
         "hint> The list would have more than 1000000 subsets or 10000000 numbers; it is too long to write.\n" +
             closing,
         ""},
        {"subset(4294967297,4294967296)",
         "hint> The list would have more than 1000000 subsets or 10000000 numbers; it is too long to write.\n" +
             closing,
         ""},
        {"subset(50,25)",
         "hint> The list would have more than 1000000 subsets or 10000000 numbers; it is too long to write.\n" +
             closing,
         ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.input), std::string("in> ") + c.input + "\n" + c.result) << c.input;
        EXPECT_EQ(console.str(), c.console) << c.input;
    }
}

TEST_F(SubsetCalls, ALongListIsComplete)
{
    EXPECT_EQ(run("subset(20,10)"), "in> subset(20,10)\nout> 0\n\n------------------------\n\n>> ");
    // Every 10-subset of 0..19 once, in lexicographic order: the selections of a sorted
    // mask walked by std::prev_permutation.
    std::vector<bool> mask(20, false);
    std::fill(mask.begin(), mask.begin() + 10, true);
    std::string expected;
    do {
        for (int i = 0; i < 20; ++i)
            if (mask[i])
                expected += std::to_string(i) + " ";
        expected += "\n";
    } while (std::prev_permutation(mask.begin(), mask.end()));
    EXPECT_EQ(console.str(), expected + "\n");
}

TEST(SubsetBounds, ListsUpToAMillionSubsetsAndTenMillionNumbers)
{
    const struct {
        const char* n;
        const char* m;
        bool fits;
    } cases[] = {
        {"1000000", "1", true},          // a million subsets of one number
        {"1000001", "1", false},
        {"1000001", "1000000", false},   // as many subsets, each a million numbers
        {"10000000", "10000000", true},  // one subset of ten million numbers
        {"10000001", "10000001", false},
        {"1414", "2", true},             // 998991 subsets
        {"1415", "2", false},            // 1000405 subsets
        {"20", "10", true},
        {"4294967297", "1", false},
        {"18446744073709551617", "18446744073709551617", false},
        {"000005", "3", true},
        {"5", "0", false},
        {"2", "3", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(subsetListFits(c.n, c.m), c.fits) << c.n << "," << c.m;

    std::ostringstream out;
    EXPECT_EQ(subset(3, 0, out), -1);
    EXPECT_EQ(subset(0, 2, out), -1);
    EXPECT_EQ(subset(2, 3, out), -2);
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace vorlan
