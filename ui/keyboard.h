// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// Keyboard play: whether the board is a stop of the focus chain, and where the focus goes after each
// event, so that the keys the player just pressed go on to the next thing to do.
#pragma once

#include "game/frmtamblo.h"
#include "ui/widgets.h"

class QPushButton;

namespace ui {

class Narrator;

// Until then the window's focus chain is its visible buttons alone, as a mouse player's window always
// was; the board joins it while an assistive technology is on, or for good once the player has pressed
// an arrow key on a button.
class KeyboardPlay {
public:
    KeyboardPlay(const game::Frmtamblo& game, const Widgets& widgets, Board* board, Narrator& narrator);

    void setAssistiveTechnology(bool on);
    // An arrow key on a button: the board joins the focus chain and takes the focus.
    void enterBoard();

    // After an event, once its news has been told: the focus goes where the player's next key is meant.
    void follow(QPushButton* appeared, bool newsTold);

private:
    void update();
    void followPlayer(bool announce);
    void keepFocusVisible();

    const game::Frmtamblo& m_game;
    const Widgets& m_widgets;
    Board* m_board;
    Narrator& m_narrator;
    bool m_assistive = false;
    bool m_asked = false;
};

}  // namespace ui
