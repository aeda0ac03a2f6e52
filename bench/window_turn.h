// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// One click of the scripted player through the real window: the mouse on the window, the handler, the
// widget updates and the repaint with its flush.
#pragma once

#include "tests/support/player.h"
#include "ui/window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QTest>

namespace bench {

// Counts the events of one type that reach `watched`: UpdateRequest on the window is one repaint, one
// pass of its backing store over what changed; Paint on the application is every widget drawn again.
class EventCounter : public QObject {
public:
    EventCounter(QObject* watched, QEvent::Type type) : m_type(type) { watched->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_type)
            ++count;
        return false;
    }

private:
    QEvent::Type m_type;
};

inline void click(ui::TambloWindow& window, const testsupport::Click& c)
{
    QPoint centre;
    switch (c.kind) {
    case testsupport::Click::Cell: centre = window.widgets().Lblruutu[c.cell].geometry().center(); break;
    case testsupport::Click::Next: centre = window.widgets().Cmdnext->geometry().center(); break;
    case testsupport::Click::New: centre = window.widgets().Cmdnew->geometry().center(); break;
    case testsupport::Click::Quit: centre = window.widgets().Cmdquit->geometry().center(); break;
    }
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, centre);
    QCoreApplication::processEvents();  // the repaint is a posted event
}

}  // namespace bench
