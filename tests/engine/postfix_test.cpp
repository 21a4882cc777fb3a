// Tokenisers, the infix-to-postfix conversions and the postfix formatters.
#include <functional>

#include <gtest/gtest.h>

#include "engine/calc_engine.h"

namespace vorlan {
namespace {

// Feeds tables of input and expected text through single stages of CalcEngine: the tokenisers, the
// conversions to postfix and the postfix formatters. Each row gets its own engine, has its input
// set as the expression, and compares the text the stage hands back. The conversion tests start
// from token strings written by hand, with a backtick closing each operand, so they don't depend
// on a tokeniser being right. Conversions leave their result in the engine's postfix member, which
// the lambda returns; the formatters also read from that member, so their lambdas fill it first.
struct TextCase {
    const char* input;
    const char* expected;
};

using Stage = std::function<std::string(CalcEngine&)>;

// The stage is a callable, so one helper serves member functions that return their text and those
// that leave it in a member.
void expectStage(const Stage& stage, std::initializer_list<TextCase> cases)
{
    for (const auto& c : cases) {
        // A new engine per row keeps an expression or postfix left by one row from reaching the
        // next.
        CalcEngine engine;
        engine.setExpression(c.input);
        std::string returned = stage(engine);
        // The percentage's exact quotient is shown as "÷".
        for (std::size_t at = returned.find(PERCENT_OPERATOR); at != std::string::npos;
             at = returned.find(PERCENT_OPERATOR, at))
            returned.replace(at, 1, "\u00F7");
        // Every row fails at this same assertion, so the input is printed to tell which one it
        // was.
        EXPECT_EQ(returned, c.expected) << c.input;
    }
}

// A "+" or "-" directly before a closing percentage becomes "[" or "]", so 200+10% gives
// 200`[(10`÷100`). When the percentage is itself multiplied, as in 3+10%*2, the plain "+" stays.
// Repeated signs fold into one divisor: 5%% is 5 over 10000. A factorial is written as a binary
// "!" with the operand 1, so 5!! carries two of them.
TEST(Tokenize, Numeric)
{
    expectStage([](CalcEngine& e) { return e.tokenizeNumeric(); },
                {
                    {"5!", "5`!1`"},
                    {"5!!", "5`!1`!1`"},
                    {"50%", "(50`÷100`)"},
                    {"200+10%", "200`[(10`÷100`)"},
                    {"200-10%", "200`](10`÷100`)"},
                    {"200+10%+5%", "200`[(10`÷100`)[(5`÷100`)"},
                    {"2+1.5%", "2`[(1.5`÷100`)"},
                    // A percentage is one operand, whatever stands around it.
                    {"2^50%", "2`^(50`÷100`)"},
                    {"-10%", "#(10`÷100`)"},
                    {"(1+1)%*2", "((1`+1`)÷100`)*2`"},
                    {"3+10%*2", "3`+(10`÷100`)*2`"},
                    {"10%3%", "10`%(3`÷100`)"},
                    {"5%%(3)", "(5`÷10000`)*(3`)"},
                    {"5%3", "5`%3`"},
                    {"5%%3", "(5`÷10000`)*3`"},
                    {"2.5+1", "2.5`+1`"},
                    {"1|2+1|3", "1`|2`+1`|3`"},
                    {"-3+1", "#3`+1`"},
                    {"+3", "3`"},
                    {"(-3)", "(#3`)"},
                    {"2^3!1", "2`^3`!1`"},
                    // A number or a bracket before "(" multiplies; "%" before it is the
                    // integer quotient.
                    {"2(3)", "2`*(3`)"},
                    {"1+2.5(3+1)", "1`+2.5`*(3`+1`)"},
                    {"(2)(3)", "(2`)*(3`)"},
                    {"5!(3)", "5`!(3`)"},
                    {"5%(2)", "5`%(2`)"},
                    // "%" between ")" and a digit or "(" is the integer quotient, as between digits.
                    {"(7)%3", "(7`)%3`"},
                    {"(5)%%3", "((5`)÷10000`)*3`"},
                    {"(7)%(3)", "(7`)%(3`)"},
                });
}

// Here 1|2 is a single operand closed by one backtick, where the numeric tokeniser splits it into
// 1`|2`.
TEST(Tokenize, FractionKeepsBarsInsideOperands)
{
    expectStage([](CalcEngine& e) { return e.tokenizeFraction(); },
                {{"1|2+1|3", "1|2`+1|3`"}, {"50+10%", "50`[(10`÷100`)"}, {"3!", "3`!1`"}, {"2(1|3)", "2`*(1|3`)"},
                 {"1|2(3)", "1|2`*(3`)"}, {"(7)%3", "(7`)%3`"}});
}

// A digit followed by a letter gets a "*", but a name that starts with a letter may hold digits,
// so x2y stays one operand.
TEST(Tokenize, WithLettersInsertsImplicitProducts)
{
    expectStage([](CalcEngine& e) { return e.tokenizeWithLetters(); },
                {
                    {"2x+1", "2`*x`+1`"},
                    {"1+2x", "1`+2`*x`"},
                    {"x2y", "x2y`"},
                    {"2(3)", "2`*(3`)"},
                    {"(2)(y)", "(2`)*(y`)"},
                    {"x^2", "x`^2`"},
                    {"5%3", "5`%3`"},
                    {"-x", "#x`"},
                    {"n!", "n`!1`"},
                    // A "%" with an operand behind it is the integer quotient; with none
                    // (an operator, the end) it is the percentage of the numerical tokeniser.
                    {"16%y", "16`%y`"},
                    {"16%(y)", "16`%(y`)"},
                    {"16%-y", "(16`÷100`)-y`"},
                    {"823526-16%-y", "823526`](16`÷100`)-y`"},
                    {"x+16%", "x`[(16`÷100`)"},
                    {"16%*y", "(16`÷100`)*y`"},
                    {"1.5%-y", "(1.5`÷100`)-y`"},
                    {"y+y%", "y`[(y`÷100`)"},
                    {"1|2+y", "1`|2`+y`"},
                });
}

// The argument true switches the bar from an operator between two operands to a part of one
// operand, also when one side is a letter.
TEST(Tokenize, WithLettersKeepsBarsInsideOperandsForTheFractionConversion)
{
    expectStage([](CalcEngine& e) { return e.tokenizeWithLetters(true); },
                {{"1|2+y", "1|2`+y`"}, {"y+1|2", "y`+1|2`"}, {"2|y", "2|y`"}, {"y|2", "y|2`"}, {"16%-y", "(16`÷100`)-y`"}});
}

// Inside a polynomial operand "^", "+" and "-" are written "&", "$" and "#", which leaves the
// ordinary signs free for operators between operands. Thus x^2-1 is the one operand x&2#1`, while
// the power in (x+1)^2 stays an operator.
TEST(Tokenize, PolynomialKeepsWrittenPolynomialsTogether)
{
    expectStage([](CalcEngine& e) { return e.tokenizePolynomial(); },
                {
                    {"x^2-1", "x&2#1`"},
                    {"(x+1)*(x-1)", "(x$1`)*(x#1`)"},
                    {"3x^2+2x+1", "3x&2$2x$1`"},
                    {"-x^2", "#x&2`"},
                    {"(x+1)^2", "(x$1`)^2`"},
                    {"2(x+1)", "2`*(x$1`)"},
                    // A bracket before a bracket multiplies, as a value put in leaves it.
                    {"(-2)((-2)-1)", "(#2`)*((#2`)-1`)"},
                    // A sign in front of a bracket acts on the whole bracket.
                    {"-(x+1)", "0`-(x$1`)"},
                    {"x-(x+1)", "x`-(x$1`)"},
                    {"x+(x+1)", "x`+(x$1`)"},
                    {"(-(x))", "(0`-(x`))"},
                });
}

// Equal operators show the grouping: 2^3^2 leaves both "^" at the end, so it groups from the
// right, while 8/4/2 emits the first "/" before the 2 and groups from the left. The last two rows
// fix that an unmatched bracket comes out at the end of the postfix rather than being dropped.
TEST(ToPostfix, PrecedenceAndAssociativity)
{
    expectStage(
        [](CalcEngine& e) {
            e.toPostfix();
            return e.postfix;
        },
        {
            {"2`^3`^2`", "2`3`2`^^"},
            {"8`/4`/2`", "8`4`/2`/"},
            {"2`-3`+4`", "2`3`-4`+"},
            {"1`~2`<3`", "1`2`3`<~"},
            {"2`^3`!1`", "2`3`1`!^"},
            {"7`@2`+1`", "7`2`1`+@"},
            {"(1`+2`)*3`", "1`2`+3`*"},
            {"2`*3`^2`", "2`3`2`^*"},
            {"1`~2`~3`", "1`2`3`~~"},
            {"200`[10`/100`", "200`10`100`/["},
            {"1`+2`)", "1`2`+)"},
            {"(1`+2`", "1`2`+("},
        });
}

// The added zero is subtracted from after the power is taken, so #2`^2` means 0-(2^2), which is -4
// and not 4. Two signs in a row cancel and add no zero.
TEST(ToPostfix, UnaryMinusBecomesZeroMinus)
{
    expectStage(
        [](CalcEngine& e) {
            e.toPostfix();
            return e.postfix;
        },
        {
            {"#3`+1`", "0`3`-1`+"},
            {"#2`^2`", "0`2`2`^-"},
            {"(#3`)", "0`3`-"},
            {"##3`", "3`"},
            {"1`~#1`", "1`0`1`-~"},
        });
}

// A sign in the denominator moves to the front of the operand, and a doubled one vanishes. A
// leading sign still becomes a subtraction from zero, so #1|#2` ends as 0 minus #1|2, which is one
// half.
TEST(ToPostfix, FractionOperandsAndTheirSigns)
{
    expectStage(
        [](CalcEngine& e) {
            e.toPostfixFraction();
            return e.postfix;
        },
        {
            {"1|2`+1|3`", "1|2`1|3`+"},
            {"1|#2`", "#1|2`"},
            {"1|#2`+1|##3`", "#1|2`1|3`+"},
            {"#1|#2`", "0`#1|2`-"},
            {"#3`*2`", "0`3`2`*-"},
        });
}

// The "#" and "$" within an operand must pass through unchanged; only the operators between
// operands are reordered, so no zero is added for x&2#1`.
TEST(ToPostfix, PolynomialOperandsKeepTheirSigns)
{
    expectStage(
        [](CalcEngine& e) {
            e.toPostfixPolynomial();
            return e.postfix;
        },
        {
            {"x&2#1`", "x&2#1`"},
            {"(x$1`)*(x#1`)", "x$1`x#1`*"},
            {"(x$1`)^2`", "x$1`2`^"},
            {"0`-(x$1`)", "0`x$1`-"},
        });
}

TEST(FormatPostfix, SeparatesItemsAndRestoresSigns)
{
    expectStage(
        [](CalcEngine& e) {
            // The formatter works on the postfix member, so the row's input is copied there from
            // the expression.
            e.postfix = e.getExpression();
            const std::string returned = e.formatPostfix();
            // The formatter both returns its text and stores it back in postfix, and the two must
            // agree.
            EXPECT_EQ(e.postfix, returned);
            return returned;
        },
        {
            {"12`3`+", "12,3,+,"},
            {"3`|2`1`+#", "3,|2,1,+,-"},
            {"200`10`100`/[", "200,10,100,/,[,"},
            {"2`3`2`^^", "2,3,2,^,^,"},
            {"", ""},
        });
    // The polynomial formatter also turns "&", "$" and "#" inside operands back into "^", "+" and
    // "-".
    expectStage(
        [](CalcEngine& e) {
            e.postfix = e.getExpression();
            return e.formatPostfixPolynomial();
        },
        {{"x&2#1`x$1`*", "x^2-1,x+1,*,"}});
}

}  // namespace
}  // namespace vorlan
