// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// What the keys do to the buttons beyond what Qt's push buttons do themselves.
#include "ui/accesskeys.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QShortcutEvent>

#include <utility>

namespace ui {

AccessKeys::AccessKeys(QPushButton* newGame, QPushButton* next, std::function<void()> toBoard, QObject* parent)
    : QObject(parent), m_newGame(newGame), m_next(next), m_toBoard(std::move(toBoard))
{
}

bool AccessKeys::eventFilter(QObject* watched, QEvent* event)
{
    // A held access key repeats, and each repeat would click whatever button it now finds: one press
    // is one click. Accepting the override keeps the repeat from the shortcuts.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        event->accept();
        return true;
    }
    // Two visible buttons with Alt+N make the shortcut ambiguous, and a push button then only takes
    // focus. Then Alt+N clicks Next level: the player has just won the level it offers.
    if (event->type() == QEvent::Shortcut && static_cast<QShortcutEvent*>(event)->isAmbiguous()
        && (watched == m_newGame || watched == m_next)) {
        QPushButton* chosen = m_next->isVisible() ? m_next : m_newGame;
        chosen->setFocus(Qt::ShortcutFocusReason);
        chosen->animateClick();
        return true;
    }
    auto* button = qobject_cast<QPushButton*>(watched);
    if (event->type() != QEvent::KeyPress || !button)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (key->key()) {
    // Enter clicks the focused button as Space does, as on most desktops; a push button that is not a
    // dialog's default one takes only Space.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!key->isAutoRepeat())
            button->animateClick();
        return true;
    // A push button has no use for the arrows: they are the way onto the board.
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        m_toBoard();
        return true;
    default: return false;
    }
}

}  // namespace ui
