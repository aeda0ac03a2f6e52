// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// What an event did and what each cell and row is, in the game's own terms: what every front end reads
// in place of working it out from colours and buttons.
#pragma once

#include <cstdint>

namespace game {

// A cell as the player meets it. The player's cell is the one last pressed in the level, also when that
// press stood on a blocked cell; a reachable cell is a free one that a move check coloured.
enum class CellState : std::uint8_t { Free, Filled, Reachable, Player };

// A row of the level table: a level not reached yet, the one being played, one won (the last level at
// its end included), or the one at which a game was lost.
enum class RowState : std::uint8_t { ToCome, Current, Won, Lost };

enum class Event : std::uint8_t { None, Load, Cell, NewGame, NextLevel, Quit, Tick };

// How a turn's evaluation ended the level, if it did.
enum class LevelEnd : std::uint8_t { None, Won, Lost, LastLevel };

// Why a press on a cell does nothing now.
enum class Refusal : std::uint8_t { None, NotReachable, OwnCell, LevelOver, Abandoned };

// What the last event did. Each handler starts a new one.
struct Turn {
    Event event = Event::None;
    int level = 0;       // the level index the event left the game at
    int cell = -1;       // Cell: the cell pressed
    bool entered = false;  // Cell: the cell was free and is now filled; false: the player stood on a filled one
    int moves = 0;       // Cell: the moves from it that the move check found
    LevelEnd ended = LevelEnd::None;  // Cell: the level's end, if the turn brought it
    bool newHighScore = false;        // Cell: the game's end set a new high score
    int blocked = 0;     // Load, NewGame, NextLevel: the cells the level starts with blocked
    int total = 0;       // Quit: the total of the game abandoned, which does not count

    bool operator==(const Turn&) const = default;
};

}  // namespace game
