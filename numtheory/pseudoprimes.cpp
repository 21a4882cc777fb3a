// Base-2 Fermat pseudoprimes by a sieve and a Fermat test on what the sieve leaves.
//
// If a prime p divides a pseudoprime n, then 2^(n-1) = 1 (mod p), so the order l of 2
// modulo p divides n-1. Since l divides p-1, the multiples p, 2p, 3p, ... run through
// the residues modulo l one by one, and only every l-th multiple of p can be a
// pseudoprime. The sieve strikes the others for the small odd primes, and the primes of
// the window (primesieve); every odd number left gets one Fermat test in Montgomery form.
#include "numtheory/pseudoprimes.h"

#include <primesieve.hpp>

#include <algorithm>

#include "numtheory/montgomery64.h"

namespace vorlan {
namespace {

constexpr std::uint32_t SIEVING_PRIME_LIMIT = 1 << 12;
constexpr std::uint64_t SEGMENT = 1 << 18;

struct SievingPrime {
    std::uint32_t p;
    std::uint32_t order;  // the order of 2 modulo p
};

std::vector<SievingPrime> sievingPrimes()
{
    std::vector<std::uint32_t> primes;
    primesieve::generate_primes(3, SIEVING_PRIME_LIMIT, &primes);
    std::vector<SievingPrime> result;
    for (std::uint32_t p : primes) {
        std::uint32_t order = 1;
        for (std::uint64_t power = 2 % p; power != 1; power = power * 2 % p)
            ++order;
        result.push_back({p, order});
    }
    return result;
}

bool passesFermatBaseTwo(std::uint64_t n)
{
    const Montgomery64 mont(n);
    return mont.power(mont.toMontgomery(2), n - 1) == mont.one();
}

}  // namespace

std::vector<std::uint64_t> baseTwoPseudoprimes(std::uint64_t from, std::uint64_t to)
{
    std::vector<std::uint64_t> found;
    from = std::max<std::uint64_t>(from, 3);
    if (to <= from)
        return found;
    static const std::vector<SievingPrime> sieving = sievingPrimes();
    std::vector<char> struck(SEGMENT);
    std::vector<std::uint64_t> windowPrimes;
    for (std::uint64_t low = from; low < to; low += SEGMENT) {
        const std::uint64_t high = std::min(to, low + SEGMENT);  // the window is [low, high)
        std::fill(struck.begin(), struck.end(), 0);
        for (const SievingPrime& s : sieving) {
            // The first multiple of p in the window, and its residue of n-1 modulo the order.
            const std::uint64_t first = (low + s.p - 1) / s.p * s.p;
            std::uint64_t residue = (first - 1) % s.order;
            for (std::uint64_t m = first; m < high; m += s.p) {
                if (residue != 0)
                    struck[m - low] = 1;
                residue = residue + 1 == s.order ? 0 : residue + 1;
            }
        }
        windowPrimes.clear();
        primesieve::generate_primes(low, high - 1, &windowPrimes);
        for (std::uint64_t prime : windowPrimes)
            struck[prime - low] = 1;
        for (std::uint64_t n = low | 1; n < high; n += 2) {
            if (!struck[n - low] && passesFermatBaseTwo(n))
                found.push_back(n);
        }
    }
    return found;
}

}  // namespace vorlan
