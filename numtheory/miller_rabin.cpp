/*
 * Tests whole numbers for primality, choosing the method by size. Numbers that fit 64 bits go
 * through trial division and then strong rounds in Montgomery arithmetic with a fixed set of
 * bases. Larger ones below the deterministic bound get the same kind of round on GMP integers with
 * the thirteen primes up to 41. From the bound upwards the answer rests on GMP's probabilistic
 * test, so there "prime" means probable prime.
 */
#include "numtheory/miller_rabin.h"

#include "numtheory/big_natural.h"
#include "numtheory/montgomery64.h"

// Baillie-PSW inside mpz_probab_prime_p came with GMP 6.2.
static_assert(__GNU_MP_RELEASE >= 60200, "GMP 6.2 or later is needed");

namespace vorlan {
namespace {

constexpr unsigned long FIRST_PRIME_BASES[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41};

// Parsed from its digit text on the first call only; later calls share the same constant.
const BigNatural& deterministicBound()
{
    static const BigNatural bound = [] {
        BigNatural b;
        b.assignDigits(DETERMINISTIC_BASES_BOUND);
        return b;
    }();
    return bound;
}

// Strong round on a word with a Montgomery form already built; n odd, at least 5.
bool strongRoundWord(const Montgomery64& mont, std::uint64_t base)
{
    const std::uint64_t n = mont.modulus();
    base %= n;
    // A base that is 0, 1 or -1 modulo n says nothing about n, so the round passes. Without this a
    // multiple of a prime n would give the power 0 and fail it.
    if (base <= 1 || base == n - 1)
        return true;
    std::uint64_t d = n - 1;
    int s = 0;
    while ((d & 1) == 0) {
        d >>= 1;
        ++s;
    }
    const std::uint64_t one = mont.one();
    const std::uint64_t minusOne = n - one;  // the Montgomery form of n-1
    std::uint64_t x = mont.power(mont.toMontgomery(base), d);
    if (x == one || x == minusOne)
        return true;
    for (int r = 1; r < s; ++r) {
        x = mont.multiply(x, x);
        if (x == minusOne)
            return true;
        // One reached without passing n-1 is a square of something other than 1 and -1, which no
        // prime modulus allows.
        if (x == one)
            return false;
    }
    return false;
}

}  // namespace

bool strongProbablePrimeRound(mpz_srcptr n, unsigned long base)
{
    if (mpz_cmp_ui(n, 4) < 0)
        return mpz_cmp_ui(n, 2) >= 0;
    if (mpz_even_p(n))
        return false;
    BigNatural nm1, d, a, x;
    mpz_sub_ui(nm1.get(), n, 1);
    mpz_set_ui(a.get(), base);
    mpz_mod(a.get(), a.get(), n);
    if (mpz_cmp_ui(a.get(), 1) <= 0 || mpz_cmp(a.get(), nm1.get()) == 0)
        return true;
    // Splits n-1 into 2^s d with d odd. For n = 13 and base 2, s = 2 and d = 3: 2^3 = 8, then 8^2
    // = 64 = 12 modulo 13, which is n-1, so 13 passes.
    const mp_bitcnt_t s = mpz_scan1(nm1.get(), 0);
    mpz_tdiv_q_2exp(d.get(), nm1.get(), s);
    mpz_powm(x.get(), a.get(), d.get(), n);
    if (mpz_cmp_ui(x.get(), 1) == 0 || mpz_cmp(x.get(), nm1.get()) == 0)
        return true;
    for (mp_bitcnt_t r = 1; r < s; ++r) {
        mpz_mul(x.get(), x.get(), x.get());
        mpz_mod(x.get(), x.get(), n);
        if (mpz_cmp(x.get(), nm1.get()) == 0)
            return true;
        if (mpz_cmp_ui(x.get(), 1) == 0)
            return false;
    }
    return false;
}

bool belowDeterministicBound(mpz_srcptr n) { return mpz_cmp(n, deterministicBound().get()) < 0; }

bool isPrimeWord(std::uint64_t n)
{
    if (n < 2)
        return false;
    for (std::uint64_t p : {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37}) {
        if (n % p == 0)
            return n == p;
    }
    // With no prime factor up to 37, a composite is at least 41 * 41 = 1681.
    if (n < 41 * 41)
        return true;
    const Montgomery64 mont(n);
    // Below 4759123141 the bases 2, 7 and 61 decide (Jaeschke 1993), which keeps the
    // stepping over a table of small numbers quick.
    if (n < 4'759'123'141ull) {
        for (std::uint64_t base : {2ull, 7ull, 61ull}) {
            if (!strongRoundWord(mont, base))
                return false;
        }
        return true;
    }
    // These seven bases decide every 64-bit number (Jim Sinclair, 2011).
    for (std::uint64_t base : {2ull, 325ull, 9375ull, 28178ull, 450775ull, 9780504ull, 1795265022ull}) {
        if (!strongRoundWord(mont, base))
            return false;
    }
    return true;
}

bool isPrimeBelowBound(mpz_srcptr n)
{
    if (mpz_sizeinbase(n, 2) <= 64) {
        BigNatural copy(n);
        return isPrimeWord(copy.toUint64());
    }
    if (mpz_even_p(n))
        return false;
    // Here n has more than 64 bits, so a divisor from the table can't be n itself.
    for (unsigned long base : FIRST_PRIME_BASES) {
        if (mpz_divisible_ui_p(n, base))
            return false;
    }
    for (unsigned long base : FIRST_PRIME_BASES) {
        if (!strongProbablePrimeRound(n, base))
            return false;
    }
    return true;
}

bool bailliePswProbablePrime(mpz_srcptr n)
{
    // GMP runs its trial divisions and Baillie-PSW, then reps-24 Miller-Rabin rounds of
    // its own: with 24 it is Baillie-PSW alone.
    return mpz_probab_prime_p(n, 24) != 0;
}

bool isPrimeOrBpsw(mpz_srcptr n)
{
    if (mpz_sgn(n) <= 0)
        return false;
    if (belowDeterministicBound(n))
        return isPrimeBelowBound(n);
    return mpz_probab_prime_p(n, 25) != 0;
}

}  // namespace vorlan
