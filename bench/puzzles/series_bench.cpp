// sum and printSeries over 100000 terms, each term a full evaluation on the engine, in
// numerical and fraction mode.
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/calc_engine.h"
#include "puzzles/ranges.h"
#include "puzzles/series.h"
#include "puzzles/sums.h"

namespace {

vorlan::WholeRange terms(const char* low, const char* high)
{
    vorlan::WholeRange range;
    vorlan::decideRange(low, high, true, vorlan::MAX_RANGE_TERMS, range);
    return range;
}

void BM_SumSquares(benchmark::State& state)
{
    vorlan::CalcEngine engine;
    engine.setMode(static_cast<int>(state.range(0)));
    const vorlan::WholeRange range = terms("1", "100000");
    for (auto _ : state) {
        std::ostringstream out;
        benchmark::DoNotOptimize(vorlan::sum(engine, "n^2", "n", range, out, false));
    }
}
BENCHMARK(BM_SumSquares)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PrintSeriesSquares(benchmark::State& state)
{
    vorlan::CalcEngine engine;
    engine.setMode(static_cast<int>(state.range(0)));
    const vorlan::WholeRange range = terms("1", "100000");
    for (auto _ : state) {
        std::ostringstream console;
        vorlan::printSeries(engine, "n^2", "n", range, ",", false, console);
        benchmark::DoNotOptimize(console.str().size());
    }
}
BENCHMARK(BM_PrintSeriesSquares)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
