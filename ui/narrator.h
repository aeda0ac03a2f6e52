// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// What a screen reader hears: the names of the cells, rows and values, worded by the game, and what the
// game's controller announces, said through the announcer.
#pragma once

#include "game/controller.h"
#include "ui/board.h"
#include "ui/widgets.h"

#include <QString>

class QLabel;

namespace ui {

class Narrator {
public:
    Narrator(const game::Frmtamblo& game, const Widgets& widgets, Board* board, QLabel* announcer);

    // While no assistive technology is on, nothing is said; the names are kept all the same, for the
    // one that comes.
    void setActive(bool active) { m_active = active; }
    bool active() const { return m_active; }

    // Names every object, as the game stands at load.
    void nameAll();
    // Renames what the outcome says is out of date.
    void rename(const game::Outcome& outcome);
    // Tells screen readers of the cells renamed since the last time.
    void flushCells() { m_board->flushAccessible(); }

    void say(const std::string& text);

private:
    void nameRow(int row);

    const game::Frmtamblo& m_game;
    const Widgets& m_widgets;
    Board* m_board;
    QLabel* m_announcer;
    bool m_active = false;
};

}  // namespace ui
