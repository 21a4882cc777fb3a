// The registry of built-in functions and the argument-list services.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/calc_engine.h"
#include "interp/function_registry.h"
#include "interp/headless_window.h"
#include "interp/text_helpers.h"
#include "support/test_support.h"

namespace vorlan {
namespace {

// Checks the table of built-in functions, the splitting and expanding of argument lists, and the
// copies of the sorted lists that a window keeps. A registry is ready to use once constructed:
// names, prototypes and help texts are all read from it. parseArguments also writes into the
// table, so a test that calls it builds its own registry. expandEllipsis works without the
// registry; it takes its mode from an engine and leaves the reason for some refusals in that
// engine's trace. The names below stand in byte order, capitals before small letters, because they
// are compared position by position.
const char* const SORTED_NAMES[] = {
    "Collatz", "EulerBrackets", "EulerVarphi", "Factorial", "Factorise", "Farey", "Fibonacci",
    "IndefiniteEquation", "Jacobi", "Legendre", "Primes", "any2decimal", "binary2decimal", "binary2graycode",
    "binom", "continued_fraction", "cubicsum", "cubicsum2", "decimal2any", "decimal2binary", "decimal2fraction",
    "decimal2hex", "decimal2octal", "decimalToFraction", "det", "disp", "eq24", "exp", "expmod", "factorial",
    "factorise", "farey", "fibonacci", "firstfactor", "fix_variables", "gcd", "gcd2", "getValueFromMemAddr",
    "getprecision", "goldbach", "graycode2binary", "help", "hex2decimal", "index_of_prime", "iscomposite",
    "isprime", "ispseudoprime", "lcm", "len", "list_pi_x", "listfunctions", "listpseudoprimes", "ln", "log",
    "mobius", "nextMRprime", "nextprime", "norm_p", "octal2decimal", "ord_p", "p", "pi", "prevMRprime",
    "prevprime", "print3x1Maps", "printRecursiveSeries", "printSeries", "q_DuanwuPlus", "q_duanwu", "reverse",
    "reverse_plus", "round", "setprecision", "simplify", "solve", "solve_n3plus_until_m3_eq_p3",
    "solve_x3plusy3_zn", "sqrt", "sqrtn", "subset", "sum", "symbol", "trimzeros", "xor"};

TEST(FunctionRegistry, HoldsTheBuiltins)
{
    const FunctionRegistry registry;
    EXPECT_EQ(registry.size(), BUILTIN_COUNT);
    // Compares the whole list, so a missing, extra or misplaced name fails. A new built-in needs
    // its place in SORTED_NAMES as well as a new BUILTIN_COUNT; decimal2octal comes before
    // decimalToFraction because '2' sorts before 'T'.
    EXPECT_EQ(registry.sortedNames(), std::vector<std::string>(std::begin(SORTED_NAMES), std::end(SORTED_NAMES)));
    ASSERT_EQ(registry.sortedPrototypes().size(), BUILTIN_COUNT);
    EXPECT_EQ(registry.sortedPrototypes().front(), "Collatz(num)");
    EXPECT_EQ(registry.sortedPrototypes().back(), "xor(num1,num2)");

    // The interpreter dispatches on the name hash, so no two names may share one.
    std::set<std::uint64_t> hashes;
    for (const std::string& name : registry.sortedNames()) {
        hashes.insert(hashName(name));
        const FunctionInfo* info = registry.find(name);
        ASSERT_NE(info, nullptr) << name;
        // Holds even for pi, whose prototype shows no parameter: its entry stores one with an
        // empty name.
        EXPECT_GE(info->parameterCount, 1) << name;
        EXPECT_EQ(info->parameterCount, static_cast<int>(info->parameters.size())) << name;
        EXPECT_FALSE(info->helpString.empty()) << name;
    }
    // The set drops duplicates, so two names with the same hash would leave it one short of the
    // count.
    EXPECT_EQ(hashes.size(), BUILTIN_COUNT);

    // Lookup respects case: Det is unknown although det exists, and Factorial and factorial are
    // two separate entries.
    EXPECT_TRUE(registry.contains("det"));
    EXPECT_FALSE(registry.contains("Det"));
    EXPECT_FALSE(registry.contains("nosuch"));
    EXPECT_TRUE(registry.contains("Factorial") && registry.contains("factorial"));
}

TEST(FunctionRegistry, Prototypes)
{
    const FunctionRegistry registry;
    const std::vector<std::string>& prototypes = registry.sortedPrototypes();
    for (const char* expected :
         {"pi()", "det(A)", "gcd(num1,num2)", "getprecision(positiveinteger)", "setprecision(positiveinteger)",
          "printSeries(general_term,x,minValue,maxValue,delimiter)", "Jacobi(a,p,show)", "eq24(p1,p2,p3,p4)",
          "continued_fraction(num,expression,detail,tex)", "firstfactor(positiveInteger)",
          "printRecursiveSeries(Iteration_expression,general_item,initialValue,total_items,delimiter,line_number)"})
        EXPECT_NE(std::find(prototypes.begin(), prototypes.end(), expected), prototypes.end()) << expected;
    // '(' sorts before digits, letters and '_', so the prototypes keep the order of the names:
    // gcd(num1,num2) still comes before the prototype of gcd2.
    EXPECT_TRUE(std::is_sorted(prototypes.begin(), prototypes.end()));

    // The stored notes stay out of the prototypes.
    const FunctionInfo* info = registry.find("getprecision");
    // An ASSERT, because the next check reads through the pointer.
    ASSERT_NE(info, nullptr);
    // Each parameter is a pair of its name and a stored text. That text can be a note, as here, or
    // a value such as the 8 of setprecision; the prototype shows only the name.
    EXPECT_EQ(info->parameters, (std::vector<std::pair<std::string, std::string>>{
                                    {"positiveinteger", "parameter is not required."}}));
    EXPECT_EQ(registry.find("setprecision")->parameters.front().second, "8");
    // One pair of empty strings, not an empty list: this gives pi a parameter count of 1 and still
    // the prototype pi().
    EXPECT_EQ(registry.find("pi")->parameters, (std::vector<std::pair<std::string, std::string>>{{"", ""}}));
}

TEST(FunctionRegistry, HelpTexts)
{
    const FunctionRegistry registry;
    // The texts are compared byte for byte, so line breaks count too: the two Fibonacci entries
    // share one text, which ends in a newline.
    const struct {
        const char* name;
        const char* help;
    } cases[] = {
        {"binary2decimal", "Convert binary to decimal.\n二进制转十进制\n\nExample: binary2decimal(1010)"},
        {"exp", "e^x 指数函数\n\nExample: exp() 等同于 exp(0)\nexp(1)"},
        {"factorial", "阶乘函数\n\nExample: factorial(9) 等同于输入  9!"},
        {"fix_variables", "是否锁定已经定义的变量\n参数为: 1 或 0, 分别代表锁定和解锁\n\nExample: fix_variables(1)"},
        {"getValueFromMemAddr",
         "根据变量地址返回变量的值\n使用 :list 列出所有变量, 会看到有变量地址\nExample: getValueFromMemAddr(00B6B9E0)"},
        {"round", "round(3.14)=3; round(-3.14)=-3; round(-3.5)=-4"},
        {"simplify", "Simplify polynomial. Try `simplify(x+2-3x+x^2-3x^2)`."},
        {"pi", "pi() will return the number pi, and pi(x) will return the number of primes which are less or equal "
               "to x."},
        {"listfunctions", "List all functions which have been registered in system.\nIf the bool==1, then display "
                          "the prototype of the function."},
        {"Fibonacci", "Return the nth item of Fibonacci series.\nType Fibonacci(n,true) or Fibonacci(n,yes) will "
                      "print the Fibonacci series.\nThe second parameter also can be written `True`,`t`,`Yes` or "
                      "`y`.\n"},
        {"fibonacci", "Return the nth item of Fibonacci series.\nType Fibonacci(n,true) or Fibonacci(n,yes) will "
                      "print the Fibonacci series.\nThe second parameter also can be written `True`,`t`,`Yes` or "
                      "`y`.\n"},
        {"IndefiniteEquation",
         "Solve the indefinite equation ax+by=c.\nTo solve the equation like a1*x1+a2*x2+...+aK*xK=b,\ninput "
         "`IndefiniteEquation(a1,a2,...,aK;b)`.\nFor the case b=1, just input `IndefiniteEquation(a1,a2,...,aK)`."},
        {"eq24", "算廿四"},
        {"continued_fraction",
         "将小数或分数转换为连分数\n也可以计算连分数\n例如: 将 677/263 写为连分数\n则可以输入:\nin> "
         "continued_fraction(677/263)\n\n这将输出:\n(2,1,1,2,1,6,1,4)\n\n还可以输出连分数表达式,或输出详细计算步骤,"
         "或输出 tex 代码.\n\n语法: continued_fraction(num,expression,detail,tex)\n\n计算连分数(3,5,1,1,2)\n则可以输入:"
         "\nin> continued_fraction(3,5,1,1,2)\n\n更多用法请尝试:\n\ncontinued_fraction(2,4,...,11)\n"
         "continued_fraction(1,2,4,...,10)\n"},
        {"printRecursiveSeries",
         "打印由递推公式所定义的数列的前N项\n例如: 打印 n^2, n 初值为 1.\n则可以输入:\nin> "
         "printRecursiveSeries(n^2,n,1,10,;)\n最后一个参数是分隔符, 默认是逗号, 也可以使用`\\n`,`\\t`,`\\n\\n`."},
        {"isprime", "Determine if the given number is a prime number."},
        {"ispseudoprime", "Determine if the given number is a prime number."},
        {"det", "Return the determinant of matrix A."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(registry.find(c.name)->helpString, c.help) << c.name;

    // Starts with old text to show that helpText replaces the string and does not append. A known
    // name gives its help text, a blank line and the usage with the prototype; an unknown one
    // gives only the hint.
    std::string out = "stale";
    registry.helpText("isprime", out);
    EXPECT_EQ(out, "Determine if the given number is a prime number.\n\nUsage:\nisprime(positiveinteger)\n");
    registry.helpText("nosuch", out);
    EXPECT_EQ(out, "hint> Function `nosuch` is not found.");
    registry.helpText("Det", out);
    EXPECT_EQ(out, "hint> Function `Det` is not found.");
}

TEST(FunctionRegistry, ReinstallingGivesTheSameTable)
{
    FunctionRegistry registry;
    std::vector<std::string> pieces;
    // Parsing stores the argument as the parameter's text, so the 8 of setprecision becomes 20
    // until the functions are installed again.
    registry.parseArguments("setprecision", "20", pieces);
    EXPECT_EQ(registry.find("setprecision")->parameters.front().second, "20");
    registry.installFunctions();
    EXPECT_EQ(registry.find("setprecision")->parameters.front().second, "8");
    // Installing resets the entries and leaves the prototypes empty, so they must be built again
    // before the sorted lists that hold them are refreshed.
    EXPECT_EQ(registry.find("gcd")->prototype, "");
    registry.buildPrototypes();
    registry.refreshSortedLists();
    EXPECT_EQ(registry.size(), BUILTIN_COUNT);
    EXPECT_EQ(registry.find("gcd")->prototype, "gcd(num1,num2)");
    EXPECT_EQ(registry.sortedNames().size(), BUILTIN_COUNT);

    // fillSortedList appends to what the list holds.
    std::vector<std::string> list{"zzz"};
    registry.fillSortedList(list, false);
    EXPECT_EQ(list.size(), BUILTIN_COUNT + 1);
    // zzz went in first and ends up last, where it belongs after xor. Names simply added at the
    // end would leave xor last.
    EXPECT_EQ(list.back(), "zzz");
    // This call replaces the contents, unlike fillSortedList: the names and zzz are gone
    // afterwards. The flag chooses prototypes when true and names when false.
    registry.getSortedList(list, true);
    EXPECT_EQ(list, registry.sortedPrototypes());
}

TEST(FunctionRegistry, ParseArguments)
{
    FunctionRegistry registry;
    // A known function gets one piece for each parameter: missing arguments become empty strings,
    // and surplus ones make the call fail with the first pieces kept. In "1,2," the last comma
    // opens a third, empty argument, too many for gcd. Commas inside parentheses split as well, so
    // f(1,2) becomes two arguments and isprime keeps only "f(1".
    const struct {
        const char* name;
        const char* arguments;
        bool ok;
        std::vector<std::string> pieces;
    } cases[] = {
        {"gcd", "7", true, {"7", ""}},
        {"gcd", "1,2,3", false, {"1", "2"}},
        {"gcd", ",", true, {"", ""}},
        {"gcd", "", true, {"", ""}},
        {"gcd", "1,2,", false, {"1", "2"}},
        {"Jacobi", "3,5", true, {"3", "5", ""}},
        {"Jacobi", "3,5,show,x", false, {"3", "5", "show"}},
        {"isprime", "2^31-1", true, {"2^31-1"}},
        {"isprime", "f(1,2)", false, {"f(1"}},
        {"pi", "", true, {""}},
        {"nosuch", "1", false, {}},
    };
    for (const auto& c : cases) {
        // The old entry must disappear in each case, even for an unknown function, which leaves
        // the list empty.
        std::vector<std::string> pieces{"stale"};
        EXPECT_EQ(registry.parseArguments(c.name, c.arguments, pieces), c.ok) << c.name << "(" << c.arguments << ")";
        EXPECT_EQ(pieces, c.pieces) << c.name << "(" << c.arguments << ")";
    }
}

// One call of expandEllipsis: mode is set on the engine beforehand, and trace is all that the
// engine's trace may hold afterwards, empty where a refusal gives no reason.
struct EllipsisCase {
    int mode;
    const char* text;
    bool ok;
    std::vector<std::string> items;
    const char* trace;
};

// The items before the dots decide what the last number means. With a constant difference it is a
// bound: 2,4,..,11 stops at 10, the last step that does not pass it. With a constant ratio, or two
// equal items, it is a count: 1,2,4,...,5 gives the five items up to 16, and 7,7,...,3 gives three
// sevens. A count of 0 gives an empty list and still succeeds.
TEST(ExpandEllipsis, ListsAndProgressions)
{
    const EllipsisCase cases[] = {
        {0, "12", true, {"12"}, ""},
        {0, "4,6", true, {"4", "6"}, ""},
        {0, ",5", true, {"", "5"}, ""},
        {0, "1/2,3", true, {"0.5", "3"}, ""},
        {1, "1/2,3", true, {"(1/2)", "3"}, ""},
        {2, "1/2,3", true, {"(1/2)", "3"}, ""},
        {0, "2,4,...,20", true, {"2", "4", "6", "8", "10", "12", "14", "16", "18", "20"}, ""},
        {0, "2,4,..,11", true, {"2", "4", "6", "8", "10"}, ""},
        {0, "1,3,5,...,9", true, {"1", "3", "5", "7", "9"}, ""},
        {0, "10,8,...,1", true, {"10", "8", "6", "4", "2"}, ""},
        {0, "3,2*3,...,15", true, {"3", "6", "9", "12", "15"}, ""},
        {0, "1,2,4,...,10", true, {"1", "2", "4", "8", "16", "32", "64", "128", "256", "512"}, ""},
        {0, "1,2,4,...,5", true, {"1", "2", "4", "8", "16"}, ""},
        {0, "7,7,...,3", true, {"7", "7", "7"}, ""},
        {0, "5,5,...,0", true, {}, ""},
        {0, "4,5,...,4", true, {"4"}, ""},
        {0, "1,1.5,...,3", true, {"1", "1.5", "2.0", "2.5"}, ""},  // "3.0" is not the text "3"
        {0, "5,3,...,9", false, {"5", "3", "...", "9"}, "The last item 9 is greater than the first item 5.\n"},
        {0, "3,5,...,1", false, {"3", "5", "...", "1"}, "The last item 1 is less than the first item 3.\n"},
        {0, "1,1,...,-2", false, {"1", "1", "...", "-2"}, "Error> The last number -2 should be positive.\n"},
        {0, "1,1,1,...,-2", false, {"1", "1", "1", "...", "-2"}, ""},
        {0, "0,2,4,...,5", true, {"0", "2", "4"}, ""},
        {0, "0,1,3,...,5", false, {"0", "1", "3", "...", "5"}, ""},
        {0, "1,2,5,...,5", false, {"1", "2", "5", "...", "5"}, ""},
        {0, "1,2,...", false, {"1", "2", "..."}, ""},
        {0, "1,...,5", false, {"1", "...", "5"}, ""},
        {0, "1,2,3,...,x", false, {"1", "2", "3", "...", "x"}, ""},
        {0, "1,x,3", false, {"1", "x", "3"}, ""},
    };
    for (const EllipsisCase& c : cases) {
        CalcEngine engine;
        // The mode decides how a quotient is written: 1/2 becomes 0.5 in mode 0 and (1/2) in modes
        // 1 and 2.
        engine.setMode(c.mode);
        std::vector<std::string> items{"stale"};
        EXPECT_EQ(expandEllipsis(engine, c.text, items, ','), c.ok) << c.mode << " " << c.text;
        // A refused list still leaves its pieces as they were split, dots included: 5,3,...,9
        // gives 5, 3, ... and 9.
        EXPECT_EQ(items, c.items) << c.mode << " " << c.text;
        EXPECT_EQ(engine.getTrace().str(), c.trace) << c.mode << " " << c.text;
    }
}

TEST(ExpandEllipsis, RefusesListsBeyondTheLimits)
{
    const std::string refusal = std::string(ELLIPSIS_TOO_LONG_TEXT) + "\n";
    // The last text asks for only 100000 items, fewer than MAX_ELLIPSIS_ITEMS, and is refused all
    // the same. Its items are powers of ten, each one digit longer than the one before, about five
    // thousand million digits in all.
    for (const char* text : {"1,2,...,10000000000000000000000000", "1,1,...,10000000000000000000",
                             "5,3,...,-100000000000000000000", "1,2,4,...,10000000000", "1,10,100,...,100000"}) {
        CalcEngine engine;
        std::vector<std::string> items;
        EXPECT_FALSE(expandEllipsis(engine, text, items, ',')) << text;
        EXPECT_EQ(engine.getTrace().str(), refusal) << text;
    }
    // Just inside the limit the list is written out.
    if (test::sanitized())
        return;
    CalcEngine engine;
    std::vector<std::string> items;
    EXPECT_TRUE(expandEllipsis(engine, "1,2,...,1000000", items, ','));
    // From 1 to 1000000 in steps of 1 is exactly the greatest number of items, so the limit itself
    // is still allowed.
    ASSERT_EQ(items.size(), MAX_ELLIPSIS_ITEMS);
    EXPECT_EQ(items.back(), "1000000");
}

TEST(HeadlessWindow, CopiesTheSortedLists)
{
    HeadlessWindow window;
    EXPECT_EQ(window.functionNames(), window.functionRegistry().sortedNames());
    EXPECT_EQ(window.functionPrototypes(), window.functionRegistry().sortedPrototypes());
    // Keeps the two comparisons above from passing on empty lists.
    EXPECT_EQ(window.functionNames().size(), BUILTIN_COUNT);
    EXPECT_FALSE(window.matrixInputState().literalOpen);
}

}  // namespace
}  // namespace vorlan
