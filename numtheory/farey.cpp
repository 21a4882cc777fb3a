// The Farey series of order n: all reduced fractions in [0, 1] with denominators up to n,
// in ascending order. Each term follows from the two before it: after a/b and c/d comes
// (k c - a)/(k d - b) with k = floor((n + b) / d), so the series costs one step per term.
#include "numtheory/farey.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <ostream>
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

namespace {

// Calls term(p, q, inner) for every term p/q of the series of order n >= 1, in ascending
// order; inner is false for the first term 0/1 and the closing 1/1 of an order above 1.
template <typename Term>
void forEachFareyTerm(std::uint64_t order, Term term)
{
    std::uint64_t a = 0, b = 1, c = 1, d = order;
    term(a, b, false);
    term(c, d, true);
    if (order == 1)
        return;
    while (!(c == order - 1 && d == order)) {
        const std::uint64_t k = (order + b) / d;
        const std::uint64_t e = k * c - a;
        const std::uint64_t f = k * d - b;
        a = c;
        b = d;
        c = e;
        d = f;
        term(c, d, true);
    }
    term(1, 1, false);
}

// Writes the continued fractions of the inner terms of farey, at most MAX_TRACE_LINES.
class FareyTrace {
public:
    explicit FareyTrace(std::ostream* trace) : m_trace(trace) {}
    void term(const char* text, std::size_t length, std::uint64_t p, std::uint64_t q, bool inner)
    {
        if (!m_trace || !inner || m_traced > MAX_TRACE_LINES)
            return;
        if (++m_traced > MAX_TRACE_LINES)
            *m_trace << "..." << std::endl;
        else
            m_trace->write(text, static_cast<std::streamsize>(length)) << " = " << smallContinuedFraction(p, q) << std::endl;
    }
    void close()
    {
        if (m_trace)
            *m_trace << std::endl;
    }

private:
    std::ostream* m_trace;
    std::size_t m_traced = 0;
};

}  // namespace

std::uint64_t appendFareySeries(std::uint64_t order, std::string& text, std::ostream* trace)
{
    // About 3 n^2 / pi^2 terms of up to 2 * 4 + 2 characters each.
    const double terms = 0.304 * static_cast<double>(order) * static_cast<double>(order) + 2;
    text.reserve(text.size() + static_cast<std::size_t>(terms * 10));
    FareyTrace traced(trace);
    std::uint64_t count = 0;
    char buffer[48];
    forEachFareyTerm(order, [&](std::uint64_t p, std::uint64_t q, bool inner) {
        char* end = std::to_chars(buffer, buffer + 20, p).ptr;
        *end++ = '/';
        end = std::to_chars(end, buffer + sizeof buffer, q).ptr;
        if (count++)
            text += ',';
        const std::size_t length = static_cast<std::size_t>(end - buffer);
        text.append(buffer, length);
        traced.term(buffer, length, p, q, inner);
    });
    if (order > 1)
        traced.close();
    return count;
}

std::string CalcEngine::Farey(const std::string& nIn, std::vector<std::string>& terms, bool withFractions)
{
    std::string n = nIn;
    // A lone "+" passes the positive-integer test as an empty text.
    if (!isPositiveInteger(n) || n.empty() || !fareyOrderWithinLimit(n))
        return "0";
    terms.clear();
    std::string text;
    const std::uint64_t count = appendFareySeries(std::stoull(n), text, withFractions ? &trace : nullptr);
    terms.reserve(count);
    std::size_t start = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        terms.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    result = std::to_string(count);
    return result;
}

}  // namespace vorlan
