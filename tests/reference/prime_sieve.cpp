/*
 * Sieves a table of smallest prime factors, then factors a number by dividing out its table entry
 * until 1 is left.
 */
#include "reference/prime_sieve.h"

namespace vorlan::reference {

std::vector<std::uint32_t> smallestPrimeFactors(std::uint32_t limit)
{
    std::vector<std::uint32_t> spf(limit, 0);
    for (std::uint32_t i = 2; i < limit; ++i) {
        if (spf[i] != 0)
            continue;
        // The 64-bit j keeps j += i from wrapping when limit is close to 2^32.
        for (std::uint64_t j = i; j < limit; j += i) {
            if (spf[j] == 0)
                spf[j] = i;
        }
    }
    return spf;
}

std::string factorStringFromTable(const std::vector<std::uint32_t>& spf, std::uint32_t n)
{
    std::string text;
    while (n > 1) {
        if (!text.empty())
            text += '*';
        text += std::to_string(spf[n]);
        n /= spf[n];
    }
    return text;
}

}  // namespace vorlan::reference
