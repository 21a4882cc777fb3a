// Goldbach decompositions over a bit table of the primes up to n (primesieve), so that
// each partner costs one lookup. The table of the engine is refilled as the 64-bit form
// has always done, so that p(k) reads it afterwards.
#include "numtheory/goldbach.h"

#include <primesieve.hpp>

#include <cmath>
#include <vector>

#include "engine/calc_engine.h"
#include "numtheory/prime_table.h"

namespace vorlan {
namespace {

inline constexpr const char* TOO_SMALL_TEXT = "The input number should be greater than 4.\n";

// Primality of every number up to n, read off a list of the primes.
std::vector<bool> primeBits(const std::vector<std::uint64_t>& primes, std::uint64_t n)
{
    std::vector<bool> bits(n + 1, false);
    for (std::uint64_t p : primes)
        bits[p] = true;
    return bits;
}

// The product of factor(p) over the distinct odd primes p dividing n (trial division;
// n at most a few 10^9 here).
template <typename Factor>
double productOverOddPrimeFactors(std::uint64_t n, Factor factor)
{
    double product = 1.0;
    while (n % 2 == 0 && n > 0)
        n /= 2;
    for (std::uint64_t p = 3; p * p <= n; p += 2) {
        if (n % p == 0) {
            product *= factor(static_cast<double>(p));
            while (n % p == 0)
                n /= p;
        }
    }
    if (n > 2)
        product *= factor(static_cast<double>(n));
    return product;
}

// The singular series of the binary problem without its constant: (p-1)/(p-2) over the
// odd primes dividing n.
double binarySingularFactor(std::uint64_t n)
{
    return productOverOddPrimeFactors(n, [](double p) { return (p - 1) / (p - 2); });
}

// The part of the ternary singular series that depends on n: over the primes p dividing
// n, (1 - 1/(p^2-3p+3)) / (1 + 1/(p-1)^3).
double ternarySingularFactor(std::uint64_t n)
{
    return productOverOddPrimeFactors(
        n, [](double p) { return (1.0 - 1.0 / (p * p - 3.0 * p + 3.0)) / (1.0 + 1.0 / ((p - 1) * (p - 1) * (p - 1))); });
}

// The long form on values, with a sieve of the primes up to the number; `text` is the
// number as written, which its special cases compare.
class LongForm {
public:
    LongForm(std::uint64_t top, std::ostream& out) : m_out(out)
    {
        std::vector<std::uint64_t> primes;
        primesieve::generate_primes(top, &primes);
        m_prime = primeBits(primes, top);
    }

    std::int32_t run(const std::string& text, std::uint64_t n, bool nested, std::uint64_t& start)
    {
        std::int32_t count = 0;
        if (n % 2 == 0) {
            if (text == "2") {
                m_out << TOO_SMALL_TEXT;
                return 0;
            }
            if (text == "4") {
                m_out << n << " = 2 + 2\n";
                return 1;
            }
            std::uint64_t half = n / 2;
            if (half % 2 == 1)
                ++half;
            for (std::uint64_t c = start; c < half; c += 2) {
                if (isPrime(c) && isPrime(n - c)) {
                    if (nested)
                        m_out << start << " + ";
                    m_out << c << " + " << n - c << "\n";
                    ++count;
                }
            }
            return count;
        }
        if (text == "1" || text == "3") {
            m_out << TOO_SMALL_TEXT;
            return 0;
        }
        if (text == "5") {
            m_out << n << " = 2 + 3\n";
            return 1;
        }
        std::uint64_t third = n / 3;
        if (third % 2 == 1)
            ++third;
        do {
            if (isPrime(start)) {
                const std::uint64_t rest = n - start;
                count += run(std::to_string(rest), rest, true, start);
            }
            start += 2;
            m_out << "\n";
        } while (start < third);
        return count;
    }

private:
    bool isPrime(std::uint64_t k) const { return k < m_prime.size() && m_prime[k]; }

    std::ostream& m_out;
    std::vector<bool> m_prime;
};

}  // namespace

double goldbachLineEstimate(std::uint64_t n)
{
    if (n < 100)
        return 100;
    // Far past the limit whatever the factors: the singular factors are not worth their
    // trial division.
    if (n > 4'000'000'000ull)
        return 1.0e300;
    const double x = static_cast<double>(n);
    const double ln = std::log(x);
    if (n % 2 == 0) {
        // Twice the twin-prime constant times the singular factor times the integral of
        // 1/(ln t ln(n-t)), half of it for the unordered pairs.
        constexpr double TWIN_PRIME_CONSTANT = 0.6601618158;
        return TWIN_PRIME_CONSTANT * binarySingularFactor(n) * x / (ln * ln) * (1.0 + 2.0 / ln);
    }
    // Sorted triples about 2.7 n^2 / (12 ln^3 n) times the ternary singular factor (the
    // constant fitted to the counts from 10^3 to 2*10^5); one empty line for every odd
    // start below n/3.
    return 2.7 * ternarySingularFactor(n) * x * x / (12.0 * ln * ln * ln) * (1.0 + 3.0 / ln) + x / 6.0;
}

std::int64_t goldbachSmall(CalcEngine& engine, std::uint64_t n, std::ostream& out)
{
    if (n <= 3) {
        out << TOO_SMALL_TEXT;
        return 0;
    }
    if (n == 4 || n == 5) {
        out << n << (n == 4 ? " = 2 + 2 \n" : " = 2 + 3 \n");
        return 1;
    }
    std::vector<std::uint64_t>& table = engine.primeTable;
    table.clear();
    if (engine.sievePrimes(static_cast<std::int64_t>(n), table, false) < 0)
        return 0;
    const std::vector<bool> prime = primeBits(table, n);
    std::int64_t count = 0;
    if (n % 2 == 0) {
        for (std::size_t i = 1; i < table.size() && table[i] <= n / 2; ++i) {
            const std::uint64_t p = table[i];
            if (prime[n - p]) {
                out << n << " == " << p << " + " << n - p << "\n";
                ++count;
            }
        }
        return count;
    }
    const std::uint64_t third = n / 3;
    for (std::size_t i = 1; i < table.size() && table[i] <= third; ++i) {
        const std::uint64_t p = table[i];
        for (std::size_t j = i; j < table.size(); ++j) {
            const std::uint64_t q = table[j];
            if (p + q > n || n - p - q < q)
                break;
            const std::uint64_t r = n - p - q;
            if (r != 2 && prime[r]) {
                out << n << " == " << p << " + " << q << " + " << r << "\n";
                ++count;
            }
        }
    }
    return count;
}

std::int32_t goldbachBig(const std::string& n, bool nested, std::string& start, std::ostream& out)
{
    std::uint64_t value = 0, first = 3;
    if (!readWord(n, value) || !readWord(start, first))
        return 0;
    LongForm form(value, out);
    const std::int32_t count = form.run(n, value, nested, first);
    start = std::to_string(first);
    return count;
}

}  // namespace vorlan
