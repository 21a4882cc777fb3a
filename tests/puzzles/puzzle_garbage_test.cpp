// Odd argument lists for the series and search built-ins, in every mode: each call ends,
// with its closing or one refusal line, and the user's variables survive.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/test_support.h"
#include "puzzle_session.h"

namespace vorlan::test {
namespace {

// Each mode gets one session that lives through all its rounds, so a variable changed by one call
// would still show after later ones; random names and pieces are joined into a call, run, and the
// table is compared with its state before the first round.
TEST(PuzzleGarbage, EveryCallEndsAndKeepsTheWorkspace)
{
    const std::vector<std::string> names{"printSeries", "sum", "printRecursiveSeries", "solve", "eq24", "cubicsum",
                                         "cubicsum2", "solve_n3plus_until_m3_eq_p3", "solve_x3plusy3_zn"};
    // No piece holds a comma, so the number of arguments is decided by the loop below alone; "a"
    // and "n" are also the names of the session's two variables.
    const std::vector<std::string> pieces{
        "", "n", "x", "a_n", "a_", "-", "+", "1", "0", "3", "12", "-2", "+5", "05", "0.5", "1/0", "2|3", "n^2",
        "1/x", "x/0", "x-1", "(x)", "x==2", "x^2==4", "f(x)==3", "a_{n+1}==a_n*2", "a_{n+1}==a_n+n", "a_3=2",
        "a_{3}=1/2", "a_=", "a_{n}", "_", "\\n", "\\t", "\\b", "\\n\\n", "linenumber", "expand", "Inf", "NaN",
        "~", "==", "99999999999999999999", "0-3", "(2+2)", "x*n", "n!", "..", "mod", "a", "b", "c", "d"};
    std::mt19937_64& random = rng();
    // Over the three modes this makes 4500 calls, or 600 when sanitized() holds.
    const int rounds = sanitized() ? 200 : 1500;
    for (int mode = 0; mode < 3; ++mode) {
        PuzzleSession session;
        session.run("a=5");
        session.run("n=-2");
        session.engine.setMode(mode);
        // Read after the mode is set and before any call, as the reference for the second
        // variable.
        const std::string nValue = session.table.at(1).valueText;
        for (int round = 0; round < rounds; ++round) {
            const std::string& name = names[random() % names.size()];
            std::string input = name + "(";
            // Two to seven arguments; the pieces "n", "" and "3" after sum give "sum(n,,3)".
            const std::size_t count = 2 + random() % 6;
            for (std::size_t i = 0; i < count; ++i)
                input += (i ? "," : "") + pieces[random() % pieces.size()];
            input += ")";
            const Answer answer = session.run(input);
            EXPECT_FALSE(answer.result.empty()) << input;
            // Result and console together must stay below 4194304 characters.
            EXPECT_LT(answer.result.size() + answer.console.size(), std::size_t{1} << 22) << input;
            // An assertion that ends the test, since the lines below index entries 0 and 1.
            ASSERT_EQ(session.table.size(), 2u) << input;
            EXPECT_EQ(session.table[0].name, "a") << input;
            EXPECT_EQ(session.table[0].valueText, "5") << input;
            EXPECT_EQ(session.table[1].valueText, nValue) << input;
        }
    }
}

}  // namespace
}  // namespace vorlan::test
