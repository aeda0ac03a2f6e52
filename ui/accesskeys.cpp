// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// What the keys do to the buttons beyond what Qt's push buttons do themselves.
#include "ui/accesskeys.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QShortcutEvent>

#include <utility>

namespace ui {

namespace {

// The letter of a key, upper case as Qt names the keys, or 0.
char letterOf(int key)
{
    return key >= Qt::Key_A && key <= Qt::Key_Z ? static_cast<char>('A' + (key - Qt::Key_A)) : 0;
}

}  // namespace

AccessKeys::AccessKeys(game::Controller& controller, std::array<QPushButton*, 3> buttons, std::function<void()> toBoard,
                       std::function<void()> tabbed, QObject* parent)
    : QObject(parent), m_controller(controller), m_buttons(buttons), m_toBoard(std::move(toBoard)),
      m_tabbed(std::move(tabbed))
{
}

// Clicks the button the controller chooses, as a push button clicks on its own access key: with the
// focus, and shown pressed a moment.
bool AccessKeys::clickChosen(char letter, bool repeat)
{
    const std::optional<game::Button> chosen = m_controller.accessKey(letter, repeat).click;
    if (!chosen)
        return false;
    QPushButton* button = m_buttons[static_cast<std::size_t>(*chosen)];
    button->setFocus(Qt::ShortcutFocusReason);
    button->animateClick();
    return true;
}

bool AccessKeys::eventFilter(QObject* watched, QEvent* event)
{
    // Qt's shortcuts would take every repeat of a held key; accepting the override keeps the repeats
    // from them, and the controller says whether one clicks.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat()) {
            if (!clickChosen(letterOf(key->key()), true))
                event->accept();
            return true;
        }
        return false;
    }
    // A button's access key, also where two visible buttons share it and Qt would only move the focus.
    if (event->type() == QEvent::Shortcut) {
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        const QKeySequence keys = shortcut->key();
        if (keys.isEmpty())
            return false;
        clickChosen(letterOf(keys[0].key()), false);
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // A key that the player pressed, unlike the focus moves that Qt makes with a Tab's reason.
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        && (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier)
        m_tabbed();
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button)
        return false;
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
