// The verdicts of the lcm's work estimate on both sides of its bound, for long lists of
// large items, for lists of small items (whose lcm stays far below the digits they have
// together) and for decimals written over a long common power of ten; and the refusal as
// the call writes it, before any work.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/limits.h"
#include "interp/calls_euclid.h"
#include "numtheory/lcm.h"
#include "support/call_case.h"

namespace vorlan {
namespace {

// from, from + step, ... up to `to`.
std::vector<std::string> progression(std::size_t from, std::size_t step, std::size_t to)
{
    std::vector<std::string> items;
    for (std::size_t i = from; i <= to; i += step)
        items.push_back(std::to_string(i));
    return items;
}

std::vector<std::string> wideList(std::size_t count, std::size_t digits)
{
    return std::vector<std::string>(count, "1" + std::string(digits - 1, '0'));
}

std::string joined(const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& item : items)
        text += (text.empty() ? "" : ",") + item;
    return text;
}

TEST(LcmBounds, VerdictsOnBothSidesOfTheBound)
{
    std::vector<std::string> scaled = progression(2, 1, 300'000);
    scaled.insert(scaled.begin(), "0." + std::string(1'000'000, '0') + "1");
    std::vector<std::string> zeroAmongLong = wideList(3, 2'000'000);
    zeroAmongLong.push_back("0");
    struct Case {
        const char* shape;
        std::vector<std::string> items;
        bool within;
    };
    const Case cases[] = {
        {"1,2,...,1000000", progression(1, 1, 1'000'000), true},
        {"2,4,...,2000000", progression(2, 2, 2'000'000), true},
        {"1,3,...,1999999", progression(1, 2, 1'999'999), false},
        {"1000000,1000001,...,1999999", progression(1'000'000, 1, 1'999'999), false},
        {"2701 items of 1000 digits", wideList(2701, 1000), true},
        {"2702 items of 1000 digits", wideList(2702, 1000), false},
        {"10 items of 334524 digits", wideList(10, 334'524), true},
        {"2 items of 2199088 digits", wideList(2, 2'199'088), true},
        {"2 items of 2199089 digits", wideList(2, 2'199'089), false},
        {"10 items of 334525 digits", wideList(10, 334'525), false},
        {"10^-1000001 and 2,3,...,300000", scaled, false},
        {"three long items and 0", zeroAmongLong, true},
        {"0.5,1.5,2.5", {"0.5", "1.5", "2.5"}, true},
    };
    for (const Case& c : cases) {
        if (c.within && BUILD_SLOWDOWN != 1.0)
            continue;  // the slower build lowers the bound
        EXPECT_EQ(lcmWithinBound(c.items), c.within) << c.shape;
    }
    EXPECT_EQ(lcmTooLongText(scaled),
              "The 300000 items of the list have 300000988894 digits together; their lcm is too long to compute.");
}

std::string runCall(const std::string& name, const std::string& callText)
{
    return test::runCallCase(name == "gcd" ? callGcd : callLcm, name, callText);
}

TEST(LcmBounds, TheCallRefusesALongListAtOnceAndComputesOneWithin)
{
    const std::string closing = "\n\n------------------------\n\n>> ";
    EXPECT_EQ(runCall("lcm", "lcm(" + joined(wideList(2702, 1000)) + ")"),
              "hint> The 2702 items of the list have 2702000 digits together; their lcm is too long to compute." +
                  closing);
    if (BUILD_SLOWDOWN != 1.0)
        return;
    EXPECT_EQ(runCall("lcm", "lcm(" + joined(wideList(2701, 1000)) + ")"), "1" + std::string(999, '0') + closing);
}

}  // namespace
}  // namespace vorlan

namespace vorlan {
namespace {

// gcd() folds its list; each step is weighed by the shorter operand before it runs, so two
// long items are refused at once and a fold whose later steps stay long stops at the bound.
TEST(LcmBounds, GcdRefusesStepsPastTheBound)
{
    const std::string closing = "\n\n------------------------\n\n>> ";
    const std::string refusal = "hint> The gcd would take more than 3 seconds; it is too long to compute." + closing;
    const std::string zeros(2'353'474, '0');  // the longest items of two: 2353475 digits
    const std::string million(999'999, '0');
    EXPECT_EQ(runCall("gcd", "gcd(1" + zeros + "0,3" + zeros + "7)"), refusal);
    EXPECT_EQ(runCall("gcd", "gcd(1" + million + ",3" + million + ",7" + million + ",9" + million + ")"), refusal);
    EXPECT_EQ(runCall("gcd", "gcd(1" + zeros + "0,6,4)"), "2" + closing);
    // Items of one length that begin alike differ by a short number: one quick step.
    EXPECT_EQ(runCall("gcd", "gcd(1" + zeros + "01,-1" + zeros + "03)"), "1" + closing);
    EXPECT_EQ(runCall("gcd", "gcd(" + joined(wideList(6, 3'000'000)) + ")"), wideList(1, 3'000'000)[0] + closing);
    if (BUILD_SLOWDOWN != 1.0)
        return;
    EXPECT_EQ(runCall("gcd", "gcd(1" + zeros + ",3" + zeros + ")"), "1" + zeros + closing);
    EXPECT_EQ(runCall("gcd", "gcd(1" + million + ",3" + million + ",7" + million + ")"), "1" + million + closing);
}

}  // namespace
}  // namespace vorlan
