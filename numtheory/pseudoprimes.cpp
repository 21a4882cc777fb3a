// Base-2 Fermat pseudoprimes by a sieve and a Fermat test on what the sieve leaves.
//
// If a prime p divides a pseudoprime n, then 2^(n-1) = 1 (mod p), so the order l of 2
// modulo p divides n-1. Since l divides p-1, the multiples p, 2p, 3p, ... run through
// the residues modulo l one by one, and only every l-th multiple of p can be a
// pseudoprime. The sieve strikes the others for the small odd primes, and the primes of
// the window (primesieve); every odd number left gets one Fermat test in Montgomery form.
// Bounds stay below 2^31 (MAX_PSEUDOPRIME_BOUND), so the test works on 32-bit words.
#include "numtheory/pseudoprimes.h"

#include <primesieve.hpp>

#include <algorithm>
#include <bit>


namespace vorlan {
namespace {

constexpr std::uint32_t SIEVING_PRIME_LIMIT = 1 << 15;
constexpr std::uint64_t SEGMENT = 1 << 18;

struct SievingPrime {
    std::uint32_t p;
    std::uint32_t order;  // the order of 2 modulo p
};

std::uint64_t powerOfTwo(std::uint64_t exponent, std::uint64_t p)
{
    std::uint64_t result = 1, base = 2 % p;
    for (; exponent != 0; exponent >>= 1) {
        if (exponent & 1)
            result = result * base % p;
        base = base * base % p;
    }
    return result;
}

// The order of 2 modulo an odd prime p: p-1 divided by each of its prime factors q as
// long as 2 to the quotient stays 1.
std::uint32_t orderOfTwo(std::uint32_t p)
{
    std::uint32_t order = p - 1, rest = p - 1;
    for (std::uint32_t q = 2; rest > 1; ++q) {
        if (q * q > rest)
            q = rest;
        if (rest % q != 0)
            continue;
        while (rest % q == 0)
            rest /= q;
        while (order % q == 0 && powerOfTwo(order / q, p) == 1)
            order /= q;
    }
    return order;
}

std::vector<SievingPrime> sievingPrimes()
{
    std::vector<std::uint32_t> primes;
    primesieve::generate_primes(3, SIEVING_PRIME_LIMIT, &primes);
    std::vector<SievingPrime> result;
    for (std::uint32_t p : primes)
        result.push_back({p, orderOfTwo(p)});
    return result;
}

// 2^(n-1) = 1 (mod n) for LANES odd numbers 3 <= n < 2^31 at once, in Montgomery form
// with R = 2^32. The lanes are independent chains of multiplications, which the processor
// overlaps; one chain alone waits on each product. The power of 2 goes left to right, so
// that a multiplication by the base is a doubling, and R mod n squares to itself, so a
// lane with a shorter exponent simply starts later.
constexpr int LANES = 8;

void fermatBaseTwo(const std::uint32_t (&n)[LANES], bool (&passes)[LANES])
{
    std::uint32_t negInverse[LANES], one[LANES], x[LANES];
    std::uint32_t top = 0;
    for (int k = 0; k < LANES; ++k) {
        std::uint32_t inverse = n[k];  // n^-1 modulo 2^32 by Newton: 3 correct bits, then 6, 12, 24, 48
        for (int i = 0; i < 4; ++i)
            inverse *= 2 - n[k] * inverse;
        negInverse[k] = 0u - inverse;
        one[k] = static_cast<std::uint32_t>((std::uint64_t{1} << 32) % n[k]);
        x[k] = one[k];
        top = std::max(top, n[k] - 1);
    }
    for (int bit = 31 - std::countl_zero(top); bit >= 0; --bit) {
        for (int k = 0; k < LANES; ++k) {
            // t < n * 2^32 and m * n < 2^32 * n, so the sum stays below 2^63.
            const std::uint64_t t = static_cast<std::uint64_t>(x[k]) * x[k];
            const std::uint32_t m = static_cast<std::uint32_t>(t) * negInverse[k];
            // Without branches: the exponent's bits are random, a branch on them would
            // be mispredicted half of the time.
            std::uint64_t u = (t + static_cast<std::uint64_t>(m) * n[k]) >> 32;
            u -= u >= n[k] ? n[k] : 0;
            u <<= ((n[k] - 1) >> bit) & 1;
            u -= u >= n[k] ? n[k] : 0;
            x[k] = static_cast<std::uint32_t>(u);
        }
    }
    for (int k = 0; k < LANES; ++k)
        passes[k] = x[k] == one[k];
}

// Runs the Fermat test on the candidates and appends those that pass to `found`.
void keepPassing(std::vector<std::uint32_t>& candidates, std::vector<std::uint64_t>& found)
{
    // Fill the last group with a number that fails (9), so every group is whole.
    while (candidates.size() % LANES != 0)
        candidates.push_back(9);
    std::uint32_t group[LANES];
    bool passes[LANES];
    for (std::size_t i = 0; i < candidates.size(); i += LANES) {
        std::copy_n(candidates.begin() + static_cast<std::ptrdiff_t>(i), LANES, group);
        fermatBaseTwo(group, passes);
        for (int k = 0; k < LANES; ++k) {
            if (passes[k])
                found.push_back(group[k]);
        }
    }
    candidates.clear();
}

}  // namespace

std::vector<std::uint64_t> baseTwoPseudoprimes(std::uint64_t from, std::uint64_t to)
{
    std::vector<std::uint64_t> found;
    from = std::max<std::uint64_t>(from, 3) | 1;
    if (to <= from)
        return found;
    static const std::vector<SievingPrime> sieving = sievingPrimes();
    // The window holds the odd numbers low, low+2, ..., index i standing for low + 2i.
    std::vector<char> struck(SEGMENT);
    std::vector<std::uint32_t> candidates;
    primesieve::iterator primes(from, to);
    std::uint64_t nextPrime = primes.next_prime();
    for (std::uint64_t low = from; low < to; low += 2 * SEGMENT) {
        const std::uint64_t count = std::min<std::uint64_t>(SEGMENT, (to - low + 1) / 2);
        std::fill(struck.begin(), struck.begin() + static_cast<std::ptrdiff_t>(count), 0);
        for (const SievingPrime& s : sieving) {
            // The first odd multiple of p in the window; odd multiples step by 2p, which
            // moves n-1 by 2 modulo the order.
            std::uint64_t first = (low + s.p - 1) / s.p * s.p;
            if (first % 2 == 0)
                first += s.p;
            std::uint64_t residue = (first - 1) % s.order;
            const std::uint64_t step = 2 % s.order;
            for (std::uint64_t i = (first - low) / 2; i < count; i += s.p) {
                if (residue != 0)
                    struck[i] = 1;
                residue += step;
                if (residue >= s.order)
                    residue -= s.order;
            }
        }
        const std::uint64_t high = low + 2 * count;
        for (; nextPrime < high; nextPrime = primes.next_prime())
            struck[(nextPrime - low) / 2] = 1;
        for (std::uint64_t i = 0; i < count; ++i) {
            if (!struck[i])
                candidates.push_back(static_cast<std::uint32_t>(low + 2 * i));
        }
        keepPassing(candidates, found);
    }
    return found;
}

}  // namespace vorlan
