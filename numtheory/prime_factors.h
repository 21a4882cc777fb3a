#pragma once
// Complete factorisation of a natural number within a bounded effort: trial division by
// the primes below 2^16, Pollard-Brent rho on words (always completes) and for a short
// while on larger numbers, then elliptic curves with growing bounds and, for numbers of
// up to 66 digits, the quadratic sieve. Every prime factor is proven prime (see
// proven_prime.h). What is left after that effort is reported as unsplit instead of
// searching for hours.
#include "numtheory/big_natural.h"
#include "numtheory/quadratic_sieve.h"

#include <gmp.h>

#include <cstddef>
#include <vector>

namespace vorlan {

struct PrimeFactorisation {
    std::vector<BigNatural> primes;   // ascending, each repeated as often as it divides n
    std::vector<BigNatural> unsplit;  // composite cofactors the effort could not split
    bool complete() const { return unsplit.empty(); }
};

// Precondition: n >= 1; 1 gives no factor. Numbers of up to 66 digits are always
// factorised completely; for larger ones, prime factors of up to some 20 digits are found
// (and a rest of up to 66 digits is sieved), and of numbers above some 3000 digits only
// the factors below 2^16.
PrimeFactorisation factorNatural(mpz_srcptr n);

// The same with trial division and a short rho walk only (some milliseconds for any n of up
// to a few hundred digits): for showing steps, where a part left unsplit is shown whole.
PrimeFactorisation factorNaturalQuickly(mpz_srcptr n);

// The units of the cost estimates below: GMP-ECM does some 5*10^6 of them a second.
inline constexpr double FACTOR_EFFORT_UNITS_PER_SECOND = 5.0e6;


// A bound on the costly searches (elliptic curves, the quadratic sieve) of all the
// factorisations that run on this thread while the bound lives. Each search is estimated
// before it starts and skipped when the estimate passes what is left, so that its part
// stays unsplit. Bounds nest; the innermost one counts. An infinite bound leaves every
// search its own limits, as without a bound, and only counts what they cost: work that
// factorises one number after another (a factor chain) gives each number all a single
// factorisation gets and bounds the sum.
class FactorEffortBound {
public:
    // What a level of curves whose estimate passes what is left does: it is skipped
    // whole, or (for a search that has to end within one call while its first curves
    // find what they always found) it runs as many of its curves as still fit.
    enum class Levels { WHOLE, AS_MANY_CURVES_AS_FIT };

    // `sieveDigits` lowers the longest number the quadratic sieve takes on while the bound
    // lives: the sieve's time grows faster than its estimate from some 58 digits on.
    explicit FactorEffortBound(double units, Levels levels = Levels::WHOLE,
                               std::size_t sieveDigits = QUADRATIC_SIEVE_MAX_DIGITS);
    ~FactorEffortBound();
    FactorEffortBound(const FactorEffortBound&) = delete;
    FactorEffortBound& operator=(const FactorEffortBound&) = delete;

    // The estimated cost of the searches this bound has let run.
    double spent() const { return m_account.spent; }
    // Whether a search was skipped because its estimate passed what was left.
    bool refused() const { return m_account.refused; }

    struct Account {
        double remaining;
        double spent;
        bool refused;
        Levels levels;
        std::size_t sieveDigits;
    };

private:
    Account m_account;
    Account* m_outer;
};

// While a watch lives, the factorisations of its thread stop as soon as they know that the
// square of a prime divides their number (a prime that divides it twice, a perfect power,
// a split into two parts that share a factor), leaving the rest unsplit, and the watch
// tells so. A factorisation that finds no square runs as without the watch. Watches nest;
// the innermost one counts.
class SquareFactorWatch {
public:
    SquareFactorWatch();
    ~SquareFactorWatch();
    SquareFactorWatch(const SquareFactorWatch&) = delete;
    SquareFactorWatch& operator=(const SquareFactorWatch&) = delete;

    bool found() const { return m_found; }
    void markFound() { m_found = true; }

private:
    bool m_found = false;
    SquareFactorWatch* m_outer;
};

// The smallest prime factor of n >= 2, written into `factor`. False when the effort was
// not enough to be sure which prime factor is the smallest (an unsplit cofactor remains).
bool smallestPrimeFactor(mpz_ptr factor, mpz_srcptr n);

}  // namespace vorlan
