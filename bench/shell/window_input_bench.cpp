// A big listing through the whole window against the core alone: `Primes(100000000)` writes
// a 51 MB listing to the Info pane. The window, from the typed input to the painted panes,
// must take at most twice what the core takes to compute and write the same listing.
// Each iteration times both, one after the other, and reports them with their ratio.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <chrono>
#include <sstream>
#include <string>

#include "bench/shell/core_session.h"
#include "shell/panes/command_editor.h"
#include "shell/vorlan_window.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The core as the headless runner drives it: the Result text and the Info text, both whole.
double coreSeconds(const std::string& input)
{
    vorlan::bench::CoreSession core;
    std::ostringstream info;
    const Clock::time_point start = Clock::now();
    benchmark::DoNotOptimize(core.run(input, &info));
    benchmark::DoNotOptimize(std::move(info).str());
    return secondsSince(start);
}

// The input typed into the window, Enter, and every pane painted.
double windowSeconds(vorlan::Vorlan& window, const QString& input)
{
    QTest::keyClicks(window.commandEditor(), input);
    const Clock::time_point start = Clock::now();
    QTest::keyClick(window.commandEditor(), Qt::Key_Return);
    window.repaint();
    QCoreApplication::processEvents();
    return secondsSince(start);
}

void BM_WindowAgainstCore(benchmark::State& state)
{
    const std::string input = "Primes(" + std::to_string(state.range(0)) + ")";
    vorlan::Vorlan window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was never shown");
        return;
    }
    double core = 0;
    double shown = 0;
    for (auto _ : state) {
        const double coreTime = coreSeconds(input);
        const double windowTime = windowSeconds(window, QString::fromStdString(input));
        state.SetIterationTime(windowTime);
        core += coreTime;
        shown += windowTime;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["core_ms"] = 1000 * core / runs;
    state.counters["window_ms"] = 1000 * shown / runs;
    state.counters["ratio"] = shown / core;
}
BENCHMARK(BM_WindowAgainstCore)
    ->Arg(10000000)
    ->Arg(100000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
