// Prime counts, prime stepping on 1000 digits, the table of Primes(10^8) with its console
// listing, and the Lucas-Lehmer test of 2^86243-1, each through the engine's operation
// (text in, text out). bench/compare_gp_primes.sh sets them against PARI/GP.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "engine/calc_engine.h"
#include "engine/console.h"
#include "numtheory/lucas_lehmer.h"

namespace {

const std::string TEN_TO_999 = "1" + std::string(999, '0');

void primeCount(benchmark::State& state)
{
    vorlan::CalcEngine engine;
    const std::string x = "1" + std::string(static_cast<std::size_t>(state.range(0)), '0');
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.pi(x));
}
BENCHMARK(primeCount)->Arg(10)->Arg(11)->Arg(13)->Unit(benchmark::kMillisecond);

void nextprime1000Digits(benchmark::State& state)
{
    vorlan::CalcEngine engine;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.nextprime(TEN_TO_999));
}
BENCHMARK(nextprime1000Digits)->Unit(benchmark::kMillisecond);

void prevprime1000Digits(benchmark::State& state)
{
    vorlan::CalcEngine engine;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.prevprime(TEN_TO_999));
}
BENCHMARK(prevprime1000Digits)->Unit(benchmark::kMillisecond);

// Primes(100000000): the table and the listing that goes to the console.
void primesTable1e8(benchmark::State& state)
{
    vorlan::CalcEngine engine;
    for (auto _ : state) {
        std::ostringstream console;
        vorlan::CoreOutRedirect redirect(console);
        engine.primeTable.clear();
        benchmark::DoNotOptimize(engine.sievePrimes(100'000'000, engine.primeTable, true));
    }
}
BENCHMARK(primesTable1e8)->Unit(benchmark::kMillisecond);

void lucasLehmerMersenne86243(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(vorlan::mersenneNumberIsPrime(86243));
}
BENCHMARK(lucasLehmerMersenne86243)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
