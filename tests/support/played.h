// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// Play through the real window, as a person's clicks: and a short game that always ends alike, a
// level won and the next one lost, whose table shows rows of every kind.
#pragma once

#include "game/moverule.h"
#include "tests/support/cells.h"
#include "tests/support/search.h"
#include "tests/support/winnable.h"
#include "ui/window.h"

#include <QPushButton>
#include <QTest>

#include <vector>

namespace testsupport {

// While cycling, hands out the same five cells over and over: level index 1 then blocks just those,
// however many values the timer's ticks took before it. Afterwards, the fixed sequence.
class CyclingCells : public game::RandomSource {
public:
    explicit CyclingCells(std::vector<int> cells) : m_cells(std::move(cells)) {}
    float next() override
    {
        if (!cycling)
            return m_rest.next();
        return WinnableSource::valueFor(m_cells[m_next++ % m_cells.size()]);
    }
    bool cycling = true;

private:
    std::vector<int> m_cells;
    std::size_t m_next = 0;
    game::Generator m_rest;
};

// The cells that CyclingCells blocks on level index 1 in the game below.
inline const std::vector<int>& blockedOnLevel2()
{
    static const std::vector<int> cells{0, 3, 22, 30, 50};
    return cells;
}

// A click as a person makes it: through the window, to whatever lies at the point.
inline void clickAt(ui::TambloWindow& w, QPoint point)
{
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, point);
}

inline void clickCell(ui::TambloWindow& w, int cell)
{
    const Point p = cellCentre(cell);
    clickAt(w, {p.x, p.y});
}

// Plays on from the player's cell along a long path, then takes any move left until none is.
inline void playOut(ui::TambloWindow& w)
{
    const game::Frmtamblo& g = w.game();
    const std::vector<int> path = longestPath(g.cells, g.position, 200000);
    for (std::size_t i = 1; i < path.size(); ++i)
        clickCell(w, path[i]);
    for (bool moved = true; moved;) {
        moved = false;
        for (int t : game::moveTargets(g.position))
            if (g.cells[t] == 0 && g.refusal(t) == game::Refusal::None) {
                clickCell(w, t);
                moved = true;
                break;
            }
    }
}

// On a window whose source is a CyclingCells of blockedOnLevel2(): level 1 played out from cell 99 to a
// win, Next level by mouse, then a first click on a blocked cell cuts the player off and loses level 2.
// The table then shows a won row, the current one, rows to come and the total; the same every time.
inline void winALevelAndLoseTheNext(ui::TambloWindow& w, CyclingCells& cycle)
{
    clickCell(w, 99);
    playOut(w);
    QTest::mouseClick(w.widgets().Cmdnext, Qt::LeftButton);
    cycle.cycling = false;
    clickCell(w, 0);
}

}  // namespace testsupport
