#pragma once
// An independent oracle for the primality tests and factorisations: the smallest prime
// factor of every number below a limit, by a plain sieve of Eratosthenes.
#include <cstdint>
#include <string>
#include <vector>

namespace vorlan::reference {

// spf[n] is the smallest prime factor of n for 2 <= n < limit; spf[0] = spf[1] = 0.
std::vector<std::uint32_t> smallestPrimeFactors(std::uint32_t limit);

// The factor string of n (2 <= n < spf.size()) read off the table: "2*2*3" for 12.
std::string factorStringFromTable(const std::vector<std::uint32_t>& spf, std::uint32_t n);

}  // namespace vorlan::reference
