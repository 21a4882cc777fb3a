// `vorlan_run --script` on a tree of scripts with "@" and "@@" includes: the Result pane's
// text after each statement on standard output, the console lines and the messages of the
// window's message boxes on standard error.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/test_support.h"
#include "support/transcript.h"

namespace vorlan::test {
namespace {

struct RunOutcome {
    std::string output;
    std::string errors;
    int status = -1;
};

RunOutcome runScript(const std::string& script)
{
    const std::string runner = VORLAN_RUN_PATH;
    const auto errorPath = std::filesystem::temp_directory_path() /
                           ("vorlan_script_stderr_" + std::to_string(::getpid()) + ".txt");
    RunOutcome outcome;
    outcome.output = commandOutput("'" + runner + "' --script '" + script + "' 2>'" + errorPath.string() + "'",
                                   &outcome.status);
    outcome.errors = readFile(errorPath.string());
    std::filesystem::remove(errorPath);
    return outcome;
}

class ScriptRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::string(VORLAN_RUN_PATH).empty())
            GTEST_SKIP() << "vorlan_run is not built";
        ASSERT_TRUE(std::filesystem::exists(VORLAN_RUN_PATH)) << "build the target vorlan_run first";
    }
    const std::string m_tree = std::string(VORLAN_CASES_DIR) + "/script_tree/";
};

// main.vrn includes lib/mat.vrn, which includes lib/helper.vrn with "@@" and helper.vrn
// beside main.vrn with "@"; a quit statement leaves the Result pane as it was; the missing
// include ends the run before the statement after it.
TEST_F(ScriptRun, RunsAnIncludeTreeAsTheWindowDoes)
{
    const RunOutcome outcome = runScript(m_tree + "main.vrn");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.output, readFile(m_tree + "expected_output.txt"));
    EXPECT_EQ(outcome.errors, "不是方阵, 这里无法计算行列式.\n"
                              "error opening script file '" + m_tree + "missing.vrn'\n");
}

TEST_F(ScriptRun, MessagesOfAFailedRunAreLinesOnStandardError)
{
    const RunOutcome circular = runScript(m_tree + "again.vrn");
    EXPECT_EQ(circular.status, 0);
    EXPECT_EQ(circular.output, "in> 1\n\nout> 1\n\n------------------------\n\n\n>> \n\xE2\x90\x9E\n");
    EXPECT_EQ(circular.errors, "circular script inclusion of " + m_tree + "again.vrn at " + m_tree + "again.vrn:2\n");

    const RunOutcome missing = runScript(m_tree + "nothing.vrn");
    EXPECT_NE(missing.status, 0);
    EXPECT_EQ(missing.output, "");
    EXPECT_EQ(missing.errors, "Cannot open file " + m_tree + "nothing.vrn.\n");
}

// Statements of one or two characters show what the same texts show typed, each line of
// the typed run being one input.
TEST_F(ScriptRun, ShortStatementsRunAsTyped)
{
    const auto folder = std::filesystem::temp_directory_path() / ("vorlan_short_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string script = (folder / "short.vrn").string();
    const std::string typed = (folder / "typed.txt").string();
    std::ofstream(script) << "a=3;\n7;a;-a;1+;x;\n:m;";
    std::ofstream(typed) << "a=3\n7\na\n-a\n1+\nx\n:m\n";
    const RunOutcome outcome = runScript(script);
    const std::string expected = commandOutput("'" + std::string(VORLAN_RUN_PATH) + "' '" + typed + "' 2>/dev/null");
    std::filesystem::remove_all(folder);
    EXPECT_NE(expected.find("in> -3\n\nout> -3\n"), std::string::npos);
    EXPECT_EQ(outcome.output, expected);
}

// A script saved with a UTF-8 byte-order mark, as some editors write one, and a script it
// includes that has one too run every statement as typed.
TEST_F(ScriptRun, AByteOrderMarkBeginsNoStatement)
{
    const auto folder = std::filesystem::temp_directory_path() / ("vorlan_mark_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string script = (folder / "marked.vrn").string();
    const std::string typed = (folder / "typed.txt").string();
    std::ofstream(script) << "\xEF\xBB\xBF" "a=3;\na*2;\n@part.vrn\n";
    std::ofstream(folder / "part.vrn") << "\xEF\xBB\xBF" "a+1;";
    std::ofstream(typed) << "a=3\na*2\na+1\n";
    const RunOutcome outcome = runScript(script);
    const std::string expected = commandOutput("'" + std::string(VORLAN_RUN_PATH) + "' '" + typed + "' 2>/dev/null");
    std::filesystem::remove_all(folder);
    EXPECT_EQ(outcome.errors, "");
    EXPECT_NE(expected.find("out> 6\n"), std::string::npos);
    EXPECT_NE(expected.find("out> 4\n"), std::string::npos);
    EXPECT_EQ(outcome.output, expected);
}

}  // namespace
}  // namespace vorlan::test
