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
    enum Kind { Cell, Next, New } kind;
    int cell = -1;
};

// Decides the next click from what the game shows: Next level when a level is won, New game when a
// game is over, else the next cell of the path planned at the level's first click, once the blocked
// cells are known. A path that stops short of a dead end is carried on from where the player stands.
class Player {
public:
    Click next(const game::Frmtamblo& g)
    {
        if (g.Cmdnext.visible() || g.Cmdnew.visible()) {
            m_plan.clear();
            m_step = 0;
            return {g.Cmdnext.visible() ? Click::Next : Click::New};
        }
        if (m_step >= m_plan.size()) {
            if (m_plan.empty()) {
                m_plan = planLevel(g.cells, 20000, 4, m_rng);
                m_step = 0;
            } else {
                m_plan = longestPath(g.cells, g.position, 20000, &m_rng);
                m_step = 1;  // the first is where the player stands
            }
        }
        return {Click::Cell, m_plan[m_step++]};
    }

private:
    std::mt19937_64 m_rng{20};
    std::vector<int> m_plan;
    std::size_t m_step = 0;
};

}  // namespace testsupport
