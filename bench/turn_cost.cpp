// Plays a scripted game of many turns on the game library alone and then through the real window, and
// under callgrind dumps the cost of each turn ("game" and "window"), leaving out the player's search.
// Prints how many turns each part played and how many repaints each of the window's turns took.
#include "window_turn.h"

#include <QApplication>
#include <QTest>

#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

int levelsWon = 0, gamesOver = 0;  // of the window's game

std::vector<int> windowTurns(int wanted)
{
    ui::TambloWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::exit(1);
    QCoreApplication::processEvents();
    bench::RepaintCounter repaints(&window);
    testsupport::Player player;
    std::vector<int> repaintsPerTurn;
    while (static_cast<int>(repaintsPerTurn.size()) < wanted) {
        const testsupport::Click c = player.next(window.game());
        if (c.kind != testsupport::Click::Cell) {
            ++(c.kind == testsupport::Click::Next ? levelsWon : gamesOver);
            bench::click(window, c);
            continue;
        }
        const int before = repaints.count;
        CALLGRIND_ZERO_STATS;
        bench::click(window, c);
        CALLGRIND_DUMP_STATS_AT("window");
        repaintsPerTurn.push_back(repaints.count - before);
    }
    return repaintsPerTurn;
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int wanted = argc > 1 ? std::atoi(argv[1]) : 250;
    const int played = gameTurns(wanted);
    const std::vector<int> repaints = windowTurns(wanted);
    const auto [least, most] = std::minmax_element(repaints.begin(), repaints.end());
    std::printf("game turns: %d\nwindow turns: %zu (%d levels won, %d games over)\nrepaints per window turn: %d to %d\n",
                played, repaints.size(), levelsWon, gamesOver, *least, *most);
    return 0;
}
