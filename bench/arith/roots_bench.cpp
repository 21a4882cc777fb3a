// Roots to the precision: the square root of 2 and a cube root to many decimals, and a
// power with an exponent of many decimals (found without forming the huge power).
#include <benchmark/benchmark.h>

#include "engine/calc_engine.h"

namespace {

void squareRootOfTwo(benchmark::State& state)
{
    vorlan::CalcEngine engine;
    engine.setprecision(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.squareRoot("2"));
}
BENCHMARK(squareRootOfTwo)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void cubeRootOfTen(benchmark::State& state)
{
    vorlan::CalcEngine engine;
    engine.setprecision(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.nthRoot("10", 3));
}
BENCHMARK(cubeRootOfTen)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void powerWithLongDecimalExponent(benchmark::State& state)
{
    vorlan::CalcEngine engine;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.powerOperator("27", "0.33333333"));
}
BENCHMARK(powerWithLongDecimalExponent)->Unit(benchmark::kMillisecond);

}  // namespace
