// Division to the precision on long operands, and the falling product of long ranges.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "engine/calc_engine.h"

namespace {

// Times engine calls that divide long numbers, multiply falling ranges and sum factorials, with
// operands passed mostly as decimal texts. Each benchmark prepares its operands and one engine
// before the loop, then reuses that engine for all iterations, so construction is not timed. The
// random operands come from fixed seeds and start with a nonzero digit, which keeps their stated
// length.
std::string digits(std::size_t length, unsigned seed)
{
    std::mt19937 generator(seed);
    std::string text(length, '0');
    for (auto& c : text)
        c = static_cast<char>('0' + generator() % 10);
    text[0] = static_cast<char>('1' + generator() % 9);
    return text;
}

void BM_OneSeventhToPrecision(benchmark::State& state)
{
    vorlan::CalcEngine engine;
    // Here the argument sets the precision while the operands stay one digit long, so the cost
    // grows with the digits asked for, not with the input.
    engine.setprecision(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.divideToPrecision("1", "7"));
}
BENCHMARK(BM_OneSeventhToPrecision)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LongByHalfAsLong(benchmark::State& state)
{
    const auto length = static_cast<std::size_t>(state.range(0));
    const std::string a = digits(length, 1);
    // With the argument 10000 this divides 10,000 digits by 5,000, so the integer part of the
    // quotient has about 5,000 digits.
    const std::string b = digits(length / 2, 2);
    vorlan::CalcEngine engine;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.divideNumbers(a, b));
}
BENCHMARK(BM_LongByHalfAsLong)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_IntegerQuotient(benchmark::State& state)
{
    const auto length = static_cast<std::size_t>(state.range(0));
    const std::string a = digits(length, 3);
    const std::string b = digits(length / 2, 4);
    vorlan::CalcEngine engine;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.quotientOperator(a, b));
}
BENCHMARK(BM_IntegerQuotient)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Factorial(benchmark::State& state)
{
    // The argument is the number itself, not a digit count: 10000 asks for the product from 10000
    // down to 1.
    const std::string n = std::to_string(state.range(0));
    vorlan::CalcEngine engine;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.productDownTo(n, "1"));
}
BENCHMARK(BM_Factorial)->Arg(10000)->Arg(200000)->Unit(benchmark::kMillisecond);

// A falling product of 200000 eleven-digit factors (11111311111!11111111111).
void BM_FallingProductOfLargeFactors(benchmark::State& state)
{
    const std::string low = "11111111111";
    // The LL suffix keeps the sum in 64 bits, since eleven digits don't fit in 32. With 200000 it
    // gives 11111311111.
    const std::string high = std::to_string(11111111111LL + state.range(0));
    vorlan::CalcEngine engine;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.productDownTo(high, low));
}
BENCHMARK(BM_FallingProductOfLargeFactors)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_DecimalFallingProduct(benchmark::State& state)
{
    // Both ends have the fraction .5, so they lie a whole number of steps apart: 20000 gives the
    // range from 20000.5 down to 0.5.
    const std::string a = std::to_string(state.range(0)) + ".5";
    vorlan::CalcEngine engine;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.productDownTo(a, "0.5"));
}
BENCHMARK(BM_DecimalFallingProduct)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SumOfFactorials(benchmark::State& state)
{
    vorlan::CalcEngine engine;
    // The count is passed as an integer, not as a text like the operands above.
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.sumOfFactorials(state.range(0)));
}
BENCHMARK(BM_SumOfFactorials)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
