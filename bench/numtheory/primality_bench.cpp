// Primality on long numbers, text in and verdict out: the Lucas-Lehmer test of a Mersenne
// number through isprime's own road (the argument evaluated, then the test), and the
// probable-prime test of a 1000-digit prime, and the proof of the largest prime of 300
// digits, the longest that isprime proves. bench/compare_gp_numtheory.sh sets these
// against PARI/GP.
#include <benchmark/benchmark.h>

#include <gmp.h>

#include <string>

#include "engine/calc_engine.h"
#include "numtheory/big_natural.h"

namespace {

// The first prime above 10^999.
std::string thousandDigitPrime()
{
    vorlan::BigNatural p;
    mpz_ui_pow_ui(p.get(), 10, 999);
    mpz_nextprime(p.get(), p.get());
    return p.toString();
}

void lucasLehmerMersenne4423(benchmark::State& state)
{
    vorlan::CalcEngine engine;
    std::string value;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.lucasLehmer("2^4423-1", value));
        engine.clearTrace();
    }
}
BENCHMARK(lucasLehmerMersenne4423)->Unit(benchmark::kMillisecond);

void probablePrime1000Digits(benchmark::State& state)
{
    vorlan::CalcEngine engine;
    const std::string p = thousandDigitPrime();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.isProbablePrime(p));
}
BENCHMARK(probablePrime1000Digits)->Unit(benchmark::kMillisecond);

void isprime1000Digits(benchmark::State& state)
{
    vorlan::CalcEngine engine;
    const std::string p = thousandDigitPrime();
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.isprime(p));
        engine.clearTrace();
    }
}
BENCHMARK(isprime1000Digits)->Unit(benchmark::kMillisecond);

// The largest prime of 300 digits, 10^300 - 69: the proof that takes longest among the
// numbers isprime proves (some 2 s).
void isprimeProof300Digits(benchmark::State& state)
{
    vorlan::CalcEngine engine;
    vorlan::BigNatural p;
    mpz_ui_pow_ui(p.get(), 10, 300);
    mpz_sub_ui(p.get(), p.get(), 69);
    const std::string digits = p.toString();
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.isprime(digits));
        engine.clearTrace();
    }
}
BENCHMARK(isprimeProof300Digits)->Unit(benchmark::kMillisecond)->Iterations(3);

// The longest Lucas-Lehmer test isprime takes on: 2^44497-1, the largest Mersenne prime
// with an exponent of at most 54500 (some 2 s).
void lucasLehmerMersenne44497(benchmark::State& state)
{
    vorlan::CalcEngine engine;
    std::string value;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.lucasLehmer("2^44497-1", value));
        engine.clearTrace();
    }
}
BENCHMARK(lucasLehmerMersenne44497)->Unit(benchmark::kMillisecond)->Iterations(1);

// isprime naming a divisor of a composite with two prime factors of half its length: the
// quadratic sieve finds it at 59 digits, the longest it takes on there (under 3 s); at 63
// digits only the curves run, and the verdict comes without a divisor (some 1.5 s).
void isprimeCompositeSieved59Digits(benchmark::State& state)
{
    vorlan::CalcEngine engine;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.isprime("41781622394741012096951453010755896714610506836119047950041"));
        engine.clearTrace();
    }
}
BENCHMARK(isprimeCompositeSieved59Digits)->Unit(benchmark::kMillisecond)->Iterations(1);

void isprimeCompositeUnsplit63Digits(benchmark::State& state)
{
    vorlan::CalcEngine engine;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.isprime("300000000000000000000000000002080000000000000000000000000003597"));
        engine.clearTrace();
    }
}
BENCHMARK(isprimeCompositeUnsplit63Digits)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
