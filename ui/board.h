// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The board: one widget that paints the 100 cells, takes their clicks and, for screen-reader users,
// their keys.
#pragma once

#include "form/layout.h"
#include "game/controller.h"

#include <QAccessible>
#include <QColor>
#include <QRect>
#include <QWidget>

#include <array>
#include <bitset>
#include <functional>

namespace ui {

// Each cell is drawn where the layout puts its label: a one-pixel frame in its text colour around a
// face in its background colour, neighbours sharing their frame's pixels, later cells over earlier
// ones. A click is a press and a release of the left button on the same cell.
//
// Only in keyboard play does the board take keyboard focus: then the current cell, framed, is the one
// the keys work on. The board hands its clicks, keys and focus on; what they do the game's controller
// decides.
class Board : public QWidget {
    Q_OBJECT
public:
    static constexpr int cellCount = 100;

    explicit Board(const std::array<layout::LabelSpec, cellCount>& cells, QWidget* parent);

    QColor cellColor(int cell) const { return m_face[cell]; }
    // A changed colour shows once showChanges() has the changed cells drawn again.
    void setCellColor(int cell, const QColor& colour);
    void showChanges();

    // In the board's own pixels; the topmost cell at a point, or -1 off the cells.
    QRect cellRect(int cell) const { return m_box[cell]; }
    int cellAt(QPoint point) const;
    int rowOf(int cell) const { return cell / 10; }
    int columnOf(int cell) const { return cell % 10; }

    // The cell the keys work on; it shows a focus frame while the board has the focus.
    int currentCell() const { return m_current; }
    void setCurrentCell(int cell);

    // Has the screen reader read the current cell, as when the focus comes to it.
    void announceCurrentCell();

    // The cells' names for screen readers, which the window words from the game.
    void setCellNames(std::function<QString(int)> names) { m_names = std::move(names); }
    QString cellName(int cell) const { return m_names ? m_names(cell) : QString(); }
    // Tells screen readers, at the next flush, that the cell's name changed.
    void markRenamed(int cell) { m_renamed.set(static_cast<std::size_t>(cell)); }
    void flushAccessible();
    // The most renamed cells told to screen readers at once.
    static constexpr std::size_t fewRenamed = 20;

    // Joins the focus chain or leaves it.
    void setKeyboardPlay(bool on);
    bool keyboardPlay() const { return focusPolicy() != Qt::NoFocus; }

    // The accessible press action on a cell.
    void pressAction(int cell) { emit pressed(cell, game::Press::Action); }

    // The cursor's frame: this wide in the board's pixels, and drawn in this colour.
    static constexpr int cursorWidth = 2;
    static QColor cursorColour() { return Qt::black; }

signals:
    void pressed(int cell, game::Press how);
    void keyPressed(game::BoardKey key, bool repeat);
    void focusChanged(bool focused);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QAccessibleInterface* accessibleCell(int cell) const;
    void tellRenamed(int cell);

    std::array<QRect, cellCount> m_box{};
    std::array<QColor, cellCount> m_frame{};
    bool m_oneFrameColour = false;
    std::array<QColor, cellCount> m_face{};
    std::bitset<cellCount> m_renamed;  // not told to screen readers yet
    std::bitset<cellCount> m_changed;  // not yet given to Qt to draw again
    std::function<QString(int)> m_names;
    int m_pressed = -1;  // the cell under the left button's press, while it is held
    int m_current = 0;
};

// A cell as the window's set of widgets holds it: the board and the cell's index there.
struct BoardCell {
    Board* board = nullptr;
    int index = -1;

    QColor color() const { return board->cellColor(index); }
    QRect geometry() const { return board->cellRect(index).translated(board->pos()); }  // in the window's pixels
};

}  // namespace ui
