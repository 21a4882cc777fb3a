// The estimate of a recursive series: each step's evaluation, and the long numbers of its
// terms, whose sizes are read step by step from the iteration.
#include <algorithm>
#include <cmath>

#include "puzzles/walk_cost.h"
#include "puzzles/walk_cost_measures.h"

namespace vorlan {

using namespace walkcost;

namespace {

// A numerical recursion's step beyond its term: the previous term in brackets and the text
// of the next (measured over 10^6 steps of x+1, x/3, x/2+1, 2/x, 1/x, 1/(1+x) and 1+1/x).
constexpr double NUMERICAL_RECURSION_STEP_COST = 0.9;
constexpr double NUMERICAL_QUOTIENT_BY_NUMBER_COST = 0.3;
// A numerical recursion written with its index (a_{n+1}==a_n+n) puts the index's value in
// as well and reads the term's name apart at every step: such a step takes some 3.3
// microseconds at idle where x+1 takes 1.4, whatever the number of the term's digits.
constexpr double NUMERICAL_INDEXED_STEP_COST = 0.55;
// The steps of a recursion followed one by one, each reading the iteration once.
constexpr std::uint64_t MAX_RECURSION_STEPS_READ = 10000;

}  // namespace

double recursionStepMicroseconds(const std::string& iteration, const std::string& x, std::size_t valueLength, int mode)
{
    double cost = termMicroseconds(iteration, x, valueLength, mode);
    if (mode != 0)
        return cost;
    // A quotient by a written number of the precision's decimals (x/3, x/2+1) costs little
    // beside one by a term's value.
    for (std::size_t at = iteration.find('/'); at != std::string::npos; at = iteration.find('/', at + 1))
        if (at + 1 < iteration.size() && iteration[at + 1] >= '0' && iteration[at + 1] <= '9')
            cost -= operatorCost('/', mode) - NUMERICAL_QUOTIENT_BY_NUMBER_COST;
    return cost + NUMERICAL_RECURSION_STEP_COST;
}

double recursionSizeMicroseconds(const std::string& iteration, const std::string& x, const std::string& initialValue,
                                 std::uint64_t terms, int mode, const RecursionBounds& bounds,
                                 std::uint64_t* computed, const std::string& index, std::int64_t firstIndex)
{
    std::uint64_t dummy = 0;
    std::uint64_t& made = computed != nullptr ? *computed : dummy;
    made = terms;
    // The first term, and the size of the value that the first step puts in. A term goes
    // into the next step at the least size known of it, else as a short number: a sum
    // such as a+10^5000-10^5000 may be small, and a fraction's text grows beyond what its
    // magnitude says, so only the least size is sure (2*x, x*x and x^2+1 keep theirs).
    double result = 0;
    double xLow = NO_LOW;
    SizeReader first(initialValue, x, 0, mode, false);
    double total = first.read(result, xLow);
    bool xNonNegative = first.nonNegative();
    auto sizeOf = [](double low) { return low >= 0 ? std::min(low, MAX_MAGNITUDE) : 0.0; };
    // Every term is written: the listing stops before the term that passes its bound, and
    // a fraction too long ends the series.
    double characters = std::floor(sizeOf(xLow)) + 1 + static_cast<double>(bounds.perTerm);
    const std::uint64_t followed = std::min<std::uint64_t>(
        MAX_RECURSION_STEPS_READ, std::max<std::size_t>(1, MAX_READ_CHARACTERS / (iteration.size() + 1)));
    for (std::uint64_t step = 1; step < terms; ++step) {
        SizeReader reader(iteration, x, sizeOf(xLow), mode, false, xLow, xNonNegative);
        reader.followRecursion();
        if (!index.empty()) {
            // The step puts in the index of the term before: it grows by one at every step.
            const double value = static_cast<double>(firstIndex) + static_cast<double>(step - 1);
            if (value >= 1)
                reader.setIndex(index, std::log10(value), std::log10(value));
            else
                reader.setIndex(index, std::log10(std::max(1.0, std::fabs(value))), NO_LOW);
        }
        double low = NO_LOW;
        double work = reader.read(result, low);
        if (reader.valueRefused()) {
            made = step + 1;
            break;  // a power too long: the term has no value and the series stops
        }
        if (mode == 0 && !index.empty())
            work += NUMERICAL_INDEXED_STEP_COST;
        const double written = std::floor(sizeOf(low)) + 1 + static_cast<double>(bounds.perTerm);
        // A term whose size no longer changes costs the same at every later step, and so
        // do the steps beyond those followed, up to where the listing stops.
        if (step >= followed || (low == xLow && index.empty())) {
            const double room = std::max(0.0, static_cast<double>(bounds.characters) - characters);
            const double rest = std::min(static_cast<double>(terms - step), std::floor(room / written) + 1);
            made = step + static_cast<std::uint64_t>(rest);
            return capped(total + work * rest);
        }
        total = capped(total + work);
        characters += written;
        if (characters > static_cast<double>(bounds.characters) ||
            (bounds.termDigits != 0 && sizeOf(low) + 1 > static_cast<double>(bounds.termDigits))) {
            made = step + 1;
            break;
        }
        if (total >= MAX_ESTIMATE)
            break;
        xLow = low;
        xNonNegative = reader.nonNegative();
    }
    return total;
}

}  // namespace vorlan
