// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// Plays the same events of scripted whole games on the game library alone and then through the real
// window. Under callgrind each event is one part, "game KIND" or "window KIND", the player's search left
// out; the program reads each part's count back from callgrind's file as it is written (the default
// callgrind.out.PID.N in the current folder), removes the file unless --keep is given, and prints the
// median and the most instructions of each kind. It also prints how many repaints each of the window's
// events took and how many widgets they drew (counted on a second, unmeasured pass). With --every-kind
// it fails unless the games played every kind of event and ended the last level.
// Usage: turn_cost [--keep] [--every-kind] [EVENTS, default 2000]
#include "bench/scripted_games.h"
#include "bench/window_turn.h"

#include <QApplication>
#include <QTest>

#include <valgrind/callgrind.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using bench::Kind;
using bench::kindCount;
using bench::kindNames;

using PerKind = std::array<std::vector<long long>, kindCount>;

// The counts of callgrind's parts, read back from its files.
class Parts {
public:
    explicit Parts(bool keep) : m_keep(keep), m_measured(RUNNING_ON_VALGRIND != 0) {}

    bool measured() const { return m_measured && !m_lost; }

    // Ends the part that ran since begin() as "PREFIX KIND" and files its count under the kind.
    void begin() const { CALLGRIND_ZERO_STATS; }
    void end(const char* prefix, Kind kind, PerKind& into)
    {
        const std::string name = std::string(prefix) + " " + kindNames[static_cast<int>(kind)];
        CALLGRIND_DUMP_STATS_AT(name.c_str());
        if (!m_measured || m_lost)
            return;
        const std::string file = "callgrind.out." + std::to_string(getpid()) + "." + std::to_string(++m_dumps);
        std::ifstream in(file);
        std::string line;
        long long ir = -1;
        while (std::getline(in, line))
            if (line.rfind("summary: ", 0) == 0)
                ir = std::atoll(line.c_str() + 9);
        if (ir < 0) {
            std::fprintf(stderr, "turn_cost: no count in %s: callgrind's files must be its default ones, here\n",
                         file.c_str());
            m_lost = true;
            return;
        }
        if (!m_keep)
            std::remove(file.c_str());
        into[static_cast<int>(kind)].push_back(ir);
    }

private:
    bool m_keep;
    bool m_measured;
    bool m_lost = false;
    int m_dumps = 0;
};

struct Tally {
    PerKind instructions;           // under callgrind
    PerKind repaints;               // UpdateRequest on the window, per window event
    PerKind painted;                // widgets painted per window event
    std::array<int, kindCount> events{};
    int levelsWon = 0, levelsLost = 0, lastLevels = 0;
};

void countEnd(const game::Frmtamblo& g, Tally& t)
{
    switch (g.turn().ended) {
    case game::LevelEnd::Won: ++t.levelsWon; break;
    case game::LevelEnd::Lost: ++t.levelsLost; break;
    case game::LevelEnd::LastLevel: ++t.lastLevels; break;
    default: break;
    }
}

void gameEvents(int wanted, Parts& parts, Tally& t)
{
    auto source = std::make_unique<testsupport::ScriptedSource>();
    bench::ScriptedGames script(*source);
    game::Frmtamblo g(std::move(source));
    g.Form_Load();
    for (int played = 0; played < wanted; ++played) {
        const testsupport::Click c = script.next(g);
        parts.begin();
        switch (c.kind) {
        case testsupport::Click::Cell: g.Lblruutu_Click(static_cast<std::int16_t>(c.cell)); break;
        case testsupport::Click::Next: g.Cmdnext_Click(); break;
        case testsupport::Click::New: g.Cmdnew_Click(); break;
        case testsupport::Click::Quit: g.Cmdquit_Click(); break;
        }
        const Kind kind = bench::kindOf(c, g);
        parts.end("game", kind, t.instructions);
        g.clearChanges();  // as the window does after it
        ++t.events[static_cast<int>(kind)];
        countEnd(g, t);
    }
}

// The window's events: measured under callgrind with its repaints counted, or else with the widgets
// that each event paints counted (apart, so that the counting costs the measured events nothing).
void windowEvents(int wanted, bool measure, Parts& parts, PerKind& instructions, PerKind& counted)
{
    auto source = std::make_unique<testsupport::ScriptedSource>();
    bench::ScriptedGames script(*source);
    ui::TambloWindow window(std::move(source));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::exit(1);
    // As a player meets it: the controls hidden at load have been prepared by the first move.
    QTest::qWait(3 * ui::TambloWindow::prepareDelayMs);
    bench::EventCounter repaints(&window, QEvent::UpdateRequest);
    std::unique_ptr<bench::EventCounter> paints;
    if (!measure)
        paints = std::make_unique<bench::EventCounter>(QCoreApplication::instance(), QEvent::Paint);
    const bench::EventCounter& counter = measure ? repaints : *paints;
    for (int played = 0; played < wanted; ++played) {
        const testsupport::Click c = script.next(window.game());
        const int before = counter.count;
        if (measure)
            parts.begin();
        bench::click(window, c);
        const Kind kind = bench::kindOf(c, window.game());
        if (measure)
            parts.end("window", kind, instructions);
        counted[static_cast<int>(kind)].push_back(counter.count - before);
    }
}

std::string medianAndMost(std::vector<long long> v)
{
    if (v.empty())
        return "-";
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    const long long median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return std::to_string(median) + " / " + std::to_string(v.back());
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bool keep = false, everyKind = false;
    int wanted = 2000;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--keep") == 0)
            keep = true;
        else if (std::strcmp(argv[i], "--every-kind") == 0)
            everyKind = true;
        else if ((wanted = std::atoi(argv[i])) <= 0) {
            std::fprintf(stderr, "usage: turn_cost [--keep] [--every-kind] [EVENTS]\n");
            return 2;
        }
    }
    Parts parts(keep);
    Tally t;
    gameEvents(wanted, parts, t);
    PerKind windowInstructions, unused;
    windowEvents(wanted, true, parts, windowInstructions, t.repaints);
    windowEvents(wanted, false, parts, unused, t.painted);

    const int games = t.events[static_cast<int>(Kind::NewGame)];
    std::printf("events: %d, in %d games begun after the first (%d quit); levels: %d won, %d lost, %d last ended\n",
                wanted, games, t.events[static_cast<int>(Kind::Quit)], t.levelsWon, t.levelsLost, t.lastLevels);
    if (!parts.measured())
        std::printf("(instructions only under callgrind: valgrind --tool=callgrind turn_cost)\n");
    std::printf("%-12s  %6s  %-21s  %-21s  %-8s  %s\n", "kind", "events", "game Ir median / most",
                "window Ir median / most", "repaints", "widgets painted median / most");
    for (int k = 0; k < kindCount; ++k) {
        if (t.events[k] == 0)
            continue;
        const auto [least, most] = std::minmax_element(t.repaints[k].begin(), t.repaints[k].end());
        const std::string repaints = std::to_string(*least) + (*least == *most ? "" : " to " + std::to_string(*most));
        std::printf("%-12s  %6d  %-21s  %-21s  %-8s  %s\n", kindNames[k], t.events[k],
                    medianAndMost(t.instructions[k]).c_str(), medianAndMost(windowInstructions[k]).c_str(),
                    repaints.c_str(), medianAndMost(t.painted[k]).c_str());
    }
    if (everyKind && (t.lastLevels == 0 || std::count(t.events.begin(), t.events.end(), 0) > 0)) {
        std::fprintf(stderr, "turn_cost: the games did not play every kind of event and end the last level\n");
        return 1;
    }
    return 0;
}
