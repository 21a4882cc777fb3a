// The Farey series of order n: all reduced fractions in [0, 1] with denominators up to n,
// in ascending order. Each term follows from the two before it: after a/b and c/d comes
// (k c - a)/(k d - b) with k = floor((n + b) / d), so the series costs one step per term.
#include "numtheory/farey.h"

#include <cstdint>
#include <string>
#include <vector>

#include "arith/gmp_text.h"
#include "engine/calc_engine.h"

namespace vorlan {
namespace {

// The partial quotients "(q0,q1,...)" of p/q for machine integers, as the continued
// fraction of the fraction text writes them.
std::string smallContinuedFraction(std::uint64_t p, std::uint64_t q)
{
    std::string list = "(";
    bool first = true;
    while (q != 0) {
        list += (first ? "" : ",") + std::to_string(p / q);
        first = false;
        const std::uint64_t r = p % q;
        p = q;
        q = r;
    }
    return list + ")";
}

// The most trace lines the continued fractions of farey may take.
constexpr std::size_t MAX_TRACE_LINES = 1'000'000;

}  // namespace

bool fareyOrderWithinLimit(const std::string& n)
{
    const std::string digits = withoutLeadingZeros(n);
    if (digits.empty())
        return !n.empty();
    return digits.size() < 10 && std::stoul(digits) <= MAX_FAREY_ORDER;
}

std::string CalcEngine::Farey(const std::string& nIn, std::vector<std::string>& terms, bool withFractions)
{
    std::string n = nIn;
    // A lone "+" passes the positive-integer test as an empty text.
    if (!isPositiveInteger(n) || n.empty() || !fareyOrderWithinLimit(n))
        return "0";
    const std::uint64_t order = std::stoull(n);
    terms.clear();
    terms.emplace_back("0/1");
    std::size_t traced = 0;
    auto traceTerm = [&](const std::string& term, std::uint64_t p, std::uint64_t q) {
        if (!withFractions || traced > MAX_TRACE_LINES)
            return;
        if (++traced > MAX_TRACE_LINES)
            trace << "..." << std::endl;
        else
            trace << term << " = " << smallContinuedFraction(p, q) << std::endl;
    };
    std::uint64_t a = 0, b = 1, c = 1, d = order;
    terms.push_back("1/" + n);
    traceTerm(terms.back(), c, d);
    if (order == 1) {
        result = "2";
        return result;
    }
    while (!(c == order - 1 && d == order)) {
        const std::uint64_t k = (order + b) / d;
        const std::uint64_t e = k * c - a;
        const std::uint64_t f = k * d - b;
        a = c;
        b = d;
        c = e;
        d = f;
        terms.push_back(std::to_string(c) + "/" + std::to_string(d));
        traceTerm(terms.back(), c, d);
    }
    if (withFractions)
        trace << std::endl;
    terms.emplace_back("1/1");
    result = std::to_string(terms.size());
    return result;
}

}  // namespace vorlan
