// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// Plays a scripted game of many turns on the game library alone and then through the real window, and
// under callgrind dumps the cost of each turn ("game" and "window"), leaving out the player's search.
// Prints how many turns each part played, how many repaints each of the window's turns took and how many
// widgets they drew.
#include "bench/window_turn.h"

#include <QApplication>
#include <QTest>

#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

int gameTurns(int wanted)
{
    game::Frmtamblo g;
    g.Form_Load();
    testsupport::Player player;
    int turns = 0;
    while (turns < wanted) {
        const testsupport::Click c = player.next(g);
        switch (c.kind) {
        case testsupport::Click::Cell:
            CALLGRIND_ZERO_STATS;
            g.Lblruutu_Click(static_cast<std::int16_t>(c.cell));
            CALLGRIND_DUMP_STATS_AT("game");
            ++turns;
            break;
        case testsupport::Click::Next: g.Cmdnext_Click(); break;
        case testsupport::Click::New: g.Cmdnew_Click(); break;
        }
    }
    return turns;
}

int levelsWon = 0, gamesOver = 0;  // of the window's first game

// The window's turns: measured under callgrind, or else with the widgets that each repaint draws counted
// (apart, so that the counting costs the measured turns nothing).
std::vector<int> windowTurns(int wanted, bool measure)
{
    ui::TambloWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::exit(1);
    QCoreApplication::processEvents();
    bench::EventCounter repaints(&window, QEvent::UpdateRequest);
    std::unique_ptr<bench::EventCounter> paints;
    if (!measure)
        paints = std::make_unique<bench::EventCounter>(QCoreApplication::instance(), QEvent::Paint);
    testsupport::Player player;
    std::vector<int> perTurn;
    while (static_cast<int>(perTurn.size()) < wanted) {
        const testsupport::Click c = player.next(window.game());
        if (c.kind != testsupport::Click::Cell) {
            if (measure)
                ++(c.kind == testsupport::Click::Next ? levelsWon : gamesOver);
            bench::click(window, c);
            continue;
        }
        if (measure) {
            const int before = repaints.count;
            CALLGRIND_ZERO_STATS;
            bench::click(window, c);
            CALLGRIND_DUMP_STATS_AT("window");
            perTurn.push_back(repaints.count - before);
        } else {
            const int before = paints->count;
            bench::click(window, c);
            perTurn.push_back(paints->count - before);
        }
    }
    return perTurn;
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int wanted = argc > 1 ? std::atoi(argv[1]) : 250;
    const int played = gameTurns(wanted);
    const std::vector<int> repaints = windowTurns(wanted, true);
    std::vector<int> painted = windowTurns(wanted, false);
    const auto [least, most] = std::minmax_element(repaints.begin(), repaints.end());
    std::sort(painted.begin(), painted.end());
    std::printf("game turns: %d\nwindow turns: %zu (%d levels won, %d games over)\nrepaints per window turn: %d to %d\n"
                "widgets painted per window turn: median %d, most %d (of 226 controls)\n",
                played, repaints.size(), levelsWon, gamesOver, *least, *most, painted[painted.size() / 2], painted.back());
    return 0;
}
