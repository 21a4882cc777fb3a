// The natural-number kernels text in, text out: operands of 10^2 to 10^6 digits are parsed
// from their digit texts, computed and written back as a text, as the engine uses them.
// bench/compare_gp.sh runs the same work in PARI/GP and prints the ratios.
#include <cmath>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/calc_engine.h"

namespace {

std::string digits(std::size_t n, std::uint64_t seed)
{
    std::mt19937_64 g(seed);
    std::string s(n, '0');
    for (auto& c : s)
        c = static_cast<char>('0' + g() % 10);
    s[0] = static_cast<char>('1' + g() % 9);
    return s;
}

// Names: naturals/<op>/<digits of the operands; for div and mod, of the divisor>
void add(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::string a = digits(n, 1), b = digits(n, 2);
    vorlan::CalcEngine engine;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.addNaturals(a, b).data());
}

void sub(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::string a = digits(n, 3), b = digits(n, 4);
    vorlan::CalcEngine engine;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.subtractNaturals(a, b).data());
}

void mul(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::string a = digits(n, 5), b = digits(n, 6);
    vorlan::CalcEngine engine;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.multiplyIntegers(a, b).data());
}

// A dividend of 2n digits by a divisor of n digits: an n-digit quotient.
void div(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::string a = digits(2 * n, 7), b = digits(n, 8);
    vorlan::CalcEngine engine;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.IntDivision(a, b).data());
}

void mod(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::string a = digits(2 * n, 9), b = digits(n, 10);
    vorlan::CalcEngine engine;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.integerRemainder(a, b).data());
}

// 7^e with an e that gives n digits.
void pow(benchmark::State& state)
{
    const auto n = static_cast<double>(state.range(0));
    const auto e = static_cast<std::int32_t>(n / std::log10(7.0));
    vorlan::CalcEngine engine;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.powerByInteger("7", e).data());
}

void sizes(benchmark::internal::Benchmark* b)
{
    for (long n : {100L, 1'000L, 10'000L, 100'000L, 1'000'000L})
        b->Arg(n);
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(add)->Name("naturals/add")->Apply(sizes);
BENCHMARK(sub)->Name("naturals/sub")->Apply(sizes);
BENCHMARK(mul)->Name("naturals/mul")->Apply(sizes);
BENCHMARK(div)->Name("naturals/div")->Apply(sizes);
BENCHMARK(mod)->Name("naturals/mod")->Apply(sizes);
BENCHMARK(pow)->Name("naturals/pow")->Apply(sizes);

}  // namespace
