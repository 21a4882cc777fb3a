/*
 * Splits a composite n by iterating x^2 + c modulo n until the gcd of n and a product of
 * differences exceeds 1. A word-sized n is walked in Montgomery form and retried with the next c
 * after a failure; the GMP version makes one walk and leaves another c to its caller. Both replay
 * a batch whose gcd came out as n.
 */
#include "numtheory/pollard_rho.h"

#include "numtheory/big_natural.h"
#include "numtheory/montgomery64.h"

#include <algorithm>
#include <numeric>

namespace vorlan {
namespace {

// Products of this many differences share one gcd.
constexpr std::uint64_t GCD_BATCH = 128;

// One walk on a word; 0 when it closed its cycle without a factor.
std::uint64_t brentWalkWord(const Montgomery64& mont, std::uint64_t c)
{
    const std::uint64_t n = mont.modulus();
    const std::uint64_t cm = mont.toMontgomery(c);
    auto step = [&](std::uint64_t x) { return mont.add(mont.multiply(x, x), cm); };
    std::uint64_t y = mont.toMontgomery(2), x = y, saved = y, q = mont.one(), g = 1;
    for (std::uint64_t r = 1; g == 1; r <<= 1) {
        x = y;
        for (std::uint64_t i = 0; i < r; ++i)
            y = step(y);
        // x stays fixed while y moves on. For n = 15 and c = 1 the walk is 2, 5, 11: x = 2, y =
        // 11, and gcd(9, 15) = 3.
        for (std::uint64_t k = 0; k < r && g == 1; k += GCD_BATCH) {
            saved = y;
            const std::uint64_t batch = std::min(GCD_BATCH, r - k);
            for (std::uint64_t i = 0; i < batch; ++i) {
                y = step(y);
                q = mont.multiply(q, x > y ? x - y : y - x);
            }
            // The Montgomery factor 2^64 is coprime to the odd n, so q needs no conversion; q = 0
            // gives n.
            g = std::gcd(q, n);
        }
    }
    if (g == n) {
        // The batch overshot: step again one at a time from its start.
        do {
            saved = step(saved);
            g = std::gcd(x > saved ? x - saved : saved - x, n);
        } while (g == 1);
    }
    return g == n ? 0 : g;
}

}  // namespace

std::uint64_t pollardBrentWord(std::uint64_t n)
{
    const Montgomery64 mont(n);
    // A prime n would loop forever, since each gcd is 1 or n.
    for (std::uint64_t c = 1;; ++c) {
        if (const std::uint64_t f = brentWalkWord(mont, c))
            return f;
    }
}

bool pollardBrent(mpz_ptr factor, mpz_srcptr n, unsigned long c, std::uint64_t maxSteps)
{
    BigNatural x, y(2), saved, q(1), diff, g;
    auto step = [&](BigNatural& v) {
        mpz_mul(v.get(), v.get(), v.get());
        mpz_add_ui(v.get(), v.get(), c);
        mpz_mod(v.get(), v.get(), n);
    };
    std::uint64_t steps = 0;
    mpz_set_ui(g.get(), 1);
    for (std::uint64_t r = 1; mpz_cmp_ui(g.get(), 1) == 0; r <<= 1) {
        if (steps > maxSteps)
            return false;
        x = y;
        for (std::uint64_t i = 0; i < r; ++i)
            step(y);
        steps += r;
        for (std::uint64_t k = 0; k < r && mpz_cmp_ui(g.get(), 1) == 0; k += GCD_BATCH) {
            saved = y;
            const std::uint64_t batch = std::min(GCD_BATCH, r - k);
            for (std::uint64_t i = 0; i < batch; ++i) {
                step(y);
                // The difference may be negative; mpz_mod brings the product back to 0..n-1.
                mpz_sub(diff.get(), x.get(), y.get());
                mpz_mul(q.get(), q.get(), diff.get());
                mpz_mod(q.get(), q.get(), n);
            }
            steps += batch;
            mpz_gcd(g.get(), q.get(), n);
        }
    }
    // x is still the one the batch used, so replaying from saved must meet a gcd above 1.
    if (mpz_cmp(g.get(), n) == 0) {
        do {
            step(saved);
            mpz_sub(diff.get(), x.get(), saved.get());
            mpz_gcd(g.get(), diff.get(), n);
        } while (mpz_cmp_ui(g.get(), 1) == 0);
    }
    if (mpz_cmp(g.get(), n) == 0)
        return false;
    // Written only on success; a failed walk leaves factor untouched.
    mpz_set(factor, g.get());
    return true;
}

}  // namespace vorlan
