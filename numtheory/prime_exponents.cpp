#include "numtheory/prime_exponents.h"

#include <gmp.h>

#include "engine/calc_engine.h"
#include "numtheory/big_natural.h"
#include "numtheory/factorise.h"
#include "numtheory/prime_factors.h"
#include "numtheory/proven_prime.h"

namespace vorlan {

PrimeExponents primeExponents(CalcEngine& engine, const std::string& n)
{
    PrimeExponents result;
    if (n == "1")
        return result;
    // The factor string is ascending, so equal primes stand next to each other.
    for (const std::string& part : factorStringParts(engine.factorString(n, FACTORISE_DIGIT_LIMIT, false))) {
        if (!result.primes.empty() && result.primes.back() == part) {
            ++result.exponents.back();
        } else {
            result.primes.push_back(part);
            result.exponents.push_back(1);
        }
    }
    return result;
}

std::string eulerVarphi(CalcEngine& engine, const std::string& n)
{
    BigNatural x;
    x.assignDigits(n);
    BigNatural p;
    for (const std::string& prime : primeExponents(engine, n).primes) {
        p.assignDigits(prime);
        // x * (1 - 1/p), exact since p divides x.
        mpz_divexact(x.get(), x.get(), p.get());
        mpz_sub_ui(p.get(), p.get(), 1);
        mpz_mul(x.get(), x.get(), p.get());
    }
    return x.toString();
}

namespace {

// Whether the parts of a factorisation show a square factor: a part that repeats, or, where
// composite parts stand unsplit among the primes, two parts that share a prime.
bool squareFactorAmong(const PrimeExponents& f, bool partsUnsplit)
{
    for (std::int32_t e : f.exponents) {
        if (e > 1)
            return true;
    }
    if (!partsUnsplit)
        return false;
    std::vector<BigNatural> parts(f.primes.size());
    for (std::size_t i = 0; i < parts.size(); ++i)
        parts[i].assignDigits(f.primes[i]);
    BigNatural common;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            mpz_gcd(common.get(), parts[i].get(), parts[j].get());
            if (mpz_cmp_ui(common.get(), 1) > 0)
                return true;
        }
    }
    return false;
}

}  // namespace

std::int32_t mobiusValue(CalcEngine& engine, const std::string& n)
{
    // A square factor answers 0 as soon as it is known, whatever the rest of n holds.
    const bool incompleteBefore = engine.factorSearchIncomplete;
    engine.factorSearchIncomplete = false;
    const SquareFactorWatch watch;
    const PrimeExponents f = primeExponents(engine, n);
    const bool unsplit = engine.factorSearchIncomplete;
    engine.factorSearchIncomplete = incompleteBefore;
    if (watch.found() || squareFactorAmong(f, unsplit))
        return 0;
    engine.factorSearchIncomplete = incompleteBefore || unsplit;
    return f.primes.size() % 2 == 0 ? 1 : -1;
}

std::string printFactorisation(CalcEngine& engine, const std::string& n)
{
    const bool incompleteBefore = engine.factorSearchIncomplete;
    engine.factorSearchIncomplete = false;
    PrimeExponents f = primeExponents(engine, n);
    const bool complete = !engine.factorSearchIncomplete;
    engine.factorSearchIncomplete = engine.factorSearchIncomplete || incompleteBefore;
    if (f.primes.empty()) {
        f.primes.push_back(n);
        f.exponents.push_back(1);
    }
    std::string text = n + " == ";
    std::string repeated = text;  // every factor as often as it divides n
    std::string everyExponent;    // every exponent written, 1 included
    const bool single = f.primes.size() == 1;
    for (std::size_t i = 0; i < f.primes.size(); ++i) {
        if (i > 0) {
            text += '*';
            everyExponent += '*';
        }
        text += f.primes[i];
        if (single || f.exponents[i] > 1)
            text += '^' + std::to_string(f.exponents[i]);
        everyExponent += f.primes[i] + '^' + std::to_string(f.exponents[i]);
        for (std::int32_t k = 0; k < f.exponents[i]; ++k)
            repeated += (i > 0 || k > 0 ? "*" : "") + f.primes[i];
    }
    // A composite part that the search left unsplit is not shown as a factor.
    if (complete)
        engine.trace << repeated << '\n' << (single ? text : everyExponent) << std::endl;
    return text;
}

std::string unsplitFactorParts(const std::string& factors)
{
    std::string unsplit;
    for (const std::string& part : factorStringParts(factors)) {
        BigNatural value;
        if (value.assignDigits(part) && mpz_cmp_ui(value.get(), 1) > 0 && !isProvenPrime(value.get()))
            unsplit += (unsplit.empty() ? "" : ", ") + part;
    }
    return unsplit;
}

}  // namespace vorlan
