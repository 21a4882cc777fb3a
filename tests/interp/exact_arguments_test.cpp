// The root of a quotient is the root of the quotient itself, correctly rounded, in both
// modes; it used to root the quotient rounded to the precision, and about one root in six
// had a wrong last digit.
#include <gmp.h>

#include <random>
#include <string>

#include <gtest/gtest.h>

#include "arith/gmp_text.h"
#include "support/session.h"
#include "support/test_support.h"

namespace vorlan {
namespace {

// The digits of sqrt(n/d) with `places` decimals, rounded half up, as a root of an exact
// number is written: the floor of the root at one more decimal, then its last digit rounds.
std::string referenceRoot(const std::string& n, const std::string& d, unsigned long places)
{
    GmpInteger root(n);
    const GmpInteger denominator(d);
    GmpInteger scale;
    mpz_ui_pow_ui(scale.get(), 10, 2 * (places + 1));
    mpz_mul(root.get(), root.get(), scale.get());
    mpz_fdiv_q(root.get(), root.get(), denominator.get());
    mpz_sqrt(root.get(), root.get());
    if (mpz_fdiv_q_ui(root.get(), root.get(), 10) >= 5)
        mpz_add_ui(root.get(), root.get(), 1);
    std::string digits = root.text();
    if (digits.size() <= places)
        digits.insert(0, places + 1 - digits.size(), '0');
    digits.insert(digits.size() - places, 1, '.');
    return digits;
}

std::string outLine(const std::string& output)
{
    const auto at = output.find("out> ");
    return at == std::string::npos ? output : output.substr(at + 5, output.find('\n', at) - at - 5);
}

TEST(ExactArguments, TheRootOfAQuotientIsCorrectlyRoundedInBothModes)
{
    auto& rng = test::rng();
    const int rounds = test::sanitized() ? 40 : 300;
    for (const char* mode : {":mode=numerical", ":mode=fraction"}) {
        for (const unsigned long places : {1UL, 8UL, 21UL}) {
            test::Session session;
            session.run(mode);
            session.run("setprecision(" + std::to_string(places) + ")");
            for (int round = 0; round < rounds; ++round) {
                const std::string n = test::randomDigits(std::uniform_int_distribution<std::size_t>(1, 12)(rng));
                const std::string d = test::randomDigits(std::uniform_int_distribution<std::size_t>(1, 7)(rng));
                const char bar = round % 2 == 0 ? '/' : '|';
                const bool negative = round % 7 == 0;
                const std::string input = std::string("sqrt(") + (negative ? "-" : "") + n + bar + d + ")";
                const std::string expected = referenceRoot(n, d, places) + (negative ? "*i" : "");
                EXPECT_EQ(outLine(session.run(input)), expected) << mode << " precision " << places << ": " << input;
            }
        }
    }
}

}  // namespace
}  // namespace vorlan
