// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// A turn through the real window on the offscreen platform, per iteration: click, handler, widget
// updates, repaint and flush.
#include "bench/window_turn.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

void windowTurn(benchmark::State& state)
{
    ui::TambloWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was not exposed");
        return;
    }
    testsupport::Player player;
    for (auto _ : state) {
        // Level ends and the search for the next path are not turns.
        state.PauseTiming();
        testsupport::Click c = player.next(window.game());
        while (c.kind != testsupport::Click::Cell) {
            bench::click(window, c);
            c = player.next(window.game());
        }
        state.ResumeTiming();
        bench::click(window, c);
    }
}
BENCHMARK(windowTurn)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
