#include "numtheory/factor_chains.h"

#include <gmp.h>

#include <unordered_set>

#include "engine/calc_engine.h"
#include "engine/limits.h"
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

// How a value's factorisation ended.
enum class Factorised { COMPLETE, INCOMPLETE, OUT_OF_BUDGET };

ChainOutcome runChain(const std::string& operand, const std::string& start, std::ostream& out, int searchSeconds,
                      NextValue (*next)(const std::string&))
{
    // An engine of the chain's own: the window's settings and results stay untouched.
    CalcEngine engine;
    ChainOutcome outcome;
    // Each value's searches get what the chain has left of its bound, so that no value
    // can run past it (a last value of 83 digits once took fifteen seconds after the bound
    // was nearly spent). The bound counts estimated effort, not time, so where a chain
    // stops does not depend on the machine or its load.
    const double budget = searchSeconds * FACTOR_EFFORT_UNITS_PER_SECOND / BUILD_SLOWDOWN;
    double effort = 0;
    auto factorise = [&](const std::string& value, std::string& factors) {
        const FactorEffortBound bound(budget - effort);
        engine.factorSearchIncomplete = false;
        factors = engine.factorString(value, CHAIN_DIGIT_LIMIT, false);
        effort += bound.spent();
        if (!engine.factorSearchIncomplete)
            return Factorised::COMPLETE;
        return bound.refused() ? Factorised::OUT_OF_BUDGET : Factorised::INCOMPLETE;
    };
    const std::string outOfBudget = "The factor searches of the chain take more than " + std::to_string(searchSeconds) +
                                    " seconds; it is too long to follow.";
    std::string factors;
    switch (factorise(start, factors)) {
    case Factorised::OUT_OF_BUDGET:
        outcome.stopLine = outOfBudget;
        return outcome;
    case Factorised::INCOMPLETE:
        outcome.stopLine = "The factorisation of " + start + FACTORISATION_INCOMPLETE_TEXT +
                           unsplitFactorParts(factors) + "; the chain stops.";
        return outcome;
    case Factorised::COMPLETE:
        break;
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
        if (!seen.insert(step.value).second) {
            outcome.stopLine = step.operand + " gives " + step.value +
                               " again, so the chain repeats for ever and never reaches a prime.";
            return outcome;
        }
        // The value is factorised before its line is begun: a value the bound stops
        // leaves no line.
        const Factorised factorised = factorise(step.value, factors);
        if (factorised == Factorised::OUT_OF_BUDGET) {
            outcome.stopLine = outOfBudget;
            return outcome;
        }
        out << step.operand << "==";
        if (step.value.size() > CHAIN_DIGIT_LIMIT && !announced) {
            announced = true;
            out << "\nIts length=" << step.value.size() << " > " << CHAIN_DIGIT_LIMIT << '\n' << ANNOUNCEMENT << '\n';
        }
        if (factorised == Factorised::INCOMPLETE) {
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
