// Knuth's division against the Newton reciprocal division on a 2n / n split, to place
// DIV_NEWTON_THRESHOLD of arith/limbs/thresholds.h where the two cross.
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "arith/limbs/division.h"
#include "arith/limbs/kernels.h"

namespace {

using vorlan::Natural;
using vorlan::limbs::Limb;

// Times two division routines on the same operands, a dividend of 2n limbs and a divisor of n
// limbs. Fixed seeds make both benchmarks divide identical numbers, and the shared length list
// lets their times be compared row by row. A last limb of 0 is raised to 1 so that the raw lengths
// 2n and n match the numbers built; n must be at least 1.
Natural randomNatural(std::size_t n, std::uint64_t seed)
{
    std::mt19937_64 g(seed);
    std::vector<Limb> v(n);
    for (auto& x : v)
        x = static_cast<Limb>(g() % vorlan::limbs::BASE);
    v.back() = std::max<Limb>(v.back(), 1);
    return Natural::fromLimbs(std::move(v));
}

void knuth(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const Natural a = randomNatural(2 * n, 1), b = randomNatural(n, 2);
    // Dividing 2n limbs by n gives at most n + 1 quotient limbs, and the remainder fits in n.
    // Allocating here keeps it out of the timing.
    std::vector<Limb> q(n + 1), r(n);
    for (auto _ : state) {
        vorlan::limbs::divmodBasecase(q.data(), r.data(), a.limbs().data(), 2 * n, b.limbs().data(), n);
        benchmark::DoNotOptimize(q.data());
    }
}

void newton(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const Natural a = randomNatural(2 * n, 1), b = randomNatural(n, 2);
    Natural q, r;
    for (auto _ : state) {
        vorlan::limbs::divmodNewton(a, b, q, r);
        benchmark::DoNotOptimize(q.limbs().data());
    }
}

void lengths(benchmark::internal::Benchmark* b)
{
    for (long n : {40L, 60L, 90L, 130L, 200L, 400L, 1000L})
        b->Arg(n);
}

BENCHMARK(knuth)->Name("limbs/div_knuth")->Apply(lengths);
BENCHMARK(newton)->Name("limbs/div_newton")->Apply(lengths);

}  // namespace
