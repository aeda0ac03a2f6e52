// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// Every word a player reads or hears, in the player's language: the captions, and the phrases built
// from the game's facts, the names of the cells and rows, what an event brings, the answers to the
// board's keys. Every front end shows and speaks these and writes none of its own; each phrase is a
// whole message of the catalogues (game/catalogue.h), and a translation is a file under po/.
#pragma once

#include "game/turn.h"

#include <string>

namespace layout {
struct LabelSpec;
struct ButtonSpec;
}  // namespace layout

namespace game {

class Frmtamblo;

namespace words {

// What the control shows at load: its caption's translation ("&" marking a button's access key), a
// line of the instructions, or the caption itself where it is no words (a number, "%", a name).
std::string caption(const layout::LabelSpec& s);
std::string caption(const layout::ButtonSpec& s);

// "Row 4, column 8: reachable"; the player's cell also with its moves, "your cell, 3 moves".
std::string cellName(const Frmtamblo& game, int cell);

// "Level 3 won: filled 92 %, score 77": a row of the level table, from its numbers and its state. The
// state comes before the numbers, where a synthesiser cannot read it as one of them.
std::string rowName(const Frmtamblo& game, int row);

// "Total score: 12" and "High Score: 30": a value with the heading beside it.
std::string totalName(const Frmtamblo& game);
std::string highScoreName(const Frmtamblo& game);

// The four lines of the instructions, as the one sentence they are.
std::string instructions(const Frmtamblo& game);

// The board's name, and what it is for: the move rule, the keys and the key that says them again.
std::string boardName();
std::string boardDescription();

// The headers of the board's rows and columns, "Row 4" and "Column 8", from the index.
std::string rowHeader(int row);
std::string columnHeader(int column);

// What the last event brings that no cell's name says, or "" where nothing: a level's end (with "No
// more moves!", the total and a new high score at a game's end), a level's start, a game abandoned.
std::string news(const Frmtamblo& game);

// Why a press on the cell does nothing ("Not reachable."), or "" where it is a move.
std::string refusal(const Frmtamblo& game, int cell);

// A keyboard player's tip: from a button, an arrow key leads onto the board.
std::string arrowsEnterTheBoard();
// What an arrow key says when the board ends where it points.
std::string edge();

// What the page shows and says where the game it kept could not be given back, and a new one begins.
std::string keptGameLost();

// The answer to the board's status key: the level, its filled count and score, the total, the moves.
std::string status(const Frmtamblo& game);

// The answer to the board's other key: the cells the player can jump to.
std::string reachable(const Frmtamblo& game);

}  // namespace words
}  // namespace game
