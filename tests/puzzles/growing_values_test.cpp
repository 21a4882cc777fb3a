// Series whose values feed on themselves stop with one line instead of running for
// minutes; the lines before it are the terms as far as they went.
#include <gtest/gtest.h>

#include <string>

#include "puzzles/puzzle_session.h"

namespace vorlan::test {
namespace {

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(GrowingValues, AFractionRecursionStopsAtItsFirstTermOfMoreThan200000Digits)
{
    PuzzleSession session;
    session.run(":mode=fraction");
    const Answer answer = session.run("printRecursiveSeries(x+1/x,x,1,100000)");
    const std::string stop = "\nhint> A term has more than 200000 digits; the series stops here.\n";
    ASSERT_NE(answer.result.find(stop), std::string::npos) << answer.result.substr(0, 200);
    EXPECT_NE(answer.result.find("\n1,2,5|2,29|10,941|290,"), std::string::npos) << answer.result.substr(0, 200);
    // The last term written is the long one; the one before it was not.
    const std::string terms = answer.result.substr(0, answer.result.find(stop));
    const std::size_t lastComma = terms.rfind(',');
    const std::size_t comma = terms.rfind(',', lastComma - 1);
    EXPECT_GT(lastComma - comma - 1, 200000u);
    EXPECT_LE(comma - terms.rfind(',', comma - 1) - 1, 200000u);
    EXPECT_TRUE(endsWith(answer.result, "------------------------\n\n>> ")) << answer.result.substr(answer.result.size() - 100);
}

}  // namespace
}  // namespace vorlan::test
