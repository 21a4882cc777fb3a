// Polynomial powers and divisions as polynomial mode computes them; (x+1)^200 and
// (x^2+2)^100 should take well under a second, (x+1)^5000 and the like under twice gp's
// time. A long written polynomial between two products is read in one pass, not added up
// term by term, which took seconds for a few thousand terms.
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/calc_engine.h"
#include "engine/console.h"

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

// A whole statement evaluated in `mode` (0 numerical, 2 polynomial), by a fresh engine.
void evaluateStatement(benchmark::State& state, const std::string& text, int mode)
{
    std::ostringstream console;
    vorlan::CoreOutRedirect redirect(console);
    for (auto _ : state) {
        vorlan::CalcEngine engine;
        engine.setMode(mode);
        std::string out;
        engine.evaluate(text, out, mode);
        benchmark::DoNotOptimize(out);
        console.str("");
    }
}

// 2*(1x^1+2x^2+...+nx^n)*3 written without the bracket: only the first and the last term
// are taken by the products.
void longWrittenPolynomialBetweenProducts(benchmark::State& state)
{
    std::string text = "2*";
    for (int i = 1; i <= state.range(0); ++i)
        text += (i > 1 ? "+" : "") + std::to_string(i) + "x^" + std::to_string(i);
    text += "*3";
    evaluateStatement(state, text, 2);
}

BENCHMARK(longWrittenPolynomialBetweenProducts)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Powers and products of thousands of terms with integer coefficients of hundreds of digits,
// the whole statement to its result text (bench/compare_gp_polyn.sh times gp beside them).
BENCHMARK_CAPTURE(evaluateStatement, xPlus1To5000, "(x+1)^5000", 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(evaluateStatement, trinomialTo3000, "(x^2+x+1)^3000", 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(evaluateStatement, xPlus2To4000, "(x+2)^4000", 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(evaluateStatement, xMinus1To6000, "(x-1)^6000", 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(evaluateStatement, productOfPowers2500, "(x+1)^2500*(x+1)^2500", 2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(evaluateStatement, differenceOfPowers4000, "(x+1)^4000-(x+1)^4000", 2)
    ->Unit(benchmark::kMillisecond);

// Divisions of powers: quotients and remainders of a thousand terms and more, with integer
// and fraction coefficients of hundreds of digits (bench/compare_gp_polyn.sh times gp beside
// them).
BENCHMARK_CAPTURE(evaluateStatement, quotientByPower1000, "(x^2000+1)%((x-1)^1000)", 2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(evaluateStatement, remainderByPower999, "((x+1)^2000)mod((x-1)^999)", 2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(evaluateStatement, remainderByPower1500, "((x+1)^3000)mod((x-1)^1500)", 2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(evaluateStatement, fractionQuotientByPower500, "((x+1)^1000)%((2x-1)^500)", 2)
    ->Unit(benchmark::kMillisecond);

// A constant of seven million digits in products and a sum: polynomial mode should take
// about the time of numerical mode, measured beside it (it took over ten times as long
// while its coefficients went through GMP's decimal conversions).
BENCHMARK_CAPTURE(evaluateStatement, productPolynomial, "(29^9^7)*2", 2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(evaluateStatement, productNumerical, "(29^9^7)*2", 0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(evaluateStatement, sumOfProductsPolynomial, "(29^9^7)*2+(29^9^7)*3", 2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(evaluateStatement, sumOfProductsNumerical, "(29^9^7)*2+(29^9^7)*3", 0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
