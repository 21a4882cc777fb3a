// The lists at their bounds: the expansion of 1,2,...,n, the continuant and continued
// fraction of the longest list 1,2,...,n that is computed (n = 626360), and the Farey
// series of the largest order that is listed (5736). Each should stay well within three
// seconds on an idle machine; the next size is refused.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/calc_engine.h"
#include "interp/function_registry.h"
#include "numtheory/continuant.h"
#include "numtheory/farey.h"

namespace {

std::vector<std::string> countingList(const char* list)
{
    vorlan::CalcEngine engine;
    std::vector<std::string> items;
    vorlan::expandEllipsis(engine, list, items);
    return items;
}

void expandMillion(benchmark::State& state)
{
    vorlan::CalcEngine engine;
    std::vector<std::string> items;
    for (auto _ : state)
        benchmark::DoNotOptimize(vorlan::expandEllipsis(engine, "1,2,...,1000000", items));
}
BENCHMARK(expandMillion)->Unit(benchmark::kMillisecond);

void eulerBracketsAtBound(benchmark::State& state)
{
    const std::vector<std::string> items = countingList("1,2,...,626360");
    for (auto _ : state)
        benchmark::DoNotOptimize(vorlan::continuant(items));
}
BENCHMARK(eulerBracketsAtBound)->Unit(benchmark::kMillisecond)->Iterations(1);

void continuedFractionAtBound(benchmark::State& state)
{
    const std::vector<std::string> items = countingList("1,2,...,626360");
    vorlan::CalcEngine engine;
    for (auto _ : state) {
        std::string expression, tex;
        benchmark::DoNotOptimize(engine.continuedFractionValue(items, expression, tex));
    }
}
BENCHMARK(continuedFractionAtBound)->Unit(benchmark::kMillisecond)->Iterations(1);

void fareyAtBound(benchmark::State& state)
{
    for (auto _ : state) {
        std::string text;
        benchmark::DoNotOptimize(vorlan::appendFareySeries(5736, text, nullptr));
    }
}
BENCHMARK(fareyAtBound)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
