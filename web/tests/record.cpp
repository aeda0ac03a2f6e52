// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// Plays seeded runs of the events a page can cause through the bindings, natively, and writes the
// record that the WebAssembly build plays again (see replay.h): `replay_record [--events N] [--seed S]
// OUT`. Half the runs have the game's own generator, half draws that leave every level winnable, so
// that whole games of 20 levels are played too; the clock jumps ahead by up to days now and then.
#include "tests/support/scripted_source.h"
#include "tests/support/search.h"
#include "tests/support/winnable.h"
#include "web/tests/replay.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace testsupport;

// Plays the wanted number of events in runs of at most 20,000, each with its own seed and page,
// while one output file and one set of counters serve them all. Each step moves the clock on,
// picks a press from what the page's controls show, and writes the draws taken, the event and its
// digest. Cells come from a plan that is made anew when it no longer fits the board. The counters
// are printed at the end to show how often the rare cases came up, and the event count also
// decides which digests take in the whole page.
struct Coverage {
    long events = 0, runs = 0, refusals = 0, blockedFirsts = 0, levelsWon = 0, gamesEnded = 0, lastLevelEnds = 0,
         quits = 0, longIdles = 0;
    int deepest = 0;
};

class Run {
public:
    // The one seeded generator supplies the scripted source's seed, the tours and every later
    // roll, so an added or moved roll changes all the choices after it.
    Run(std::uint64_t seed, bool winnable, std::ofstream& out, Coverage& coverage)
        : m_rng(seed), m_out(out), m_coverage(coverage)
    {
        std::unique_ptr<game::RandomSource> source;
        if (winnable) {
            // Every value and skip written down; the skips of the timer's ticks leave the queued draws
            // for the level's start, and the values they skip mean nothing.
            auto draws = std::make_unique<ScriptedSource>(m_rng());
            draws->recordEach(true);
            // Taken before the source is moved into the page, which then owns it. It stays null in
            // a generator run, which is how nextLevel() and press() tell the two kinds apart.
            m_draws = draws.get();
            source = std::move(draws);
            for (int k = 0; k < 3; ++k)
                m_tours.push_back(fullTour(99, m_rng));
        } else {
            source = std::make_unique<game::Generator>();
        }
        m_page = std::make_unique<web::Page>(std::move(source));
        m_page->start(0);
        m_out << "run " << (winnable ? "scripted" : "generator") << '\n';
        ++m_coverage.runs;
    }

    void play(long events)
    {
        for (long i = 0; i < events; ++i)
            step();
    }

private:
    // Gives 0 to n - 1; n must not be 0, so a list has to hold something before its size is
    // passed.
    std::uint32_t roll(std::uint32_t n) { return static_cast<std::uint32_t>(m_rng() % n); }

    // Mostly the time a player takes between two clicks; now and then an hour, or days.
    double later()
    {
        const std::uint32_t kind = roll(100);
        // Of 100 kinds, 70 stay under 40 ms, 22 under two seconds, 6 under an hour and 2 under ten
        // days: a kind of 95 rolls within the hour.
        const double ms = kind < 70 ? roll(40) : kind < 92 ? roll(2000) : kind < 98 ? roll(3'600'000) : roll(864'000'000);
        m_coverage.longIdles += kind >= 98;
        // The added thousandths make times that are not whole milliseconds, so the record has to
        // carry fractions too.
        return ms + roll(1000) / 1000.0;
    }

    // The rare presses are tried first, each with its own chance, and the first that hits ends the
    // step. An ordinary cell press is what remains, and by then at least one cell is known to be
    // enabled.
    void step()
    {
        const game::Frmtamblo& g = m_page->game();
        m_now += later();
        std::vector<int> enabled, disabled;
        for (int i = 0; i < 100; ++i)
            (g.Lblruutu[i].enabled() ? enabled : disabled).push_back(i);
        const bool newGame = g.Cmdnew.visible(), next = g.Cmdnext.visible(), quit = g.Cmdquit.visible();
        if (roll(1000) < 4)
            return press('b', static_cast<int>(roll(4)));  // any button, hidden ones and none too
        if (!disabled.empty() && roll(1000) < 15) {
            ++m_coverage.refusals;
            return press('c', disabled[roll(disabled.size())]);
        }
        if (quit && roll(1000) < 3)
            return press('b', 2);
        if (enabled.empty() || ((newGame || next) && roll(100) < 10)) {
            // The plan belongs to the board being left.
            m_plan.clear();
            // With both buttons showing, an even roll decides between them; with one showing, that
            // one is pressed.
            if (next && (!newGame || roll(2)))
                return nextLevel();
            // Quit is the way out when no cell is enabled and neither New game nor Next level
            // shows.
            return press('b', newGame ? 0 : 2);
        }
        press('c', chooseCell(enabled));
    }

    void nextLevel()
    {
        // The draws must be queued before the press, because the new level takes them during it.
        // Leftovers go first, or the level would start on old values. The page still shows the old
        // level, hence the + 1.
        if (m_draws) {
            m_draws->clear();
            m_draws->queue(tourDraw(m_tours[roll(m_tours.size())], m_page->game().level() + 1, m_rng, 5));
        }
        press('b', 1);
    }

    int chooseCell(const std::vector<int>& enabled)
    {
        const game::Frmtamblo& g = m_page->game();
        // With all 100 cells enabled the level is taken as waiting for its first click.
        const bool wholeBoard = enabled.size() == 100;
        // One first click in five goes to a blocked cell, except at level index 0. The roll below
        // counts on every later level having at least one.
        if (wholeBoard && g.level() > 0 && roll(100) < 20) {
            std::vector<int> blocked;
            for (int i = 0; i < 100; ++i)
                if (g.cells(i) == 1)
                    blocked.push_back(i);
            m_plan.clear();
            ++m_coverage.blockedFirsts;
            return blocked[roll(blocked.size())];
        }
        // One click in a hundred leaves the plan for any enabled cell, so that play also strays
        // from good paths.
        if (roll(100) == 0) {
            m_plan.clear();
            return enabled[roll(enabled.size())];
        }
        if (m_step < m_plan.size() && g.Lblruutu[m_plan[m_step]].enabled())
            return m_plan[m_step++];
        if (wholeBoard) {
            // This plan includes the first click itself, so it is followed from index 0.
            m_plan = planLevel(g.cells(), 3000, 4, m_rng);
            m_step = 0;
        } else {
            // The path begins with the cell the player stands on, so the next move is at index 1.
            m_plan = longestPath(g.cells(), g.position(), 3000, &m_rng);
            m_step = 1;
        }
        // A path of just the current cell has size 1 and fails this test, which leaves the choice
        // to a random enabled cell.
        if (m_step < m_plan.size() && g.Lblruutu[m_plan[m_step]].enabled())
            return m_plan[m_step++];
        m_plan.clear();
        return enabled[roll(enabled.size())];
    }

    void press(char kind, int what)
    {
        const std::string& updates = kind == 'c' ? m_page->pressCell(what, m_now) : m_page->pressButton(what, m_now);
        const game::Frmtamblo& g = m_page->game();
        const bool wholePage = kind == 'b' || m_coverage.events % 97 == 0;
        char line[96];
        // Seventeen significant digits bring a double back exactly, so the replay presses at the
        // very same time.
        std::snprintf(line, sizeof line, "%c %d %.17g %016llx\n", kind, what, m_now,
                      static_cast<unsigned long long>(replay::digest(*m_page, updates, wholePage)));
        m_out << (m_draws ? m_draws->takeRecord() : std::string()) << line;
        if (wholePage)
            if (const std::string why = replay::keepingFault(g); !why.empty()) {
                std::fprintf(stderr, "replay_record: %s after event %ld\n", why.c_str(), m_coverage.events);
                std::exit(1);
            }
        ++m_coverage.events;
        // A press without updates is not counted, as turn() may still tell of an earlier event.
        if (kind == 'c' && !updates.empty()) {
            const game::Turn& t = g.turn();
            m_coverage.levelsWon += t.ended == game::LevelEnd::Won;
            // An end at the last level counts here and again in the next counter, which is a part
            // of this one.
            m_coverage.gamesEnded += t.ended == game::LevelEnd::Lost || t.ended == game::LevelEnd::LastLevel;
            m_coverage.lastLevelEnds += t.ended == game::LevelEnd::LastLevel;
            m_coverage.deepest = std::max(m_coverage.deepest, static_cast<int>(g.level()));
        }
        m_coverage.quits += kind == 'b' && g.turn().event == game::Event::Quit && !updates.empty();
    }

    std::mt19937_64 m_rng;
    std::ofstream& m_out;
    Coverage& m_coverage;
    ScriptedSource* m_draws = nullptr;
    std::vector<std::vector<int>> m_tours;
    std::unique_ptr<web::Page> m_page;
    // Only ever grows within a run, starting from the 0 given to start().
    double m_now = 0;
    std::vector<int> m_plan;
    std::size_t m_step = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    long events = 1'000'000;
    std::uint64_t seed = 1;
    const char* out = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--events") && i + 1 < argc)
            events = std::atol(argv[++i]);
        else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else
            out = argv[i];
    }
    // atol gives 0 for text that is no number, so that is turned away here as well.
    if (!out || events <= 0) {
        std::fprintf(stderr, "usage: replay_record [--events N] [--seed S] OUT\n");
        return 2;
    }
    std::ofstream file(out);
    Coverage coverage;
    constexpr long perRun = 20'000;
    std::mt19937_64 seeds(seed);
    // 50,000 events make runs of 20,000, 20,000 and 10,000. The run count is read before the
    // constructor raises it, so the first run has the game's generator and the second the winnable
    // draws.
    for (long done = 0; done < events; done += perRun)
        Run(seeds(), coverage.runs % 2 == 1, file, coverage).play(std::min(perRun, events - done));
    // Closing flushes what is still buffered, so the test after it covers a failed open and a
    // failed write alike.
    file.close();
    if (!file) {
        std::fprintf(stderr, "replay_record: cannot write %s\n", out);
        return 1;
    }
    std::printf("recorded %ld events in %ld runs: deepest level index %d, %ld levels won, %ld games ended (%ld at "
                "the last level), %ld quits, %ld blocked first clicks, %ld refused presses, %ld idles of hours or days\n",
                coverage.events, coverage.runs, coverage.deepest, coverage.levelsWon, coverage.gamesEnded,
                coverage.lastLevelEnds, coverage.quits, coverage.blockedFirsts, coverage.refusals, coverage.longIdles);
    return 0;
}
