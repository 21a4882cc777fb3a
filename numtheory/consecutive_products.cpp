// Falling products and binomial coefficients on GMP integers.
//
// GMP's mpz_bin_uiui is fast while n/k is small (it works on the prime exponents of the
// result, sieving up to n), but for a large n beside k it falls back to a division of long
// products that grows much faster than the result. Beyond that ratio the k factors
// n, n-1, ..., n-k+1 are freed of the primes of k! one by one (each prime p <= k divides
// every p-th factor), and the reduced factors, whose product is C(n, k) itself, are
// multiplied in a balanced tree.
#include "numtheory/consecutive_products.h"

#include <primesieve.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "arith/gmp_text.h"

namespace vorlan {
namespace {

static_assert(sizeof(unsigned long) == sizeof(std::uint64_t), "mpz_*_ui takes 64-bit words");

// Up to this ratio n/k GMP's binomial (and factorial) are the faster way.
constexpr unsigned long PRIME_EXPONENT_RATIO = 16;

// Factors below this many are multiplied one after the other.
constexpr std::size_t PRODUCT_LEAF = 16;

// ln of high*(high-1)*...*(high-count+1).
long double lnFallingProduct(mpz_srcptr high, std::uint64_t count)
{
    if (count == 0)
        return 0;
    const long double k = static_cast<long double>(count);
    // Below this the lower end m = high - count is small and ln Gamma(m+1) exact enough;
    // high itself is then below count + SMALL_END, which the callers keep far below 2^64.
    constexpr unsigned long SMALL_END = 1'000'000;
    GmpInteger lower;
    mpz_sub_ui(lower.get(), high, count);
    if (mpz_cmp_ui(lower.get(), SMALL_END) < 0) {
        const long double m = static_cast<long double>(mpz_get_ui(lower.get()));
        return std::lgamma(m + k + 1) - std::lgamma(m + 1);
    }
    // Stirling's series for ln Gamma(x+1) at x = high and x = m, written in t = count/high
    // so that the large terms cancel on paper: with ln m = ln high + ln(1 - t),
    // ln(high!/m!) = k ln high - k + (m + 1/2)(-ln(1 - t)) + 1/(12 high) - 1/(12 m),
    // and (m + 1/2)(-ln(1 - t)) = k (1 - t + 1/(2 high)) g(t) with g(t) = -ln(1 - t)/t.
    long exponent = 0;
    const long double mantissa = mpz_get_d_2exp(&exponent, high);  // high = mantissa * 2^exponent
    const long double lnHigh = std::log(mantissa) + static_cast<long double>(exponent) * std::log(2.0L);
    const long double inverse = std::ldexp(1 / mantissa, static_cast<int>(std::max<long>(-exponent, INT_MIN)));
    const long double t = k * inverse;
    const long double g = t > 0 ? -std::log1p(-t) / t : 1;
    return k * lnHigh - k + k * (1 - t + inverse / 2) * g + inverse / 12 - inverse / (12 * (1 - t));
}

// The prime factors of the `count` integers n, n-1, ..., n-count+1 (n given by its
// remainders), stored either as machine words or as GMP integers.
struct WordFactors {
    std::vector<std::uint64_t> terms;
    WordFactors(mpz_srcptr n, std::uint64_t count) : terms(count)
    {
        const std::uint64_t top = mpz_get_ui(n);
        for (std::uint64_t i = 0; i < count; ++i)
            terms[i] = top - i;
    }
    static bool divisible(std::uint64_t term, unsigned long p) { return term % p == 0; }
    static void divide(std::uint64_t& term, unsigned long p) { term /= p; }
    static void multiply(mpz_ptr out, std::uint64_t term) { mpz_mul_ui(out, out, term); }
};

struct BigFactors {
    std::vector<GmpInteger> terms;
    BigFactors(mpz_srcptr n, std::uint64_t count) : terms(count)
    {
        for (std::uint64_t i = 0; i < count; ++i)
            mpz_sub_ui(terms[i].get(), n, i);
    }
    static bool divisible(const GmpInteger& term, unsigned long p) { return mpz_divisible_ui_p(term.get(), p) != 0; }
    static void divide(GmpInteger& term, unsigned long p) { mpz_divexact_ui(term.get(), term.get(), p); }
    static void multiply(mpz_ptr out, const GmpInteger& term) { mpz_mul(out, out, term.get()); }
};

template <typename Factors>
void productOf(mpz_ptr out, const Factors& factors, std::size_t begin, std::size_t end)
{
    if (end - begin <= PRODUCT_LEAF) {
        mpz_set_ui(out, 1);
        for (std::size_t i = begin; i < end; ++i)
            Factors::multiply(out, factors.terms[i]);
        return;
    }
    const std::size_t middle = begin + (end - begin) / 2;
    GmpInteger upper;
    productOf(out, factors, begin, middle);
    productOf(upper.get(), factors, middle, end);
    mpz_mul(out, out, upper.get());
}

// Divides k! out of the k factors n, n-1, ..., n-k+1: for each prime p <= k, its exponent
// in k! (Legendre) is taken from the factors n - i with i = n mod p, p + n mod p, ...
template <typename Factors>
void removeFactorial(Factors& factors, mpz_srcptr n, std::uint64_t k)
{
    std::vector<std::uint64_t> primes;
    primesieve::generate_primes(k, &primes);
    for (const std::uint64_t p : primes) {
        std::uint64_t exponent = 0;
        for (std::uint64_t power = p; power <= k; power *= p) {
            exponent += k / power;
            if (power > k / p)
                break;
        }
        for (std::uint64_t i = mpz_fdiv_ui(n, p); exponent > 0 && i < k; i += p) {
            auto& term = factors.terms[i];
            do {
                Factors::divide(term, p);
                --exponent;
            } while (exponent > 0 && Factors::divisible(term, p));
        }
    }
}

template <typename Factors>
void reducedBinomial(mpz_ptr out, mpz_srcptr n, std::uint64_t k)
{
    Factors factors(n, k);
    removeFactorial(factors, n, k);
    productOf(out, factors, 0, k);
}

}  // namespace

double log10OfFallingProduct(mpz_srcptr high, std::uint64_t count)
{
    return static_cast<double>(lnFallingProduct(high, count) / std::log(10.0L));
}

double log10OfBinomial(mpz_srcptr n, std::uint64_t k)
{
    GmpInteger rest;
    mpz_sub_ui(rest.get(), n, k);
    if (mpz_cmp_ui(rest.get(), k) < 0)
        k = mpz_get_ui(rest.get());  // C(n, k) = C(n, n - k)
    const long double lnK = std::lgamma(static_cast<long double>(k) + 1);
    return static_cast<double>((lnFallingProduct(n, k) - lnK) / std::log(10.0L));
}

void fallingProduct(mpz_ptr out, mpz_srcptr high, std::uint64_t count)
{
    if (mpz_fits_ulong_p(high) && mpz_get_ui(high) / std::max<std::uint64_t>(count, 1) < PRIME_EXPONENT_RATIO) {
        // high!/(high-count)! = C(high, count) * count!
        GmpInteger factorial;
        mpz_bin_uiui(out, mpz_get_ui(high), count);
        mpz_fac_ui(factorial.get(), count);
        mpz_mul(out, out, factorial.get());
    } else if (mpz_fits_ulong_p(high)) {
        productOf(out, WordFactors(high, count), 0, count);
    } else {
        productOf(out, BigFactors(high, count), 0, count);
    }
}

void exactBinomial(mpz_ptr out, mpz_srcptr n, std::uint64_t k)
{
    GmpInteger rest;
    mpz_sub_ui(rest.get(), n, k);
    if (mpz_cmp_ui(rest.get(), k) < 0)
        k = mpz_get_ui(rest.get());
    if (mpz_fits_ulong_p(n) && mpz_get_ui(n) / std::max<std::uint64_t>(k, 1) < PRIME_EXPONENT_RATIO)
        mpz_bin_uiui(out, mpz_get_ui(n), k);
    else if (mpz_fits_ulong_p(n))
        reducedBinomial<WordFactors>(out, n, k);
    else
        reducedBinomial<BigFactors>(out, n, k);
}

}  // namespace vorlan
