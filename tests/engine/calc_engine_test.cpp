/*
 * Exercises the settings, text helpers and trace stream of CalcEngine without evaluating anything,
 * with a new engine in each test so that no state crosses over.
 */
#include "engine/calc_engine.h"

#include <gtest/gtest.h>

namespace vorlan {
namespace {

TEST(CalcEngine, StartsWithTheDefaultSettings)
{
    CalcEngine engine;
    EXPECT_EQ(engine.getResult(), "0");
    EXPECT_EQ(engine.getprecision(), 8);
    EXPECT_EQ(engine.getMode(), 0);
    EXPECT_EQ(engine.getExpand(), 0);
    EXPECT_EQ(engine.getVariablesFixed(), 0);
    EXPECT_EQ(engine.getTrace().str(), "");
    EXPECT_EQ(engine.productSign, "");
    EXPECT_TRUE(engine.primeTable.empty());
}

TEST(CalcEngine, FixVariablesTakesOnlyPositiveValuesAsOn)
{
    CalcEngine engine;
    // One engine takes the values in turn, so the 0 after 5 also shows the flag switching back
    // off.
    for (auto [value, expected] : {std::pair{5, 1}, {0, 0}, {-1, 0}, {1, 1}}) {
        engine.fix_variables(value);
        EXPECT_EQ(engine.getVariablesFixed(), expected) << value;
    }
}

TEST(CalcEngine, ReplaceInExpressionResumesBehindTheInsertedText)
{
    CalcEngine engine;
    engine.setExpression("aba");
    // The first a becomes aa and the search goes on at index 2, so only the original second a
    // matches next; searching the inserted text again would never end.
    engine.replaceInExpression("a", "aa");
    EXPECT_EQ(engine.getExpression(), "aabaa");
}

TEST(CalcEngine, IsIdentifier)
{
    CalcEngine engine;
    EXPECT_TRUE(engine.isIdentifier("_x1"));
    EXPECT_FALSE(engine.isIdentifier("1x"));
    EXPECT_FALSE(engine.isIdentifier(""));
    EXPECT_FALSE(engine.isIdentifier("a-b"));
}

TEST(CalcEngine, ClearTraceEmptiesTheStream)
{
    CalcEngine engine;
    engine.getTrace() << "line" << std::endl;
    engine.clearTrace();
    EXPECT_EQ(engine.getTrace().str(), "");
    engine.getTrace() << "next";
    EXPECT_EQ(engine.getTrace().str(), "next");
}

}  // namespace
}  // namespace vorlan
