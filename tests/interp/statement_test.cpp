// Statement parsing and the shared text helpers: every statement form, with its record
// fields compared whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interp/statement.h"
#include "interp/text_helpers.h"
#include "interp/variable_table.h"

namespace vorlan {
namespace {

// The record fields as one comparable text: kind|name|operator|argument|value|pairs.
std::string describe(const StatementRecord& r)
{
    // The digit is the enumerator's position in the record's kind: the cases below use 0 for colon
    // commands, 1 for assignments, 2 for calls and 3 for expressions. Reordering the enumeration
    // changes every expected text.
    std::string text = std::to_string(static_cast<int>(r.kind)) + "|" + r.name + "|" + r.operatorText + "|" +
                       r.argumentText + "|" + r.valueText + "|";
    // Nothing inside a pair is escaped, so "(2),)" reads as the parameter "2)" with an empty
    // value. A call without arguments still shows "(,)", one pair of empty texts, while a record
    // without pairs ends at the last bar.
    for (const auto& [parameter, value] : r.parameters)
        text += "(" + parameter + "," + value + ")";
    return text;
}

struct ParseCase {
    const char* input;
    const char* expected;  // describe() of the appended record, or nullptr for a failure
};

// A table holding only x with the value text "7", so that an argument naming a variable can be
// told from one that does not: f(x,2) gives (x,7) but (2,).
VariableTable tableWithX()
{
    VariableTable table;
    NameSet known;
    std::ostringstream out;
    defineIntVariable("x", "7", known, table, out, false);
    return table;
}

TEST(ParseStatement, EveryForm)
{
    // The arguments run to the last closing bracket and are split at every comma, whatever the
    // nesting: "f(1,2),3)" gives "1", "2)" and "3". A call with "==" keeps its name but has no
    // operator and no pairs. A matrix assignment has "[" as its operator text, not "=".
    const ParseCase cases[] = {
        // colon commands
        {":mode=fraction", "0|mode|:||fraction|"},
        {":help", "0|help|:|||"},
        {":mode fraction", "0|mode|:|fraction||"},
        {":mode x=1", "0|mode|:|x=1||"},
        {":", nullptr},
        {":list;", nullptr},
        {":3d", nullptr},
        // assignments
        {"a=5", "1|a|=|5||"},
        {"A=[1,2;3,4]", "1|A|[|[1,2;3,4]||"},
        {"A=[1 2; 3 4]", "1|A|[|[1 2; 3 4]||"},
        {"a==b", "3|a==b||||"},
        // calls
        {"gcd(12,18)", "2|gcd|()|||(12,)(18,)"},
        {"f(x,2)", "2|f|()|||(x,7)(2,)"},
        {"f()", "2|f|()|||(,)"},
        {"f(1,2),3)", "2|f|()|||(1,)(2),)(3,)"},
        {"solve(x^2==4,x,0,9)", "2|solve||||"},
        {"gcd(4,6)==2", "2|gcd||||"},
        {"(1+2)==3", "3|(1+2)==3||||"},
        {"(2)*3==(2)*3", "3|(2)*3==(2)*3||||"},  // brackets on both sides: no call
        {"gcd(4,6)==(2)*1", nullptr},
        {"gcd(4,6)==2)+1", nullptr},
        {"f(4==2", nullptr},
        // expressions and failures
        {"2+3", "3|2+3||||"},
        {"a=", "3|a=||||"},
        {"(5)", "3|(5)||||"},
        {"x", "3|x||||"},
        {"2==3", "3|2==3||||"},
        {"x+1=5", nullptr},
        {"f(x)=3", nullptr},
    };
    const VariableTable table = tableWithX();
    for (const ParseCase& c : cases) {
        std::vector<StatementRecord> records(1);  // appending must keep what is there
        const bool ok = parseStatement(c.input, records, table);
        if (c.expected == nullptr) {
            EXPECT_FALSE(ok) << c.input;
            // A refused statement must leave no half-filled record behind; the one placed there
            // beforehand is still the only one.
            EXPECT_EQ(records.size(), 1u) << c.input;
        } else {
            // These two checks stop the test, because without an appended record back() would
            // describe the blank one put there first.
            ASSERT_TRUE(ok) << c.input;
            ASSERT_EQ(records.size(), 2u) << c.input;
            EXPECT_EQ(describe(records.back()), c.expected) << c.input;
        }
    }
}

TEST(ParseCallArguments, NamesAndPieces)
{
    const VariableTable table = tableWithX();
    std::string name = "old";
    ParameterPairs pairs;
    EXPECT_FALSE(parseCallArguments("f", table, name, pairs));
    EXPECT_EQ(name, "old");  // too short: untouched
    EXPECT_FALSE(parseCallArguments("(1,2)", table, name, pairs));
    EXPECT_EQ(name, "");
    EXPECT_FALSE(parseCallArguments("2f(x)", table, name, pairs));
    EXPECT_EQ(pairs, (ParameterPairs{{"x", "7"}}));  // the pairs are built all the same
    EXPECT_FALSE(parseCallArguments("f(1", table, name, pairs));
    // An unknown name such as y and the empty piece between two commas each keep their pair, with
    // an empty value. Comparing the whole list also shows that the pair from the "2f(x)" call is
    // gone.
    EXPECT_TRUE(parseCallArguments("_g1(y,,x)", table, name, pairs));
    EXPECT_EQ(name, "_g1");
    EXPECT_EQ(pairs, (ParameterPairs{{"y", ""}, {"", ""}, {"x", "7"}}));

    EXPECT_TRUE(getCallName("isprime(2^31-1)", name));
    EXPECT_EQ(name, "isprime");
    // The name must open the text: a call further along, after a bracket or an operator, does not
    // count.
    EXPECT_FALSE(getCallName("(1)+f(2)", name));
    EXPECT_FALSE(getCallName("1+f(2)", name));
}

TEST(TextHelpers, NameAndNumberTests)
{
    // Both functions must agree on each text: both accept it here, and both refuse it in the next
    // loop.
    for (const char* good : {"a", "_", "_x1", "Abc_9"})
        EXPECT_TRUE(isVariableName(good) && isNameText(good)) << good;
    for (const char* bad : {"", "1a", "a-b", "a b", "\xC3\xA9t\xC3\xA9"})
        EXPECT_FALSE(isVariableName(bad) || isNameText(bad)) << bad;

    // The point is what makes a text decimal: "." passes without a digit, while "15" fails for
    // want of a point.
    for (const char* good : {"1.5", "-.5", "+3.", ".", "-0.5"})
        EXPECT_TRUE(isDecimalText(good)) << good;
    for (const char* bad : {"15", "1.2.3", "1e5", "", "-", "--1.5", "1.5-"})
        EXPECT_FALSE(isDecimalText(bad)) << bad;

    // The empty text passes here but fails as signed digits below, so the two tests are not
    // interchangeable for empty input.
    EXPECT_TRUE(isDigitText(""));
    EXPECT_TRUE(isDigitText("0123"));
    EXPECT_FALSE(isDigitText("12a"));
    EXPECT_FALSE(isDigitText("-1"));
    for (const char* good : {"0", "-0", "007", "-123"})
        EXPECT_TRUE(isSignedDigitText(good)) << good;
    for (const char* bad : {"", "-", "+1", "--1", "1-", "1.0", "2*3"})
        EXPECT_FALSE(isSignedDigitText(bad)) << bad;
    EXPECT_TRUE(containsBracket("A=[1"));
    EXPECT_FALSE(containsBracket("A=(1)"));
}

TEST(TextHelpers, StripQuotes)
{
    // Both ends must carry the same quote character, otherwise the text stays as it was. A lone
    // quote counts as both ends and leaves an empty text; a doubled quote in front goes entirely.
    const struct {
        const char* input;
        bool ok;
        const char* output;
    } cases[] = {
        {"\"abc\"", true, "abc"},     {"'x'", true, "x"},        {"\"abc'", false, "\"abc'"},
        {"\"", true, ""},             {"\"\"a\"", true, "a"},    {"''", true, ""},
        {"abc", false, "abc"},        {"", false, ""},           {"'a+b'", true, "a+b"},
    };
    for (const auto& c : cases) {
        std::string text = c.input;
        EXPECT_EQ(stripQuotes(text), c.ok) << c.input;
        EXPECT_EQ(text, c.output) << c.input;
    }
}

TEST(TextHelpers, BlanksAndReplacement)
{
    std::string text = "  a b  ";
    trimBlanks(text);
    EXPECT_EQ(text, "a b");
    text = "   ";
    trimBlanks(text);
    EXPECT_EQ(text, "");
    text = "\ta ";
    trimBlanks(text);
    EXPECT_EQ(text, "\ta");  // a tab is no blank
    text = " 1 + 2 ";
    removeBlanks(text);
    EXPECT_EQ(text, "1+2");

    // The search must go on behind the inserted text: three letters become six, whereas searching
    // the replacement again would never end.
    text = "aaa";
    replaceAll(text, "a", "aa");
    EXPECT_EQ(text, "aaaaaa");
    text = "7 mod 3 mod 2";
    replaceAll(text, "mod", "@");
    EXPECT_EQ(text, "7 @ 3 @ 2");
    text = "abcabc";
    replaceAllCopy(text, text.substr(0, 3), "x");  // the searched text is a part of the text
    EXPECT_EQ(text, "xx");
}

TEST(TextHelpers, ReplaceSeparatorsAsTheLiteralReaderCallsIt)
{
    // A line end between values becomes one comma, and repeated line ends or a comma already there
    // do not add a second. Before ";" the line end goes without a comma, together with a comma in
    // front of it. A line end closing the text stays.
    const struct {
        const char* input;
        const char* output;
    } cases[] = {
        {"1,2\r\n3,4", "1,2,3,4"},
        {"1,2,\r\n;3", "1,2;3"},
        {"1,2\r\n", "1,2\r\n"},
        {"1,2\r\n;3", "1,2;3"},
        {"1,\r\n2", "1,2"},
        {"\r\n1", ",1"},
        {"1\r\n\r\n2", "1,2"},
    };
    for (const auto& c : cases) {
        std::string text = c.input;
        replaceSeparators(text, "\r\n", ",", ',', "");
        EXPECT_EQ(text, c.output) << c.input;
    }
}

TEST(TextHelpers, PlainArithmetic)
{
    std::string text = "1 + 2";
    EXPECT_TRUE(isPlainArithmetic(text));
    EXPECT_EQ(text, "1+2");
    // The function removes blanks from its argument in place, so each literal is first copied into
    // a string it can change.
    for (const char* good : {"", "(1+2)*3/4|5%6^7@8!9.0<1>2~3"})
        EXPECT_TRUE([&] { std::string t = good; return isPlainArithmetic(t); }()) << good;
    for (const char* bad : {"1,2", "a=1", "x+1", "2#3", "1==2", "[1]"})
        EXPECT_FALSE([&] { std::string t = bad; return isPlainArithmetic(t); }()) << bad;
}

TEST(TextHelpers, HashNameIsFnv1a)
{
    // Published FNV-1a 64 values.
    EXPECT_EQ(hashName(""), 0xcbf29ce484222325ULL);
    EXPECT_EQ(hashName("a"), 0xaf63dc4c8601ec8cULL);
    EXPECT_EQ(hashName("foobar"), 0x85944171f73967e8ULL);
    // The hash must be computable at compile time and give the same value for a literal and a
    // string_view.
    static_assert(hashName("gcd") == hashName(std::string_view("gcd")));
    // A byte of 128 or more is sign-extended before the exclusive or.
    std::uint64_t expected = 0xcbf29ce484222325ULL;
    // 0xC3 as a signed 8-bit value is -61, which widens to 0xFFFFFFFFFFFFFFC3. The upper 56 bits
    // therefore change too, and such names hash differently from standard FNV-1a, which uses the
    // byte alone.
    expected ^= 0xFFFFFFFFFFFFFFC3ULL;
    expected *= 1099511628211ULL;
    EXPECT_EQ(hashName("\xC3"), expected);
}

TEST(TextHelpers, DigitsToMachineIntegers)
{
    EXPECT_EQ(digitsToInt(""), 0);
    EXPECT_EQ(digitsToInt("12"), 12);
    EXPECT_EQ(digitsToInt("2147483647"), 2147483647);
    // 2^31 wraps to the smallest int. It is written as a subtraction because 2147483648 does not
    // fit an int literal.
    EXPECT_EQ(digitsToInt("2147483648"), -2147483647 - 1);
    // Only the low 32 bits remain: 4294967297 is 2^32 + 1, which leaves 1.
    EXPECT_EQ(digitsToInt("4294967297"), 1);
    EXPECT_EQ(digitsToUInt64("18446744073709551615"), 18446744073709551615ULL);
    // The same wrap at 64 bits: this is 2^64 + 1.
    EXPECT_EQ(digitsToUInt64("18446744073709551617"), 1ULL);
    EXPECT_EQ(digitsToUInt64("007"), 7ULL);
}

}  // namespace
}  // namespace vorlan
