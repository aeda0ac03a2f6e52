// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// A whole game of twenty levels on boards that can be won, played by a small search to the end of level index 19.
#include "tests/support/checker.h"
#include "game/frmtamblo.h"
#include "tests/support/search.h"
#include "tests/support/scripted_source.h"
#include "tests/support/shown.h"
#include "tests/support/winnable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using namespace testsupport;

// Load, ticks, level starts and cell clicks all go through `act`, which brackets the handler with
// the checker's `before` and `after` and reports a fault with its event, cell and level index. For
// each level the test queues a draw taken from one shared tour, starts the level, plans a path on
// the resulting board and clicks along it. The points summed on the way must match the game's own
// total at the end.
TEST(FullGame, TwentyLevelsPlayedBySearchEndWithTheLastLevelGreenAndItsTotalAsHighScore)
{
    std::mt19937_64 rng(2026);
    const std::vector<int> tour = fullTour(99, rng);
    auto source = std::make_unique<ScriptedSource>(5);
    // The game takes ownership of the source, so this pointer is good only while `g` lives.
    ScriptedSource* draws = source.get();
    game::Frmtamblo g(std::move(source));
    InvariantChecker check(g);
    auto act = [&](Event e, int cell, auto&& handler) {
        check.before();
        handler();
        const std::string faults = check.after(e, cell);
        EXPECT_EQ(faults, "") << eventName(e) << " " << cell << " at level index " << g.level();
        return faults.empty();
    };

    act(Event::Load, -1, [&] { g.Form_Load(); });
    int total = 0;
    for (int level = 0; level < 20; ++level) {
        if (level > 0) {
            ASSERT_TRUE(g.Cmdnext.visible()) << "level index " << level - 1 << " not won";
            // Ticks before the level start take values too; the draw is queued after them.
            act(Event::Tick, -1, [&] { g.Tmr1_Timer(); });
            draws->queue(tourDraw(tour, level, rng, 4));
            act(Event::NextLevel, -1, [&] { g.Cmdnext_Click(); });
            std::set<int> blocked;
            for (int i = 0; i < 100; ++i)
                if (g.cells(i) == 1)
                    blocked.insert(i);
            // Level index 3 must block exactly the last 15 cells of the tour, in whatever order
            // they were drawn.
            EXPECT_EQ(blocked, std::set<int>(tour.end() - 5 * level, tour.end()));
            EXPECT_EQ(g.blockplaced(), 5 * level);
        }
        ASSERT_EQ(g.level(), level);
        const std::vector<int> path = planLevel(g.cells(), 20000, 8, rng);
        for (int cell : path) {
            ASSERT_TRUE(g.Lblruutu[cell].enabled()) << "the search's path leaves the moves at cell " << cell;
            // A fault has already failed the test inside `act`; stopping here keeps later clicks
            // from piling up follow-on failures.
            if (!act(Event::Cell, cell, [&] { g.Lblruutu_Click(static_cast<std::int16_t>(cell)); }))
                return;
        }
        // Blocked cells count as filled: level index 17 starts at 85 and needs five more.
        EXPECT_GE(g.filled(level), 90) << "level index " << level;
        EXPECT_EQ(std::count_if(g.Lblruutu.begin(), g.Lblruutu.end(), [](const game::CellControl& c) { return c.enabled(); }),
                  0);
        total += g.points(level);
    }

    EXPECT_EQ(g.level(), 19);
    EXPECT_EQ(g.points(20), total);
    // Blocked cells score nothing, and 5 * (0 + 1 + ... + 19) = 950 of them are placed, so the
    // bound is 1800 - 950 = 850.
    EXPECT_GE(total, 20 * 90 - 5 * 190);  // at least 90 filled on every level
    EXPECT_EQ(shownOf(g), (Shown{false, true, false, true}));
    for (int row = 0; row < 20; ++row)
        EXPECT_EQ(g.Lbltaso[row].foreColor(), layout::green) << "row " << row;
    EXPECT_EQ(g.highscore(), total);
    EXPECT_EQ(g.Lblhigh2.caption(), " " + std::to_string(total));
    EXPECT_TRUE(g.Lblhigh2.visible());
    EXPECT_EQ(check.coverage().lastLevelEnds, 1);
}

}  // namespace
