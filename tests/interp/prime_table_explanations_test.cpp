// What the prime-table cases hand to the window besides their output: the table of
// list_pi_x as explanation lines, and the listing of Primes on the console.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/calc_engine.h"
#include "engine/console.h"
#include "interp/headless_window.h"
#include "support/session.h"
#include "support/time_line.h"

namespace vorlan {
namespace {

class PrimeTableExplanations : public ::testing::Test, protected test::Session {
protected:
    std::string run(const std::string& input) { return runKeepingConsole(input); }
};

TEST_F(PrimeTableExplanations, ListPiXShowsItsTableBesideAnEmptyLineAndThePrompt)
{
    EXPECT_EQ(run("list_pi_x(1,5)"), "in> list_pi_x(1,5)\n\n>> ");
    EXPECT_EQ(window.explanationText, "x\tpi(x)\n----------------\n1\t0\n2\t1\n3\t2\n4\t2\n5\t3\n----------------\n\n");
    run("list_pi_x(5,1)");
    EXPECT_EQ(window.explanationText, "x\tpi(x)\n----------------\n5\t3\n4\t2\n3\t2\n2\t1\n1\t0\n----------------\n\n");
    // Counts past 2^32 stay whole.
    run("list_pi_x(100000000000,100000000003)");
    EXPECT_EQ(window.explanationText, "x\tpi(x)\n----------------\n100000000000\t4118054813\n100000000001\t4118054813\n"
                                      "100000000002\t4118054813\n100000000003\t4118054814\n----------------\n\n");
    // A refused range writes its one line and no table.
    EXPECT_EQ(run("list_pi_x(1,1000001)"),
              "in> list_pi_x(1,1000001)\nhint> The range has more than 1000000 numbers; the table would be too long to "
              "show.\n\n------------------------\n\n>> ");
    EXPECT_EQ(engine.getTrace().str(), "");
    EXPECT_EQ(console.str(), "");
}

TEST_F(PrimeTableExplanations, PrimesListsOnTheConsoleAndFillsTheTable)
{
    EXPECT_EQ(run("Primes(30)"), "in> Primes(30)\nout> 10\n\n------------------------\n\n>> ");
    EXPECT_EQ(test::withoutTimeFigure(console.str()), "2,3,5,7,11,13,17,19,23,29,\n\nTime used: #\n");
    EXPECT_EQ(run("p(10)"), "in> p(10)\nout> 29\n\n------------------------\n\n>> ");
    // A refused bound leaves the table and the console as they were.
    run("Primes(3000000000)");
    EXPECT_EQ(engine.primeTable.size(), 10u);
    EXPECT_EQ(test::withoutTimeFigure(console.str()), "2,3,5,7,11,13,17,19,23,29,\n\nTime used: #\n");
}

}  // namespace
}  // namespace vorlan
