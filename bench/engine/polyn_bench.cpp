// Polynomial powers and divisions as polynomial mode computes them; (x+1)^200 and
// (x^2+2)^100 should take well under a second.
#include <string>

#include <benchmark/benchmark.h>

#include "engine/calc_engine.h"

namespace {

void polynomialOperation(benchmark::State& state, const char* op, const char* left, const char* right)
{
    vorlan::CalcEngine engine;
    for (auto _ : state) {
        const std::string text = engine.applyPolynomialOperator({op, right, left});
        benchmark::DoNotOptimize(text);
    }
}

BENCHMARK_CAPTURE(polynomialOperation, xPlus1To200, "^", "x+1", "200")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(polynomialOperation, xSquaredPlus2To100, "^", "x^2+2", "100")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(polynomialOperation, xPlus1To1000, "^", "x+1", "1000")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(polynomialOperation, decimalTo200, "^", "1.5x+1", "200")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(polynomialOperation, divideDegree2000ByLinear, "%", "x^2000+3x^1000+7", "2x+1")
    ->Unit(benchmark::kMillisecond);

}  // namespace
