// The script reader alone: how a script is cut into statements, includes with "@" and "@@",
// the circular, depth and missing-file errors, progress and Cancel.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "interp/script_reader.h"

namespace vorlan {
namespace {

namespace fs = std::filesystem;
using Statements = std::vector<std::string>;

class Recorder : public StatementExecutor {
public:
    bool executeStatement(const std::string& statement) override
    {
        statements.push_back(statement);
        return statements.size() < stopAfter;
    }
    Statements statements;
    std::size_t stopAfter = static_cast<std::size_t>(-1);
};

Statements statementsOf(const std::string& script)
{
    std::istringstream in(script);
    Recorder recorder;
    EXPECT_TRUE(runScriptFile(in, "/scripts/test.vrn", recorder, ScriptProgress()));
    return recorder.statements;
}

TEST(ScriptReader, CutsStatementsAtSemicolonsOutsideBrackets)
{
    struct Case {
        const char* script;
        Statements statements;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {" \n\t\r\n  \n", {}},
        {"2^10;\n3+4;\n", {"2^10", "3+4"}},
        {"A=[1,2;3,4];", {"A=[1,2;3,4]"}},
        {"A=[1,2;\r\n3,4];\r\nB=[5;6];\r\n", {"A=[1,2;\r\n3,4]", "B=[5;6]"}},
        {"gcd2(f(1;2),{3;4});x", {"gcd2(f(1;2),{3;4})", "x"}},
        // A statement that ends with the file loses its trailing blanks; one ended by ";"
        // keeps them, so that a saved command comes back exactly.
        {"3+4 \n\n", {"3+4"}},
        {"  2^10 ;\n", {"2^10 "}},
        // Line breaks alone do not end a statement.
        {"1+\n2;", {"1+\n2"}},
        // "@" inside a statement is the modulo operator, not an include.
        {"7@3;\n", {"7@3"}},
        // Closing brackets without an opening one do not make the depth negative.
        {"]x;y", {"]x", "y"}},
        // Empty statements run nothing; a lone "=" is a statement of its own.
        {";;2;", {"2"}},
        {"=;a=1", {"=", "a=1"}},
        // An unclosed bracket holds the rest of the script.
        {"A=[1,2;\n3+4;\n", {"A=[1,2;\n3+4;"}},
        // A UTF-8 byte-order mark at the start is no part of the first statement; a
        // character whose bytes begin as the mark does ("ｆ") stays.
        {"\xEF\xBB\xBF" "2^10;\n3+4;", {"2^10", "3+4"}},
        {"\xEF\xBB\xBF", {}},
        {"\xEF\xBD\x86;2", {"\xEF\xBD\x86", "2"}},
        {"\xEF\xBB;2", {"\xEF\xBB", "2"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(statementsOf(c.script), c.statements) << c.script;
}

TEST(ScriptReader, StatementsGetTheEditorsLineBreaks)
{
    EXPECT_EQ(withEditorLineBreaks("A=[1,2;\n3,4]"), "A=[1,2;\r\n3,4]");
    EXPECT_EQ(withEditorLineBreaks("a\r\nb\rc\n\nd"), "a\r\nb\r\nc\r\n\r\nd");
    EXPECT_EQ(withEditorLineBreaks("2^10"), "2^10");
}

TEST(ScriptReader, ProgressCoversTheScriptAndCancelStops)
{
    std::vector<std::int64_t> values;
    std::istringstream in("1;\n2;\n3;\n4");
    Recorder recorder;
    const ScriptProgress progress = [&](std::int64_t value, std::int64_t total) {
        EXPECT_EQ(total, SCRIPT_PROGRESS_TOTAL);
        values.push_back(value);
        return false;
    };
    EXPECT_TRUE(runScriptFile(in, "/scripts/test.vrn", recorder, progress));
    EXPECT_EQ(recorder.statements, Statements({"1", "2", "3", "4"}));
    // Positions after each statement's ";" in a stream of 10 bytes.
    EXPECT_EQ(values, std::vector<std::int64_t>({200000000, 500000000, 800000000, 1000000000}));

    std::istringstream again("1;\n2;\n3;\n4");
    Recorder stopped;
    try {
        runScriptFile(again, "/scripts/test.vrn", stopped, [&](std::int64_t, std::int64_t) { return true; });
        ADD_FAILURE() << "Cancel did not stop the script";
    } catch (const ScriptAborted& aborted) {
        EXPECT_EQ(std::string(aborted.what()), "Aborted by user.");
    }
    EXPECT_EQ(stopped.statements, Statements({"1"}));

    // An executor that asks to stop ends the reading with false.
    std::istringstream third("1;2;3;");
    Recorder refusing;
    refusing.stopAfter = 2;
    EXPECT_FALSE(runScriptFile(third, "/scripts/test.vrn", refusing, ScriptProgress()));
    EXPECT_EQ(refusing.statements, Statements({"1", "2"}));
}

// A folder of script files, removed afterwards.
class ScriptFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("vorlan_scripts_" + std::to_string(::getpid()) + "_"
                                              + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_root);
        fs::create_directories(m_root);
    }
    void TearDown() override { fs::remove_all(m_root); }

    std::string path(const std::string& name) const { return (m_root / name).string(); }

    void write(const std::string& name, const std::string& text) const
    {
        fs::create_directories((m_root / name).parent_path());
        std::ofstream(m_root / name, std::ios::binary) << text;
    }

    // Runs a script; the statements it ran, and the error text (empty when none).
    std::pair<Statements, std::string> run(const std::string& name, const ScriptProgress& progress = {}) const
    {
        Recorder recorder;
        std::ifstream in(path(name), std::ios::binary);
        std::string error;
        try {
            EXPECT_TRUE(runScriptFile(in, path(name), recorder, progress));
        } catch (const ScriptError& raised) {
            error = raised.what();
        }
        return {recorder.statements, error};
    }

    fs::path m_root;
};

TEST_F(ScriptFolder, IncludesFindFilesBesideTheTopLevelOrTheIncludingScript)
{
    write("top.vrn", "1;\n@lib/inner.vrn\n5;\n");
    write("lib/inner.vrn", "2;\n  @@leaf.vrn  \n@leaf.vrn\r\n4;");
    write("lib/leaf.vrn", "3;");
    write("leaf.vrn", "30;");
    const auto [statements, error] = run("top.vrn");
    EXPECT_EQ(error, "");
    EXPECT_EQ(statements, Statements({"1", "2", "3", "30", "4", "5"}));

    // Each script, the included ones too, may begin with a byte-order mark, even before
    // an include line.
    write("marked.vrn", "\xEF\xBB\xBF" "1;\n@lib/marked.vrn\n");
    write("lib/marked.vrn", "\xEF\xBB\xBF" "@@leaf.vrn\n2;");
    const auto [markedStatements, markedError] = run("marked.vrn");
    EXPECT_EQ(markedError, "");
    EXPECT_EQ(markedStatements, Statements({"1", "3", "2"}));

    // Scripts of blanks and include lines only run nothing and end without a message.
    write("empty.vrn", "\n  \n@blank.vrn\n");
    write("blank.vrn", "   \r\n\r\n");
    EXPECT_EQ(run("empty.vrn"), std::make_pair(Statements(), std::string()));
}

TEST_F(ScriptFolder, AnIncludedScriptReportsProgressWithinItsLine)
{
    // "@b.vrn\n" covers bytes 3 to 10 of the 12 bytes of a.vrn.
    write("a.vrn", "1;\n@b.vrn\n2;");
    write("b.vrn", "x;\ny;");
    std::vector<std::int64_t> values;
    const auto [statements, error] = run("a.vrn", [&](std::int64_t value, std::int64_t) {
        values.push_back(value);
        return false;
    });
    EXPECT_EQ(statements, Statements({"1", "x", "y", "2"}));
    EXPECT_EQ(values, std::vector<std::int64_t>({166666666, 483333333, 833333333, 1000000000}));
}

TEST_F(ScriptFolder, CircularIncludeNamesThePathTheScriptAndTheLine)
{
    write("self.vrn", "1;\n\n@self.vrn\n2;\n");
    EXPECT_EQ(run("self.vrn"),
              std::make_pair(Statements({"1"}), "circular script inclusion of " + path("self.vrn") + " at "
                                                    + path("self.vrn") + ":3"));

    write("one.vrn", "a;\n@@sub/two.vrn\nb;");
    write("sub/two.vrn", "c;\n@@../one.vrn\n");
    EXPECT_EQ(run("one.vrn"),
              std::make_pair(Statements({"a", "c"}), "circular script inclusion of " + path("sub/../one.vrn")
                                                         + " at " + path("sub/two.vrn") + ":2"));
}

TEST_F(ScriptFolder, ElevenNestedScriptsFailAtTheTenthsInclude)
{
    for (int level = 1; level <= 11; ++level)
        write("s" + std::to_string(level) + ".vrn", std::to_string(level) + ";\n@s" + std::to_string(level + 1) + ".vrn\n");
    const auto [statements, error] = run("s1.vrn");
    EXPECT_EQ(error, "script nesting too deep (10 levels)");
    EXPECT_EQ(statements, Statements({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
}

TEST_F(ScriptFolder, AnIncludeThatCannotBeOpenedIsReported)
{
    write("main.vrn", "1;\n@@missing.vrn\n2;");
    EXPECT_EQ(run("main.vrn"),
              std::make_pair(Statements({"1"}), "error opening script file '" + path("missing.vrn") + "'"));
    // A folder is no script.
    fs::create_directories(m_root / "folder.vrn");
    write("dir.vrn", "@folder.vrn");
    EXPECT_EQ(run("dir.vrn"), std::make_pair(Statements(), "error opening script file '" + path("folder.vrn") + "'"));
}

}  // namespace
}  // namespace vorlan
