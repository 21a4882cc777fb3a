// The factorisation built-ins, text in and text out: factor strings of semiprimes whose
// two factors have the same length (36, 42, 50 and 60 digits: elliptic curves, then the
// quadratic sieve), the value and decomposition of 100000! (Legendre's formula on a
// sieve, GMP's factorial), the totient of a 42-digit semiprime and a Jacobi symbol of
// two 1000-digit numbers. bench/compare_gp_factoring.sh sets them against PARI/GP.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "engine/calc_engine.h"
#include "numtheory/factorial_factorisation.h"
#include "numtheory/prime_exponents.h"
#include "numtheory/symbols.h"

namespace {

const std::string SEMIPRIME42 = "80000000000000000533000000000000000857643";

void factorString(benchmark::State& state, const std::string& n)
{
    vorlan::CalcEngine engine;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.factorString(n, 12, false));
    }
}
BENCHMARK_CAPTURE(factorString, semiprime36, std::string("500000000000000027300000000000000369"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(factorString, semiprime42, SEMIPRIME42)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(factorString, semiprime50, std::string("21000000000000000000000302000000000000000000001037"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(factorString, semiprime60, std::string("80000000000000000000000000538200000000000000000000000869139"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void factorial100000(benchmark::State& state)
{
    vorlan::CalcEngine engine;
    for (auto _ : state) {
        engine.primeTable.clear();
        benchmark::DoNotOptimize(vorlan::factorialFactorisation(engine, "100000", true));
    }
}
BENCHMARK(factorial100000)->Unit(benchmark::kMillisecond);

void eulerVarphi42(benchmark::State& state)
{
    vorlan::CalcEngine engine;
    for (auto _ : state)
        benchmark::DoNotOptimize(vorlan::eulerVarphi(engine, SEMIPRIME42));
}
BENCHMARK(eulerVarphi42)->Unit(benchmark::kMillisecond);

void jacobi1000(benchmark::State& state)
{
    // a = 33...3 and p = 77...71, both of 1000 digits.
    std::string a(1000, '3'), p(999, '7');
    p += '1';
    for (auto _ : state) {
        std::ostringstream out;
        benchmark::DoNotOptimize(vorlan::jacobiSymbol(a, p, out, false));
    }
}
BENCHMARK(jacobi1000)->Unit(benchmark::kMicrosecond);

}  // namespace
