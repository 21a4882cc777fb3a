// e^x and ln x to many decimals, text in, text out (the built-ins exp and ln), and the
// radix conversions of a 100,000-digit number to base 2 and base 36 and back.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "numtheory/bases.h"
#include "numtheory/binary_texts.h"
#include "numtheory/exp_ln_builtins.h"

namespace {

// Times the exp and ln calls on short texts at a precision taken from the benchmark argument, then
// two radix round trips that convert a 100,000-digit number and turn it straight back. Inputs are
// built ahead of the timed loops, and each result goes through DoNotOptimize so that the compiler
// can't drop the call as unused.
void expOfTwo(benchmark::State& state)
{
    const auto precision = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(vorlan::expOfText("2", precision));
}
BENCHMARK(expOfTwo)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void lnOfThousand(benchmark::State& state)
{
    const auto precision = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(vorlan::lnOfText("1000", precision));
}
BENCHMARK(lnOfThousand)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

std::string randomDigits(std::size_t length)
{
    // The fixed seed gives the same digits on every run, so timings stay comparable.
    std::mt19937_64 generator(15);
    std::string digits(length, '0');
    for (char& c : digits)
        c = static_cast<char>('0' + generator() % 10);
    // The draw may have put a 0 in front; a nonzero first digit keeps the number at its full
    // length.
    digits[0] = '7';
    return digits;
}

void baseRoundTrip(benchmark::State& state)
{
    const std::string number = randomDigits(100000);
    const std::string base = std::to_string(state.range(0));
    // One iteration runs both directions, so the reported time is their sum.
    for (auto _ : state)
        benchmark::DoNotOptimize(vorlan::any2decimal(vorlan::decimal2any(number, base), base));
}
BENCHMARK(baseRoundTrip)->Arg(2)->Arg(36)->Unit(benchmark::kMillisecond);

void binaryRoundTrip(benchmark::State& state)
{
    const std::string number = randomDigits(100000);
    for (auto _ : state)
        benchmark::DoNotOptimize(vorlan::binary2decimal(vorlan::decimal2binary(number, 8), 8));
}
BENCHMARK(binaryRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace
