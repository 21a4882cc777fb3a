#include "numtheory/factorial_factorisation.h"

#include <gmp.h>

#include <cmath>

#include "engine/calc_engine.h"
#include "engine/limits.h"
#include "numtheory/big_natural.h"

namespace vorlan {
namespace {

inline constexpr const char* TABLE_FAILED_TEXT =
    "The table of primes up to the argument could not be built; n! is not computed.";

}  // namespace

FactorialFactorisation factorialFactorisation(CalcEngine& engine, const std::string& n, bool withDecomposition)
{
    FactorialFactorisation out;
    BigNatural value;
    value.assignDigits(n);
    // log10(m!) by Stirling: refuse before any memory is spent on a result beyond the limit
    // (this also keeps m far below 2^31, the bound the prime table is built for).
    const bool small = mpz_cmp_ui(value.get(), 100'000'000) <= 0;
    const double m = small ? static_cast<double>(mpz_get_ui(value.get())) : 1e8;
    if (!small || std::lgamma(m + 1) / std::log(10.0) >= static_cast<double>(MAX_RESULT_DIGITS)) {
        out.refusal = RESULT_TOO_LARGE_TEXT;
        return out;
    }
    const std::uint64_t bound = mpz_get_ui(value.get());
    std::vector<std::uint64_t>& table = engine.primeTable;
    // A table whose last prime is at least n holds every prime up to n; a shorter one is
    // sieved again up to n.
    const bool reaches = (!table.empty() && table.back() >= bound) ||
                         engine.sievePrimes(static_cast<std::int64_t>(bound), table, false) >= 0;
    if (!reaches) {
        // A table that ends below n would give a product that is not n!.
        out.refusal = TABLE_FAILED_TEXT;
        return out;
    }
    if (withDecomposition) {
        for (std::uint64_t p : table) {
            if (p > bound)
                break;
            std::uint64_t e = 0;
            for (std::uint64_t q = bound / p; q > 0; q /= p)
                e += q;
            if (!out.decomposition.empty())
                out.decomposition += '*';
            out.decomposition += std::to_string(p) + '^' + std::to_string(e);
        }
    }
    mpz_fac_ui(value.get(), bound);
    out.value = value.toString();
    out.ok = true;
    return out;
}

}  // namespace vorlan
