// The product kernels side by side on balanced factors, to place the cut-offs of
// arith/limbs/thresholds.h where neighbouring algorithms cross.
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "arith/limbs/kernels.h"

namespace {

using vorlan::limbs::Limb;

// Times three product routines on the same pair of n-limb factors, which are drawn from fixed
// seeds and reduced below BASE. Each benchmark allocates its output ahead of the loop and
// overwrites it in every iteration, so the times cover the kernels and not the setup. One shared
// length list lines the three result series up for comparison.
std::vector<Limb> limbs(std::size_t n, std::uint64_t seed)
{
    std::mt19937_64 g(seed);
    std::vector<Limb> v(n);
    for (auto& x : v)
        x = static_cast<Limb>(g() % vorlan::limbs::BASE);
    return v;
}

void basecase(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const auto a = limbs(n, 1), b = limbs(n, 2);
    // The product of two n-limb factors needs at most 2n limbs.
    std::vector<Limb> r(2 * n);
    for (auto _ : state) {
        vorlan::limbs::mulBasecase(r.data(), a.data(), n, b.data(), n);
        benchmark::DoNotOptimize(r.data());
    }
}

void karatsuba(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const auto a = limbs(n, 1), b = limbs(n, 2);
    // The kernel works in memory supplied by the caller; its size comes from karatsubaScratch(n),
    // so it follows n if the lengths change.
    std::vector<Limb> r(2 * n), scratch(vorlan::limbs::karatsubaScratch(n));
    for (auto _ : state) {
        // One length serves both factors here, so they must be equally long.
        vorlan::limbs::mulKaratsuba(r.data(), a.data(), b.data(), n, scratch.data());
        benchmark::DoNotOptimize(r.data());
    }
}

void kronecker(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const auto a = limbs(n, 1), b = limbs(n, 2);
    std::vector<Limb> r(2 * n);
    for (auto _ : state) {
        vorlan::limbs::mulKronecker(r.data(), a.data(), n, b.data(), n);
        benchmark::DoNotOptimize(r.data());
    }
}

void lengths(benchmark::internal::Benchmark* b)
{
    for (long n : {8L, 16L, 24L, 32L, 48L, 64L, 96L, 128L, 256L, 1024L})
        b->Arg(n);
}

BENCHMARK(basecase)->Name("limbs/mul_basecase")->Apply(lengths);
BENCHMARK(karatsuba)->Name("limbs/mul_karatsuba")->Apply(lengths);
BENCHMARK(kronecker)->Name("limbs/mul_kronecker")->Apply(lengths);

}  // namespace
