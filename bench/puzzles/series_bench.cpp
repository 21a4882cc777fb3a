// sum and printSeries over 100000 terms, each term a full evaluation on the engine, in
// numerical and fraction mode; and the time of a term against the estimate that refuses
// long walks (puzzles/walk_cost.h).
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/calc_engine.h"
#include "puzzles/integer_term.h"
#include "puzzles/ranges.h"
#include "puzzles/series.h"
#include "puzzles/sums.h"
#include "puzzles/walk_cost.h"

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

// "terms" (terms a second) should stay near "estimated": a walk is refused when its
// estimate passes three seconds, so an estimate far below the time lets runaways through
// and one far above refuses ordinary sums. Terms as the call cases pass them.
void BM_TermCost(benchmark::State& state)
{
    static const struct {
        const char* term;
        int mode;
    } TERMS[] = {
        {"n", 0},     {"n^2", 0},   {"2*n+1", 0}, {"1/n", 0},  {"nmod3", 0}, {"(n+1)*(n+2)/(n+3)", 0},
        {"n", 1},     {"n^2", 1},   {"2*n+1", 1}, {"n/7", 1},
    };
    const auto& t = TERMS[state.range(0)];
    vorlan::CalcEngine engine;
    engine.setMode(t.mode);
    const vorlan::WholeRange range = terms("1", "100000");
    for (auto _ : state) {
        std::ostringstream out;
        benchmark::DoNotOptimize(vorlan::sum(engine, t.term, "n", range, out, false));
    }
    state.SetLabel(std::string(t.term) + (t.mode == 1 ? " (fraction)" : ""));
    const double estimate = vorlan::termMicroseconds(t.term, "n", vorlan::longestValueLength(range), t.mode);
    state.counters["estimated"] = 1e6 / estimate;
    state.counters["terms"] =
        benchmark::Counter(static_cast<double>(range.count), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TermCost)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

// Sums whose work is in their long numbers: written powers whose value is small, and values
// that grow along the range. "estimated" (walks a second) should stay near the measured rate
// of whole walks, as the estimate refuses a walk past three seconds of it.
void BM_LongNumberSum(benchmark::State& state)
{
    static const struct {
        const char* term;
        const char* last;
        int mode;
    } SUMS[] = {
        {"0*n^100", "300000", 0},  {"n^1000-n^1000", "10000", 0}, {"2^n", "8000", 0},
        {"n!", "2000", 0},         {"n^n", "2000", 0},            {"2^n", "8000", 1},
    };
    const auto& t = SUMS[state.range(0)];
    vorlan::CalcEngine engine;
    engine.setMode(t.mode);
    const vorlan::WholeRange range = terms("1", t.last);
    for (auto _ : state) {
        std::ostringstream out;
        benchmark::DoNotOptimize(vorlan::sum(engine, t.term, "n", range, out, false));
    }
    state.SetLabel(std::string(t.term) + " to " + t.last + (t.mode == 1 ? " (fraction)" : ""));
    const vorlan::IntegerTerm integers(t.term, "n");
    state.counters["estimated"] = 1e6 / vorlan::walkMicroseconds(t.term, "n", range, t.mode, &integers, false);
    state.counters["walks"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LongNumberSum)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace
