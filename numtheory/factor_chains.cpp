#include "numtheory/factor_chains.h"

#include <gmp.h>

#include <limits>
#include <unordered_set>

#include "engine/calc_engine.h"
#include "numtheory/big_natural.h"
#include "numtheory/factorise.h"
#include "numtheory/prime_factors.h"
#include "numtheory/prime_exponents.h"

namespace vorlan {
namespace {

inline constexpr const char* ANNOUNCEMENT =
    "We use factorising by Miller-Rabin prime test, but not yafu. Yafu is much faster.\n";

// The next value of the chain from the factor string and the operand the line shows.
struct NextValue {
    std::string operand;
    std::string value;
};

NextValue joined(const std::string& factors)
{
    std::string digits;
    for (char c : factors) {
        if (c != '*')
            digits += c;
    }
    return {digits, digits};
}

NextValue summed(const std::string& factors)
{
    std::string expression = factors;
    BigNatural sum, part;
    for (const std::string& p : factorStringParts(factors)) {
        part.assignDigits(p);
        mpz_add(sum.get(), sum.get(), part.get());
    }
    for (char& c : expression) {
        if (c == '*')
            c = '+';
    }
    return {expression, sum.toString()};
}

ChainOutcome runChain(const std::string& operand, const std::string& start, std::ostream& out, int searchSeconds,
                      NextValue (*next)(const std::string&))
{
    // An engine of the chain's own: the window's settings and results stay untouched.
    CalcEngine engine;
    ChainOutcome outcome;
    // Each value is searched as a factorisation of its own would be; only the sum of the
    // costly searches is bounded, so a late value is never left a remnant.
    double effort = 0;
    auto factorise = [&](const std::string& value, std::string& factors) {
        const FactorEffortBound counted(std::numeric_limits<double>::infinity());
        engine.factorSearchIncomplete = false;
        factors = engine.factorString(value, CHAIN_DIGIT_LIMIT, false);
        effort += counted.spent();
        return !engine.factorSearchIncomplete;
    };
    std::string factors;
    if (!factorise(start, factors)) {
        outcome.stopLine = "The factorisation of " + start + FACTORISATION_INCOMPLETE_TEXT +
                           unsplitFactorParts(factors) + "; the chain stops.";
        return outcome;
    }
    outcome.steps = 1;
    out << operand << "==" << factors << '\n';
    std::unordered_set<std::string> seen{start};
    bool announced = false;
    while (factors.find('*') != std::string::npos) {
        const NextValue step = next(factors);
        if (step.value.size() > CHAIN_MAX_DIGITS) {
            outcome.stopLine = "The next value " + step.operand + " has more than " + std::to_string(CHAIN_MAX_DIGITS) +
                               " digits; the chain is too long to follow.";
            return outcome;
        }
        if (outcome.steps >= CHAIN_MAX_STEPS) {
            outcome.stopLine = "The chain has more than " + std::to_string(CHAIN_MAX_STEPS) + " steps; it is too long to follow.";
            return outcome;
        }
        if (effort > searchSeconds * FACTOR_EFFORT_UNITS_PER_SECOND) {
            outcome.stopLine = "The factor searches of the chain take more than " + std::to_string(searchSeconds) +
                               " seconds; it is too long to follow.";
            return outcome;
        }
        if (!seen.insert(step.value).second) {
            outcome.stopLine = step.operand + " gives " + step.value +
                               " again, so the chain repeats for ever and never reaches a prime.";
            return outcome;
        }
        out << step.operand << "==";
        if (step.value.size() > CHAIN_DIGIT_LIMIT && !announced) {
            announced = true;
            out << "\nIts length=" << step.value.size() << " > " << CHAIN_DIGIT_LIMIT << '\n' << ANNOUNCEMENT << '\n';
        }
        if (!factorise(step.value, factors)) {
            out << '\n';
            outcome.stopLine = "The factorisation of " + step.value + FACTORISATION_INCOMPLETE_TEXT +
                               unsplitFactorParts(factors) + "; the chain stops.";
            return outcome;
        }
        ++outcome.steps;
        out << factors << '\n';
    }
    out << '\n';
    outcome.reachedPrime = true;
    return outcome;
}

}  // namespace

ChainOutcome qDuanwu(const std::string& operand, const std::string& value, std::ostream& out, int searchSeconds)
{
    return runChain(operand, value, out, searchSeconds, joined);
}

ChainOutcome qDuanwuPlus(const std::string& operand, const std::string& value, std::ostream& out, int searchSeconds)
{
    return runChain(operand, value, out, searchSeconds, summed);
}

}  // namespace vorlan
