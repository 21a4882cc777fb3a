// Factor strings, text in and text out: a 20-digit semiprime (rho on a machine word), a
// 29-digit product of two 15-digit primes (rho, then elliptic curves) and the worked
// example of the built-in. bench/compare_gp_numtheory.sh sets them against PARI/GP.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/calc_engine.h"

namespace {

void factorString(benchmark::State& state, const std::string& n)
{
    vorlan::CalcEngine engine;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.factorString(n, 12, true));
        engine.clearTrace();
    }
}
BENCHMARK_CAPTURE(factorString, semiprime20, std::string("1000000016000000063"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(factorString, semiprime29, std::string("30000000000018200000000002759"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(factorString, example20, std::string("29399071280019123498"))->Unit(benchmark::kMicrosecond);

}  // namespace
