// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The keys of the buttons: the access keys, held or shared, Enter on a focused button, and an arrow
// key on a button, which asks for the board.
#pragma once

#include <QObject>

#include <functional>

class QPushButton;

namespace ui {

// Sits on the buttons, the board and the window, the objects that can hold the keyboard focus.
class AccessKeys : public QObject {
public:
    // `next` and `newGame` share Alt+N; `toBoard` is called when an arrow key is pressed on a button.
    AccessKeys(QPushButton* newGame, QPushButton* next, std::function<void()> toBoard, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* m_newGame;
    QPushButton* m_next;
    std::function<void()> m_toBoard;
};

}  // namespace ui
