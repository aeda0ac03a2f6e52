// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// Checks every invariant of the game after every event, from the fields and the control records alone,
// and that a copy of the game and the game written down and read back are the game.
#pragma once

#include "game/frmtamblo.h"

#include <array>
#include <string>
#include <vector>

namespace testsupport {

enum class Event { Load, Cell, NewGame, NextLevel, Quit, Tick, Nothing };

const char* eventName(Event e);

class InvariantChecker {
public:
    // `game` has just been created; the first event to check is its Form_Load.
    explicit InvariantChecker(const game::Frmtamblo& game);

    // Call before each event, then after() with what was done; after() returns the faults found, or "".
    void before();
    std::string after(Event event, int cell = -1);

    // What the events checked so far covered.
    struct Coverage {
        long events = 0;
        long gamesEnded = 0;    // game over, or the end of the last level
        long gamesQuit = 0;
        long lastLevelEnds = 0; // ends of level index 19
        long blockedClicks = 0;
        long endsOnAnEnabledBoard = 0;  // level ends on a board left enabled by a click on a blocked cell
        long pressesBesideAnotherButton = 0;  // a button pressed while two buttons showed
        int deepestLevel = 0;
        std::array<long, 20> levelStarts{};  // by level index: games started for 0, Next level for the rest
    };
    const Coverage& coverage() const { return m_coverage; }

    // What the last event other than a tick left on the board; it decides how every cell must look.
    enum class Board { LevelStart, Moved, BlockedClicks, Quit };

private:
    using Records = game::Frmtamblo::Controls;
    struct Snapshot {
        Records records;
        std::array<std::int16_t, 100> cells{};
        std::array<std::int16_t, 20> filled{};
        std::array<std::int16_t, 21> points{};
        std::int16_t level = 0, position = 0, highscore = 0;
    };
    // What a click on a cell did; all false for the other events.
    struct Turn {
        bool blockedClick = false;  // on a filled cell, so nothing was entered
        bool levelEnded = false;    // no move is left
        bool gameEnded = false;     // no move is left, and the level is lost or the last one
    };
    using Faults = std::vector<std::string>;

    Snapshot take() const;
    int freeTargets(int cell) const;
    bool changedNothing() const;

    std::string driverFault(Event event, int cell) const;
    std::string rangeFault() const;
    Turn turnOf(Event event, int cell) const;
    Board boardAfter(Event event, const Turn& turn) const;
    void count(Event event, const Turn& turn);

    void checkEventEffects(Event event, int cell, const Turn& turn, Faults& faults) const;
    void checkFields(Faults& faults) const;
    void checkFixedControls(Faults& faults) const;
    void checkCaptions(Faults& faults) const;
    void checkBoard(Event event, Faults& faults) const;
    void checkButtons(Event event, const Turn& turn, Faults& faults);
    void checkRows(Event event, const Turn& turn, Faults& faults) const;
    void checkFacts(Event event, int cell, const Turn& turn, Faults& faults);
    void checkKept(Event event, int cell, Faults& faults);

    const game::Frmtamblo& m_game;
    Snapshot m_before;
    game::Frmtamblo m_copy;  // the game before the event
    Board m_board = Board::LevelStart;
    // A level that ends on a board that a click on a blocked cell left enabled shows buttons of two phases,
    // or of one the board does not match, until the buttons and the board agree again.
    bool m_buttonsOffThePhaseTable = false;
    // Since such a level end, Next level may start a level that was not won: the rows can show any
    // colours until a New game that leaves Next level hidden.
    bool m_rowColoursUnreliable = false;
    bool m_loaded = false;
    std::int16_t m_highscore = 0;  // the best total at an end of game so far
    // What the game must tell: a cell pressed since the level started; the last press ended the level.
    bool m_pressedThisLevel = false;
    bool m_levelOver = false;
    bool m_newHighScore = false;  // set by the last event
    std::vector<unsigned> m_changeable;  // per label in forEachLabel order: the Control::Change bits the game may change
    Coverage m_coverage;
};

}  // namespace testsupport
