// What a run of the interpreter does besides its output text: its answer, the panes of the
// window, the variable table and the engine's settings.
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/calc_engine.h"
#include "engine/console.h"
#include "interp/headless_window.h"
#include "interp/interpreter.h"
#include "interp/matrix.h"
#include "interp/variable_table.h"
#include "support/session.h"

namespace vorlan {
namespace {

// The engine, the variable table and the window come from Session and live as long as one test, so
// successive runs build on each other's variables and settings. This run hides the one of Session,
// to check the interpreter's answer as well.
class Workspace : public ::testing::Test, protected test::Session {
protected:
    // One input as the window's execute road hands it on: through parseMatrixLine.
    std::string run(const std::string& input, int expectedStatus = 0)
    {
        test::typeInput(window, input);
        return runStatements(expectedStatus);
    }

    // The statements already in the window, as given.
    std::string runStatements(int expectedStatus = 0)
    {
        // Each run writes to a stream of its own, so the returned text holds nothing of earlier
        // runs. The answer is checked with EXPECT, since ASSERT cannot be used in a function that
        // returns a value.
        std::ostringstream out;
        EXPECT_EQ(interpretStatements(engine, table, window, out), expectedStatus);
        return out.str();
    }
};

TEST_F(Workspace, QuitCommandsAnswerMinusOneAndWriteNothing)
{
    for (const char* command : {":quit", ":q", ":exit"}) {
        EXPECT_EQ(run(command, -1), "") << command;
    }
    // The run stops at the quit command: the statement after it does not run.
    window.statements() = {":quit", "a=1"};
    EXPECT_EQ(runStatements(-1), "");
    EXPECT_TRUE(table.empty());
}

TEST_F(Workspace, AnEmptyStatementListWritesNothing)
{
    window.statements().clear();
    EXPECT_EQ(runStatements(), "");
}

TEST_F(Workspace, ClcEmptiesTheOutputAndTheTracePane)
{
    window.traceRows = {"1+1", "a=2"};
    // The assignment runs first and its listing is dropped by ":clc", but the variable it defined
    // stays in the table.
    window.statements() = {"a=1", ":clc"};
    EXPECT_EQ(runStatements(), "");
    EXPECT_TRUE(window.traceRows.empty());
    ASSERT_EQ(table.size(), 1u);
}

TEST_F(Workspace, AssignmentsGoOnWithTheNextStatementAndColonCommandsEndTheRun)
{
    window.statements() = {"a=1", "b=2", ":version", "c=3"};
    EXPECT_EQ(runStatements(), "[var] a\n----------------------------\n type: int\n name: a\nvalue: 1\n"
                               "--------------------\n>> "
                               "[var] b\n----------------------------\n type: int\n name: b\nvalue: 2\n"
                               "--------------------\n>> "
                               "\nVersion: 0.542\n\n>> ");
    // Two entries, not three: ":version" ended the run before "c=3" was reached.
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].name, "a");
    EXPECT_EQ(table[1].name, "b");
}

TEST_F(Workspace, AnExpressionDropsTheOutputOfEarlierStatements)
{
    window.statements() = {"a=1", "1+2"};
    EXPECT_EQ(runStatements(), "in> 1+2\n\nout> 3\n\n------------------------\n\n\n>> ");
}

TEST_F(Workspace, AConsoleTextShowsOnlyItsOwnText)
{
    // The expression leaves its value in the trace; the console text empties it first.
    window.statements() = {"1+2", ":version"};
    // The output of the expression stays in front of the version text; what must not show is the
    // trace value 3 repeated before it.
    EXPECT_EQ(runStatements(), "in> 1+2\n\nout> 3\n\n------------------------\n\n\n>> \nVersion: 0.542\n\n>> ");
}

TEST_F(Workspace, AQuotedValueIsInsertedAsWrittenAndNotLookedInto)
{
    run("a=12");
    // The quotes keep "a*2" as text although a is defined; without them the value would be worked
    // out, as "b=a*2" gives "(24)" in ListFillsTheVariablesPane. The parentheses are stored with
    // it, so that "s+1" becomes "(a*2)+1".
    run("s='a*2'");
    EXPECT_EQ(table.back().valueText, "(a*2)");
    const std::string out = run("s+1");
    // Only the echo line is compared, which shows the expression after the insertion.
    EXPECT_EQ(out.substr(0, out.find('\n')), "in> (a*2)+1");
}

TEST_F(Workspace, MatrixAssignmentShowsItsListingInTheHintPane)
{
    run("A=[1,2;3,4]");
    // The determinant is 1*4-2*3 = -2; the same number is kept as the computed text of the table
    // entry and of its matrix variable.
    EXPECT_EQ(window.hintText, "----------------------------\n type: matrix\n name: A\n size: 2x2\nvalue: \n\n"
                               "1 2 \n3 4 \ndeterminant: -2\n");
    EXPECT_EQ(window.hintShown, 1);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].typeName, "matrix");
    EXPECT_EQ(table[0].valueText, "[1,2;3,4]");
    EXPECT_EQ(table[0].computedText, "-2");
    ASSERT_TRUE(table[0].matrixVar);
    EXPECT_EQ(table[0].matrixVar->getValueComputed(), "-2");
    // The elements are kept as texts, row after row.
    EXPECT_EQ(table[0].matrixVar->value().elements, (std::vector<std::string>{"1", "2", "3", "4"}));
    // The statement list now holds the literal alone.
    EXPECT_EQ(window.statements(), std::vector<std::string>{"__Matrix__=[1,2;3,4]"});
}

TEST_F(Workspace, RedefiningAVariableMovesItToTheEnd)
{
    run("a=1");
    run("b=2");
    run("a=3");
    // The old entry is removed and the new one appended, so a,b becomes b,a and an index taken
    // before a redefinition may point to another variable.
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].name, "b");
    EXPECT_EQ(table[1].name, "a");
    EXPECT_EQ(table[1].valueText, "3");
}

TEST_F(Workspace, FixedVariablesAreKept)
{
    run("a=1");
    run("fix_variables(1)");
    // While variables are fixed, assigning to an existing name gives this message and leaves the
    // value as it was; after fix_variables(0) the same assignment goes through.
    EXPECT_EQ(run("a=2"), "[var] a\n The variable a has been defined. Try again.\n>> ");
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].valueText, "1");
    run("fix_variables(0)");
    run("a=2");
    EXPECT_EQ(table[0].valueText, "2");
}

TEST_F(Workspace, ListFillsTheVariablesPane)
{
    run("a=12");
    run("b=a*2");
    // A stale row is put in first, to show that ":list" replaces the pane's rows and does not
    // append to them.
    window.variableRows = {{"old", "row"}};
    const std::string out = run(":list");
    EXPECT_EQ(window.variableRows,
              (std::vector<std::pair<std::string, std::string>>{{"a", "12"}, {"b", "(24)"}}));
    EXPECT_EQ(window.variablesShown, 1);
    // The addresses differ between runs of the program, so the expected text is put together from
    // the table's own entries.
    EXPECT_EQ(out, "info> All variables are listed below.\n"
                   "int : a = 12  \tmem addr: " + addressText(table[0].valueAddress()) + "\n"
                   "string : b = (24)  \tmem addr: " + addressText(table[1].valueAddress()) + "\n"
                   "---*---*---*---\n\n>> ");
}

TEST_F(Workspace, ClearDeletesEveryVariableButLeavesTheVariablesPane)
{
    run("a=12");
    run(":list");
    // The address is taken before ":clear", because the entry is gone afterwards while the output
    // still names it.
    const std::string address = addressText(table[0].valueAddress());
    EXPECT_EQ(run(":clear"), "int : a = 12  \tDeleting variable at mem addr: " + address + "\n"
                             "info> All variables have been cleared.\n--------------------------------\n>> ");
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(window.variableRows.size(), 1u);
}

TEST_F(Workspace, GetValueFromMemAddrFindsTheVariableThatListShows)
{
    run("i=12");
    run("d=-0.5");
    run("s='x+1'");
    ASSERT_EQ(table.size(), 3u);
    const std::string intAddress = addressText(table[0].valueAddress());
    const std::string doubleAddress = addressText(table[1].valueAddress());
    const std::string stringAddress = addressText(table[2].valueAddress());
    // An address is written at full width, two digits for each byte of a pointer: 16 characters
    // where pointers have 8 bytes.
    EXPECT_EQ(intAddress.size(), 2 * sizeof(void*));
    EXPECT_NE(intAddress, doubleAddress);

    const auto echo = [](const std::string& address) { return "in> getValueFromMemAddr(" + address + ")\n"; };
    EXPECT_EQ(run("getValueFromMemAddr(" + intAddress + ")"), echo(intAddress) + "12\n\n>> ");
    // Blanks around the address are dropped before the echo, so the expected echo has none.
    EXPECT_EQ(run("getValueFromMemAddr( " + doubleAddress + " )"), echo(doubleAddress) + "-0.5\n\n>> ");
    EXPECT_EQ(run("getValueFromMemAddr(" + stringAddress + ")"), echo(stringAddress) + "(x+1)\n\n>> ");
    // An address that belongs to no variable gives no value and no error text, just the prompt.
    EXPECT_EQ(run("getValueFromMemAddr(00B6B9E0)"), echo("00B6B9E0") + "\n>> ");
    // A matrix variable is passed over with a prompt of its own.
    run("A=[1]");
    EXPECT_EQ(run("getValueFromMemAddr(00B6B9E0)"), echo("00B6B9E0") + "\n>> \n>> ");
}

TEST_F(Workspace, SettingsReachTheEngine)
{
    run("setprecision(20)");
    EXPECT_EQ(engine.getprecision(), 20);
    // An empty argument sets the precision back to 8.
    run("setprecision()");
    EXPECT_EQ(engine.getprecision(), 8);
    run(":mode=fraction");
    EXPECT_EQ(engine.getMode(), 1);
    run(":mode=Fraction");
    EXPECT_EQ(engine.getMode(), 1);
    run(":mode=polyn");
    EXPECT_EQ(engine.getMode(), 2);
    // Each of the three settings changes the value left by the one before, so a command that did
    // nothing would be noticed.
    run(":expand=ON");
    EXPECT_EQ(engine.getExpand(), 1);
    run(":expand=0");
    EXPECT_EQ(engine.getExpand(), 0);
    run(":expand=1");
    EXPECT_EQ(engine.getExpand(), 1);
}

TEST_F(Workspace, AnOpenMatrixLiteralSetsTheWindowFlag)
{
    EXPECT_FALSE(window.matrixInputState().literalOpen);
    // An unclosed parenthesis does not count as an open literal; an unclosed square bracket does.
    run("(1+2");
    EXPECT_FALSE(window.matrixInputState().literalOpen);
    run("[1,2");
    EXPECT_TRUE(window.matrixInputState().literalOpen);
}

TEST_F(Workspace, SymbolDefinesAnIntVariableOnce)
{
    EXPECT_EQ(run("symbol(x,5)"), "in> symbol(x,5)\nout> 1\n\n------------------------\n\n>> ");
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].typeName, "int");
    EXPECT_EQ(table[0].valueText, "5");
    // The call answers 1 when it defines the variable and 0 when the name is taken. A plain
    // assignment would replace the entry instead.
    EXPECT_EQ(run("symbol(x,7)"), "in> symbol(x,7)\nout> 0\n\n------------------------\n\n>> ");
    EXPECT_EQ(table.size(), 1u);
}

}  // namespace
}  // namespace vorlan
