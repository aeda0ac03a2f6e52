// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The board in the focus chain, and the focus after each event.
#include "ui/keyboard.h"

#include "ui/narrator.h"

#include <QPushButton>

#include <initializer_list>

namespace ui {

KeyboardPlay::KeyboardPlay(const game::Frmtamblo& game, const Widgets& widgets, Board* board, Narrator& narrator)
    : m_game(game), m_widgets(widgets), m_board(board), m_narrator(narrator)
{
}

void KeyboardPlay::setAssistiveTechnology(bool on)
{
    m_assistive = on;
    update();
    if (on && m_board->hasFocus())
        m_board->announceCurrentCell();  // what was posted before went nowhere
}

void KeyboardPlay::enterBoard()
{
    m_asked = true;
    update();
    m_board->setFocus(Qt::OtherFocusReason);
}

void KeyboardPlay::update()
{
    m_board->setKeyboardPlay(m_assistive || m_asked);
}

void KeyboardPlay::follow(QPushButton* appeared, bool newsTold)
{
    const bool keys = m_board->keyboardPlay();
    switch (m_game.turn().event) {
    case game::Event::Cell:
        // A level's end is the button that it brings; otherwise the keys work on from the player's cell.
        if (appeared && keys) {
            appeared->setFocus(Qt::OtherFocusReason);
            return;
        }
        followPlayer(!newsTold);
        break;
    case game::Event::NewGame:
    case game::Event::NextLevel:
        // A new level is played from the board's first cell, which every level start leaves pressable.
        m_board->setCurrentCell(0);
        if (keys) {
            m_board->setFocus(Qt::OtherFocusReason);
            return;
        }
        break;
    case game::Event::Quit:
        if (appeared && keys) {
            appeared->setFocus(Qt::OtherFocusReason);
            return;
        }
        break;
    default: break;
    }
    keepFocusVisible();
}

// A screen reader reads the cell when the focus moves to it; a name that changes under the focus it
// does not read, so then the name is said.
void KeyboardPlay::followPlayer(bool announce)
{
    const int player = m_game.playerCell();
    const bool focusMoves = m_board->hasFocus() && m_board->currentCell() != player;
    m_narrator.flushCells();
    m_board->setCurrentCell(player);
    if (announce && !focusMoves)
        m_narrator.sayCell(player);
}

void KeyboardPlay::keepFocusVisible()
{
    // A button that hides with the focus on it would keep it, and the keys would go nowhere.
    QWidget* focused = m_board->window()->focusWidget();
    if (!focused || focused->isVisible())
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{m_board, m_widgets.Cmdnew, m_widgets.Cmdnext, m_widgets.Cmdquit})
        if (w->isVisible() && w->focusPolicy() != Qt::NoFocus) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

}  // namespace ui
