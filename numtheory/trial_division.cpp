/*
 * Builds a sieved prime table on the first call and shares it afterwards; the divisor search
 * enters it by binary search and tests primes in ascending order.
 */
#include "numtheory/trial_division.h"

#include <algorithm>

namespace vorlan {

const std::vector<std::uint32_t>& smallPrimes()
{
    static const std::vector<std::uint32_t> primes = [] {
        std::vector<bool> composite(TRIAL_DIVISION_LIMIT, false);
        std::vector<std::uint32_t> found;
        for (std::uint32_t i = 2; i < TRIAL_DIVISION_LIMIT; ++i) {
            if (composite[i])
                continue;
            found.push_back(i);
            // Smaller multiples already have a smaller prime factor: for i = 7, 14 to 42 were
            // marked by 2, 3 and 5.
            for (std::uint64_t j = std::uint64_t{i} * i; j < TRIAL_DIVISION_LIMIT; j += i)
                composite[j] = true;
        }
        return found;
    }();
    return primes;
}

std::uint32_t smallestPrimeDivisorInRange(mpz_srcptr n, std::uint32_t from, std::uint32_t to)
{
    const auto& primes = smallPrimes();
    // The bound `to` is exclusive, so adjacent ranges can share it without testing a prime twice.
    for (auto it = std::lower_bound(primes.begin(), primes.end(), from); it != primes.end() && *it < to; ++it) {
        if (mpz_divisible_ui_p(n, *it))
            return *it;
    }
    return 0;
}

}  // namespace vorlan
