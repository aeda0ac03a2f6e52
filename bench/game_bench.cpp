// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The game library alone: one turn (a click on a board cell) of a scripted game, per iteration.
#include "game/frmtamblo.h"
#include "tests/support/player.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// The clicks of whole games played by the scripted player with the fixed sequence and no ticks, so
// that replaying them on a new game takes the same road.
std::vector<testsupport::Click> recordGames(int cellTurns)
{
    game::Frmtamblo g;
    g.Form_Load();
    testsupport::Player player;
    std::vector<testsupport::Click> clicks;
    for (int turns = 0; turns < cellTurns;) {
        const testsupport::Click c = player.next(g);
        clicks.push_back(c);
        switch (c.kind) {
        case testsupport::Click::Cell: g.Lblruutu_Click(static_cast<std::int16_t>(c.cell)); ++turns; break;
        case testsupport::Click::Next: g.Cmdnext_Click(); break;
        case testsupport::Click::New: g.Cmdnew_Click(); break;
        case testsupport::Click::Quit: g.Cmdquit_Click(); break;
        }
    }
    return clicks;
}

void gameTurn(benchmark::State& state)
{
    static const std::vector<testsupport::Click> clicks = recordGames(300);
    auto g = std::make_unique<game::Frmtamblo>();
    g->Form_Load();
    std::size_t at = 0;
    for (auto _ : state) {
        // Level ends and the replay's restart are not turns: they run outside the measurement.
        while (at == clicks.size() || clicks[at].kind != testsupport::Click::Cell) {
            state.PauseTiming();
            if (at == clicks.size()) {
                g = std::make_unique<game::Frmtamblo>();
                g->Form_Load();
                at = 0;
            } else {
                switch (clicks[at].kind) {
                case testsupport::Click::Next: g->Cmdnext_Click(); break;
                case testsupport::Click::Quit: g->Cmdquit_Click(); break;
                default: g->Cmdnew_Click(); break;
                }
                ++at;
            }
            state.ResumeTiming();
        }
        g->Lblruutu_Click(static_cast<std::int16_t>(clicks[at++].cell));
        g->clearChanges();  // what the window does after it
        benchmark::ClobberMemory();
    }
}
BENCHMARK(gameTurn);

}  // namespace

BENCHMARK_MAIN();
