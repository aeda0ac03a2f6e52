// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The keys of the buttons: the access keys, Enter on a focused button, an arrow key on a button, which
// asks for the board, and the Tab key.
#pragma once

#include "game/controller.h"

#include <QObject>

#include <array>
#include <functional>

class QPushButton;

namespace ui {

// Sits on the buttons, the board and the window, the objects that can hold the keyboard focus. Which
// button an access key clicks, and whether a held one clicks again, the game's controller decides;
// `toBoard` is called when an arrow key is pressed on a button, `tabbed` when the Tab key (or Shift+Tab)
// is pressed, before Qt moves the focus.
class AccessKeys : public QObject {
public:
    // The buttons in the order of game::Button.
    AccessKeys(game::Controller& controller, std::array<QPushButton*, 3> buttons, std::function<void()> toBoard,
               std::function<void()> tabbed, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool clickChosen(char letter, bool repeat);

    game::Controller& m_controller;
    std::array<QPushButton*, 3> m_buttons;
    std::function<void()> m_toBoard;
    std::function<void()> m_tabbed;
};

}  // namespace ui
