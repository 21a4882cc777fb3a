// The variable table: typed values, lookups, integer variables of built-ins and the
// substitution of variables into expressions.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "engine/calc_engine.h"
#include "engine/console.h"
#include "interp/variable_table.h"

namespace vorlan {
namespace {

VariableRecord stringRecord(const std::string& name, const std::string& valueText)
{
    VariableRecord record;
    auto variable = std::make_shared<Variable<std::string>>();
    variable->setType("string");
    variable->setName(name);
    variable->setValue(valueText);
    record.typeName = "string";
    record.name = name;
    record.valueText = valueText;
    record.typeTag = VariableType::STRING;
    record.stringVar = variable;
    return record;
}

std::string names(const NameSet& set)
{
    std::string text;
    for (const std::string& name : set)
        text += name + ";";
    return text;
}

TEST(Variable, FreshValues)
{
    const Variable<int> i;
    EXPECT_EQ(i.getType(), "int");
    EXPECT_EQ(i.getName(), "default");
    EXPECT_EQ(i.value(), 0);
    EXPECT_EQ(i.getValueComputed(), "");
    EXPECT_EQ(i.shownValue, nullptr);
    EXPECT_EQ(Variable<double>().value(), 0.0);
    EXPECT_EQ(Variable<std::string>().getValue(), "");
    EXPECT_EQ(Variable<std::string>().getType(), "int");  // the creator sets the proper name
    const Variable<Matrix> m;
    EXPECT_EQ(m.value().rows, 1);
    EXPECT_EQ(m.value().cols, 1);
    EXPECT_EQ(m.value().elements, std::vector<std::string>{"0"});
    EXPECT_STREQ(VARIABLE_TYPE_NAMES[static_cast<int>(VariableType::MATRIX)], "matrix");
}

TEST(VariableTable, Lookups)
{
    VariableTable table{stringRecord("a", "(1)"), stringRecord("b", "(2)"), stringRecord("a", "(3)")};
    std::string value = "stale";
    EXPECT_TRUE(getVariableValue("a", table, value));
    EXPECT_EQ(value, "(1)");  // the first record of the name
    EXPECT_FALSE(getVariableValue("c", table, value));
    EXPECT_EQ(value, "");
    EXPECT_FALSE(getVariableValue("A", table, value));  // exact bytes
    EXPECT_TRUE(variableExists("b", table));
    EXPECT_FALSE(variableExists("B", table));

    VariableRecord* found = nullptr;
    EXPECT_TRUE(findVariable("a", table, found));
    ASSERT_EQ(found, &table[0]);
    EXPECT_EQ(found->stringVar->getValue(), "(1)");
    EXPECT_EQ(found->valueAddress(), table[0].stringVar.get());
    VariableRecord* untouched = found;
    EXPECT_FALSE(findVariable("zz", table, found));
    EXPECT_EQ(found, untouched);
}

TEST(VariableTable, RecordsShareAndFreeTheirValue)
{
    VariableTable table{stringRecord("a", "(1)")};
    const std::weak_ptr<Variable<std::string>> watch = table[0].stringVar;
    const VariableRecord copy = table[0];
    EXPECT_EQ(copy.valueAddress(), table[0].valueAddress());
    table.clear();
    EXPECT_FALSE(watch.expired());  // the copy still refers to it
    VariableRecord other = copy;
    other.releaseValue();
    EXPECT_EQ(other.valueAddress(), nullptr);
}

TEST(VariableTable, DefineIntVariable)
{
    VariableTable table;
    NameSet known;
    std::ostringstream out;

    EXPECT_FALSE(defineIntVariable("_", "1", known, table, out, false));
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(defineIntVariable("2x", "1", known, table, out, false));
    EXPECT_EQ(out.str(), "Varaible: 2x\n The name of variable should start with English character or _.\n>> ");
    EXPECT_TRUE(table.empty());
    EXPECT_TRUE(known.empty());

    out.str("");
    EXPECT_TRUE(defineIntVariable("a", "4294967297", known, table, out, false));
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].typeName, "int");
    EXPECT_EQ(table[0].name, "a");
    EXPECT_EQ(table[0].valueText, "4294967297");
    EXPECT_EQ(table[0].typeTag, VariableType::INT);
    ASSERT_NE(table[0].intVar, nullptr);
    EXPECT_EQ(table[0].intVar->value(), 1);  // a 32-bit reading that wraps
    EXPECT_EQ(table[0].intVar->getType(), "int");
    EXPECT_EQ(table[0].intVar->getName(), "a");
    EXPECT_EQ(names(known), "a;");

    // Held by the table and not to be overwritten: nothing changes.
    EXPECT_FALSE(defineIntVariable("a", "9", known, table, out, false));
    EXPECT_EQ(table[0].valueText, "4294967297");

    // The table decides, not the name set: a variable the set does not know is not
    // duplicated (the lookups would hide the new value behind the old one) ...
    table.push_back(stringRecord("b", "(2)"));
    EXPECT_FALSE(defineIntVariable("b", "5", known, table, out, false));
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1].valueText, "(2)");
    // ... and a name the set still holds after its variable went is defined again.
    table.erase(table.begin());
    EXPECT_TRUE(defineIntVariable("a", "3", known, table, out, false));
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1].valueText, "3");

    // Overwriting gives every record of the name the new text; tag and object stay.
    table.push_back(stringRecord("b", "(4)"));
    EXPECT_TRUE(defineIntVariable("b", "6", known, table, out, true));
    EXPECT_EQ(table[0].valueText, "6");
    EXPECT_EQ(table[0].typeTag, VariableType::STRING);
    EXPECT_EQ(table[0].stringVar->getValue(), "(2)");
    EXPECT_EQ(table[2].valueText, "6");
    EXPECT_EQ(out.str(), "");
}

TEST(VariableTable, RemoveVariable)
{
    // The table decides: a variable the name set does not know is removed all the same,
    // the first record of the name only.
    VariableTable table{stringRecord("a", "(1)"), stringRecord("b", "(2)"), stringRecord("a", "(3)")};
    NameSet known{"a", "c"};
    const std::weak_ptr<Variable<std::string>> first = table[0].stringVar;
    EXPECT_TRUE(removeVariable("a", known, table));
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1].valueText, "(3)");
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(names(known), "c;");
    EXPECT_TRUE(removeVariable("b", known, table));
    EXPECT_EQ(table.size(), 1u);

    // No such variable: nothing changes, even when the set still holds the name.
    EXPECT_FALSE(removeVariable("c", known, table));
    EXPECT_EQ(names(known), "c;");
    EXPECT_EQ(table.size(), 1u);
}

TEST(VariableTable, SubstituteVariables)
{
    const VariableTable table{stringRecord("a", "5"), stringRecord("b", "(2+3)"), stringRecord("x1", "9"),
                              stringRecord("a", "7")};
    const struct {
        const char* text;
        bool ok;
        const char* result;
        const char* known;
        const char* undefined;
    } cases[] = {
        {"a*(b-1)!", true, "5*((2+3)-1)!", "a;b;", ""},
        {"(a)", true, "(5)", "a;", ""},
        {"5!", true, "5!", "", ""},
        {"1.5+2", true, "1.5+2", "", ""},
        {"-3+a", true, "-3+5", "a;", ""},
        {"2*x+1", false, "2*x+1", "", "x;"},
        {"x1+1", true, "9+1", "x1;", ""},
        {"y1+x2", false, "y1+x2", "", "x2;y1;"},
        {"ab+a", false, "ab+5", "a;", "ab;"},
        {"a[1]", true, "5[1]", "a;", ""},
        // A number right before a name multiplies its value, which goes in brackets; a
        // longer name keeps its own value, and a name that is not defined stays as written.
        {"2a", true, "2(5)", "a;", ""},
        {"3a+1", true, "3(5)+1", "a;", ""},
        {"2.5a^2", true, "2.5(5)^2", "a;", ""},
        {"2b", true, "2(2+3)", "b;", ""},
        {"2x1", true, "2(9)", "x1;", ""},
        {"2x", false, "2x", "", "2x;"},
        {"2ab", false, "2ab", "", "2ab;"},
        {"a2", false, "a2", "", "a2;"},
        {"f(a,b)", false, "f(a,b)", "", "a,b;f;"},  // "," stays inside a token
        {"a==b", false, "a==b", "", "a==b;"},
        {"a~b", true, "5~(2+3)", "a;b;", ""},
        {"a mod b", false, "a mod b", "", "a mod b;"},
        {"", true, "", "", ""},
    };
    for (const auto& c : cases) {
        NameSet known{"stale"};
        NameSet undefined{"stale"};
        std::string result = "stale";
        EXPECT_EQ(substituteVariables(c.text, OPERATOR_CHARS, known, undefined, table, result), c.ok) << c.text;
        EXPECT_EQ(result, c.result) << c.text;
        EXPECT_EQ(names(known), c.known) << c.text;
        EXPECT_EQ(names(undefined), c.undefined) << c.text;
    }
}

TEST(VariableTable, SubstituteKeepsATrailingOperator)
{
    // No valid expression; the operator stays for the engine's checks to reject.
    const VariableTable table{stringRecord("a", "5")};
    NameSet known;
    NameSet undefined;
    std::string result;
    substituteVariables("a+", OPERATOR_CHARS, known, undefined, table, result);
    EXPECT_EQ(result, "5+");
    substituteVariables("a*(", OPERATOR_CHARS, known, undefined, table, result);
    EXPECT_EQ(result, "5*(");
}

TEST(VariableTable, EvaluateWithVariables)
{
    const VariableTable table{stringRecord("a", "12"), stringRecord("b", "(1+2)")};
    const struct {
        int mode;
        const char* text;
        const char* value;
        const char* evaluated;  // both out texts
        const char* console;
    } cases[] = {
        {0, "1 + 2", "3", "1+2", ""},
        {0, "a*2", "24", "12*2", ""},
        {0, "a * b", "36", "12*(1+2)", ""},
        {0, "7 mod 4", "7mod4", "7mod4", "Here are Undefined variables: 7mod4, \n"},  // blanks go first
        {0, "b==3", "b==3", "b==3", "Here are Undefined variables: b==3, \n"},  // "=" cuts no name
        {0, "(b)^2", "9", "((1+2))^2", ""},
        // Fraction mode keeps the exact value.
        {1, "1/3", "1|3", "1/3", ""},
        {1, "a/8", "3|2", "12/8", ""},
        {0, "x+1", "x+1", "x+1", "Here are Undefined variables: x, \n"},
        {0, "y*a+x", "y*12+x", "y*12+x", "Here are Undefined variables: x, y, \n"},
    };
    for (const auto& c : cases) {
        CalcEngine engine;
        engine.setMode(c.mode);
        NameSet known;
        NameSet undefined;
        std::string text = c.text;
        std::string statement = "stale";
        std::string substituted = "stale";
        std::ostringstream console;
        const CoreOutRedirect redirect(console);
        EXPECT_EQ(evaluateWithVariables(engine, text, statement, OPERATOR_CHARS, known, undefined, table, substituted),
                  c.value)
            << c.text;
        std::string blankFree = c.text;
        blankFree.erase(std::remove(blankFree.begin(), blankFree.end(), ' '), blankFree.end());
        EXPECT_EQ(text, blankFree) << c.text;
        EXPECT_EQ(statement, c.evaluated) << c.text;
        EXPECT_EQ(substituted, c.evaluated) << c.text;
        EXPECT_EQ(console.str(), c.console) << c.text;
    }
}

TEST(VariableTable, EvaluateWithVariablesGivesTheSyntaxErrorAsValue)
{
    const VariableTable table;
    CalcEngine engine;
    NameSet known;
    NameSet undefined;
    std::string text = "2**3";
    std::string statement;
    std::string substituted;
    const std::string value =
        evaluateWithVariables(engine, text, statement, OPERATOR_CHARS, known, undefined, table, substituted);
    EXPECT_FALSE(engine.getErrorText().empty());
    EXPECT_EQ(value, "hint> ===*=== syntax error ===*===\n\t > " + engine.getErrorText() +
                         "\n\t > type `:help` to view some rules.\n\n------------------------\n");
}

}  // namespace
}  // namespace vorlan
