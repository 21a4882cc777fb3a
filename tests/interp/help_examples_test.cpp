// The examples of the guide's page on arithmetic give what the page says they give: each
// "<code>input</code> 得 <code>result</code>" is typed in numerical mode, in the order of
// the page (the variables it defines on the way included), and its answer compared.
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vorlan::test
