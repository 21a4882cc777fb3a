#pragma once
// Free helpers of the input stage: the bracket check run on every statement and the
// rewrites of the two written operators "mod" and "==" into their one-character forms.
// The checks that read or write engine fields are CalcEngine members (input_check.cpp).
#include <cstddef>
#include <string>
#include <vector>

namespace vorlan {

// True when ( ) [ ] { } are balanced and properly nested; other characters are ignored.
bool checkBrackets(const std::string& text);

// The position of the first operand written right against a bracket where it has no
// meaning: a digit or a point (with `letters`, also a letter) right after ")", as in
// "(1+1)3", "(2).5" or, with letters, "(2)x"; or a name right before "(": with `letters`
// its last letter ("x(2)"), and always the digits that end one ("x2(3)"). npos when there
// is none. A number right before "(" is a factor ("2(3)" is 2*(3)), and ")(" is ")*(". With
// `productBeforeBracket` (polynomial mode) any operand before "(" is a factor and only one
// after ")" is found.
std::size_t findOperandAgainstBracket(const std::string& text, bool letters, bool productBeforeBracket = false);

// Rewrites every "mod" that stands as the remainder operator into "@". A "mod" with a
// letter or "_" right before or right after it belongs to a name ("expmod", "model",
// "modx") and stays; digits and operators around it do not count ("7mod4" is 7@4).
void replaceModOperator(std::string& text);

// True when the character at `j` of `text` is a "%" that is a percentage: one after an
// operand with no operand behind it ("50%", "200+10%", "5%%", "16%-y"). A "%" with an
// operand on both sides is the integer quotient ("7%3", "19%(7)", "x%y").
bool isPercentageSign(const std::string& text, std::size_t j);

// True when `text` holds a sign at `j` and an operand right behind it ("-1", "+x", "-(").
bool startsSignedOperand(const std::string& text, std::size_t j);

// Rewrites every "==" into "~", the engine's equality operator.
void replaceEqualsOperator(std::string& text);

// Rewrites every "p|q" of two unsigned numbers (a fraction as the fraction mode writes
// it) into "(p/q)", for the numerical mode. False, with the position of the bar in
// `wrong`, when a bar does not stand between two numbers.
bool readFractionBars(std::string& text, std::size_t& wrong);

// The partner of each bracket of `text`: the index of its ")" for a "(", of its "(" for a
// ")"; npos for every other character and for a bracket that has none. One pass.
std::vector<std::size_t> matchBrackets(const std::string& text);

// Fraction mode reads "p|q" of two numbers (or names) as one exact operand. A bar with a
// bracket on either side ("1|(3+1)", "(1|3)|2"), or with an operand that is a decimal or
// a fraction itself ("1|2.5", "1|2|3"), divides its two operands as one operand as well:
// it is rewritten "(a/b)", a signed right operand in brackets of its own ("(1)|-2" is
// "((1)/(-2))"). Other bars stay. False, the text unchanged and the position of the bar in
// `wrong`, when a bar has no operand on one side ("|(2)", "(1)|*2").
bool readExactFractionBars(std::string& text, std::size_t& wrong);

// The input error for a bar that readFractionBars refuses.
std::string fractionBarErrorText(const std::string& text, std::size_t wrong);

}  // namespace vorlan
