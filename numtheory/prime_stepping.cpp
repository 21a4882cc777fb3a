// Stepping to the nearest prime. Machine words walk the odd numbers with the exact
// Miller-Rabin test of a word. Longer numbers sieve a window of candidates by the primes
// below a bound that grows with the length, so that most composites cost a few word
// divisions instead of a modular power; each survivor then meets Baillie-PSW (its strong
// round to base 2 first) and, for the first that passes, the proof of primeVerdict.
#include "numtheory/prime_stepping.h"

#include <flint/fmpz.h>
#include <primesieve.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/calc_engine.h"
#include "numtheory/big_natural.h"
#include "numtheory/miller_rabin.h"

namespace vorlan {
namespace {

constexpr std::uint64_t LARGEST_WORD = std::numeric_limits<std::uint64_t>::max();
// The largest prime below 2^64.
constexpr std::uint64_t LARGEST_WORD_PRIME = 18446744073709551557ull;

// Width of one sieved window (numbers, odd and even): many times the mean gap of a
// 1500-digit number, so one window nearly always holds the answer.
constexpr std::uint64_t WINDOW = 1 << 16;

// The sieving primes (3 and up) below a bound fitted to n's length: the deeper the
// sieve, the fewer modular powers (the survivors thin out as 1/ln(bound)), but every
// sieving prime costs a share of a long division of n, which a search that ends at its
// first candidates pays in full: 200 times the bits keeps that share to a few percent
// of one Baillie-PSW test.
std::vector<std::uint32_t> sievingPrimes(mpz_srcptr n)
{
    const std::size_t bits = mpz_sizeinbase(n, 2);
    const std::uint64_t bound = std::clamp<std::uint64_t>(std::uint64_t{bits} * 200, 1u << 16, 1u << 24);
    std::vector<std::uint32_t> primes;
    primesieve::generate_primes(3, bound, &primes);
    return primes;
}

// Marks in `composite` the numbers start + i (0 <= i < WINDOW) with a sieving prime as
// a factor. Precondition: start is above every sieving prime.
void sieveWindow(mpz_srcptr start, const std::vector<std::uint32_t>& primes, std::vector<char>& composite)
{
    std::fill(composite.begin(), composite.end(), 0);
    const std::uint64_t startOdd = mpz_odd_p(start) ? 1 : 0;
    for (std::uint64_t i = startOdd ? 1 : 0; i < WINDOW; i += 2)
        composite[i] = 1;
    // One long division per group of primes whose product fits in a word, then word
    // remainders: a third of the long divisions for primes below 2^21.
    for (std::size_t first = 0; first < primes.size();) {
        std::size_t last = first;
        std::uint64_t product = 1;
        while (last < primes.size() && product <= LARGEST_WORD / primes[last])
            product *= primes[last++];
        const std::uint64_t groupRemainder = mpz_fdiv_ui(start, product);
        for (; first < last; ++first) {
            const std::uint64_t p = primes[first];
            const std::uint64_t r = groupRemainder % p;
            for (std::uint64_t i = r == 0 ? 0 : p - r; i < WINDOW; i += p)
                composite[i] = 1;
        }
    }
}

// The verdict on a sieve survivor. Baillie-PSW opens with the strong round to base 2,
// which turns away nearly every composite for the price of one modular power. FLINT's
// Lucas half runs some 30% faster than GMP's, which divides at every step. Selfridge's
// choice of parameters never ends on a square, so squares are turned away first.
PrimeVerdict survivorVerdict(mpz_srcptr candidate)
{
    if (mpz_perfect_square_p(candidate))
        return PrimeVerdict::COMPOSITE;
    fmpz_t value;
    fmpz_init(value);
    fmpz_set_mpz(value, candidate);
    const bool probable = fmpz_is_probabprime_BPSW(value) != 0;
    fmpz_clear(value);
    if (!probable)
        return PrimeVerdict::COMPOSITE;
    return proveProbablePrime(candidate);
}

// Walks the windows upward (step +1) or downward (step -1) from `from`, the first
// candidate, and leaves the first prime in `prime`. Precondition: from > 2^64.
PrimeVerdict searchBeyondWords(mpz_ptr prime, mpz_srcptr from, int step)
{
    const std::vector<std::uint32_t> primes = sievingPrimes(from);
    std::vector<char> composite(WINDOW);
    BigNatural start;
    // The window holds start .. start+WINDOW-1; downward it ends at `from`.
    if (step > 0) {
        mpz_set(start.get(), from);
    } else {
        mpz_sub_ui(start.get(), from, WINDOW - 1);
    }
    for (;;) {
        sieveWindow(start.get(), primes, composite);
        for (std::uint64_t k = 0; k < WINDOW; ++k) {
            const std::uint64_t i = step > 0 ? k : WINDOW - 1 - k;
            if (composite[i])
                continue;
            mpz_add_ui(prime, start.get(), i);
            const PrimeVerdict verdict = survivorVerdict(prime);
            if (verdict != PrimeVerdict::COMPOSITE)
                return verdict;
        }
        if (step > 0)
            mpz_add_ui(start.get(), start.get(), WINDOW);
        else
            mpz_sub_ui(start.get(), start.get(), WINDOW);
    }
}

// Walks the odd words from `candidate` by `step` to the first prime, which the exact word
// test proves. Precondition: a prime lies that way within the words.
PrimeVerdict walkWords(mpz_ptr prime, std::uint64_t candidate, int step)
{
    while (!isPrimeWord(candidate))
        candidate += static_cast<std::uint64_t>(static_cast<std::int64_t>(step));
    BigNatural found;
    found.assignUint64(candidate);
    mpz_set(prime, found.get());
    return PrimeVerdict::PROVEN_PRIME;
}

}  // namespace

PrimeVerdict nextPrimeAbove(mpz_ptr prime, mpz_srcptr n)
{
    if (mpz_cmp_ui(n, 2) < 0) {
        mpz_set_ui(prime, 2);
        return PrimeVerdict::PROVEN_PRIME;
    }
    BigNatural value(n);
    if (value.fitsUint64() && value.toUint64() < LARGEST_WORD_PRIME) {
        std::uint64_t candidate = value.toUint64() + 1;
        if (candidate == 3 || candidate == 2) {
            mpz_set_ui(prime, candidate);
            return PrimeVerdict::PROVEN_PRIME;
        }
        return walkWords(prime, candidate | 1, +2);
    }
    BigNatural from(n);
    mpz_add_ui(from.get(), from.get(), 1);
    return searchBeyondWords(prime, from.get(), +1);
}

PrimeVerdict previousPrimeBelow(mpz_ptr prime, mpz_srcptr n)
{
    BigNatural value(n);
    const bool word = value.fitsUint64();
    if (word || (mpz_sizeinbase(n, 2) == 65 && mpz_scan1(n, 0) == 64)) {
        // Every n up to 2^64 has its answer among the words.
        std::uint64_t candidate = word ? value.toUint64() - 1 : LARGEST_WORD;
        if (candidate <= 2) {
            mpz_set_ui(prime, 2);
            return PrimeVerdict::PROVEN_PRIME;
        }
        return walkWords(prime, candidate % 2 == 0 ? candidate - 1 : candidate, -2);
    }
    BigNatural from(n);
    mpz_sub_ui(from.get(), from.get(), 1);
    return searchBeyondWords(prime, from.get(), -1);
}

}  // namespace vorlan

// ---- The engine's stepping operations -----------------------------------------------------

namespace vorlan {
namespace {

inline constexpr const char* PREVIOUS_TOO_SMALL_TEXT = "The input number should be greater than 2.";
// The "MR" pair hands shorter numbers to the plain stepping without a trace line.
inline constexpr std::size_t MR_STEPPING_DIGITS = 14;

// Reads a digit text (leading zeros allowed, the empty text as 0).
BigNatural steppingValue(const std::string& n)
{
    BigNatural value;
    if (!n.empty())
        value.assignDigits(n);
    return value;
}

// The answer of a step: the prime that `step` finds from n, or the refusal for a number
// longer than the stepping takes on (mpz_sizeinbase may count one digit too many).
std::string stepText(const BigNatural& value, PrimeVerdict (*step)(mpz_ptr, mpz_srcptr))
{
    if (mpz_sizeinbase(value.get(), 10) > MAX_STEPPING_DIGITS + 1)
        return STEPPING_TOO_LARGE_TEXT;
    BigNatural prime;
    step(prime.get(), value.get());
    return prime.toString();
}

}  // namespace

std::string& CalcEngine::nextprime(const std::string& n)
{
    result = stepText(steppingValue(n), nextPrimeAbove);
    return result;
}

std::string& CalcEngine::prevprime(const std::string& n)
{
    const BigNatural value = steppingValue(n);
    result = mpz_cmp_ui(value.get(), 2) <= 0 ? std::string(PREVIOUS_TOO_SMALL_TEXT) : stepText(value, previousPrimeBelow);
    return result;
}

std::string& CalcEngine::nextMRprime(const std::string& n)
{
    if (n.size() >= MR_STEPPING_DIGITS)
        trace << "using Miller-Rabin algorithm to generate next prime of " << n << std::endl;
    return nextprime(n);
}

std::string& CalcEngine::prevMRprime(const std::string& n)
{
    if (n.size() >= MR_STEPPING_DIGITS)
        trace << "using Miller-Rabin algorithm to generate previous prime of " << n << std::endl;
    return prevprime(n);
}

}  // namespace vorlan
