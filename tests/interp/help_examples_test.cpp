// The examples of the guide's page on arithmetic give what the page says they give: each
// "<code>input</code> 得 <code>result</code>" is typed in numerical mode, in the order of
// the page (the variables it defines on the way included), and its answer compared.
// And every example of the built-ins' own help texts runs as the text shows it.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
// GCC 12 warns of a std::function that std::regex moves as maybe uninitialised once the
// sanitizers are on: a false alarm inside the library.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "interp/function_registry.h"
#include "support/session.h"

namespace vorlan::test {
namespace {

std::string unescaped(std::string text)
{
    for (const auto& [entity, character] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}}) {
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::string(entity).size(), character);
    }
    return text;
}

// The text after "out> " in the Result of an expression statement.
std::string answerOf(const std::string& result)
{
    const std::size_t out = result.find("out> ");
    if (out == std::string::npos)
        return result;
    return result.substr(out + 5, result.find('\n', out) - out - 5);
}

TEST(HelpTopics, TheArithmeticExamplesGiveWhatThePageSays)
{
    std::ifstream file(std::string(VORLAN_CASES_DIR) + "/../../topics/basic_operations_zh-cn.html");
    ASSERT_TRUE(file) << "topics/basic_operations_zh-cn.html";
    const std::string page((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());

    // An example, or a variable the page defines for the examples after it.
    const std::regex item("<code>([^<]*)</code>(?: 得 <code>([^<]*)</code>)?");
    const std::regex definition("[a-z]+=[0-9]+");
    Session session;
    int examples = 0;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), item); it != std::sregex_iterator(); ++it) {
        const std::string input = unescaped((*it)[1]);
        if ((*it)[2].matched) {
            EXPECT_EQ(answerOf(session.run(input)), unescaped((*it)[2])) << input;
            ++examples;
        } else if (std::regex_match(input, definition)) {
            session.run(input);
        }
    }
    EXPECT_GE(examples, 13);
}

// The guide's page on variables: its example lines, typed in order in one session, are
// none of them refused, and none leaves a name without a value (a variable holding the
// text of an undefined name would break every statement that uses it).
TEST(HelpTopics, TheVariableExamplesRunAsShown)
{
    std::ifstream file(std::string(VORLAN_CASES_DIR) + "/../../topics/define_variable_zh-cn.html");
    ASSERT_TRUE(file) << "topics/define_variable_zh-cn.html";
    const std::string page((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t open = page.find("<pre>");
    const std::size_t close = page.find("</pre>", open);
    ASSERT_NE(close, std::string::npos);
    std::istringstream lines(unescaped(page.substr(open + 5, close - open - 5)));
    Session session;
    int examples = 0;
    for (std::string input; std::getline(lines, input);) {
        if (input.empty())
            continue;
        const std::string result = session.run(input);
        EXPECT_EQ(result.find("hint> "), std::string::npos) << input << "\n" << result;
        EXPECT_EQ(session.console.str().find("Undefined"), std::string::npos) << input << "\n" << session.console.str();
        ++examples;
    }
    EXPECT_GE(examples, 6);
    EXPECT_EQ(answerOf(session.run("c+1")), "247");
}

// The help texts that the installation table takes word for word from elsewhere; every
// other text is written for this system, examples included.
const std::set<std::string> GIVEN_HELP_TEXTS = {
    "binary2decimal", "exp", "factorial", "fix_variables", "getValueFromMemAddr", "round", "simplify", "pi",
    "listfunctions", "Fibonacci", "fibonacci", "IndefiniteEquation", "eq24", "continued_fraction",
    "printRecursiveSeries", "det", "isprime", "ispseudoprime", "Collatz", "print3x1Maps", "subset"};

// Whether a Result refuses its input: a hint in words (a hint of digits alone is an
// answer, as reverse_plus's sum), a syntax or error line, or the refusal of a text.
bool isRefusal(const std::string& result)
{
    std::istringstream lines(result);
    for (std::string line; std::getline(lines, line);) {
        const bool wordyHint =
            line.rfind("hint> ", 0) == 0 && std::any_of(line.begin() + 6, line.end(), [](unsigned char c) {
                return std::isalpha(c) != 0;
            });
        if (wordyHint || line.rfind("info> ", 0) == 0)
            return true;
    }
    for (const char* mark : {"syntax", "rror", "contains non digit char", "is not defined", "the input is wrong"}) {
        if (result.find(mark) != std::string::npos)
            return true;
    }
    return false;
}

// Each help text of ours that shows an example ("Example: " and the statements, as in
// "Example: Primes(100), then p(10)") runs its statements in that order in a fresh
// session, and none of them is refused.
TEST(HelpTexts, EveryExampleRunsAsShown)
{
    const FunctionRegistry registry;
    std::vector<std::string> names;
    registry.getSortedList(names, false);
    const std::regex statement(R"([A-Za-z_][A-Za-z0-9_]*\((?:[^()]|\([^()]*\))*\)|\b[A-Za-z][A-Za-z0-9_]*=[0-9]+)");
    int examples = 0;
    for (const std::string& name : names) {
        if (GIVEN_HELP_TEXTS.count(name) != 0)
            continue;
        std::string text;
        registry.helpText(name, text);
        const std::size_t at = text.find("Example: ");
        if (at == std::string::npos)
            continue;
        const std::string line = text.substr(at + 9, text.find('\n', at) - at - 9);
        Session session;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), statement); it != std::sregex_iterator(); ++it) {
            const std::string input = it->str();
            const std::string result = session.run(input);
            EXPECT_FALSE(isRefusal(result)) << "help(" << name << "): " << input << "\n" << result;
            ++examples;
        }
    }
    EXPECT_GE(examples, 70);
}

}  // namespace
}  // namespace vorlan::test
