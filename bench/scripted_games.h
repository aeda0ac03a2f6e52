// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// Whole games of twenty levels for the turn benchmarks: the scripted player, who gives up every other
// game, on boards whose level-start draws leave the rest of one tour of the board free, so that every
// level can be won and the last one ended. The same script plays the same events on the game library
// and through the window, whatever time passes between them.
#pragma once

#include "game/frmtamblo.h"
#include "game/random.h"
#include "tests/support/player.h"
#include "tests/support/search.h"
#include "tests/support/winnable.h"

#include <deque>
#include <random>
#include <vector>

namespace bench {

// Hands the queued cells to the level-start draw; the ticks move the program's own generator on, at
// its own cost, and take nothing from the queue however many fell due.
class TourSource final : public game::RandomSource {
public:
    void queue(const std::vector<int>& cells) { m_queued.insert(m_queued.end(), cells.begin(), cells.end()); }
    float next() override
    {
        if (m_queued.empty())
            return m_ticks.next();
        const int cell = m_queued.front();
        m_queued.pop_front();
        return testsupport::WinnableSource::valueFor(cell);
    }
    void discard(std::int64_t n) override { m_ticks.discard(n); }

private:
    std::deque<int> m_queued;
    game::Generator m_ticks;
};

// What an event was, told apart by what it did: a cell that ended a level (won, lost or the last one)
// is a kind of its own, since it changes the buttons and the table.
enum class Kind { Cell, LevelEnd, NextLevel, NewGame, Quit };
constexpr int kindCount = 5;
constexpr const char* kindNames[kindCount] = {"cell", "level end", "Next level", "New game", "Quit"};

inline Kind kindOf(const testsupport::Click& c, const game::Frmtamblo& after)
{
    switch (c.kind) {
    case testsupport::Click::Cell: return after.levelOver() ? Kind::LevelEnd : Kind::Cell;
    case testsupport::Click::Next: return Kind::NextLevel;
    case testsupport::Click::New: return Kind::NewGame;
    case testsupport::Click::Quit: return Kind::Quit;
    }
    return Kind::Cell;
}

class ScriptedGames {
public:
    explicit ScriptedGames(TourSource& source) : m_source(source), m_tour(testsupport::fullTour(99, m_rng)) {}

    testsupport::Click next(const game::Frmtamblo& g)
    {
        const testsupport::Click c = m_player.next(g);
        if (c.kind == testsupport::Click::Next)
            m_source.queue(testsupport::tourDraw(m_tour, g.level + 1, m_rng, 4));
        return c;
    }

private:
    TourSource& m_source;
    std::mt19937_64 m_rng{2026};
    std::vector<int> m_tour;
    testsupport::Player m_player{true};
};

}  // namespace bench
