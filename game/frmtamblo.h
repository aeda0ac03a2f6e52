// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The game: its state, the records of the controls it changes, and every procedure that changes them.
#pragma once

#include "form/layout.h"
#include "game/control.h"
#include "game/random.h"
#include "game/turn.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>

namespace game {

// Frmtamblo owns the whole game. The toolkit calls one handler per event and the handler runs the whole
// turn; the road of a click on a board cell is
//
//   Lblruutu_Click(i)   enters the cell if it is free, repaints the board from `cells`, scores it
//     -> tarkistus()    colours green and enables each free cell the move rule reaches from `position`
//       -> jatko()      with no move left, ends the level: won, game over, or the last level ended
//
// after which the window shows what the control records say. The records start in the state at load
// and note what each event changed, so the window redoes only that. Beside them the game tells, in its
// own terms, what the event did (turn()) and what each cell and row now is; a front end reads those and
// never works them out from colours or buttons.
class Frmtamblo : public layout::ControlSet<Control, Control, FixedControl, TimerControl> {
public:
    // The program always uses the fixed Generator; tests may hand in a source of their own.
    explicit Frmtamblo(std::unique_ptr<RandomSource> random = std::make_unique<Generator>());

    // Event handlers.
    void Form_Load();
    void Lblruutu_Click(std::int16_t Index);
    void Cmdnew_Click();
    void Cmdnext_Click();
    void Cmdquit_Click();
    void Tmr1_Timer();
    // The same as n calls of Tmr1_Timer. A tick does nothing but take a value, so the source may skip
    // the n values at once (the Generator does, in O(log n)): a week of idle ticks costs no more than one.
    void Tmr1_Ticks(std::int64_t n);

    // Calls f(control) for each label and button record.
    template <class F>
    void forEachControl(F&& f)
    {
        layout::forEachLabel(f, *this);
        layout::forEachButton(f, *this);
    }

    // Game state: every field 0 when the object is created.
    std::array<std::int16_t, 100> cells{};   // 0 free, 1 filled (entered or blocked)
    std::array<std::int16_t, 20> filled{};   // filled cells during each level, blocked ones included
    std::array<std::int16_t, 21> points{};   // points per level; entry 20 is the game total
    std::int16_t level = 0;                  // 0..19, shown as level + 1
    std::int16_t position = 0;               // the cell last clicked
    std::int16_t movecount = 0;              // reachable free cells found by the running move check
    std::int16_t highscore = 0;              // best game total of this run
    std::int16_t blockcount = 0;             // cells the level start blocks
    std::int16_t blockplaced = 0;            // cells blocked so far by the running draw
    float drawncell = 0;                     // cell index drawn last, a whole number 0..98

    // What the last event did; every handler, a tick included, starts a new one.
    const Turn& turn() const { return m_turn; }
    CellState cellState(int cell) const { return m_cellStates[static_cast<std::size_t>(cell)]; }
    RowState rowState(int row) const { return m_rowStates[static_cast<std::size_t>(row)]; }
    // The cell last pressed in this level, -1 before its first press.
    int playerCell() const { return m_player; }
    // The moves the last move check found from the player's cell; -1 where there are none to tell, before
    // a level's first press and once the game is abandoned.
    int playerMoves() const { return m_player < 0 || m_abandoned ? -1 : m_playerMoves; }
    // A turn ended the level (won, lost or the last one), and no press has gone on from it.
    bool levelOver() const { return m_levelOver; }
    // Quit ended the game; the next level start, New game's or Next level's, ends that.
    bool abandoned() const { return m_abandoned; }
    // Why a press on the cell does nothing now, or Refusal::None where it is a move.
    Refusal refusal(int cell) const;

    // The cells whose state changed, or for the player's cell also its moves, and the rows whose state
    // changed, since the front end last cleared them.
    const std::bitset<100>& cellStateChanges() const { return m_cellsChanged; }
    const std::bitset<20>& rowStateChanges() const { return m_rowsChanged; }
    void clearStateChanges()
    {
        m_cellsChanged.reset();
        m_rowsChanged.reset();
    }

    virtual ~Frmtamblo() = default;

protected:
    // The stages of a turn and of a level start; each calls the next itself.
    void tarkistus();
    void bandCheck(int band);
    virtual void jatko();
    void highScoreUpdate();
    void arvonta();

private:
    void setRowColor(int row, Colour color);
    void freeBoard();
    void setCellState(int cell, CellState state);
    void setRowState(int row, RowState state);
    void beginTurn(Event event);

    std::unique_ptr<RandomSource> m_random;
    Turn m_turn;
    std::array<CellState, 100> m_cellStates{};
    std::array<RowState, 20> m_rowStates{RowState::Current};
    std::bitset<100> m_cellsChanged;
    std::bitset<20> m_rowsChanged;
    int m_player = -1;
    int m_playerMoves = 0;
    bool m_levelOver = false;
    bool m_abandoned = false;
};

}  // namespace game
