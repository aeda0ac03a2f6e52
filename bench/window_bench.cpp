// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// A turn through the real window on the offscreen platform, per iteration: click, handler (with the
// ticks that fell due since the last turn), widget updates, repaint and flush.
#include "bench/window_turn.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// The window with the clock of its ticks moved on by the player's idle time.
class IdleWindow : public ui::TambloWindow {
public:
    std::int64_t idleNs = 0;

protected:
    std::int64_t elapsedNs() const override { return TambloWindow::elapsedNs() + idleNs; }
};

// Each turn follows an idle of the argument's count of 2-ms ticks: none (clicks back to back), a second,
// a week.
void windowTurn(benchmark::State& state)
{
    IdleWindow window;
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
        window.idleNs += state.range(0) * 2'000'000;
        state.ResumeTiming();
        bench::click(window, c);
    }
}
BENCHMARK(windowTurn)->ArgName("idleTicks")->Arg(0)->Arg(500)->Arg(302'400'000)->Unit(benchmark::kMicrosecond);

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
