// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The tests' scripted player: the path it plans through a level, the level-start draws that leave every
// level winnable, and the clicks of whole games, for the tests and the benchmarks alike.
#pragma once

#include "game/frmtamblo.h"
#include "tests/support/scripted_source.h"
#include "tests/support/search.h"

#include <random>
#include <vector>

namespace testsupport {

// The draw of level index `level` that leaves the first 100 - 5 * level cells of `tour` free: the
// others in a random order, with about one draw in `redrawEvery` repeating a cell already drawn.
std::vector<int> tourDraw(const std::vector<int>& tour, int level, std::mt19937_64& rng, int redrawEvery = 0);

// The way through a level: a long path planned on the level's whole board, once its blocked cells are
// known, carried on from where the player stands when it stops short of a dead end.
class PathPlan {
public:
    explicit PathPlan(long budget = 20000, int starts = 4) : m_budget(budget), m_starts(starts) {}

    // The plan's next cell, planned anew where the plan has none the game takes; -1 where no path goes on.
    int next(const game::Frmtamblo& g, std::mt19937_64& rng);
    void forget() { m_plan.clear(); }

private:
    long m_budget;
    int m_starts;
    std::vector<int> m_plan;
    std::size_t m_step = 0;
};

// Queues, before each Next level, the draw that leaves the rest of one of its tours free (a tour of the
// board from cell 99), so that every level can be won and the last one ended.
class WinnableDraws {
public:
    WinnableDraws(ScriptedSource& source, int tours, std::mt19937_64& rng, int redrawEvery);
    void beforeNextLevel(const game::Frmtamblo& g, std::mt19937_64& rng);
    const std::vector<int>& tour(std::size_t k = 0) const { return m_tours[k]; }

private:
    ScriptedSource& m_source;
    std::vector<std::vector<int>> m_tours;
    int m_redrawEvery;
};

// One click that the player makes.
struct Click {
    enum Kind { Cell, Next, New, Quit } kind;
    int cell = -1;
};

// Decides the next click from what the game shows: Next level when a level is won, New game when a
// game is over, else the plan's next cell. A player that quits gives up every other game, the first
// among them, after a few dozen to a few hundred cells, and then starts a new one; the games between
// are played to their end. Given a scripted source, it makes every level winnable.
class Player {
public:
    explicit Player(bool quits = false, ScriptedSource* draws = nullptr);

    Click next(const game::Frmtamblo& g);

private:
    void startGame();

    bool m_quits;
    int m_games = 0;
    std::mt19937_64 m_rng{20};
    std::mt19937_64 m_drawRng{2026};
    std::optional<WinnableDraws> m_draws;
    int m_cellsLeft = -1;
    PathPlan m_plan;
};

}  // namespace testsupport
