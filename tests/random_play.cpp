// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The random-play check: long seeded sequences of the events a person can cause, every invariant checked
// after every event. `random_play [--events N] [--seed S]`; --seed replays one run from its seed.
#include "tests/support/checker.h"
#include "game/frmtamblo.h"
#include "tests/support/search.h"
#include "tests/support/scripted_source.h"
#include "tests/support/winnable.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace testsupport;

// Spreads neighbouring inputs over the whole 64-bit range, since main passes numbers that differ
// by one from run to run. Each step can be undone (an addition, a shift folded in by xor, a
// multiplication by an odd number), so two different inputs never give the same seed. The
// arithmetic is unsigned and wraps by design.
std::uint64_t splitmix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// How one run plays, drawn from its seed so that every run is replayed from the seed alone.
struct Profile {
    bool winnable;          // draws from tours, else the program's own generator
    int strayPermille;      // a click on any enabled cell instead of the planned one
    // The chance that the first click on a wholly enabled board, past level index 0, goes to a
    // cell whose value is 1.
    int blockedFirstPercent;
    int quitPermille;
    // Rolled before everything else in a step, so at 30 nearly a third of the events are timer
    // ticks.
    int tickPercent;
    int buttonOnClickableBoardPercent;  // pressing a visible button while cells can still be clicked
    // Handed on to tourDraw, so it has an effect only in runs with winnable draws.
    int redrawEvery;
    long budget;            // search steps per start cell
};

// The generator comes by reference and the run goes on drawing from it afterwards. Adding,
// removing or reordering a draw here therefore changes everything that an already noted seed
// replays.
Profile profileFor(std::mt19937_64& rng)
{
    auto pick = [&](std::initializer_list<int> choices) { return choices.begin()[rng() % choices.size()]; };
    Profile p;
    p.winnable = rng() % 10 < 6;
    // A value listed twice is twice as likely: two runs in five make no stray clicks at all, while
    // one in five makes them at 300 in 1000.
    p.strayPermille = pick({0, 0, 3, 30, 300});
    p.blockedFirstPercent = pick({0, 10, 40});
    p.quitPermille = pick({0, 1, 4});
    p.tickPercent = pick({0, 5, 30});
    p.buttonOnClickableBoardPercent = pick({2, 10, 50});
    p.redrawEvery = pick({0, 3, 10});
    p.budget = pick({300, 3000});
    return p;
}

class Run {
public:
    // The initialisers run in the order the members are declared, so m_rng must stay declared
    // before m_profile, which draws from it.
    Run(std::uint64_t seed, long events) : m_seed(seed), m_events(events), m_rng(seed), m_profile(profileFor(m_rng))
    {
        std::unique_ptr<game::RandomSource> source;
        if (m_profile.winnable) {
            auto winnable = std::make_unique<ScriptedSource>(m_rng());
            // Ownership passes to the game below; this plain pointer stays behind so that press
            // can queue draws. It stays null with the program's generator, which is how press
            // tells the two kinds of run apart.
            m_draws = winnable.get();
            source = std::move(winnable);
            for (int k = 0; k < 3; ++k)
                m_tours.push_back(fullTour(99, m_rng));
        } else {
            source = std::make_unique<game::Generator>();
        }
        m_game = std::make_unique<game::Frmtamblo>(std::move(source));
        m_check = std::make_unique<InvariantChecker>(*m_game);
    }

    // Loads the form once, then takes steps until the checker has counted enough events. The first
    // fault ends the run with false.
    bool play()
    {
        game::Frmtamblo& g = *m_game;
        if (!apply(Event::Load, -1, "load", [&] { g.Form_Load(); }))
            return false;
        // The checker's count is the only one, so a step that did not go through apply would not
        // bring the loop nearer its end.
        while (m_check->coverage().events < m_events)
            if (!step())
                return false;
        return true;
    }

    const InvariantChecker::Coverage& coverage() const { return m_check->coverage(); }
    bool winnable() const { return m_profile.winnable; }

private:
    // n must not be 0, as the remainder would be undefined; callers passing a size need a list
    // with something in it.
    std::uint32_t roll(std::uint32_t n) { return static_cast<std::uint32_t>(m_rng() % n); }

    // The one way by which events reach the game: the checker looks before and after the handler,
    // and its text, if not empty, is the fault. The false returned then passes up through step and
    // play to main, which exits with 1.
    template <class Handler>
    bool apply(Event e, int cell, const char* how, Handler&& handler)
    {
        // Noted before the handler runs, so the last entry in a fault report is the event that
        // caused it. Cell 42 is noted as "click 42"; a cell of -1 leaves the bare word.
        m_recent.push_back(std::string(how) + (cell >= 0 ? " " + std::to_string(cell) : ""));
        if (m_recent.size() > 12)
            m_recent.pop_front();
        m_check->before();
        handler();
        const std::string faults = m_check->after(e, cell);
        if (faults.empty())
            return true;
        std::fprintf(stderr, "FAULT in run with seed %llu at event %ld (%s), level index %d:\n%s",
                     static_cast<unsigned long long>(m_seed), m_check->coverage().events, eventName(e), m_game->level(),
                     faults.c_str());
        std::fprintf(stderr, "last events:");
        for (const std::string& r : m_recent)
            std::fprintf(stderr, " [%s]", r.c_str());
        std::fprintf(stderr, "\nreplay: random_play --seed %llu --events %ld\n", static_cast<unsigned long long>(m_seed),
                     m_events);
        return false;
    }

    bool press(Event e, const char* how)
    {
        game::Frmtamblo& g = *m_game;
        switch (e) {
        case Event::NewGame: return apply(e, -1, how, [&] { g.Cmdnew_Click(); });
        case Event::Quit: return apply(e, -1, how, [&] { g.Cmdquit_Click(); });
        case Event::NextLevel:
            if (m_draws) {
                // Draws left over from an earlier level would otherwise be used first. The new
                // ones must be queued before Cmdnext_Click runs, and they are made for the level
                // after the current one, hence level() + 1.
                m_draws->clear();
                m_draws->queue(tourDraw(m_tours[roll(m_tours.size())], g.level() + 1, m_rng, m_profile.redrawEvery));
            }
            return apply(e, -1, how, [&] { g.Cmdnext_Click(); });
        // A key that finds no visible button is still an event: the handler does nothing, and the
        // checker is told to expect just that.
        default: return apply(Event::Nothing, -1, how, [] {});
        }
    }

    // Alt+N clicks Next level when it is visible, else New game when that is; Alt+Q clicks Quit.
    bool altN()
    {
        const game::Frmtamblo& g = *m_game;
        return press(g.Cmdnext.visible() ? Event::NextLevel : g.Cmdnew.visible() ? Event::NewGame : Event::Nothing,
                     "Alt+N");
    }
    bool altQ() { return press(m_game->Cmdquit.visible() ? Event::Quit : Event::Nothing, "Alt+Q"); }

    // A mouse click on one of the visible buttons named, or its access key.
    bool pressOne(bool newGame, bool next)
    {
        // The key prefers Next level, so with both buttons showing, New game is pressed in a
        // quarter of the cases (half the clicks, none of the keys) and Next level in three
        // quarters.
        if (roll(2) == 0)
            return altN();
        if (newGame && next)
            return press(roll(2) ? Event::NewGame : Event::NextLevel, "click");
        return press(next ? Event::NextLevel : Event::NewGame, "click");
    }

    bool step()
    {
        game::Frmtamblo& g = *m_game;
        if (roll(100) < static_cast<unsigned>(m_profile.tickPercent))
            return apply(Event::Tick, -1, "tick", [&] { g.Tmr1_Timer(); });
        // Rolled without looking at what is visible, so the keys are also tried while their
        // buttons are hidden.
        if (roll(2000) == 0)
            return roll(2) ? altN() : altQ();
        std::vector<int> enabled;
        for (int i = 0; i < 100; ++i)
            if (g.Lblruutu[i].enabled())
                enabled.push_back(i);
        const bool newGame = g.Cmdnew.visible(), next = g.Cmdnext.visible();
        // With no cell left to click only a button can carry the game on, and the plan belonged to
        // a board that is finished.
        if (enabled.empty()) {
            m_plan.clear();
            return pressOne(newGame, next);
        }
        // Quit beside another button or "No more moves!" comes about only after a blocked first click:
        // rare enough that Quit must be tried often there to show what it leaves alone.
        if (g.Cmdquit.visible() && (newGame || next || g.Lblnomore.visible()) && roll(100) < 20)
            return roll(2) ? altQ() : press(Event::Quit, "click");
        if (g.Cmdquit.visible() && roll(1000) < static_cast<unsigned>(m_profile.quitPermille))
            return roll(2) ? altQ() : press(Event::Quit, "click");
        if ((newGame || next) && roll(100) < static_cast<unsigned>(m_profile.buttonOnClickableBoardPercent)) {
            m_plan.clear();
            return pressOne(newGame, next);
        }
        const int cell = chooseCell(enabled);
        return apply(Event::Cell, cell, "click", [&] { g.Lblruutu_Click(static_cast<std::int16_t>(cell)); });
    }

    // Mostly the next cell of a long path found by the search; now and then a blocked cell first, or a
    // stray click on any enabled cell.
    int chooseCell(const std::vector<int>& enabled)
    {
        const game::Frmtamblo& g = *m_game;
        // All 100 cells are enabled only while any of them may still be the first click, so this
        // also decides below which search to use.
        const bool wholeBoard = enabled.size() == 100;
        if (wholeBoard && g.level() > 0 && roll(100) < static_cast<unsigned>(m_profile.blockedFirstPercent)) {
            std::vector<int> blocked;
            for (int i = 0; i < 100; ++i)
                if (g.cells(i) == 1)
                    blocked.push_back(i);
            m_plan.clear();
            return blocked[roll(blocked.size())];
        }
        if (roll(1000) < static_cast<unsigned>(m_profile.strayPermille)) {
            // A stray click leaves the planned path, so the rest of the plan no longer fits and
            // the next call searches afresh.
            m_plan.clear();
            return enabled[roll(enabled.size())];
        }
        // The plan is followed only while its next cell can be clicked; otherwise a new one is
        // made below.
        if (m_step < m_plan.size() && g.Lblruutu[m_plan[m_step]].enabled())
            return m_plan[m_step++];
        if (wholeBoard) {
            m_plan = planLevel(g.cells(), m_profile.budget, 4, m_rng);
            // On a whole board the plan's first cell is itself still to be clicked, so it starts
            // at 0.
            m_step = 0;
        } else {
            m_plan = longestPath(g.cells(), g.position(), m_profile.budget, &m_rng);
            // This path begins at the cell already stood on. For a path of 42, then two more
            // cells, the next click is the entry at 1.
            m_step = 1;
        }
        if (m_step < m_plan.size() && g.Lblruutu[m_plan[m_step]].enabled())
            return m_plan[m_step++];
        // The search found no move to make, as when the path holds just the current cell. The list
        // is not empty here, because step has already dealt with that case.
        m_plan.clear();
        return enabled[roll(enabled.size())];
    }

    std::uint64_t m_seed;
    long m_events;
    std::mt19937_64 m_rng;
    Profile m_profile;
    ScriptedSource* m_draws = nullptr;
    std::vector<std::vector<int>> m_tours;
    std::unique_ptr<game::Frmtamblo> m_game;
    std::unique_ptr<InvariantChecker> m_check;
    std::vector<int> m_plan;
    std::size_t m_step = 0;
    std::deque<std::string> m_recent;
};

}  // namespace

int main(int argc, char** argv)
{
    long events = 1'000'000;
    // The default million events make 40 runs of this length, each with a profile of its own.
    long perRun = 25'000;
    std::uint64_t master = 1;
    bool replay = false;
    std::uint64_t replaySeed = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--events"))
            events = std::atol(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--seed"))
            replay = true, replaySeed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (!std::strcmp(argv[i], "--master"))
            master = std::strtoull(argv[i + 1], nullptr, 10);
        else {
            std::fprintf(stderr, "usage: random_play [--events N] [--seed S] [--master M]\n");
            return 2;
        }
    }
    const auto started = std::chrono::steady_clock::now();
    InvariantChecker::Coverage total;
    long runs = 0, winnableRuns = 0;
    int deepestFixed = 0;  // with the program's generator
    std::vector<long> endsPerLevel;
    for (long done = 0; done < events; ++runs) {
        // Depends only on the master number and the run's index, so the same arguments give the
        // same seeds again.
        const std::uint64_t seed = replay ? replaySeed : splitmix(master * 1'000'003 + runs);
        // The last run takes what is left: 60,000 events make runs of 25,000, 25,000 and 10,000. A
        // replay is one run of the full length.
        const long length = replay ? events : std::min(perRun, events - done);
        Run run(seed, length);
        if (!run.play())
            return 1;
        const auto& c = run.coverage();
        done += c.events;
        total.events += c.events;
        total.gamesEnded += c.gamesEnded;
        total.gamesQuit += c.gamesQuit;
        total.lastLevelEnds += c.lastLevelEnds;
        total.blockedClicks += c.blockedClicks;
        total.endsOnAnEnabledBoard += c.endsOnAnEnabledBoard;
        total.pressesBesideAnotherButton += c.pressesBesideAnotherButton;
        // The depth is a maximum over the runs, while the other totals are sums.
        total.deepestLevel = std::max(total.deepestLevel, c.deepestLevel);
        for (int n = 0; n < 20; ++n)
            total.levelStarts[n] += c.levelStarts[n];
        winnableRuns += run.winnable();
        if (!run.winnable())
            deepestFixed = std::max(deepestFixed, c.deepestLevel);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%ld events in %ld runs (%ld with winnable draws, %ld with the program's generator), %.1f s\n",
                total.events, runs, winnableRuns, runs - winnableRuns, seconds);
    std::printf("games ended %ld (of which %ld at the end of level index 19), quit %ld; deepest level index %d, "
                "with the program's generator %d\n",
                total.gamesEnded, total.lastLevelEnds, total.gamesQuit, total.deepestLevel, deepestFixed);
    std::printf("level starts by level index:");
    for (int n = 0; n < 20; ++n)
        std::printf(" %ld", total.levelStarts[n]);
    std::printf("\n");
    std::printf("first clicks on blocked cells %ld, level ends on a board they left enabled %ld, button presses with "
                "two buttons showing %ld\n",
                total.blockedClicks, total.endsOnAnEnabledBoard, total.pressesBesideAnotherButton);
    // A check that never reached these states has not shown what it must.
    if (!replay && (total.lastLevelEnds == 0 || total.endsOnAnEnabledBoard == 0 || total.pressesBesideAnotherButton == 0
                    || total.gamesQuit == 0)) {
        // One zero among the four totals is enough to fail, so a small --events can end here
        // without any fault in the game. A replay is exempt, being a single run.
        std::fprintf(stderr, "the runs did not cover the last level, the blocked-cell states and Quit\n");
        return 1;
    }
    return 0;
}
