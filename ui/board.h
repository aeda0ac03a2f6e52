// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The board: one widget that paints the 100 cells, takes their clicks and, for screen-reader users,
// their keys.
#pragma once

#include "form/layout.h"

#include <QAccessible>
#include <QColor>
#include <QRect>
#include <QWidget>

#include <array>
#include <bitset>

namespace ui {

// Each cell is drawn where the layout puts its label: a one-pixel frame in its text colour around a
// face in its background colour, neighbours sharing their frame's pixels, later cells over earlier
// ones. A click is a press and a release of the left button on the same enabled cell.
//
// Only while an assistive technology is active does the board take keyboard focus: then a current
// cell moves with the arrow keys and Space or Enter presses it, exactly as a click would.
class Board : public QWidget {
    Q_OBJECT
public:
    static constexpr int cellCount = 100;

    explicit Board(const std::array<layout::LabelSpec, cellCount>& cells, QWidget* parent);

    QColor cellColor(int cell) const { return m_face[cell]; }
    bool isCellEnabled(int cell) const { return m_enabled[cell]; }
    void setCellColor(int cell, const QColor& colour);
    void setCellEnabled(int cell, bool enabled);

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

    // Tells screen readers which cells changed their names since the last time.
    void flushAccessible();

    // The player's cell and the moves it has, which its name for screen readers tells; -1 before the
    // first cell of a level is pressed.
    int playerCell() const { return m_player; }
    int playerMoves() const { return m_playerMoves; }
    void setPlayer(int cell, int moves);

    // Joins the focus chain or leaves it: it does while an assistive technology is active.
    void setKeyboardPlay(bool on);
    bool keyboardPlay() const { return focusPolicy() != Qt::NoFocus; }

    // What a click does: presses the cell if it is enabled. Also the accessible press action.
    void press(int cell);

signals:
    void cellPressed(int cell);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QAccessibleInterface* accessibleCell(int cell) const;

    std::array<QRect, cellCount> m_box{};
    std::array<QColor, cellCount> m_frame{};
    std::array<QColor, cellCount> m_face{};
    std::bitset<cellCount> m_enabled;
    std::bitset<cellCount> m_renamed;  // not told to screen readers yet
    int m_pressed = -1;  // the cell under the left button's press, while it is held
    int m_current = 0;
    int m_player = -1;
    int m_playerMoves = 0;
};

// A cell as the window's set of widgets holds it: the board and the cell's index there.
struct BoardCell {
    Board* board = nullptr;
    int index = -1;

    QColor color() const { return board->cellColor(index); }
    bool isEnabled() const { return board->isCellEnabled(index); }
    QRect geometry() const { return board->cellRect(index).translated(board->pos()); }  // in the window's pixels
};

}  // namespace ui
