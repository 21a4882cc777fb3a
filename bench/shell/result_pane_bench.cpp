// Showing a long result against computing it: the window must not take longer to show
// 2^10000000 (three million digits) than the core takes to compute it. Runs on Qt's
// offscreen platform unless another is chosen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <sstream>
#include <string>

#include "bench/shell/core_session.h"
#include "shell/panes/text_pane.h"

namespace {

std::string run(const std::string& input) { return vorlan::bench::CoreSession().run(input); }

void BM_ComputePowerOfTwo(benchmark::State& state)
{
    const std::string input = "2^" + std::to_string(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(run(input));
}
BENCHMARK(BM_ComputePowerOfTwo)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);

// Setting a pane's text and painting the pane once, as after an input.
void showRepeatedly(benchmark::State& state, const std::string& text)
{
    vorlan::TextPane pane("Result");
    pane.resize(900, 600);
    pane.show();
    for (auto _ : state) {
        pane.setText(text);
        pane.viewport()->repaint();
        QCoreApplication::processEvents();
    }
}

void BM_ShowPowerOfTwo(benchmark::State& state)
{
    showRepeatedly(state, run("2^" + std::to_string(state.range(0))));
}
BENCHMARK(BM_ShowPowerOfTwo)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);

// A listing of a million short lines.
void BM_ShowMillionLines(benchmark::State& state)
{
    std::string text;
    for (int line = 0; line < 1000000; ++line)
        text += std::to_string(line * 7919LL) + "\n";
    showRepeatedly(state, text);
}
BENCHMARK(BM_ShowMillionLines)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::ostringstream console;
    const vorlan::CoreOutRedirect quiet(console);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
