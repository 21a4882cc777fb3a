// Smallest factors and factor strings of the engine.
//
// The factor strings come from one complete factorisation (prime_factors.h) instead of a
// walk of trial divisions, which never ends for a number with two large prime factors.
// Numbers longer than the caller's digit limit still pass through the probable-prime
// rounds at the same places as before, so the random bases that later tests draw are
// the ones they always were.
#include "numtheory/factorise.h"

#include "engine/calc_engine.h"
#include "numtheory/big_natural.h"
#include "numtheory/prime_factors.h"
#include "numtheory/proven_prime.h"
#include "numtheory/random_bases.h"

#include <algorithm>
#include <vector>

namespace vorlan {
namespace {

// The digit text in normal form (no leading zeros), or the text unchanged when it is
// not a digit text.
std::string normalised(const std::string& text, BigNatural& value, bool& isNumber)
{
    isNumber = value.assignDigits(text);
    return isNumber ? value.toString() : text;
}

std::string smallestFactorText(CalcEngine& engine, const BigNatural& value)
{
    if (mpz_cmp_ui(value.get(), 2) < 0)
        return value.toString();
    BigNatural factor;
    if (!smallestPrimeFactor(factor.get(), value.get()))
        engine.factorSearchIncomplete = true;
    return factor.toString();
}

// The prime factors in ascending order; an unsplit composite part stands among them, and
// `allPrime` (when given) tells whether there is none.
std::vector<BigNatural> ascendingFactors(CalcEngine& engine, const BigNatural& value, bool* allPrime = nullptr)
{
    PrimeFactorisation f = factorNatural(value.get());
    if (allPrime != nullptr)
        *allPrime = f.complete();
    if (!f.complete()) {
        engine.factorSearchIncomplete = true;
        for (BigNatural& part : f.unsplit)
            f.primes.push_back(std::move(part));
        std::sort(f.primes.begin(), f.primes.end());
    }
    return std::move(f.primes);
}

// The probable-prime rounds of a composite rest n of the walk over the factors, whose
// verdict nobody reads: they only move the generator on. The first round of a composite
// fails, after one draw, unless its base is a strong liar, and a strong liar a of an odd n
// has a^(n-1) = 1 (mod n); modulo the known prime factor p of n that is
// a^((n-1) mod (p-1)) = 1, and a^(p-1) = 1 modulo p^2 when p^2 divides n. Deciding the
// round that way costs powers modulo p instead of a power modulo n for every factor of a
// long number (a prime power of three thousand digits took a minute); where it cannot be
// decided there, the rounds run as always, so the generator ends where they leave it.
void runRoundsOfComposite(CalcEngine& engine, const std::string& nText, const BigNatural& n, const BigNatural& p)
{
    const std::uint32_t before = randomBaseState();
    unsigned long base = static_cast<unsigned long>(nextRandomBase());
    if (nText.size() <= 10)
        base %= mpz_get_ui(n.get());  // the reduction the round itself makes of short numbers
    if (mpz_even_p(n.get()) != 0)
        return;  // an even composite fails every round
    bool fails = false;
    if (base > 1 && mpz_cmp_ui(p.get(), 2) > 0) {
        BigNatural a, e, r, square;
        mpz_set_ui(a.get(), base);
        if (mpz_divisible_p(a.get(), p.get()) != 0) {
            fails = true;
        } else {
            mpz_sub_ui(e.get(), n.get(), 1);
            mpz_sub_ui(r.get(), p.get(), 1);
            mpz_mod(e.get(), e.get(), r.get());
            mpz_powm(r.get(), a.get(), e.get(), p.get());
            fails = mpz_cmp_ui(r.get(), 1) != 0;
            mpz_mul(square.get(), p.get(), p.get());
            if (!fails && mpz_divisible_p(n.get(), square.get()) != 0) {
                mpz_sub_ui(e.get(), p.get(), 1);
                mpz_powm(r.get(), a.get(), e.get(), square.get());
                fails = mpz_cmp_ui(r.get(), 1) != 0;
            }
        }
    }
    if (fails)
        return;
    setRandomBaseState(before);
    engine.fermatRounds(nText, 50);
}

void appendFactor(std::string& text, const BigNatural& p)
{
    if (!text.empty())
        text += '*';
    text += p.toString();
}

// The factor string becomes the engine's result, and a line of the trace when shown.
std::string& finishFactorString(CalcEngine& engine, const std::string& text, bool show)
{
    if (show)
        engine.trace << text << std::endl;
    engine.result = text;
    return engine.result;
}

}  // namespace

std::string& CalcEngine::smallestFactor(const std::string& n, const std::string& start, unsigned limit)
{
    (void)start;  // the smallest prime factor is the answer for every start its callers pass
    if (n.size() > limit)
        return smallestFactorProbable(n, "2", FIRSTFACTOR_DIGIT_LIMIT);
    BigNatural value;
    bool isNumber = false;
    const std::string text = normalised(n, value, isNumber);
    result = isNumber ? smallestFactorText(*this, value) : text;
    return result;
}

std::string& CalcEngine::smallestFactorProbable(const std::string& n, const std::string& start, unsigned limit)
{
    if (n.size() <= limit)
        return smallestFactor(n, start, limit);
    BigNatural value;
    bool isNumber = false;
    const std::string text = normalised(n, value, isNumber);
    if (!isNumber) {
        result = text;
        return result;
    }
    const int code = smallPrimeFactorTest(text);
    if (code > 1) {
        result = std::to_string(code);
        return result;
    }
    // The rounds still run (later tests draw the bases that follow theirs), but only a
    // proof lets a number stand as its own smallest factor.
    const bool passed = fermatRounds(text, 50);
    result = passed && isProvenPrime(value.get()) ? text : smallestFactorText(*this, value);
    return result;
}

std::string& CalcEngine::factorString(const std::string& n, unsigned limit, bool show)
{
    if (n.size() > limit)
        return factorStringProbable(n, limit, show);
    BigNatural value;
    bool isNumber = false;
    std::string text = normalised(n, value, isNumber);
    if (isNumber && mpz_cmp_ui(value.get(), 2) >= 0) {
        text.clear();
        for (const BigNatural& p : ascendingFactors(*this, value))
            appendFactor(text, p);
    }
    return finishFactorString(*this, text, show);
}

std::string& CalcEngine::factorStringProbable(const std::string& n, unsigned limit, bool show)
{
    if (n.size() <= limit)
        return factorString(n, limit, show);
    BigNatural value;
    bool isNumber = false;
    std::string text = normalised(n, value, isNumber);
    if (!isNumber || mpz_cmp_ui(value.get(), 2) < 0 || (fermatRounds(text, 50) && isProvenPrime(value.get())))
        return finishFactorString(*this, text, show);
    bool allPrime = false;
    const std::vector<BigNatural> factors = ascendingFactors(*this, value, &allPrime);
    // Each long rest of the walk over the factors is tested with the rounds, as the
    // search for its smallest factor always did.
    BigNatural rest(value);
    text.clear();
    for (const BigNatural& p : factors) {
        const std::string restText = rest.toString();
        if (restText.size() > limit && smallPrimeFactorTest(restText) <= 1) {
            if (allPrime && mpz_cmp(rest.get(), p.get()) != 0)
                runRoundsOfComposite(*this, restText, rest, p);
            else
                fermatRounds(restText, 50);
        }
        mpz_divexact(rest.get(), rest.get(), p.get());
        appendFactor(text, p);
    }
    return finishFactorString(*this, text, show);
}

std::int32_t CalcEngine::oddPart(const std::string& n, std::string& odd)
{
    const bool negative = !n.empty() && n[0] == '-';
    BigNatural value;
    if (!value.assignDigits(negative ? n.substr(1) : n) || mpz_sgn(value.get()) == 0) {
        // Zero has no odd part (halving it never ends), and a text that is no integer none.
        odd = n;
        return 0;
    }
    const auto k = static_cast<std::int32_t>(mpz_scan1(value.get(), 0));
    mpz_tdiv_q_2exp(value.get(), value.get(), static_cast<mp_bitcnt_t>(k));
    odd = value.toString();
    if (negative)
        odd.insert(0, 1, '-');
    return k;
}

std::vector<std::string> factorStringParts(const std::string& factors)
{
    std::vector<std::string> parts;
    std::size_t begin = 0;
    while (begin <= factors.size()) {
        std::size_t end = factors.find('*', begin);
        if (end == std::string::npos)
            end = factors.size();
        parts.push_back(factors.substr(begin, end - begin));
        begin = end + 1;
    }
    return parts;
}

std::int32_t primeFactorList(CalcEngine& engine, const std::string& n, PrimeExponentList& list, unsigned limit)
{
    list.clear();
    BigNatural value;
    if (!value.assignDigits(n) || mpz_cmp_ui(value.get(), 2) < 0)
        return 0;
    for (const std::string& part : factorStringParts(engine.factorString(value.toString(), limit, false)))
        ++list[part];
    return static_cast<std::int32_t>(list.size());
}

}  // namespace vorlan
