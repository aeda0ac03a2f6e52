// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The kinds of events of the turn benchmarks' whole games of twenty levels, which the tests' scripted
// player plays, giving up every other game, on boards whose level-start draws leave every level
// winnable (testsupport::Player with a scripted source). The same script plays the same events on the
// game library and through the window, whatever time passes between them.
#pragma once

#include "game/frmtamblo.h"
#include "tests/support/player.h"

namespace bench {

// What an event was, told apart by what it did: a cell that ended a level (won, lost or the last one)
// is a kind of its own, since it changes the buttons and the table.
enum class Kind { Cell, LevelEnd, NextLevel, NewGame, Quit };
constexpr int kindCount = 5;
constexpr const char* kindNames[kindCount] = {"cell", "level end", "Next level", "New game", "Quit"};

inline Kind kindOf(const testsupport::Click& c, const game::Frmtamblo& after)
{
    switch (c.kind) {
    case testsupport::Click::Cell: return after.levelOver() ? Kind::LevelEnd : Kind::Cell;
    case testsupport::Click::Next: return Kind::NextLevel;
    case testsupport::Click::New: return Kind::NewGame;
    case testsupport::Click::Quit: return Kind::Quit;
    }
    return Kind::Cell;
}

}  // namespace bench
