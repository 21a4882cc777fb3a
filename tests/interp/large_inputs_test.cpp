// Inputs too long to write into a transcript, run through the headless runner: each once
// hung or ran away with memory; now each gives its answer or one refusal line at once.
#include <gmpxx.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/calc_engine.h"
#include "engine/console.h"
#include "interp/headless_window.h"
#include "interp/interpreter.h"
#include "interp/matrix.h"
#include "interp/variable_table.h"
#include "support/session.h"
#include "support/transcript.h"

namespace vorlan::test {
namespace {

// The "out> " line of a runner answer, without its prefix.
std::string resultLine(const std::string& output)
{
    const auto at = output.find("out> ");
    if (at == std::string::npos)
        return "(no out> line in: " + output.substr(0, 200) + ")";
    return output.substr(at + 5, output.find('\n', at) - at - 5);
}

std::vector<std::string> run(const std::vector<std::string>& inputs)
{
    std::vector<TranscriptCase> cases;
    for (const std::string& input : inputs)
        cases.push_back({0, input, {}});
    return runInputs(VORLAN_RUN_PATH, cases);
}

class LargeInputs : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::string(VORLAN_RUN_PATH).empty() || !std::filesystem::exists(VORLAN_RUN_PATH))
            GTEST_SKIP() << "vorlan_run is not built";
    }

    // Runs the inputs of `cases` in one runner; each result line must be its expected
    // text, but where that is empty (an input that only sets the mode or the precision).
    static void expectResultLines(const std::vector<std::pair<std::string, std::string>>& cases)
    {
        std::vector<std::string> inputs;
        for (const auto& c : cases)
            inputs.push_back(c.first);
        const auto outputs = run(inputs);
        ASSERT_EQ(outputs.size(), cases.size());
        for (std::size_t i = 0; i < cases.size(); ++i) {
            if (cases[i].second.empty())
                continue;
            const std::string line = resultLine(outputs[i]);
            EXPECT_TRUE(line == cases[i].second) << cases[i].first << " -> " << line.substr(0, 100) << " ("
                                                  << line.size() << " characters)";
        }
    }
};

TEST_F(LargeInputs, ALongSymbolicSumIsBuiltTermByTerm)
{
    std::string input = "1";
    for (int i = 0; i < 10000; ++i)
        input += "-x";
    std::string expected;
    for (int i = 0; i < 10000; ++i)
        expected += "-x";
    expected += "+1";
    const auto outputs = run({input, "2+x-y-x+3"});
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(resultLine(outputs[0]), expected);
    EXPECT_EQ(resultLine(outputs[1]), "x-y-x+5");
}

// Bareiss on GMP integers, the reference for the determinants the runner prints.
mpz_class referenceDeterminant(std::vector<mpz_class> a, std::size_t n)
{
    int sign = 1;
    mpz_class previous = 1;
    for (std::size_t k = 0; k + 1 < n; ++k) {
        if (a[k * n + k] == 0) {
            std::size_t pivot = k + 1;
            while (pivot < n && a[pivot * n + k] == 0)
                ++pivot;
            if (pivot == n)
                return 0;
            for (std::size_t j = 0; j < n; ++j)
                std::swap(a[k * n + j], a[pivot * n + j]);
            sign = -sign;
        }
        for (std::size_t i = k + 1; i < n; ++i)
            for (std::size_t j = k + 1; j < n; ++j)
                a[i * n + j] = (a[i * n + j] * a[k * n + k] - a[i * n + k] * a[k * n + j]) / previous;
        previous = a[k * n + k];
    }
    return sign * a[n * n - 1];
}

std::string digitMatrix(std::size_t n, std::vector<mpz_class>& values)
{
    std::mt19937 random(static_cast<unsigned>(n));
    std::string text = "det([";
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            const unsigned digit = random() % 10;
            values.emplace_back(digit);
            text += std::to_string(digit) + (j + 1 < n ? "," : "");
        }
        text += i + 1 < n ? ";" : "])";
    }
    return text;
}

// An upper triangular matrix of n rows of `digits`-digit integers (zeros below the
// diagonal), whose determinant is the product of its diagonal.
std::string triangularMatrix(std::size_t n, std::size_t digits, mpz_class& determinant)
{
    std::mt19937 random(static_cast<unsigned>(n * 31 + digits));
    determinant = 1;
    std::string text = "det([";
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            std::string element = "0";
            if (j >= i) {
                element = std::string(1, static_cast<char>('1' + random() % 9));
                for (std::size_t k = 1; k < digits; ++k)
                    element += static_cast<char>('0' + random() % 10);
                if (random() % 2 == 1)
                    element = "-" + element;
            }
            if (j == i)
                determinant *= mpz_class(element);
            text += element + (j + 1 < n ? "," : "");
        }
        text += i + 1 < n ? ";" : "])";
    }
    return text;
}

// The integer determinant is refused by the seconds its multimodular computation and the
// reading of its elements take: 400 rows of 2-digit integers and 300 rows of 9-digit ones
// are computed (a fraction of a second), 700 rows of digits (some 3 s) and 600 rows of
// 9-digit integers refused.
TEST_F(LargeInputs, IntegerDeterminantsAreExactAndHugeOnesRefused)
{
    std::vector<mpz_class> small;
    std::vector<mpz_class> unused;
    mpz_class twoDigits;
    mpz_class nineDigits;
    mpz_class unusedDeterminant;
    const auto outputs = run({digitMatrix(60, small), triangularMatrix(400, 2, twoDigits),
                              triangularMatrix(300, 9, nineDigits), digitMatrix(700, unused),
                              triangularMatrix(600, 9, unusedDeterminant)});
    ASSERT_EQ(outputs.size(), 5u);
    EXPECT_EQ(resultLine(outputs[0]), referenceDeterminant(small, 60).get_str());
    EXPECT_EQ(resultLine(outputs[1]), twoDigits.get_str());
    EXPECT_EQ(resultLine(outputs[2]), nineDigits.get_str());
    for (std::size_t i : {3u, 4u})
        EXPECT_EQ(resultLine(outputs[i]),
                  "The determinant of a matrix this large with elements this long is too large to compute.");
}

std::string polynomial(int terms, int shift, const char* decimals = "")
{
    std::string text;
    for (int i = 0; i < terms; ++i)
        text += (i ? "+" : "") + std::to_string(i % 7 + shift) + decimals + "x^" + std::to_string(i);
    return "(" + text + ")";
}

TEST_F(LargeInputs, PolynomialProductsAreSummedByExponentOrRefused)
{
    // (1 + x + ... + x^999)^2 has the coefficients 1, 2, ..., 1000, ..., 2, 1.
    std::string ones;
    for (int i = 0; i < 1000; ++i)
        ones += (i ? "+x^" : "(1+x^") + std::to_string(i ? i : 1);
    ones.replace(0, 6, "(1");
    ones += ")";
    // Coefficients with decimals are multiplied as texts, by the work of their pairs: a
    // million pairs of short decimals are computed, 1.7 million refused.
    const std::string decimals = polynomial(1000, 1, ".5");
    const auto outputs = run({":mode=polyn", ones + "*" + ones, polynomial(6000, 1) + "*" + polynomial(6000, 2),
                              decimals + "*" + polynomial(1000, 2, ".5"),
                              polynomial(1300, 1, ".5") + "*" + polynomial(1300, 2, ".5")});
    ASSERT_EQ(outputs.size(), 5u);
    const std::string square = resultLine(outputs[1]);
    EXPECT_EQ(square.substr(0, 25), "x^1998+2x^1997+3x^1996+4x");
    EXPECT_NE(square.find("+1000x^999+999x^998+"), std::string::npos);
    EXPECT_TRUE(square.ends_with("+3x^2+2x^1+1"));
    // 36 million pairs of integers are one product on FLINT, measured by the digits it writes.
    const std::string integerProduct = resultLine(outputs[2]);
    EXPECT_EQ(integerProduct.substr(0, 40), "2x^11998+22x^11997+75x^11996+113x^11995+");
    EXPECT_TRUE(integerProduct.ends_with("+30x^3+16x^2+7x^1+2")) << integerProduct.substr(integerProduct.size() - 60);
    const std::string decimalProduct = resultLine(outputs[3]);
    EXPECT_EQ(decimalProduct.substr(0, 44), "48.75x^1998+83.50x^1997+105.25x^1996+115.00x");
    EXPECT_TRUE(decimalProduct.ends_with("+43.00x^3+24.25x^2+11.50x^1+3.75"));
    EXPECT_EQ(resultLine(outputs[4]), "The product would need too many products of terms; it is too large to compute.");
}

const char* const TOO_LARGE = "The result would have more than 10000000 digits; it is too large to compute.";
const char* const FRACTIONS_TOO_LONG = "The fraction arithmetic would take more than 3 seconds; it is too long to compute.";
const char* const DIVISIONS_TOO_LONG =
    "The divisions and roots would take more than 3 seconds at this precision; it is too long to compute.";

std::string power(unsigned long base, unsigned long exponent)
{
    mpz_class value;
    mpz_ui_pow_ui(value.get_mpz_t(), base, exponent);
    return value.get_str();
}

// A product is measured by its operands' digits, as a power is, in every mode: one of
// 10000000 digits is computed, one of 10000001 refused before anything is computed, and
// a product whose operands' lengths leave both open is computed and measured.
TEST_F(LargeInputs, ProductsPastTenMillionDigitsAreRefusedInEveryMode)
{
    const std::string tenMillion = power(10, 9999999);
    const std::string nines(5000000 - 1, '9');
    const std::string squareOfNines = nines + "8" + std::string(5000000 - 1, '0') + "1";  // (10^5000000-1)^2
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"10^4999999*10^5000000", tenMillion},
        {"10^5000000*10^5000000", TOO_LARGE},
        {"10^9999999*10^9999999", TOO_LARGE},
        {"7^(10^7)*7^(10^7)*7^(10^7)", TOO_LARGE},
        {"(10^6000000)^2", TOO_LARGE},
        {"(10^6000000*10^6000000) mod 7", TOO_LARGE},
        {"(10^4999999*10^5000000) mod 7", "6"},
        {"(10^5000000-1)*(10^5000000-1)", squareOfNines},
        {"(10^5000000-1)*(10^5000000+1)", std::string(10000000, '9')},
        {"(10^5000000+1)*(10^5000000+1)", TOO_LARGE},
        {":mode=fraction", ""},
        {"10^4999999*10^5000000", tenMillion},
        {"10^5000000*10^5000000", TOO_LARGE},
        {"(10^6000000)^2", TOO_LARGE},
        {":mode=polyn", ""},
        {"10^4999999*10^5000000", tenMillion},
        {"10^5000000*10^5000000", TOO_LARGE},
    };
    expectResultLines(cases);
}

// Sums, differences, products and quotients of long fractions are estimated by the
// digits they multiply and reduce, before the powers are computed: each case below is
// computed and the next, a little longer, refused.
TEST_F(LargeInputs, ArithmeticOnLongFractionsIsEstimatedBeforeItStarts)
{
    const unsigned long n = 1600000;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {":mode=fraction", ""},
        {"(2/3)^(1600000)+(3/5)^(1600000)", mpz_class(mpz_class(power(10, n)) + mpz_class(power(9, n))).get_str() + "|" +
                                                power(15, n)},
        {"(2/3)^(1610000)+(3/5)^(1610000)", FRACTIONS_TOO_LONG},
        {"(2/3)^(2970000)*(3/5)^(2970000)", power(2, 2970000) + "|" + power(5, 2970000)},
        {"(2/3)^(2980000)*(3/5)^(2980000)", FRACTIONS_TOO_LONG},
        {"(2/3)^(3480000)-(2/3)^(3480000)", "0"},
        {"(2/3)^(3490000)-(2/3)^(3490000)", FRACTIONS_TOO_LONG},
        {"(2/3)^(5140000)*(3/2)^(5140000)", "1"},
        {"(2/3)^(5150000)*(3/2)^(5150000)", FRACTIONS_TOO_LONG},
        {"(2/3)^(10^7)-(2/3)^(10^7)", FRACTIONS_TOO_LONG},
        {"(2/3)^(5*10^6)+(3/5)^(5*10^6)", FRACTIONS_TOO_LONG},
    };
    expectResultLines(cases);
}

// The divisions and roots of a statement are added up at the precision before the first
// of them: one quotient of 6578947 decimals is computed, of 6578948 refused; two
// quotients and their sum are measured together.
TEST_F(LargeInputs, DivisionsAtAHighPrecisionAreAddedUpBeforeTheFirst)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"setprecision(6578947)", ""},
        {"1/3", "0." + std::string(6578947, '3')},
        {"setprecision(6578948)", ""},
        {"1/3", DIVISIONS_TOO_LONG},
        {"setprecision(4166666)", ""},
        {"1/3+1/3", "0." + std::string(4166666, '6')},
        {"setprecision(4166667)", ""},
        {"1/3+1/3", DIVISIONS_TOO_LONG},
        {"setprecision(2000000)", ""},
        {"1/3-1/3+1/3-1/3", "0." + std::string(2000000, '0')},
        {"1/3-1/3+1/3-1/3+1/3-1/3+1/3-1/3", DIVISIONS_TOO_LONG},
        {"2^0.5-2^0.5+2^0.5-2^0.5+2^0.5", DIVISIONS_TOO_LONG},
    };
    expectResultLines(cases);
}

// getValueFromMemAddr looks a variable up by the address ":list" shows, which differs
// between runs: the session runs in this process.
TEST(VariableAddresses, NumbersBeyondThirtyTwoBitsAreShownAsTyped)
{
    Session session;
    const VariableTable& table = session.table;
    const auto execute = [&session](const std::string& line) { return session.run(line); };
    EXPECT_NE(execute("n=4294967297").find("value: 4294967297\n"), std::string::npos);
    EXPECT_NE(execute("m=3494773173.1").find("value: 3494773173.1\n"), std::string::npos);
    EXPECT_NE(execute("k=1.25").find("value: 1.25\n"), std::string::npos);
    ASSERT_EQ(table.size(), 3u);
    for (const auto& [index, shown] : {std::pair{0, "4294967297"}, {1, "3494773173.1"}, {2, "1.25"}}) {
        const std::string call = "getValueFromMemAddr(" + addressText(table[index].valueAddress()) + ")";
        EXPECT_EQ(execute(call), "in> " + call + "\n" + shown + "\n\n>> ");
    }
}

}  // namespace
}  // namespace vorlan::test
