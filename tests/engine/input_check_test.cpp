/*
 * Pins down what happens to an expression text before it is evaluated: preprocessing first repairs
 * it or replaces it with a message, then the syntax checks accept or refuse it. Both steps work on
 * state inside the engine, so the expression has to be set first, and the mode too where it
 * matters. Results are read back from the stored expression, the error text, the input error flag
 * and the trace. Most cases sit in tables and get an engine of their own, so that one text cannot
 * affect the next. Bracket matching and the rewriting of mod and == are free functions and are
 * tested without an engine.
 */
#include "engine/input_check.h"

#include <gtest/gtest.h>

#include "engine/calc_engine.h"
#include "engine/limits.h"

namespace vorlan {
namespace {

struct TextCase {
    const char* input;
    const char* expected;
};

// Every case run through here also confirms that the engine keeps the typed text unchanged beside
// the repaired one. The trace is copied only when the caller passes a string for it.
std::string preprocessed(const std::string& text, std::string* trace = nullptr)
{
    CalcEngine engine;
    engine.setExpression(text);
    std::string out = engine.preprocessExpression();
    if (trace)
        *trace = engine.getTrace().str();
    EXPECT_EQ(engine.getInputCopy(), text);
    return out;
}

TEST(PreprocessExpression, RepairsSignsPointsAndFactorialSums)
{
    // Repairs can combine: "-.5" gets a 0 before the minus and another before the point. A "!"
    // ahead of a number is a sum of factorials, so !3 = 1+2+6 = 9 and !4 = 9+24 = 33. After a
    // digit, as in "5!3", it is left alone, but after ")" followed by a number it is still a sum:
    // "(3)!2" becomes "(3)3", as !2 = 1+2.
    const TextCase cases[] = {
        {"-.5", "0-0.5"},
        {".5", "0.5"},
        {"5.", "5.0"},
        {".", "."},
        {"+5", "+5"},
        {"-3+1", "0-3+1"},
        {"2*(-3)", "2*(0-3)"},
        {"1~-1", "1~0-1"},
        {"(-(-2))", "(0-(0-2))"},
        {"2*.5", "2*0.5"},
        {"5.+1", "5.0+1"},
        {"1..2", "1..2"},
        {"1.5", "1.5"},
        {"!3+1", "9+1"},
        {"2*!3", "2*9"},
        {"(3)!2", "(3)3"},
        {"5!", "5!"},
        {"(2+3)!", "(2+3)!"},
        {"5!3", "5!3"},
        {"!0", "1"},
        {"!4", "33"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(preprocessed(c.input), c.expected) << c.input;
}

TEST(PreprocessExpression, ReplacesUnreadableInputByNumberedMessages)
{
    // The message becomes the whole expression. Positions count from 0 and need not name the first
    // bad character: ".+1" reports 1, the place after the point. The texts are compared exactly,
    // down to the missing blank after "[error 5917]".
    const TextCase cases[] = {
        {"", "`` is empty"},
        {"*5", "[error 5968] `*5` is wrong at position : 0"},
        {"~~", "[error 5968] `~~` is wrong at position : 0"},
        {".+1", "[error 5776] `.+1` is wrong at position : 1"},
        {"1+.", "[error 5822: last charactor is not a digit]\n`1+.` is wrong at position : 2"},
        {"!x", "[error 5874] `!x` is wrong at position : 1"},
        {"3+!", "[error 5917]`3+!` is wrong at position : 1"},
    };
    for (const auto& c : cases) {
        CalcEngine engine;
        engine.setExpression(c.input);
        EXPECT_EQ(engine.preprocessExpression(), c.expected) << c.input;
        EXPECT_TRUE(engine.hasInputError()) << c.input;
    }
}

TEST(PreprocessExpression, LonePointKeepsTheTextAndWritesAHint)
{
    std::string trace;
    // A lone point between operators is treated differently from one at the start or end of a
    // longer text: the expression survives and only the trace tells of the problem.
    EXPECT_EQ(preprocessed("1+.+2", &trace), "1+.+2");
    EXPECT_EQ(trace, "hint> [error 5802] `1+.+2` is wrong at position : 2\n");
}

TEST(PreprocessExpression, HugeFactorialSumIsRefusedBeforeAnyWork)
{
    // Each sum past the bound, and sums that pass it only together.
    for (const char* text : {"!99999999", "!123456789012345678901234567890", "1+!9000000", "!300000",
                             "!150000+!150000"}) {
        // The 30-digit number does not fit in 64 bits, so its size must be judged without first
        // cutting it down to a machine integer. "!150000" would be within the bound alone; two of
        // them exceed it, so the sizes have to be added up over the whole text.
        CalcEngine engine;
        engine.setExpression(text);
        EXPECT_EQ(engine.preprocessExpression(), FACTORIAL_SUM_TOO_LARGE_TEXT) << text;
        EXPECT_TRUE(engine.hasInputError());
    }
}

TEST(PreprocessPolynomialExpression, NoLeadingOperatorErrorAndNoZeroBeforeMinus)
{
    // The minus stays unary and a leading "*" raises no message here, but a bare point still gains
    // its 0 and an empty text is still reported.
    const TextCase cases[] = {{"-x+1", "-x+1"}, {"*5", "*5"}, {"(-x)", "(-x)"}, {".5x", "0.5x"}, {"", "`` is empty"}};
    for (const auto& c : cases) {
        CalcEngine engine;
        engine.setExpression(c.input);
        EXPECT_EQ(engine.preprocessPolynomialExpression(), c.expected) << c.input;
    }
}

// A case that does not pass and has an empty errorText is refused without a stated reason, which
// differs from a refusal with a message.
struct CheckCase {
    const char* text;
    bool passes;
    std::string errorText;
};

TEST(SyntaxChecks, InfixSyntax)
{
    // Indexes count from 0 and name both offenders: in "1.2.3" the points are at 1 and 3, with
    // only digits between them. In "1.5|2.5" the bar starts a new number, so two points are fine.
    // A "%" ends its operand, which is why a minus may follow it.
    const CheckCase cases[] = {
        {"2*-3", false, "Two operators occur consecutively\n    > at index: 1, 2"},
        {"2**3", false, "Two operators occur consecutively\n    > at index: 1, 2"},
        {"5%-3", true, ""},
        {"1.5|2.5", true, ""},
        {"1..2", false, "two points '.' should not occur continuously.\n    > at position: 1, 2"},
        {"1.2.3", false, "two points '.' should not occur continuously.\n    > at position: 1, 3"},
        {"2+", false, ""},
        {"5!", true, ""},
        {"(1)", true, ""},
        {"50%", true, ""},
        // A number may end the text with its point; a point alone may not.
        {"1+5.", true, ""},
        {"5.", true, ""},
        {"1+.", false, ""},
        {".", false, ""},
        {"x+1", false, ""},
        {"1 +2", false, ""},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        CalcEngine engine;
        // A leftover message is planted first, so the comparison below proves that the check
        // clears the error text even when it passes or gives no reason.
        engine.setErrorText("stale");
        engine.setExpression(c.text);
        EXPECT_EQ(engine.checkInfixSyntax(), c.passes) << c.text;
        EXPECT_EQ(engine.getErrorText(), c.errorText) << c.text;
    }
}

TEST(SyntaxChecks, OperatorSequenceIsStricterAboutPercentAndBars)
{
    // Two texts that the infix check accepts fail here: "%" counts as an ordinary operator before
    // the minus, and the bar does not separate the numbers, so the points at 1 and 5 clash.
    const CheckCase cases[] = {
        {"5%-3", false, "Two operators occur consecutively\n    > at index: 1, 2"},
        {"1.5|2.5", false, "two points '.' should not occur continuously.\n    > at position: 1, 5"},
        {"2^64+1", true, ""},
        {"7@2", true, ""},
        {"3~3", true, ""},
        {"x", false, ""},
        {"1,2", false, ""},
    };
    for (const auto& c : cases) {
        CalcEngine engine;
        // This check gets its text as an argument, so no expression is set on the engine.
        EXPECT_EQ(engine.checkOperatorSequence(c.text), c.passes) << c.text;
        EXPECT_EQ(engine.getErrorText(), c.errorText) << c.text;
    }
}

TEST(SyntaxChecks, AlphaChecksAdmitLetters)
{
    // Letters count as operands, so "x+" still lacks one and "x*-y" still has two operators in a
    // row. The underscore in "a_b" is refused without a reason.
    const CheckCase cases[] = {
        {"2x+1", true, ""},
        {"x", true, ""},
        {"x+", false, ""},
        {"x*-y", false, "Two operators occur consecutively\n    > at index: 1, 2"},
        {"a_b", false, ""},
    };
    for (const auto& c : cases) {
        CalcEngine engine;
        engine.setExpression(c.text);
        EXPECT_EQ(engine.checkInfixSyntaxAlpha(), c.passes) << c.text;
        EXPECT_EQ(engine.getErrorText(), c.errorText) << c.text;
        EXPECT_EQ(engine.checkOperatorSequenceAlpha(c.text), c.passes) << c.text;
    }
}

TEST(SyntaxChecks, AnOperandRightAgainstABracketFailsEveryCheck)
{
    // The two indexes are those of the touching characters: in "(1+1)3" the bracket is at 4 and
    // the 3 at 5.
    const std::string against = "An operand stands right against a bracket\n    > at index: ";
    const CheckCase cases[] = {
        {"(1+1)3", false, against + "4, 5"},
        {"1+(2)3", false, against + "4, 5"},
        {"(2).5", false, against + "2, 3"},
        {"2^(1/3)3", false, against + "6, 7"},
        {"2(3)(4)5", false, against + "6, 7"},
        // A number right before "(" multiplies.
        {"2(3)", true, ""},
        {"1+2(3+1)", true, ""},
        {"2.(3)", true, ""},
        {"2.5(2)", true, ""},
        {"2.5(0.5)", true, ""},
        {"1.5(2.5)3", false, against + "7, 8"},
        {"2^2(3)", true, ""},
        {"(2)*(3)", true, ""},
        {"(2)(3)", true, ""},  // ")(" is the product the interpreter writes as ")*("
        {"5!(3)", true, ""},   // the falling product
        {"(5)!", true, ""},
        {"(50)%", true, ""},
        {"(7)@(3)", true, ""},
    };
    for (const auto& c : cases) {
        CalcEngine engine;
        // The infix checks read the stored expression and the sequence checks take the text, yet
        // all four must agree on these cases. The error text is compared again at the end because
        // a later check writes it anew.
        engine.setExpression(c.text);
        EXPECT_EQ(engine.checkInfixSyntax(), c.passes) << c.text;
        EXPECT_EQ(engine.getErrorText(), c.errorText) << c.text;
        EXPECT_EQ(engine.checkInfixSyntaxAlpha(), c.passes) << c.text;
        EXPECT_EQ(engine.checkOperatorSequence(c.text), c.passes) << c.text;
        EXPECT_EQ(engine.checkOperatorSequenceAlpha(c.text), c.passes) << c.text;
        EXPECT_EQ(engine.getErrorText(), c.errorText) << c.text;
    }
    // With letters a name is an operand too; 2x stays the product it always was. The
    // digits that end a name are no number before the bracket.
    const CheckCase named[] = {
        {"x(x+1)", false, against + "0, 1"},
        {"(x+1)x", false, against + "4, 5"},
        {"1+sqrt(4)", false, against + "5, 6"},
        {"2x(3)", false, against + "1, 2"},
        {"x2(3)", false, against + "1, 2"},
        {"x_1.5(3)", false, against + "4, 5"},
        {"2x*(x+1)", true, ""},
        {"2(x+1)", true, ""},
    };
    // Only the check that admits letters is run, since the plain one refuses "x" whatever the
    // brackets do. For a longer name the first index is its last character: in "x_1.5(3)" that is
    // the 5 at index 4.
    for (const auto& c : named) {
        CalcEngine engine;
        engine.setExpression(c.text);
        EXPECT_EQ(engine.checkInfixSyntaxAlpha(), c.passes) << c.text;
        EXPECT_EQ(engine.getErrorText(), c.errorText) << c.text;
    }
}

// The polynomial tokeniser reads a number or a letter before "(" as a product; an operand
// after ")" stays refused there too, and the other checks and modes are unchanged.
TEST(SyntaxChecks, PolynomialModeReadsAnOperandBeforeABracketAsAProduct)
{
    const std::string against = "An operand stands right against a bracket\n    > at index: ";
    // The last case has both situations in one text: the 2 before "(" would be a product, but it
    // also stands right after ")", and that refuses the whole text.
    const CheckCase cases[] = {
        {"2(x+1)", true, ""},
        {"3x(x+1)", true, ""},
        {"1+x(2)", true, ""},
        {"2.5(x)", true, ""},
        {"(2)x", false, against + "2, 3"},
        {"(x+1)2(x-1)", false, against + "4, 5"},
    };
    for (const auto& c : cases) {
        CalcEngine engine;
        // The mode has to be set before the check, which reads it to decide whether a name before
        // "(" is a product.
        engine.setMode(2);
        engine.setExpression(c.text);
        EXPECT_EQ(engine.checkInfixSyntaxAlpha(), c.passes) << c.text;
        EXPECT_EQ(engine.getErrorText(), c.errorText) << c.text;
    }
    // Elsewhere a name before "(" is no product.
    for (const char* text : {"3x(x+1)", "1+x(2)"}) {
        // The same two texts pass above in mode 2; here the engine keeps its starting mode, so the
        // refusal comes from the mode alone.
        CalcEngine engine;
        engine.setExpression(text);
        EXPECT_FALSE(engine.checkInfixSyntaxAlpha()) << text;
    }
}

TEST(SyntaxChecks, NumberedMessagesNeverPass)
{
    for (const char* text : {"*5", ".+1", "1+.", "!x", "3+!", ""}) {
        CalcEngine engine;
        engine.setExpression(text);
        // The returned text is not needed, as the checks below read the message from the stored
        // expression. If a message passed, the engine would go on to evaluate its own error text.
        engine.preprocessExpression();
        EXPECT_FALSE(engine.checkInfixSyntax()) << text;
        EXPECT_FALSE(engine.checkInfixSyntaxAlpha()) << text;
        EXPECT_FALSE(engine.checkOperatorSequence(engine.getExpression())) << text;
    }
}

TEST(CheckBrackets, BalancedAndNested)
{
    // Brackets must match in kind and order and not just in number: "(]" and ")(" both have one of
    // each side and fail. Other characters are skipped, and an empty text counts as balanced.
    EXPECT_TRUE(checkBrackets("([]{})"));
    EXPECT_TRUE(checkBrackets("a(b)c"));
    EXPECT_TRUE(checkBrackets(""));
    EXPECT_FALSE(checkBrackets("(]"));
    EXPECT_FALSE(checkBrackets(")("));
    EXPECT_FALSE(checkBrackets("((1)"));
}

TEST(IsOperatorChar, TheFourteenOperatorCharacters)
{
    CalcEngine engine;
    for (char c : std::string("+-*/|%@()^!<>~"))
        EXPECT_TRUE(engine.isOperatorChar(c)) << c;
    // A single "=" is no operator character, so "==" has to be rewritten to "~" before it can
    // count as one.
    for (char c : std::string("0a.`#[]=, "))
        EXPECT_FALSE(engine.isOperatorChar(c)) << c;
}

TEST(ReplaceModOperator, OnlyTheOperatorNeverInsideAName)
{
    // A letter or underscore touching mod makes it part of a name, so "7modx" and "a_mod" stay. A
    // digit in front does not protect it, even one that ends a name: "x2mod3" becomes "x2@3".
    // Standing alone, "mod" is taken as the operator.
    const TextCase cases[] = {
        {"7mod4", "7@4"},
        {"(7)mod(4)", "(7)@(4)"},
        {"x2mod3", "x2@3"},
        {"7mod2+1mod3", "7@2+1@3"},
        {"expmod(2,10,7)", "expmod(2,10,7)"},
        {"model+1", "model+1"},
        {"7modx", "7modx"},
        {"a_mod", "a_mod"},
        {"mod", "@"},
    };
    for (const auto& c : cases) {
        std::string text = c.input;
        // Works on the string in place, so each case needs a copy of its input.
        replaceModOperator(text);
        EXPECT_EQ(text, c.expected) << c.input;
    }
    std::string equality = "1==1==0";
    // Each pair of equals signs becomes a single character, so the text shrinks from 7 characters
    // to 5 and later indexes refer to the shorter form.
    replaceEqualsOperator(equality);
    EXPECT_EQ(equality, "1~1~0");
}

}  // namespace
}  // namespace vorlan
