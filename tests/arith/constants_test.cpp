#include "arith/constants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace vorlan {
namespace {

bool digitsAfterPoint(const std::string& text)
{
    return text.size() > 2 && text[1] == '.' &&
           std::all_of(text.begin() + 2, text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

TEST(Constants, SmallNumbers)
{
    EXPECT_EQ(numberTextConstants::ZERO, "0");
    EXPECT_EQ(numberTextConstants::ONE, "1");
    EXPECT_EQ(numberTextConstants::TWO, "2");
    EXPECT_EQ(numberTextConstants::EIGHT, "8");
    EXPECT_EQ(numberTextConstants::SIXTEEN, "16");
}

TEST(Constants, EHas9999DecimalsWithTheLastRounded)
{
    ASSERT_EQ(E_DIGITS.size(), 10001u);
    EXPECT_TRUE(digitsAfterPoint(E_DIGITS));
    EXPECT_EQ(E_DIGITS.substr(0, 32), "2.718281828459045235360287471352");
    // Decimals 1001 to 1010 and the tail; cut after 9999 decimals the text would end in
    // ...6553678 and the next digit is an 8, so the last decimal is rounded up to 9.
    EXPECT_EQ(E_DIGITS.substr(1002, 10), "0212340784");
    EXPECT_EQ(E_DIGITS.substr(E_DIGITS.size() - 7), "6553679");
}

TEST(Constants, PiHas10120DecimalsCut)
{
    ASSERT_EQ(PI_DIGITS.size(), 10122u);
    EXPECT_TRUE(digitsAfterPoint(PI_DIGITS));
    EXPECT_EQ(PI_DIGITS.substr(0, 32), "3.141592653589793238462643383279");
    // The Feynman point: six nines from decimal 762 on.
    EXPECT_EQ(PI_DIGITS.substr(763, 6), "999999");
    // Decimals 10111 to 10120; the 10121st is a 7 and is cut, not rounded.
    EXPECT_EQ(PI_DIGITS.substr(PI_DIGITS.size() - 10), "9476994159");
}

}  // namespace
}  // namespace vorlan
