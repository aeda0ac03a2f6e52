// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// What a screen reader hears: the names of the cells, rows and values, and what an event or a key
// brings, all worded by the game and said through the announcer.
#pragma once

#include "game/frmtamblo.h"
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
    // Renames what the last event changed, from the records' change bits and the game's marks of
    // changed cells and rows: before the window, having shown them, clears those.
    void rename();
    // Tells screen readers of the cells renamed since the last time.
    void flushCells() { m_board->flushAccessible(); }

    // Says what the last event brought that no name says: a level's end or start, a game abandoned.
    // Returns whether there was anything to say.
    bool tellNews();
    void sayCell(int cell);
    void answer(Board::Question question);
    void refuse(int cell);

private:
    void say(const std::string& text);
    void nameRow(int row);

    const game::Frmtamblo& m_game;
    const Widgets& m_widgets;
    Board* m_board;
    QLabel* m_announcer;
    bool m_active = false;
};

}  // namespace ui
