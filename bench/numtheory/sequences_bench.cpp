// Fibonacci numbers, factorials, binomials, the Farey series, gcd and continued fractions,
// text in and text out. bench/compare_gp_sequences.sh sets them against PARI/GP.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "engine/calc_engine.h"
#include "numtheory/fibonacci.h"

namespace {

// A random digit text of `length` digits without a leading zero, the same every run.
std::string digits(std::size_t length, unsigned seed)
{
    // The standard fixes the output of mt19937, so a seed yields the same digits on every
    // platform; a standard distribution in place of the plain remainder would not promise that.
    std::mt19937 rng(seed);
    std::string text(length, '0');
    for (char& c : text)
        c = static_cast<char>('0' + rng() % 10);
    // Overwriting the first digit rules out a leading zero, so length must be at least 1. Two
    // texts of equal length then both start with 7, and their quotient lies between 7/8 and 8/7.
    text[0] = '7';
    return text;
}

void fibonacci1e6(benchmark::State& state)
{
    vorlan::CalcEngine engine;
    std::vector<std::string> list;
    for (auto _ : state)
        benchmark::DoNotOptimize(vorlan::fibonacciNumber(engine, 1000000, list, false));
}
BENCHMARK(fibonacci1e6)->Unit(benchmark::kMillisecond);

void factorial1e6(benchmark::State& state)
{
    vorlan::CalcEngine engine;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.productDownTo("1000000", "1"));
}
BENCHMARK(factorial1e6)->Unit(benchmark::kMillisecond);

// The central coefficient, with k half of n, is the largest of its row: about 30100 digits here.
void binomial1e5(benchmark::State& state)
{
    vorlan::CalcEngine engine;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.binomialCoefficient("100000", "50000"));
}
BENCHMARK(binomial1e5)->Unit(benchmark::kMillisecond);

void farey1000(benchmark::State& state)
{
    vorlan::CalcEngine engine;
    std::vector<std::string> terms;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.Farey("1000", terms, false));
}
BENCHMARK(farey1000)->Unit(benchmark::kMillisecond);

void gcd1e5Digits(benchmark::State& state)
{
    // The operands are built before the loop, so their generation is not timed. The seeds must
    // differ, or this would be the gcd of a number with itself.
    const std::string a = digits(100000, 1), b = digits(100000, 2);
    vorlan::CalcEngine engine;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.gcdEuclid(a, b));
}
BENCHMARK(gcd1e5Digits)->Unit(benchmark::kMillisecond);

void continuedFraction1e5Digits(benchmark::State& state)
{
    // The same two numbers as in gcd1e5Digits, joined as one fraction text.
    const std::string fraction = digits(100000, 1) + "/" + digits(100000, 2);
    vorlan::CalcEngine engine;
    for (auto _ : state) {
        // Fresh strings each time round, so no iteration starts with the text of the one before.
        std::string expression, detail, tex;
        benchmark::DoNotOptimize(engine.continuedFraction(fraction, expression, detail, tex));
    }
}
BENCHMARK(continuedFraction1e5Digits)->Unit(benchmark::kMillisecond);

}  // namespace
