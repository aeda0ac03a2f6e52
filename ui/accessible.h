// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// What screen readers get: the window's objects in reading order, the board as a table of cells that
// can be pressed, the level table in words, "No more moves!" as a notification.
#pragma once

#include "form/layout.h"

#include <QString>

#include <string_view>

class QLabel;

namespace ui {

class Board;

// Installs, once, the factory of the interfaces below.
void installAccessibleFactory();

// Has screen readers speak `text` now: shown anew, the announcer is a notification they read.
void announce(QLabel* announcer, const QString& text);

// "Row 4, column 8: reachable": the cell's place on the board and what its colour shows; the player's
// cell also says how many moves it has ("your cell, 3 moves").
QString cellName(const Board& board, int cell);

// "Level 3: filled 10 %, score 0, to come": a row of the level table, from its captions and its colour.
QString levelRowName(int level, std::string_view filled, std::string_view score, layout::Colour colour);

// "Total score: 12": a value read with the heading that stands beside it.
QString labelledValue(std::string_view heading, std::string_view value);

}  // namespace ui
