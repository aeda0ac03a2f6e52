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
#include "tests/support/scripted_source.h"
#include "tests/support/search.h"
#include "tests/support/winnable.h"

#include <random>
#include <vector>

namespace bench {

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
    explicit ScriptedGames(testsupport::ScriptedSource& source)
        : m_source(source), m_tour(testsupport::fullTour(99, m_rng))
    {
    }

    testsupport::Click next(const game::Frmtamblo& g)
    {
        const testsupport::Click c = m_player.next(g);
        if (c.kind == testsupport::Click::Next)
            m_source.queue(testsupport::tourDraw(m_tour, g.level() + 1, m_rng, 4));
        return c;
    }

private:
    testsupport::ScriptedSource& m_source;
    std::mt19937_64 m_rng{2026};
    std::vector<int> m_tour;
    testsupport::Player m_player{true};
};

}  // namespace bench
