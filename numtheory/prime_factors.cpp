#include "numtheory/prime_factors.h"

#include "numtheory/ecm_search.h"
#include "numtheory/miller_rabin.h"
#include "numtheory/pollard_rho.h"
#include "numtheory/proven_prime.h"
#include "numtheory/quadratic_sieve.h"
#include "numtheory/trial_division.h"

#include <algorithm>
#include <cmath>

namespace vorlan {
namespace {

// Steps of the rho walk on a number above 2^64 before the curves take over: enough for
// factors up to some 10 digits, which rho finds faster than a curve can be set up.
constexpr std::uint64_t RHO_STEPS = 1u << 14;

// Above this many limbs (some 3000 digits) even the rho walk costs seconds; such a number
// keeps only what trial division finds.
constexpr std::size_t MAX_SEARCH_LIMBS = 160;

// Curve bounds and counts of the elliptic-curve search, the classic table for factors of
// 15 and 20 digits. A level runs only while the estimated cost of all levels so far
// (stage-1 bound times curves times the 1.6th power of the limbs) stays within the
// budget. GMP-ECM does FACTOR_EFFORT_UNITS_PER_SECOND of these units (measured), so the
// search ends within a few seconds whatever the input: a number of up to 100 digits gets
// both levels, one of a few hundred digits the first, one of a thousand digits none. The
// next level (factors of 25 digits, 200 curves at 50000) would cost a quarter of a minute
// even on a 40-digit number.
struct EcmLevel {
    double b1;
    unsigned curves;
};
constexpr EcmLevel ECM_LEVELS[] = {{2'000, 25}, {11'000, 90}};
constexpr double ECM_COST_BUDGET = 2.0e7;

// For a number the sieve takes on, the curves only run while they cost little beside it:
// below SIEVE_FIRST_DIGITS the sieve needs less time than the 25 curves of the first level
// (some 0.1 s), and the second level (some 1 s) only pays from SECOND_LEVEL_DIGITS on.
constexpr std::size_t SIEVE_FIRST_DIGITS = 45;
constexpr std::size_t SECOND_LEVEL_DIGITS = 60;

// The quadratic sieve's time grows some twofold every 4.5 digits from about 0.6 s at 50
// digits (measured), in the units of the curve estimate.
double sieveCost(std::size_t digits) { return 3.0e6 * std::exp2((static_cast<double>(digits) - 50.0) / 4.5); }

// The account of the innermost FactorEffortBound of this thread, if any.
thread_local FactorEffortBound::Account* effortAccount = nullptr;

// Takes `cost` from the bound; false, taking nothing, when it does not fit.
bool spend(double cost)
{
    if (effortAccount == nullptr)
        return true;
    if (cost > effortAccount->remaining) {
        effortAccount->refused = true;
        return false;
    }
    effortAccount->remaining -= cost;
    effortAccount->spent += cost;
    return true;
}

// How many of a level's `curves`, each estimated at `curveCost`, the bound lets run, and
// takes their cost from it: all or none, or as many as fit where the bound allows a part.
unsigned curvesWithinBound(double curveCost, unsigned curves)
{
    if (spend(curveCost * curves))
        return curves;
    if (effortAccount->levels != FactorEffortBound::Levels::AS_MANY_CURVES_AS_FIT)
        return 0;
    const auto fitting = static_cast<unsigned>(std::min(effortAccount->remaining / curveCost, double(curves)));
    if (fitting == 0)
        return 0;
    // spend() has marked the bound refused: part of the level stays undone.
    effortAccount->remaining -= curveCost * fitting;
    effortAccount->spent += curveCost * fitting;
    return fitting;
}

// Whether the bound lets the sieve take on n, by n's exact number of digits.
bool sieveAdmits(mpz_srcptr n)
{
    if (effortAccount == nullptr || effortAccount->sieveDigits >= QUADRATIC_SIEVE_MAX_DIGITS)
        return true;
    BigNatural limit;
    mpz_ui_pow_ui(limit.get(), 10, effortAccount->sieveDigits);
    if (mpz_cmp(n, limit.get()) < 0)
        return true;
    effortAccount->refused = true;
    return false;
}

// `quickly` stops after the rho walk.
bool splitComposite(mpz_ptr factor, mpz_srcptr n, bool quickly)
{
    const std::size_t limbs = mpz_size(n);
    if (limbs > MAX_SEARCH_LIMBS)
        return false;
    if (pollardBrent(factor, n, 1, RHO_STEPS))
        return true;
    if (quickly)
        return false;
    const std::size_t digits = mpz_sizeinbase(n, 10);
    const bool sieveable = digits <= QUADRATIC_SIEVE_MAX_DIGITS;
    const std::size_t levels = !sieveable ? std::size(ECM_LEVELS)
                               : digits < SIEVE_FIRST_DIGITS ? 0
                               : digits < SECOND_LEVEL_DIGITS ? 1
                                                             : 2;
    const double sizeFactor = std::pow(static_cast<double>(limbs), 1.6);
    double spent = 0;
    unsigned long seed = 1;
    for (std::size_t i = 0; i < levels; ++i) {
        const EcmLevel& level = ECM_LEVELS[i];
        const double curveCost = level.b1 * sizeFactor;
        spent += curveCost * level.curves;
        if (spent > ECM_COST_BUDGET)
            break;
        const unsigned curves = curvesWithinBound(curveCost, level.curves);
        if (curves == 0)
            return false;
        if (ecmFindFactor(factor, n, level.b1, curves, seed))
            return true;
        if (curves < level.curves)
            return false;  // the bound is spent
        seed += level.curves;
    }
    return sieveable && sieveAdmits(n) && spend(sieveCost(digits)) && quadraticSieveFactor(factor, n);
}

// Writes r with r^k = n for the smallest k >= 2 that has one; false when n is no power.
bool perfectPowerRoot(mpz_ptr root, unsigned long& k, mpz_srcptr n)
{
    if (!mpz_perfect_power_p(n))
        return false;
    const unsigned long bits = mpz_sizeinbase(n, 2);
    for (k = 2; k <= bits; ++k) {
        if (mpz_root(root, n, k))
            return true;
    }
    return false;
}

}  // namespace

namespace {

// The SquareFactorWatch of this thread, if any.
thread_local SquareFactorWatch* squareWatch = nullptr;

PrimeFactorisation factorWithin(mpz_srcptr n, bool quickly)
{
    PrimeFactorisation result;
    BigNatural rest(n);
    if (mpz_cmp_ui(rest.get(), 1) <= 0)
        return result;
    std::vector<BigNatural> pending;
    // Under a watch the search ends once a square factor is known; what is left of n
    // stays unsplit.
    auto stopAtSquare = [&]() {
        squareWatch->markFound();
        result.unsplit.insert(result.unsplit.end(), pending.begin(), pending.end());
        std::sort(result.primes.begin(), result.primes.end());
        return result;
    };
    for (std::uint32_t p : smallPrimes()) {
        if (mpz_cmp_ui(rest.get(), std::uint64_t{p} * p) < 0)
            break;
        for (int times = 0; mpz_divisible_ui_p(rest.get(), p); ++times) {
            if (times == 1 && squareWatch != nullptr) {
                pending.push_back(rest);
                return stopAtSquare();
            }
            result.primes.emplace_back(p);
            mpz_divexact_ui(rest.get(), rest.get(), p);
        }
    }
    if (mpz_cmp_ui(rest.get(), 1) > 0)
        pending.push_back(rest);
    BigNatural factor, other, common;
    // A split whose two parts share a factor shows its square.
    auto splitShowsSquare = [&]() {
        if (squareWatch == nullptr)
            return false;
        mpz_gcd(common.get(), factor.get(), other.get());
        return mpz_cmp_ui(common.get(), 1) > 0;
    };
    while (!pending.empty()) {
        BigNatural c = std::move(pending.back());
        pending.pop_back();
        if (isProvenPrime(c.get())) {
            result.primes.push_back(c);
            continue;
        }
        if (c.fitsUint64()) {
            const std::uint64_t f = pollardBrentWord(c.toUint64());
            factor.assignUint64(f);
            mpz_divexact_ui(other.get(), c.get(), f);
            pending.push_back(factor);
            pending.push_back(other);
            if (splitShowsSquare())
                return stopAtSquare();
            continue;
        }
        unsigned long k = 0;
        if (perfectPowerRoot(factor.get(), k, c.get())) {
            if (squareWatch != nullptr) {
                pending.push_back(c);
                return stopAtSquare();
            }
            // The root is factorised once and its primes stand k times: searching each of
            // the k equal roots took seconds for a composite root of a high power.
            const PrimeFactorisation root = factorWithin(factor.get(), quickly);
            for (unsigned long i = 0; i < k; ++i) {
                result.primes.insert(result.primes.end(), root.primes.begin(), root.primes.end());
                result.unsplit.insert(result.unsplit.end(), root.unsplit.begin(), root.unsplit.end());
            }
            continue;
        }
        if (splitComposite(factor.get(), c.get(), quickly)) {
            mpz_divexact(other.get(), c.get(), factor.get());
            pending.push_back(factor);
            pending.push_back(other);
            if (splitShowsSquare())
                return stopAtSquare();
            continue;
        }
        result.unsplit.push_back(c);
    }
    std::sort(result.primes.begin(), result.primes.end());
    return result;
}

}  // namespace

FactorEffortBound::FactorEffortBound(double units, Levels levels, std::size_t sieveDigits)
    : m_account{units, 0, false, levels, sieveDigits}, m_outer(effortAccount)
{
    effortAccount = &m_account;
}

FactorEffortBound::~FactorEffortBound() { effortAccount = m_outer; }

SquareFactorWatch::SquareFactorWatch() : m_outer(squareWatch) { squareWatch = this; }

SquareFactorWatch::~SquareFactorWatch() { squareWatch = m_outer; }

PrimeFactorisation factorNatural(mpz_srcptr n) { return factorWithin(n, false); }

PrimeFactorisation factorNaturalQuickly(mpz_srcptr n) { return factorWithin(n, true); }

bool smallestPrimeFactor(mpz_ptr factor, mpz_srcptr n)
{
    if (const std::uint32_t p = smallestPrimeDivisorInRange(n, 2, TRIAL_DIVISION_LIMIT)) {
        mpz_set_ui(factor, p);
        return true;
    }
    PrimeFactorisation f = factorNatural(n);
    if (f.primes.empty()) {
        mpz_set(factor, n);
        return f.complete();
    }
    // With a cofactor left unsplit, one of its primes may lie below the ones found.
    mpz_set(factor, f.primes.front().get());
    return f.complete();
}

}  // namespace vorlan
