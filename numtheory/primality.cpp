// Modular powers and the primality tests of the engine, on digit texts converted to GMP
// integers at the edges.
//
// The probable-prime rounds are strong rounds (Miller-Rabin): a plain Fermat round
// passes every Carmichael number, such as 221568419989801 = 33301*66601*99901, for all
// bases prime to it. Each round still takes one draw of the process-wide generator, and
// below 3.3*10^24 the first thirteen prime bases follow, so the verdict is certain there.
// Above it a number that passes the first round goes through Baillie-PSW (see
// fermatRounds), which keeps a probable-prime test of a thousand digits near 50 ms.
#include "numtheory/primality.h"

#include "engine/calc_engine.h"
#include "numtheory/lucas_lehmer.h"
#include "numtheory/miller_rabin.h"
#include "numtheory/prime_factors.h"
#include "numtheory/prime_proof.h"
#include "numtheory/random_bases.h"
#include "numtheory/trial_division.h"

#include <algorithm>
#include <cmath>

namespace vorlan {
namespace {

// The probable-prime test trial-divides up to this bound before the rounds.
constexpr std::uint32_t PROBABLE_PRIME_TRIAL_BOUND = 31627;

// A signed integer text: an optional "-" or "+", then digits.
bool readSigned(const std::string& text, BigNatural& value)
{
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        if (!value.assignDigits(text.substr(1)))
            return false;
        if (text[0] == '-')
            mpz_neg(value.get(), value.get());
        return true;
    }
    return value.assignDigits(text);
}

// Reads the three texts of a modular power. Answers the result of the powers that need no
// multiplication ("undefined" for a text that is no integer, "1" for the exponent 0,
// "Inf" for the modulus 0), or nullptr when the power is to be computed.
const char* readPowerOperands(const std::string& base, const std::string& exponent, const std::string& modulus,
                              BigNatural& b, BigNatural& e, BigNatural& m)
{
    if (!readSigned(base, b) || !readNatural(exponent, e) || !readNatural(modulus, m))
        return "undefined";
    if (mpz_sgn(e.get()) == 0)
        return "1";
    if (mpz_sgn(m.get()) == 0)
        return "Inf";
    return nullptr;
}

// The remainder of the engine's text arithmetic: a negative a leaves the modulus less
// the remainder of its magnitude (so the modulus itself when m divides a).
void remainderLikeText(mpz_ptr r, mpz_srcptr a, mpz_srcptr m)
{
    if (mpz_cmp_ui(m, 1) == 0) {
        mpz_set_ui(r, 0);
        return;
    }
    if (mpz_sgn(a) >= 0) {
        mpz_tdiv_r(r, a, m);
        return;
    }
    mpz_neg(r, a);
    mpz_tdiv_r(r, r, m);
    mpz_sub(r, m, r);
}

// One round with a base drawn from the generator (reduced modulo n when n has at most
// ten digits, as the base is always smaller than longer numbers); false when the base
// proves n composite.
bool drawnRoundPasses(const BigNatural& n, std::size_t digits)
{
    unsigned long base = static_cast<unsigned long>(nextRandomBase());
    if (digits <= 10 && mpz_sgn(n.get()) > 0)
        base %= mpz_get_ui(n.get());
    return strongProbablePrimeRound(n.get(), base);
}

// The effort isprime spends on naming a divisor of a composite: the verdict is known at
// once, and the search for its explanation must not keep the call past a few seconds.
// The quadratic sieve takes numbers of up to 59 digits: CPU time in a release build at
// idle, the worst of semiprimes of two equal factors, some 1.9 s at 58 digits and 2.6 s at
// 59, and 3 to 4 s at 60. The units below let the sieve's estimate at 59 digits pass after
// the first level of curves; the curves get them too (prime_factors.h), both levels whole
// up to 77 digits and as many curves as fit beyond, and take less time than estimated.
constexpr double DIVISOR_SEARCH_EFFORT = 1.3e7;
constexpr std::size_t DIVISOR_SIEVE_DIGITS = 59;

std::string smallestDivisorOrNothing(CalcEngine& engine, const BigNatural& g)
{
    BigNatural factor;
    const FactorEffortBound bound(DIVISOR_SEARCH_EFFORT, FactorEffortBound::Levels::AS_MANY_CURVES_AS_FIT,
                                  DIVISOR_SIEVE_DIGITS);
    if (!smallestPrimeFactor(factor.get(), g.get())) {
        engine.factorSearchIncomplete = true;
        return std::string();
    }
    return factor.toString();
}

}  // namespace

bool modularPowerWithinLimit(const std::string& exponent, const std::string& modulus)
{
    // Measured with GMP's mpz_powm: some 1.5*10^8 of these units a second.
    constexpr double MAX_COST = 8.0e8;
    const double exponentBits = static_cast<double>(exponent.size()) * 3.33;
    const double modulusLimbs = static_cast<double>(modulus.size()) / 19.2 + 1;
    return exponentBits * std::pow(modulusLimbs, 1.6) <= MAX_COST;
}

std::string squareRootText(const BigNatural& n, int precision)
{
    precision = std::max(precision, 0);
    BigNatural scaled, scale;
    mpz_ui_pow_ui(scale.get(), 10, 2 * (static_cast<unsigned long>(precision) + 1));
    mpz_mul(scaled.get(), n.get(), scale.get());
    mpz_sqrt(scaled.get(), scaled.get());
    const bool roundUp = mpz_fdiv_ui(scaled.get(), 10) >= 5;
    mpz_tdiv_q_ui(scaled.get(), scaled.get(), 10);
    if (roundUp)
        mpz_add_ui(scaled.get(), scaled.get(), 1);
    std::string digits = scaled.toString();
    const auto places = static_cast<std::size_t>(precision);
    if (digits.size() <= places)
        digits.insert(0, places + 1 - digits.size(), '0');
    return digits.substr(0, digits.size() - places) + "." + digits.substr(digits.size() - places);
}

// ---- Modular powers -------------------------------------------------------------------

std::string& CalcEngine::powMod(const std::string& base, const std::string& exponent, const std::string& modulus)
{
    BigNatural b, e, m, r;
    if (const char* settled = readPowerOperands(base, exponent, modulus, b, e, m)) {
        result = std::string(settled);
        return result;
    }
    if (mpz_cmp_ui(e.get(), 1) == 0) {
        // The one multiplication of the text algorithm keeps the sign rule of its remainder.
        remainderLikeText(r.get(), b.get(), m.get());
    } else {
        mpz_mod(r.get(), b.get(), m.get());
        mpz_powm(r.get(), r.get(), e.get(), m.get());
    }
    result = r.toString();
    return result;
}

std::string& CalcEngine::modularPower(const std::string& base, const std::string& exponent, const std::string& modulus)
{
    BigNatural b, e, m, m1, r(1), x, t;
    if (const char* settled = readPowerOperands(base, exponent, modulus, b, e, m)) {
        result = std::string(settled);
        return result;
    }
    mpz_sub_ui(m1.get(), m.get(), 1);
    // Right to left over the exponent's bits, watching each squaring: a square root of 1
    // other than 1 and m-1 proves m composite, and the power stops with m itself.
    const mp_bitcnt_t bits = mpz_sizeinbase(e.get(), 2);
    for (mp_bitcnt_t i = 0; i < bits; ++i) {
        if (mpz_tstbit(e.get(), i)) {
            mpz_mul(t.get(), r.get(), b.get());
            remainderLikeText(r.get(), t.get(), m.get());
        }
        x = b;
        mpz_mul(t.get(), x.get(), x.get());
        remainderLikeText(b.get(), t.get(), m.get());
        if (mpz_cmp_ui(b.get(), 1) == 0 && mpz_cmp_ui(x.get(), 1) != 0 && mpz_cmp(x.get(), m1.get()) != 0) {
            result = m.toString();
            return result;
        }
    }
    result = r.toString();
    return result;
}

// ---- Quick test by the primes below 23 --------------------------------------------------

int CalcEngine::smallPrimeFactorTest(const std::string& n)
{
    if (n.empty())
        return 0;
    if (n.size() == 1 && (n == "2" || n == "3" || n == "5" || n == "7"))
        return 1;
    if (n.size() == 2) {
        const std::int64_t value = (n[0] - '0') * 10 + (n[1] - '0');
        if (value == 11 || value == 13 || value == 17 || value == 19 || value == 23)
            return 1;
    }
    const char last = n.back();
    if ((static_cast<unsigned char>(last) & 1) == 0)
        return 2;
    std::int64_t digitSum = 0;
    for (char c : n)
        digitSum += c - '0';
    if (digitSum % 3 == 0)
        return 3;
    if (last == '5')
        return 5;
    for (int d : {7, 11, 13, 17, 19}) {
        if (divisibleBySmallPrime(n, d))
            return d;
    }
    return 0;
}

bool CalcEngine::divisibleBySmallPrime(std::string n, int d)
{
    // The recursive rules (h-2l for 7, h-l for 11, ...) decide exactly what the remainder
    // decides; a text that is not all digits is never divisible.
    if (!isDigitString(n) || d <= 0)
        return false;
    unsigned remainder = 0;
    for (char c : n)
        remainder = (remainder * 10 + static_cast<unsigned>(c - '0')) % static_cast<unsigned>(d);
    return remainder == 0;
}

// ---- Tests --------------------------------------------------------------------------------

bool CalcEngine::isCompositeByLittleFermat(const std::string& n)
{
    BigNatural value;
    if (!readNatural(n, value))
        return false;
    if (n.size() <= 5)
        return !isPrimeDeterministic(n);
    return !drawnRoundPasses(value, n.size());
}

bool CalcEngine::fermatRounds(const std::string& n, int count)
{
    BigNatural value;
    if (!readNatural(n, value))
        return false;
    const int rounds = 1 + (count < 1 ? 50 : count);
    if (!drawnRoundPasses(value, n.size()))
        return false;
    if (mpz_cmp_ui(value.get(), 2) < 0)
        return false;
    if (!belowDeterministicBound(value.get()) && bailliePswProbablePrime(value.get())) {
        // Every further round costs a modular power of n's own length, fifty of them a
        // long wait for a number of a thousand digits. Past Baillie-PSW, for which no
        // composite is known, they would only repeat the verdict; their bases are still
        // drawn, so the generator stands where the rounds would have left it.
        for (int i = 1; i < rounds; ++i)
            nextRandomBase();
        return true;
    }
    for (int i = 1; i < rounds; ++i) {
        if (!drawnRoundPasses(value, n.size()))
            return false;
    }
    return isPrimeOrBpsw(value.get());
}

bool CalcEngine::isPrimeDeterministic(const std::string& n)
{
    BigNatural value;
    if (!readNatural(n, value))
        return false;
    if (n.size() > 10 && isCompositeByLittleFermat(n))
        return false;
    return isPrimeOrBpsw(value.get());
}

bool CalcEngine::isProbablePrime(const std::string& n)
{
    BigNatural value;
    if (!readNatural(n, value))
        return false;
    if (n.size() <= 9)
        return isPrimeOrBpsw(value.get());
    const int code = smallPrimeFactorTest(n);
    if (code > 1)
        return false;
    if (code == 1)
        return true;
    if (isCompositeByLittleFermat(n))
        return false;
    if (smallestPrimeDivisorInRange(value.get(), 23, PROBABLE_PRIME_TRIAL_BOUND) != 0)
        return false;
    return fermatRounds(n, 50);
}

bool CalcEngine::iscomposite(const std::string& n)
{
    if (n.size() > 9 && isCompositeByLittleFermat(n))
        return true;
    return !isPrimeDeterministic(n);
}

bool CalcEngine::ispseudoprime(const std::string& n)
{
    BigNatural value, power, two(2), exponent;
    if (!readNatural(n, value))
        return false;
    // 1 is neither a prime nor a pseudoprime, though 2^0 is 1.
    if (mpz_cmp_ui(value.get(), 2) < 0)
        return false;
    // The plain Fermat condition 2^(n-1) = 1 (mod n): a power that stops at a square
    // root of 1 would miss pseudoprimes such as 4369 = 17*257.
    mpz_sub_ui(exponent.get(), value.get(), 1);
    mpz_powm(power.get(), two.get(), exponent.get(), value.get());
    return mpz_cmp_ui(power.get(), 1) == 0 && !isPrimeDeterministic(n);
}

bool CalcEngine::isMersenneText(const std::string& text, std::string& exponent)
{
    if (text.size() < 5) {
        exponent = std::string("0");
        return false;
    }
    const std::string frame = text.substr(0, 2) + text.substr(text.size() - 2);
    const std::string p = text.substr(2, text.size() - 4);
    if (frame != "2^-1" || !isDigitString(p)) {
        exponent = std::string("0");
        return false;
    }
    if (isPrimeDeterministic(p)) {
        exponent = p;
        return true;
    }
    exponent = std::string("1");
    return false;
}

bool CalcEngine::lucasLehmer(const std::string& text, std::string& value)
{
    evaluateWithTrace(text, value);
    std::string exponent;
    if (!isMersenneText(text, exponent))
        return false;
    // isMersenneText has checked that the exponent is a digit text of a prime; one longer
    // than the limit's digits is above it.
    if (exponent.size() > 7)
        return false;
    const std::uint64_t p = std::stoull(exponent);
    return p <= MAX_LUCAS_LEHMER_EXPONENT && mersenneNumberIsPrime(p);
}

// ---- The isprime operation ----------------------------------------------------------------

std::string& CalcEngine::isprime(const std::string& n)
{
    if (n.empty()) {
        result = std::string("The input number is empty.");
        return result;
    }
    std::string g = (n[0] == '-' || n[0] == '+') ? n.substr(1) : n;
    // Leading zeros would count as digits of the number and stand in its verdict.
    if (isDigitString(g))
        g.erase(0, std::min(g.find_first_not_of('0'), g.size() - 1));
    if (g == "1") {
        result = std::string("1 is a not prime.");
        return result;
    }
    if (g == "2" || g == "3" || g == "5" || g == "7") {
        result = g + " is a prime.";
        return result;
    }
    BigNatural value;
    if (!readNatural(g, value)) {
        result = g + " is not a positive integer, so it is not a prime.";
        return result;
    }
    // mpz_sizeinbase may count one digit too many; the text decides then.
    if (mpz_sizeinbase(value.get(), 10) > MAX_PRIME_TEST_DIGITS && value.toString().size() > MAX_PRIME_TEST_DIGITS) {
        result = std::string(NUMBER_TOO_LARGE_TEXT);
        return result;
    }
    if (mpz_cmp_ui(value.get(), 1) == 0) {
        result = std::string("1 is a not prime.");
        return result;
    }
    const std::int32_t savedPrecision = precision;
    precision = 6;
    const std::string root = squareRootText(value, precision);
    trace << "sqrtnum=" << root << std::endl;
    BigNatural bound;
    bound.assignDigits(root.substr(0, root.find('.')));
    mpz_add_ui(bound.get(), bound.get(), 1);
    if (mpz_even_p(bound.get()))
        mpz_add_ui(bound.get(), bound.get(), 1);

    bool probablePrime = false;
    if (g.size() > TRIAL_VERDICT_DIGITS) {
        trace << "\nHint> Since len(" << g << ")=" << g.size()
              << " > 10, we use function isCompositeByLittleFermat() to check whether it is a composite.\n"
              << std::endl;
        if (isCompositeByLittleFermat(g)) {
            trace << "rs> " << g << " is not a prime.\n" << std::endl;
        } else {
            trace << "rs> " << g << " may be a prime.\nWe use Miller-Rabin algorithm to check it." << std::endl;
            probablePrime = fermatRounds(g, 50);
            if (probablePrime)
                trace << g << PRIME_PROBABILITY_TEXT << std::endl;
        }
        trace << "the following computation will take a few while.\n" << std::endl;
    }
    trace << "--------------------" << std::endl
          << "we choose sqrtnum : " << bound.toString() << std::endl
          << " ... since we use the traditional algorithm, ..." << std::endl
          << " ... please wait a minute ..." << std::endl
          << " ... ::: ... ::: ..." << std::endl;

    // A prime that can be proven gets the verdict of the trial division; the probability
    // line stands in for it only where no proof comes within seconds. The rounds have
    // decided below the deterministic bound and passed Baillie-PSW above it, so only the
    // proof is left to run.
    PrimeVerdict verdict = PrimeVerdict::COMPOSITE;
    if (probablePrime)
        verdict = belowDeterministicBound(value.get()) ? PrimeVerdict::PROVEN_PRIME : proveProbablePrime(value.get());
    if (verdict == PrimeVerdict::PROVEN_PRIME) {
        result = "out> " + g + " is a prime";
    } else if (verdict == PrimeVerdict::PROBABLE_PRIME) {
        result = g + PRIME_PROBABILITY_TEXT;
    } else if (mpz_sgn(value.get()) == 0) {
        result = "out> " + g + " is not a prime, which has a divisor: 2";
    } else {
        const std::string divisor = smallestDivisorOrNothing(*this, value);
        if (divisor.empty())
            result = "out> " + g + DIVISOR_NOT_FOUND_TEXT;
        else if (divisor == value.toString())
            result = "out> " + g + " is a prime";
        else
            result = "out> " + g + " is not a prime, which has a divisor: " + divisor;
    }
    precision = savedPrecision;
    return result;
}

}  // namespace vorlan
