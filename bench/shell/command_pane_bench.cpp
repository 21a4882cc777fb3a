// One keystroke in a long statement: a character typed at the end of a one-line statement
// of the given length in the command pane, and the pane painted. What a keystroke costs
// should not grow with the colours of the whole statement. "1+2*3-" colours every third
// character; "f(g(abc(" holds names and brackets only.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <string>

#include "shell/panes/command_editor.h"

namespace {

void typeIntoStatement(benchmark::State& state, const std::string& unit)
{
    std::string statement;
    while (statement.size() < static_cast<std::size_t>(state.range(0)))
        statement += unit;
    statement.resize(static_cast<std::size_t>(state.range(0)));
    vorlan::CommandEditor editor;
    editor.resize(500, 100);
    editor.show();
    if (!QTest::qWaitForWindowExposed(&editor)) {
        state.SkipWithError("the pane was never shown");
        return;
    }
    editor.replaceText(statement);
    editor.viewport()->repaint();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QTest::keyClick(&editor, Qt::Key_7);
        editor.viewport()->repaint();
        QCoreApplication::processEvents();
    }
}

void BM_KeystrokeInArithmetic(benchmark::State& state) { typeIntoStatement(state, "1+2*3-"); }
BENCHMARK(BM_KeystrokeInArithmetic)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_KeystrokeInNames(benchmark::State& state) { typeIntoStatement(state, "f(g(abc("); }
BENCHMARK(BM_KeystrokeInNames)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
