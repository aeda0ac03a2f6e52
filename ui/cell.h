// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// A board cell: a label that reports a left click, and says in words what its colour shows.
#pragma once

#include "form/layout.h"

#include <QLabel>
#include <QString>

namespace ui {

// Reports a left click: press and release on the cell.
class CellLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};

// "Row 4, column 8: reachable": the cell's place on the board and the state its colour shows.
QString cellAccessibleName(int index, layout::Colour colour);

// A plain top-level widget would be a "client" area to screen readers; the window is their frame.
void installWindowAccessible(const char* windowClassName);

}  // namespace ui
