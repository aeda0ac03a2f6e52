// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// Play through the real window, as a person's clicks: and a short game that always ends alike, a
// level won and the next one lost, whose table shows rows of every kind.
#pragma once

#include "game/moverule.h"
#include "tests/support/cells.h"
#include "tests/support/scripted_source.h"
#include "tests/support/search.h"
#include "ui/window.h"

#include <QPushButton>
#include <QTest>

#include <memory>
#include <vector>

namespace testsupport {

// The cells that the source of blockingLevel2() blocks on level index 1 in the game below.
inline const std::vector<int>& blockedOnLevel2()
{
    static const std::vector<int> cells{0, 3, 22, 30, 50};
    return cells;
}

inline std::unique_ptr<ScriptedSource> blockingLevel2()
{
    return drawing(blockedOnLevel2());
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
    const std::vector<int> path = longestPath(g.cells(), g.position(), 200000);
    for (std::size_t i = 1; i < path.size(); ++i)
        clickCell(w, path[i]);
    for (bool moved = true; moved;) {
        moved = false;
        for (int t : game::moveTargets(g.position()))
            if (g.cells(t) == 0 && w.widgets().Lblruutu[t].isEnabled()) {
                clickCell(w, t);
                moved = true;
                break;
            }
    }
}

// On a window whose source is blockingLevel2()'s: level 1 played out from cell 99 to a
// win, Next level by mouse, then a first click on a blocked cell cuts the player off and loses level 2.
// The table then shows a won row, the current one, rows to come and the total; the same every time.
inline void winALevelAndLoseTheNext(ui::TambloWindow& w)
{
    clickCell(w, 99);
    playOut(w);
    QTest::mouseClick(w.widgets().Cmdnext, Qt::LeftButton);
    clickCell(w, 0);
}

}  // namespace testsupport
