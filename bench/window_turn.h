// One click of the scripted player through the real window: the mouse on the window, the handler, the
// widget updates and the repaint with its flush.
#pragma once

#include "player.h"
#include "window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QTest>

namespace bench {

// Counts the window's repaints, each one pass of its backing store over what changed.
class RepaintCounter : public QObject {
public:
    explicit RepaintCounter(QWidget* window) { window->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            ++count;
        return false;
    }
};

// Counts the paint events of all widgets: the window and every control that a repaint drew again.
class PaintCounter : public QObject {
public:
    PaintCounter() { QCoreApplication::instance()->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

inline void click(ui::TambloWindow& window, const testsupport::Click& c)
{
    QWidget* target = nullptr;
    switch (c.kind) {
    case testsupport::Click::Cell: target = window.widgets().Lblruutu[c.cell]; break;
    case testsupport::Click::Next: target = window.widgets().Cmdnext; break;
    case testsupport::Click::New: target = window.widgets().Cmdnew; break;
    }
    const QPoint centre = target->mapTo(&window, target->rect().center());
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, centre);
    QCoreApplication::processEvents();  // the repaint is a posted event
}

}  // namespace bench
