// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// A scripted player that plays whole games through the game's own records, for tests and benchmarks.
#pragma once

#include "game/frmtamblo.h"
#include "tests/support/search.h"

#include <random>
#include <vector>

namespace testsupport {

// One click that the player makes.
struct Click {
    enum Kind { Cell, Next, New, Quit } kind;
    int cell = -1;
};

// Decides the next click from what the game shows: Next level when a level is won, New game when a
// game is over, else the next cell of the path planned at the level's first click, once the blocked
// cells are known. A path that stops short of a dead end is carried on from where the player stands.
// A player that quits gives up every other game, the first among them, after a few dozen to a few
// hundred cells, and then starts a new one; the games between are played to their end.
class Player {
public:
    explicit Player(bool quits = false) : m_quits(quits) { startGame(); }

    Click next(const game::Frmtamblo& g)
    {
        if (g.Cmdnext.visible() || g.Cmdnew.visible()) {
            m_plan.clear();
            m_step = 0;
            if (g.Cmdnext.visible())
                return {Click::Next};
            startGame();
            return {Click::New};
        }
        if (m_cellsLeft == 0) {
            m_cellsLeft = -1;
            return {Click::Quit};
        }
        if (m_step >= m_plan.size()) {
            if (m_plan.empty()) {
                m_plan = planLevel(g.cells(), 20000, 4, m_rng);
                m_step = 0;
            } else {
                m_plan = longestPath(g.cells(), g.position(), 20000, &m_rng);
                m_step = 1;  // the first is where the player stands
            }
        }
        if (m_cellsLeft > 0)
            --m_cellsLeft;
        return {Click::Cell, m_plan[m_step++]};
    }

private:
    // Cells to play before Quit in the game that starts now; -1 for none.
    void startGame()
    {
        m_cellsLeft = m_quits && m_games++ % 2 == 0 ? std::uniform_int_distribution<int>(30, 300)(m_rng) : -1;
    }

    bool m_quits;
    int m_games = 0;
    std::mt19937_64 m_rng{20};
    int m_cellsLeft = -1;
    std::vector<int> m_plan;
    std::size_t m_step = 0;
};

}  // namespace testsupport
