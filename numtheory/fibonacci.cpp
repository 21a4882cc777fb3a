// Fibonacci numbers by GMP's mpz_fib_ui (fast doubling on the Lucas identities), and the
// list of terms by additions.
#include "numtheory/fibonacci.h"

#include <gmp.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "arith/gmp_text.h"
#include "engine/calc_engine.h"
#include "engine/limits.h"

namespace vorlan {
namespace {

// log10 of the golden ratio: F(n) has about n * LOG10_PHI digits.
constexpr double LOG10_PHI = 0.20898764024997873;

}  // namespace

std::int64_t maxFibonacciIndex() { return static_cast<std::int64_t>(MAX_RESULT_DIGITS / LOG10_PHI); }

std::int64_t maxFibonacciListIndex()
{
    // The terms up to F(n) hold about LOG10_PHI n^2 / 2 digits, plus a "," each.
    return static_cast<std::int64_t>(std::sqrt(2.0 * static_cast<double>(MAX_RESULT_DIGITS) / LOG10_PHI));
}

std::string fibonacciNumber(CalcEngine& engine, std::int64_t n, std::vector<std::string>& list, bool fill)
{
    if (n == 0) {
        engine.setResult("0");
        return "0";
    }
    const std::uint64_t m = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    // F(-m) = (-1)^(m+1) F(m): negative for an even m.
    auto sign = [n](std::uint64_t k) { return n < 0 && k % 2 == 0 && k > 0 ? "-" : ""; };
    GmpInteger value;
    mpz_fib_ui(value.get(), m);
    const std::string text = sign(m) + value.text();
    if (fill) {
        list.clear();
        list.reserve(m + 1);
        GmpInteger a, b;  // F(k), F(k+1)
        mpz_set_ui(b.get(), 1);
        for (std::uint64_t k = 0; k <= m; ++k) {
            list.push_back(sign(k) + a.text());
            mpz_add(a.get(), a.get(), b.get());
            mpz_swap(a.get(), b.get());
        }
        if (n < 0)
            std::reverse(list.begin(), list.end());
    }
    engine.setResult(text);
    return text;
}

}  // namespace vorlan
