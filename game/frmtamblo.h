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
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct StageAccess;

// Frmtamblo is the whole game, as a value: copy it to keep a game, compare two to see whether they
// show and go on alike, serialise() and restore() to write one down and read it back. The toolkit calls
// one handler per event and the handler runs the whole turn; the road of a click on a board cell is
//
//   Lblruutu_Click(i)   enters the cell if it is free, repaints the board, scores it
//     -> tarkistus()    colours green and enables each free cell the move rule reaches from `position`
//       -> jatko()      with no move left, ends the level: won, game over, or the last level ended
//
// after which the window shows what the control records say. The records start in the state at load
// and note what each event changed, so the window redoes only that. Beside them the game tells, in its
// own terms, what the event did (turn()) and what each cell and row now is; a front end reads those and
// never works them out from colours or buttons.
//
// Each cell is one CellControl (Lblruutu[i]): `cells(i)`, its colour, its enabled flag and its CellState
// all read from it. The fields read as their names: `cells` the board (0 free, 1 filled), `filled` the
// filled count of each level, `points` the score of each level and the total, `level`, `position` the
// cell last clicked, `movecount` the move check's count, `highscore`, `blockcount` and `blockplaced` the
// level start's blocked cells, `drawncell` its last draw.
class Frmtamblo : public layout::ControlSet<Control, Control, FixedControl, TimerControl, CellControl> {
public:
    using Controls = layout::ControlSet<Control, Control, FixedControl, TimerControl, CellControl>;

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

    // Calls f(control) for each label and button record, a cell's CellControl among them.
    template <class F>
    void forEachControl(F&& f) const
    {
        layout::forEachLabel(f, controls());
        layout::forEachButton(f, controls());
    }
    const Controls& controls() const { return *this; }
    // Clears the change marks of every record, once the front end has shown what they mark.
    void clearChanges();

    // Game state: every field 0 when the object is created.
    std::int16_t cells(int i) const { return Lblruutu[static_cast<std::size_t>(i)].filled() ? 1 : 0; }
    // The whole board, as the path searches of the tests and tools take it.
    std::array<std::int16_t, 100> cells() const;
    std::int16_t filled(int level) const { return m_filled[static_cast<std::size_t>(level)]; }  // blocked ones included
    std::int16_t points(int level) const { return m_points[static_cast<std::size_t>(level)]; }  // entry 20: the total
    const std::array<std::int16_t, 20>& filled() const { return m_filled; }
    const std::array<std::int16_t, 21>& points() const { return m_points; }
    std::int16_t level() const { return m_level; }            // 0..19, shown as level + 1
    std::int16_t position() const { return m_position; }      // the cell last clicked
    std::int16_t movecount() const { return m_movecount; }    // reachable free cells the running check found
    std::int16_t highscore() const { return m_highscore; }    // best game total of this run
    std::int16_t blockcount() const { return m_blockcount; }  // cells the level start blocks
    std::int16_t blockplaced() const { return m_blockplaced; }  // cells blocked so far by the running draw
    float drawncell() const { return m_drawncell; }           // cell index drawn last, a whole number 0..98

    // What the last event did; every handler, a tick included, starts a new one.
    const Turn& turn() const { return m_turn; }
    CellState cellState(int cell) const { return Lblruutu[static_cast<std::size_t>(cell)].state(); }
    RowState rowState(int row) const { return m_rowStates[static_cast<std::size_t>(row)]; }
    // The cell last pressed in this level, -1 before its first press.
    int playerCell() const
    {
        return m_position >= 0 && m_position < 100 && cellState(m_position) == CellState::Player ? m_position : -1;
    }
    // The moves the last move check found from the player's cell; -1 where there are none to tell, before
    // a level's first press and once the game is abandoned. Nothing but a press changes the board, so
    // they are the free targets of the player's cell now.
    int playerMoves() const { return playerCell() < 0 || m_abandoned ? -1 : freeTargets(m_position); }
    // A turn ended the level (won, lost or the last one), and no press has gone on from it: every
    // level ends just when a press leaves the player no move.
    bool levelOver() const { return playerCell() >= 0 && freeTargets(m_position) == 0; }
    // Quit ended the game; the next level start, New game's or Next level's, ends that.
    bool abandoned() const { return m_abandoned; }
    // Why a press on the cell does nothing now, or Refusal::None where it is a move.
    Refusal refusal(int cell) const;
    // The source the level starts draw from and the ticks move on.
    const RandomSource& random() const { return m_random.source(); }

    // The cells whose state changed, or for the player's cell also its moves, and the rows whose state
    // changed, since the front end last cleared them.
    const std::bitset<100>& cellStateChanges() const { return m_cellsChanged; }
    const std::bitset<20>& rowStateChanges() const { return m_rowsChanged; }
    void clearStateChanges()
    {
        m_cellsChanged.reset();
        m_rowsChanged.reset();
    }

    // Two games are equal when every control shows the same and they go on alike: the fields, the cells,
    // the rows, the records' captions, colours, enabled and visible flags, the random source's place and
    // the high score. What the last event did (turn(), the change marks) tells how a game got there and
    // is no part of it.
    bool operator==(const Frmtamblo& other) const;

    // The game as a line of text that restore() reads back into an equal game: "tamblo2-game 1" and
    // every field equality compares. Only a game drawing from the Generator can be restored; with any
    // other source the random line says "other".
    std::string serialise() const;
    // The game that `text` describes, or nothing where it is not one the rules can reach, with what is
    // wrong in *error. The restored game is as if just loaded: no turn, no change marks.
    static std::optional<Frmtamblo> restore(std::string_view text, std::string* error = nullptr);

    virtual ~Frmtamblo() = default;
    Frmtamblo(const Frmtamblo&) = default;
    Frmtamblo& operator=(const Frmtamblo&) = default;
    Frmtamblo(Frmtamblo&&) noexcept = default;
    Frmtamblo& operator=(Frmtamblo&&) noexcept = default;

protected:
    // The stages of a turn and of a level start; each calls the next itself.
    void tarkistus();
    void bandCheck(int band);
    virtual void jatko();
    void highScoreUpdate();
    void arvonta();

private:
    friend struct StageAccess;
    using Look = CellControl::Look;

    void setRowColor(int row, Colour color);
    void freeBoard();
    void setCellState(int cell, CellState state);
    void setRowState(int row, RowState state);
    void beginTurn(Event event);
    int freeTargets(int cell) const;

    std::array<std::int16_t, 20> m_filled{};
    std::array<std::int16_t, 21> m_points{};
    std::int16_t m_level = 0;
    std::int16_t m_position = 0;
    std::int16_t m_movecount = 0;
    std::int16_t m_highscore = 0;
    std::int16_t m_blockcount = 0;
    std::int16_t m_blockplaced = 0;
    float m_drawncell = 0;
    std::array<RowState, 20> m_rowStates{RowState::Current};
    bool m_abandoned = false;
    Random m_random;

    Turn m_turn;
    std::bitset<100> m_cellsChanged;
    std::bitset<20> m_rowsChanged;
};

}  // namespace game
