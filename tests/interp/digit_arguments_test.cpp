// A digit argument is read as its number wherever a built-in reads digits: a call with
// leading zeros answers what the same call without them answers, in every mode, and only
// its "in> " echo stays as typed. The built-ins that take their argument as a text (len,
// reverse, the octal, hexadecimal and binary texts, disp and det) keep the zeros.
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "support/session.h"

namespace vorlan {
namespace {

// The Result text without its first line, the "in> " echo, and what went to the
// standard output.
std::pair<std::string, std::string> answer(const std::string& mode, const std::string& call)
{
    test::Session session;
    if (!mode.empty())
        session.run(":mode=" + mode);
    const std::string result = session.run(call);
    const std::size_t lineEnd = result.find('\n');
    EXPECT_EQ(result.compare(0, 4, "in> "), 0) << call;
    return {lineEnd == std::string::npos ? std::string() : result.substr(lineEnd + 1), session.console.str()};
}

TEST(DigitArguments, LeadingZerosAnswerAsTheNumber)
{
    // {with leading zeros, without}
    const std::pair<const char*, const char*> calls[] = {
        {"gcd(12,06)", "gcd(12,6)"},
        {"gcd(00,06)", "gcd(0,6)"},
        {"gcd(-06,09)", "gcd(-6,9)"},
        {"lcm(04,06)", "lcm(4,6)"},
        {"gcd2(012,018)", "gcd2(12,18)"},
        {"cubicsum(10,03)", "cubicsum(10,3)"},
        {"cubicsum(3,00)", "cubicsum(3,0)"},
        {"cubicsum2(04,05,029)", "cubicsum2(4,5,29)"},
        {"exp(01)", "exp(1)"},
        {"isprime(091)", "isprime(91)"},
        {"isprime(-07)", "isprime(-7)"},
        {"iscomposite(09)", "iscomposite(9)"},
        {"q_duanwu(05)", "q_duanwu(5)"},
        {"goldbach(010)", "goldbach(10)"},
        {"Fibonacci(010)", "Fibonacci(10)"},
        {"EulerBrackets(01,02,03)", "EulerBrackets(1,2,3)"},
        {"continued_fraction(01,02,03)", "continued_fraction(1,2,3)"},
        {"expmod(02,010,07)", "expmod(2,10,7)"},
        {"binom(-05,02)", "binom(-5,2)"},
        {"any2decimal(101,02)", "any2decimal(101,2)"},
        {"decimal2any(-010,02)", "decimal2any(-10,2)"},
        {"sqrtn(-08,03)", "sqrtn(-8,3)"},
        {"reverse_plus(012,03)", "reverse_plus(12,3)"},
        {"listfunctions(01)", "listfunctions(1)"},
        {"IndefiniteEquation(025,-013,07;04)", "IndefiniteEquation(25,-13,7;4)"},
        {"IndefiniteEquation(03,05)", "IndefiniteEquation(3,5)"},
        {"solve_n3plus_until_m3_eq_p3(05,5)", "solve_n3plus_until_m3_eq_p3(5,5)"},
        {"eq24(03,03,08,08)", "eq24(3,3,8,8)"},
        {"printRecursiveSeries(a_n+1,a_n,01,05)", "printRecursiveSeries(a_n+1,a_n,1,5)"},
        {"sum(n^2,n,-03,03)", "sum(n^2,n,-3,3)"},
        {"factorial(00)", "factorial(0)"},
    };
    for (const char* mode : {"", "fraction", "polyn"}) {
        for (const auto& [padded, plain] : calls) {
            EXPECT_EQ(answer(mode, padded), answer(mode, plain)) << "mode " << mode << ": " << padded;
        }
    }
}

TEST(DigitArguments, TextArgumentsKeepTheirZeros)
{
    // {call, Result text after the echo}
    const std::pair<const char*, const char*> calls[] = {
        {"len(0123)", "out> 4\n"},
        {"reverse(0120)", "out> 0210\n"},
        {"octal2decimal(017)", "out> 15\n"},
        {"any2decimal(017,10)", "out> 15\n"},
        {"xor(1,0011)", "out> 0010\n"},
        {"binary2graycode(0001)", "out> 0001\n"},
        {"disp(05)", "out> 05\n"},
    };
    for (const auto& [call, shown] : calls) {
        const std::string text = answer("", call).first;
        EXPECT_EQ(text.substr(0, text.find('\n') + 1), shown) << call;
    }
}

}  // namespace
}  // namespace vorlan
