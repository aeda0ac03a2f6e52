// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The scripted player's plans, draws and clicks.
#include "tests/support/player.h"

#include <algorithm>

namespace testsupport {

std::vector<int> tourDraw(const std::vector<int>& tour, int level, std::mt19937_64& rng, int redrawEvery)
{
    std::vector<int> blocked(tour.end() - 5 * level, tour.end());
    std::shuffle(blocked.begin(), blocked.end(), rng);
    std::vector<int> draw;
    for (int cell : blocked) {
        if (redrawEvery > 0 && !draw.empty() && rng() % redrawEvery == 0)
            draw.push_back(draw[rng() % draw.size()]);
        draw.push_back(cell);
    }
    return draw;
}

int PathPlan::next(const game::Frmtamblo& g, std::mt19937_64& rng)
{
    auto takes = [&g](int cell) { return g.refusal(cell) == game::Refusal::None; };
    if (m_step < m_plan.size() && takes(m_plan[m_step]))
        return m_plan[m_step++];
    // A whole board is a level's start, or a first click stood on a blocked cell: planned as a level.
    bool whole = true;
    for (int i = 0; i < 100 && whole; ++i)
        whole = takes(i);
    if (whole) {
        m_plan = planLevel(g.cells(), m_budget, m_starts, rng);
        m_step = 0;
    } else {
        m_plan = longestPath(g.cells(), g.position(), m_budget, &rng);
        m_step = 1;  // the first is where the player stands
    }
    if (m_step < m_plan.size() && takes(m_plan[m_step]))
        return m_plan[m_step++];
    m_plan.clear();
    return -1;
}

WinnableDraws::WinnableDraws(ScriptedSource& source, int tours, std::mt19937_64& rng, int redrawEvery)
    : m_source(source), m_redrawEvery(redrawEvery)
{
    for (int k = 0; k < tours; ++k)
        m_tours.push_back(fullTour(99, rng));
}

void WinnableDraws::beforeNextLevel(const game::Frmtamblo& g, std::mt19937_64& rng)
{
    // What a draw left queued, as when the level ended with values to spare, is not this level's.
    m_source.clear();
    const std::size_t k = m_tours.size() == 1 ? 0 : rng() % m_tours.size();
    m_source.queue(tourDraw(m_tours[k], g.level() + 1, rng, m_redrawEvery));
}

Player::Player(bool quits, ScriptedSource* draws) : m_quits(quits)
{
    if (draws)
        m_draws.emplace(*draws, 1, m_drawRng, 4);
    startGame();
}

void Player::startGame()
{
    m_cellsLeft = m_quits && m_games++ % 2 == 0 ? std::uniform_int_distribution<int>(30, 300)(m_rng) : -1;
}

Click Player::next(const game::Frmtamblo& g)
{
    if (g.Cmdnext.visible() || g.Cmdnew.visible()) {
        m_plan.forget();
        if (g.Cmdnext.visible()) {
            if (m_draws)
                m_draws->beforeNextLevel(g, m_drawRng);
            return {Click::Next};
        }
        startGame();
        return {Click::New};
    }
    if (m_cellsLeft == 0) {
        m_cellsLeft = -1;
        return {Click::Quit};
    }
    if (m_cellsLeft > 0)
        --m_cellsLeft;
    return {Click::Cell, m_plan.next(g, m_rng)};
}

}  // namespace testsupport
