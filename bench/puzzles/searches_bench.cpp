// solve over 10^4 values, the cube searches over ranges of 10^3 and 10^4, and the 24 game
// in both modes.
#include <array>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/calc_engine.h"
#include "puzzles/cube_searches.h"
#include "puzzles/eq24.h"
#include "puzzles/ranges.h"
#include "puzzles/solve.h"

namespace {

void BM_SolveSquare(benchmark::State& state)
{
    vorlan::CalcEngine engine;
    vorlan::WholeRange range;
    // The bounds are turned into a range once, outside the loop, so only the search itself is
    // timed.
    vorlan::decideRange("1", "10001", false, vorlan::MAX_RANGE_TERMS, range);
    for (auto _ : state) {
        std::ostringstream out;
        vorlan::solve(engine, "x^2~4", "x", range, out);
        // Reading the size uses the written text, and the copy that str() makes is part of the
        // measured time.
        benchmark::DoNotOptimize(out.str().size());
    }
}
BENCHMARK(BM_SolveSquare)->Unit(benchmark::kMillisecond);

void BM_ConsecutiveCubes(benchmark::State& state)
{
    const std::string top = std::to_string(state.range(0));
    for (auto _ : state) {
        std::ostringstream out;
        benchmark::DoNotOptimize(vorlan::solve_n3plus_until_m3_eq_p3("1", top, out));
    }
}
// The second range is five times the first, so the ratio of the times shows the growth: near 5 if
// linear in the upper bound, near 25 if quadratic.
BENCHMARK(BM_ConsecutiveCubes)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CubePowers(benchmark::State& state)
{
    const std::string top = std::to_string(state.range(0));
    for (auto _ : state) {
        std::string report;
        benchmark::DoNotOptimize(vorlan::solve_x3plusy3_zn("1", top, report));
    }
}
BENCHMARK(BM_CubePowers)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_Cubicsum(benchmark::State& state)
{
    for (auto _ : state) {
        std::ostringstream out;
        vorlan::cubicsum("2000", "3", out);
        benchmark::DoNotOptimize(out.str().size());
    }
}
BENCHMARK(BM_Cubicsum)->Unit(benchmark::kMillisecond);

void BM_Eq24(benchmark::State& state)
{
    vorlan::CalcEngine engine;
    engine.setMode(static_cast<int>(state.range(0)));
    // 8/(3-8/3) = 8/(1/3) = 24 passes through thirds, which fraction mode holds exactly and
    // decimals cannot.
    const std::array<std::string, 4> values{"3", "3", "8", "8"};
    for (auto _ : state) {
        std::ostringstream console;
        benchmark::DoNotOptimize(vorlan::eq24(engine, values, console));
    }
}
BENCHMARK(BM_Eq24)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Numerical mode at a working precision of 8 and a million digits: the templates are
// searched to the decimals the values need, only the last row to the working precision.
void BM_Eq24Precision(benchmark::State& state)
{
    // The mode is left as a new engine has it; only the precision is changed, and that before the
    // timing starts.
    vorlan::CalcEngine engine;
    engine.setprecision(static_cast<int>(state.range(0)));
    const std::array<std::string, 4> values{"11", "8", "1000", "13"};
    for (auto _ : state) {
        std::ostringstream console;
        benchmark::DoNotOptimize(vorlan::eq24(engine, values, console));
    }
}
// The 8-digit run is the baseline: what the million-digit run takes beyond it is the price of the
// working precision.
BENCHMARK(BM_Eq24Precision)->Arg(8)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
