// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The board's painting, clicks and keys.
#include "ui/board.h"

#include "ui/convert.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QTimer>

#include <algorithm>

namespace ui {

namespace {

QRect boundsOf(const std::array<layout::LabelSpec, Board::cellCount>& cells)
{
    QRect bounds;
    for (const layout::LabelSpec& s : cells)
        bounds |= toPixels(s.box);
    return bounds;
}

}  // namespace

Board::Board(const std::array<layout::LabelSpec, cellCount>& cells, QWidget* parent) : QWidget(parent)
{
    const QRect bounds = boundsOf(cells);
    setGeometry(bounds);
    for (int i = 0; i < cellCount; ++i) {
        m_box[i] = toPixels(cells[i].box).translated(-bounds.topLeft());
        m_frame[i] = toColor(cells[i].foreColor);
        m_face[i] = toColor(cells[i].backColor);
    }
    m_oneFrameColour = std::all_of(m_frame.begin(), m_frame.end(), [&](const QColor& c) { return c == m_frame[0]; });
    // Every pixel is painted, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void Board::setCellColor(int cell, const QColor& colour)
{
    if (m_face[cell] == colour)
        return;
    m_face[cell] = colour;
    m_changed.set(static_cast<std::size_t>(cell));
}

void Board::showChanges()
{
    if (m_changed.none())
        return;
    // Each cell given alone costs Qt a merge of its dirty region, dearer than drawing a few cells more:
    // where the changed cells make up at least a quarter of their bounds (a level's start), the bounds
    // are given at once.
    int top = 9, bottom = 0, left = 9, right = 0;
    for (int i = 0; i < cellCount; ++i)
        if (m_changed[static_cast<std::size_t>(i)]) {
            top = std::min(top, rowOf(i));
            bottom = std::max(bottom, rowOf(i));
            left = std::min(left, columnOf(i));
            right = std::max(right, columnOf(i));
        }
    const std::size_t within = static_cast<std::size_t>((bottom - top + 1) * (right - left + 1));
    if (4 * m_changed.count() >= within) {
        update(m_box[10 * top + left] | m_box[10 * bottom + right]);
    } else {
        for (int i = 0; i < cellCount; ++i)
            if (m_changed[static_cast<std::size_t>(i)])
                update(m_box[i]);
    }
    m_changed.reset();
}

int Board::cellAt(QPoint point) const
{
    for (int i = cellCount - 1; i >= 0; --i)
        if (m_box[i].contains(point))
            return i;
    return -1;
}

void Board::setCurrentCell(int cell)
{
    if (cell < 0 || cell >= cellCount || cell == m_current)
        return;
    const int before = m_current;
    m_current = cell;
    if (hasFocus()) {
        update(m_box[before]);
        update(m_box[cell]);
        announceCurrentCell();
    }
}

void Board::setKeyboardPlay(bool on)
{
    if (on == keyboardPlay())
        return;
    setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus);
    if (!on && hasFocus())
        focusNextChild();
}

void Board::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Drawn in device pixels, so that at any scale every frame is equally wide and no edge is blended.
    const qreal scale = devicePixelRatioF();
    const int frame = std::max(1, qRound(scale));
    painter.scale(1 / scale, 1 / scale);
    // Neighbouring boxes share the pixels of the frame between them. Each frame line starts at its own
    // pixel's place rounded and is `frame` device pixels wide: rounding each box's far edge instead
    // could put one neighbour's frame a pixel off the other's, and their faces then covered the line.
    auto frames = [scale, frame](const QRect& r) {
        return QRect(QPoint(qRound(r.left() * scale), qRound(r.top() * scale)),
                     QPoint(qRound(r.right() * scale) + frame - 1, qRound(r.bottom() * scale) + frame - 1));
    };
    // The cursor shares no pixel with anything: its edges are rounded as they are.
    auto device = [scale](const QRect& r) {
        const int left = qRound(r.left() * scale), top = qRound(r.top() * scale);
        return QRect(QPoint(left, top), QPoint(qRound((r.left() + r.width()) * scale) - 1,
                                               qRound((r.top() + r.height()) * scale) - 1));
    };
    // Neighbours share their frame's pixels, so a changed cell's box reaches into the next cells; but
    // only the cells whose inside is to be drawn again need drawing, each with its whole frame.
    const QRegion& dirty = event->region();
    // Where every cell is drawn again (a level's start) and the frames share one colour, as they do,
    // the frames are one fill: a frame never reaches into another cell's face.
    const bool whole = m_oneFrameColour && dirty.rectCount() == 1 && dirty.boundingRect().contains(rect());
    if (whole)
        painter.fillRect(frames(rect()), m_frame[0]);
    for (int i = 0; i < cellCount; ++i) {
        if (!whole && !dirty.intersects(m_box[i].adjusted(1, 1, -1, -1)))
            continue;
        const QRect box = frames(m_box[i]);
        // Clipped to the cell, the dirty region's many rectangles become one, which Qt fills a row of
        // pixels at a time rather than span by span.
        if (!whole)
            painter.setClipRect(box);
        if (!whole)
            painter.fillRect(box, m_frame[i]);
        painter.fillRect(box.adjusted(frame, frame, -frame, -frame), m_face[i]);
    }
    // The cursor: a black frame inside the cell's face, which stands out at 3:1 or more on each colour a
    // cell takes (the least, 5.3:1, on red) and is whole device pixels wide at any scale.
    painter.setClipping(false);
    if (hasFocus() && dirty.intersects(m_box[m_current])) {
        const QRect outer = device(m_box[m_current].adjusted(3, 3, -3, -3));
        const int width = std::max(2, qRound(cursorWidth * scale));
        const QRect inner = outer.adjusted(width, width, -width, -width);
        painter.fillRect(QRect(outer.topLeft(), QSize(outer.width(), width)), cursorColour());
        painter.fillRect(QRect(QPoint(outer.left(), inner.bottom() + 1), QSize(outer.width(), width)), cursorColour());
        painter.fillRect(QRect(QPoint(outer.left(), inner.top()), QSize(width, inner.height())), cursorColour());
        painter.fillRect(QRect(QPoint(inner.right() + 1, inner.top()), QSize(width, inner.height())), cursorColour());
    }
}

void Board::mousePressEvent(QMouseEvent* event)
{
    const int cell = event->button() == Qt::LeftButton ? cellAt(event->position().toPoint()) : -1;
    m_pressed = cell;
    event->accept();
}

void Board::mouseReleaseEvent(QMouseEvent* event)
{
    const int cell = m_pressed;
    m_pressed = -1;
    event->accept();
    if (cell >= 0 && event->button() == Qt::LeftButton && m_box[cell].contains(event->position().toPoint()))
        emit pressed(cell, game::Press::Click);
}

void Board::keyPressEvent(QKeyEvent* event)
{
    using game::BoardKey;
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    BoardKey key;
    switch (plain ? event->key() : Qt::Key_unknown) {
    case Qt::Key_Left: key = BoardKey::Left; break;
    case Qt::Key_Right: key = BoardKey::Right; break;
    case Qt::Key_Up: key = BoardKey::Up; break;
    case Qt::Key_Down: key = BoardKey::Down; break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: key = BoardKey::Press; break;
    case Qt::Key_S: key = BoardKey::Status; break;
    case Qt::Key_R: key = BoardKey::Reachable; break;
    case Qt::Key_H:
    case Qt::Key_F1: key = BoardKey::Help; break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
    emit keyPressed(key, event->isAutoRepeat());
}

void Board::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update(m_box[m_current]);
    // Qt tells screen readers of the board's own focus after this event; the cell's must come after
    // it, and before any words that the focus's coming brings.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            announceCurrentCell();
    });
    emit focusChanged(true);
}

void Board::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    emit focusChanged(false);
    update(m_box[m_current]);
}

void Board::announceCurrentCell()
{
    tellRenamed(m_current);
    if (QAccessibleInterface* cell = accessibleCell(m_current)) {
        QAccessibleEvent focus(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

// A move renames a few cells, and each is told at once. A level's start renames nearly all, and a
// hundred events at once make a screen reader drop what follows them (the level's start itself): then
// only the current cell is told, and every other when the focus comes to it. Its name is read from the
// game whenever asked for, so only a screen reader's copy of it waits.
void Board::flushAccessible()
{
    if (m_renamed.count() > fewRenamed) {
        tellRenamed(m_current);
        return;
    }
    for (int i = 0; i < cellCount && m_renamed.any(); ++i)
        tellRenamed(i);
}

void Board::tellRenamed(int cell)
{
    if (!m_renamed[static_cast<std::size_t>(cell)])
        return;
    m_renamed.reset(static_cast<std::size_t>(cell));
    if (QAccessibleInterface* accessible = accessibleCell(cell)) {
        QAccessibleEvent renamed(accessible, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
}

QAccessibleInterface* Board::accessibleCell(int cell) const
{
    if (!QAccessible::isActive())
        return nullptr;  // nobody listens, and the interfaces need not be made
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(const_cast<Board*>(this));
    return board ? board->child(cell) : nullptr;
}

}  // namespace ui
