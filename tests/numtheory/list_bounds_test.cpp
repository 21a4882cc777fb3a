// The verdicts that bound the work of a list: the item limit of the expansion, the digits
// a continuant or continued fraction may hold for its number of items, and the order of
// the Farey series; each pinned on both sides of its boundary. And the product of the
// matrices gives, for short lists, the text that the expression pipeline gives.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/calc_engine.h"
#include "engine/limits.h"
#include "interp/function_registry.h"
#include "numtheory/continuant.h"
#include "numtheory/farey.h"
#include "support/test_support.h"

namespace vorlan {
namespace {

std::vector<std::string> countingList(std::size_t n)
{
    std::vector<std::string> items;
    items.reserve(n);
    for (std::size_t i = 1; i <= n; ++i)
        items.push_back(std::to_string(i));
    return items;
}

std::vector<std::string> wideList(std::size_t count, std::size_t digits)
{
    return std::vector<std::string>(count, "1" + std::string(digits - 1, '0'));
}

TEST(ListBounds, ExpansionStopsAtAMillionItems)
{
    struct Case {
        const char* list;
        bool expands;
        std::size_t items;
    };
    const Case cases[] = {
        {"1,2,...,1000000", true, 1'000'000},
        {"1,2,...,1000001", false, 0},
        {"2,2,...,1000000", true, 1'000'000},
        {"2,2,...,1000001", false, 0},
        {"-5,-4,...,999994", true, 1'000'000},
    };
    for (const Case& c : cases) {
        CalcEngine engine;
        std::vector<std::string> items;
        std::string reason;
        EXPECT_EQ(expandEllipsis(engine, c.list, items, ',', &reason), c.expands) << c.list;
        if (c.expands) {
            EXPECT_EQ(items.size(), c.items) << c.list;
            EXPECT_TRUE(reason.empty()) << c.list;
        } else {
            EXPECT_EQ(reason, ELLIPSIS_TOO_LONG_TEXT) << c.list;
        }
    }
}

TEST(ListBounds, ExpansionSaysWhyAListRunsTheWrongWay)
{
    struct Case {
        const char* list;
        const char* reason;
    };
    const Case cases[] = {
        {"1,2,...,0", "The last item 0 is less than the first item 1."},
        {"5,3,...,9", "The last item 9 is greater than the first item 5."},
        {"1,1,...,-2", "The last number -2 should be positive."},
        {"1,2,...,x", ""},
        {"1,...,5", ""},
    };
    for (const Case& c : cases) {
        CalcEngine engine;
        std::vector<std::string> items;
        std::string reason;
        EXPECT_FALSE(expandEllipsis(engine, c.list, items, ',', &reason)) << c.list;
        EXPECT_EQ(reason, c.reason) << c.list;
    }
}

TEST(ListBounds, MachineWordProgressionsWriteWhatTheTextArithmeticWrites)
{
    // The expansion of whole numbers in a machine word skips the text arithmetic; these
    // lists cross zero, run down, stop short of z and end on it.
    const std::vector<std::string> expected[] = {
        {"-3", "-1", "1", "3"}, {"10", "7", "4", "1"}, {"-2", "-1", "0"}, {"5", "5", "5"}, {"0"}};
    const char* lists[] = {"-3,-1,...,4", "10,7,...,0", "-2,-1,...,0", "5,5,...,3", "0,1,...,0"};
    for (std::size_t i = 0; i < std::size(lists); ++i) {
        CalcEngine engine;
        std::vector<std::string> items;
        ASSERT_TRUE(expandEllipsis(engine, lists[i], items)) << lists[i];
        EXPECT_EQ(items, expected[i]) << lists[i];
    }
}

TEST(ListBounds, ContinuantWorkByDigitsAndLength)
{
    struct Case {
        const char* shape;
        std::vector<std::string> items;
        bool within;
    };
    const Case cases[] = {
        {"1,2,...,626360", countingList(626'360), true},
        {"1,2,...,626361", countingList(626'361), false},
        {"10 items of 745019 digits", wideList(10, 745'019), true},
        {"10 items of 745020 digits", wideList(10, 745'020), false},
        {"1000 items of 4142 digits", wideList(1000, 4142), true},
        {"1000 items of 4143 digits", wideList(1000, 4143), false},
    };
    for (const Case& c : cases) {
        if (c.within && BUILD_SLOWDOWN != 1.0)
            continue;  // the slower build lowers the bound
        EXPECT_EQ(continuantWithinBound(c.items), c.within) << c.shape;
    }
    if (BUILD_SLOWDOWN == 1.0) {
        EXPECT_EQ(continuantTooLongText(626'361),
                  "The 626361 items of the list have more than 3647058 digits together; it is too long to compute.");
    }
}

TEST(ListBounds, FareyOrders)
{
    for (const char* order : {"1", "5736", "05736"})
        EXPECT_TRUE(fareyOrderWithinLimit(order)) << order;
    for (const char* order : {"5737", "100000", "99999999999"})
        EXPECT_FALSE(fareyOrderWithinLimit(order)) << order;
}

// Random lists of whole numbers and decimals with a positive tail, as the expansion hands
// them over: the product of the matrices writes what the nested expression evaluates to.
TEST(ListBounds, ShortPositiveTailsMatchTheExpressionPipeline)
{
    auto& rng = test::rng();
    const int rounds = test::sanitized() ? 300 : 3000;
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::string> quotients;
        const std::size_t length = 2 + rng() % 6;
        for (std::size_t i = 0; i < length; ++i) {
            std::string q = std::to_string(i == 0 ? rng() % 1000 : 1 + rng() % 1'000'000'000'000ULL);
            if (rng() % 3 == 0)
                q += "." + std::to_string(rng() % 1000);
            if (i == 0 && rng() % 2)
                q = "-" + q;
            quotients.push_back(q);
        }
        CalcEngine engine;
        std::string expression, tex;
        const std::string value = engine.continuedFractionValue(quotients, expression, tex);
        CalcEngine pipeline;
        std::string expected;
        pipeline.evaluate(expression, expected, 1);
        EXPECT_EQ(value, expected) << expression;
    }
}

}  // namespace
}  // namespace vorlan
