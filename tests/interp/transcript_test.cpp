// Runs every transcript in tests/cases/*_transcript.txt through the headless runner
// vorlan_run and compares what it writes after each input with the expected text, byte for
// byte.
//
// Transcript format:
//   - Between cases, blank lines and lines beginning with "#" are ignored.
//   - A case begins with its input line(s), each beginning with "$ " (the rest of the line is
//     the input as typed; a line ending in "\" continues on the next "$ " line).
//   - The lines after the input, up to a line holding only "␞", are the expected text of
//     the Result pane; the newline before that line is the runner's separator, not a part
//     of the text. An empty expected text is written as the "␞" line right after the input.
//   - In the expected text "␍" stands for a carriage return, and "{ADDR}" for the address
//     text of a variable (upper-case hexadecimal digits), which differs between runs.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/test_support.h"
#include "support/transcript.h"

namespace vorlan::test {
namespace {

std::vector<std::string> transcriptFiles()
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(VORLAN_CASES_DIR)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 15 && name.ends_with("_transcript.txt"))
            files.push_back(name);
    }
    std::sort(files.begin(), files.end());
    return files;
}

class Transcript : public ::testing::TestWithParam<std::string> {};

TEST_P(Transcript, RunsByteForByte)
{
    const std::string runner = VORLAN_RUN_PATH;
    if (runner.empty())
        GTEST_SKIP() << "vorlan_run is not built";
    ASSERT_TRUE(std::filesystem::exists(runner)) << runner << " is missing: build the target vorlan_run first";
    const std::vector<TranscriptCase> cases = readTranscript(std::string(VORLAN_CASES_DIR) + "/" + GetParam());
    ASSERT_FALSE(cases.empty());

    const std::vector<std::string> outputs = runInputs(runner, cases);
    ASSERT_EQ(outputs.size(), cases.size()) << "the runner answered a different number of inputs";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_TRUE(matchesExpected(cases[i].expected, outputs[i]))
            << GetParam() << ":" << cases[i].line << ": input\n" << cases[i].input << "\nexpected\n"
            << cases[i].expected << "\nactual\n" << outputs[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Transcript, ::testing::ValuesIn(transcriptFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param.substr(0, info.param.size() - 15);
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// The runner read from standard input: the Result pane's texts on standard output, what the
// core prints on the process's console on standard error.
TEST(VorlanRun, ReadsStandardInputAndKeepsConsoleLinesOnStandardError)
{
    const std::string runner = VORLAN_RUN_PATH;
    if (runner.empty())
        GTEST_SKIP() << "vorlan_run is not built";
    ASSERT_TRUE(std::filesystem::exists(runner)) << runner << " is missing: build the target vorlan_run first";
    const auto errorPath = std::filesystem::temp_directory_path() /
                           ("vorlan_run_stderr_" + std::to_string(::getpid()) + ".txt");
    const std::string command =
        "printf 'D=[1,2,3;4,5,6]\\n:quit' | '" + runner + "' 2>'" + errorPath.string() + "'";
    int status = -1;
    const std::string output = commandOutput(command, &status);
    EXPECT_EQ(status, 0);
    const std::string errors = readFile(errorPath.string());
    std::filesystem::remove(errorPath);

    // The last line needs no line end; a quit command leaves its echo.
    EXPECT_EQ(output, "[var] D\n1 2 3 \n4 5 6 \ninput> [1,2,3;4,5,6]\ndet(D)=NaN\n--------------------\n>> "
                      "\n\xE2\x90\x9E\n"
                      ":quit\r\n\n\xE2\x90\x9E\n");
    EXPECT_EQ(errors, "不是方阵, 这里无法计算行列式.\n");
}

TEST(TranscriptMatching, AddressPlaceholderTakesHexDigitsOnly)
{
    EXPECT_TRUE(matchesExpected("mem addr: {ADDR}\n", "mem addr: 00007F12AB\n"));
    EXPECT_FALSE(matchesExpected("mem addr: {ADDR}\n", "mem addr: \n"));
    EXPECT_FALSE(matchesExpected("mem addr: {ADDR}\n", "mem addr: 00x1\n"));
    EXPECT_TRUE(matchesExpected("a␍b", "a\rb"));
}

}  // namespace
}  // namespace vorlan::test
