// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// Checks every invariant of the game after every event, from the fields and the control records alone.
#pragma once

#include "game/frmtamblo.h"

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
        long oddStates = 0;     // level ends on a board left enabled by a click on a blocked cell
        int deepestLevel = 0;
        std::array<long, 20> levelStarts{};  // by level index: games started for 0, Next level for the rest
    };
    const Coverage& coverage() const { return m_coverage; }

private:
    using Records = layout::ControlSet<game::Control, game::Control, game::FixedControl, game::TimerControl>;
    struct Snapshot {
        Records records;
        std::array<std::int16_t, 100> cells{};
        std::array<std::int16_t, 20> filled{};
        std::array<std::int16_t, 21> points{};
        std::int16_t level = 0, position = 0, highscore = 0;
    };
    enum class Board { LevelStart, Moved, BlockedClicks, Quit };

    Snapshot take() const;
    int freeTargets(int cell) const;
    void checkFields(std::vector<std::string>& faults) const;
    void checkFixedControls(std::vector<std::string>& faults) const;
    void checkCaptions(std::vector<std::string>& faults) const;
    void checkBoard(Event event, std::vector<std::string>& faults) const;
    void checkButtons(Event event, bool levelEnded, std::vector<std::string>& faults);
    void checkRows(Event event, bool levelEnded, std::vector<std::string>& faults) const;

    const game::Frmtamblo& m_game;
    Snapshot m_before;
    Board m_board = Board::LevelStart;
    bool m_odd = false;      // buttons outside the phase table, as the blocked first click allows
    bool m_oddGame = false;  // the table rows may be off since such a state, until the next clean New game
    bool m_loaded = false;
    std::int16_t m_highscore = 0;
    std::vector<unsigned> m_free;  // per label in forEachLabel order: the properties the game may change
    Coverage m_coverage;
};

}  // namespace testsupport
