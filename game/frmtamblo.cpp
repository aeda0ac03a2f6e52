// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The rules and the flow of a game: the move, the move check, the turn evaluation, the buttons, the draw.
#include "game/frmtamblo.h"

#include "game/moverule.h"

#include <cmath>

namespace game {

using layout::buttonFace;
using layout::green;
using layout::numberCaption;
using layout::red;
using layout::yellow;

Frmtamblo::Frmtamblo(std::unique_ptr<RandomSource> random) : m_random(std::move(random))
{
    const layout::Layout& atLoad = layout::controls();
    layout::forEachLabel([](Control& c, const layout::LabelSpec& s) { c = Control(s); }, *this, atLoad);
    layout::forEachButton([](Control& c, const layout::ButtonSpec& s) { c = Control(s); }, *this, atLoad);
    Tmr1 = TimerControl(atLoad.Tmr1);
}

void Frmtamblo::Form_Load()
{
    beginTurn(Event::Load);
    for (auto& cell : Lblruutu)
        cell.setBackColor(buttonFace);
    filled.fill(0);
    movecount = 0;
    level = 0;
    highscore = 0;
}

void Frmtamblo::Lblruutu_Click(std::int16_t Index)
{
    beginTurn(Event::Cell);
    m_turn.cell = Index;
    if (cells[Index] == 0) {
        for (int j = 0; j < 100; ++j) {
            if (cells[j] == 1) {
                Lblruutu[j].setBackColor(red);
                Lblruutu[j].setEnabled(false);
                setCellState(j, CellState::Filled);
            }
            if (cells[j] == 0) {
                Lblruutu[j].setBackColor(buttonFace);
                Lblruutu[j].setEnabled(false);
                setCellState(j, CellState::Free);
            }
        }
        Lblruutu[Index].setBackColor(yellow);
        cells[Index] = 1;
        m_turn.entered = true;
        filled[level] = static_cast<std::int16_t>(filled[level] + 1);
        points[level] = static_cast<std::int16_t>(points[level] + 1);
        points[20] = static_cast<std::int16_t>(points[20] + 1);
        Lblmaara[level].setCaption(numberCaption(filled[level]));
        Lblpisteet[level].setCaption(numberCaption(points[level]));
        Lblpisteet[20].setCaption(numberCaption(points[20]));
    } else if (m_player >= 0) {
        setCellState(m_player, CellState::Filled);  // a player's cell is always a filled one
    }
    setCellState(Index, CellState::Player);
    m_player = Index;
    m_levelOver = false;
    position = Index;
    tarkistus();
}

// The board is checked in twenty bands of five cells; a position below the board falls to the first
// band and one above it to the last, where it matches no cell.
void Frmtamblo::tarkistus()
{
    int band = 19;
    for (int b = 0; b < 19; ++b) {
        if (position < 5 * (b + 1)) {
            band = b;
            break;
        }
    }
    bandCheck(band);
}

void Frmtamblo::bandCheck(int band)
{
    for (int k = 5 * band; k < 5 * band + 5; ++k) {
        if (position != k)
            continue;
        for (std::int16_t t : moveTargets(k)) {
            if (cells[t] == 0) {
                Lblruutu[t].setBackColor(green);
                Lblruutu[t].setEnabled(true);
                setCellState(t, CellState::Reachable);
                movecount = static_cast<std::int16_t>(movecount + 1);
            }
        }
    }
    jatko();
}

void Frmtamblo::jatko()
{
    // The move count is the one fact of the check that its reset below would lose.
    m_turn.moves = movecount;
    if (m_playerMoves != movecount && m_player >= 0)
        m_cellsChanged.set(static_cast<std::size_t>(m_player));
    m_playerMoves = movecount;
    if (movecount == 0 && filled[level] < 90 && level < 19) {
        Lblnomore.setVisible(true);
        Cmdnew.setVisible(true);
        Cmdquit.setVisible(false);
        highScoreUpdate();
        m_turn.ended = LevelEnd::Lost;
        setRowState(level, RowState::Lost);
    }
    if (movecount == 0 && filled[level] > 89 && level < 19) {
        Cmdnext.setVisible(true);
        Cmdquit.setVisible(false);
        setRowColor(level, green);
        m_turn.ended = LevelEnd::Won;
        setRowState(level, RowState::Won);
    }
    if (movecount == 0 && level == 19) {
        Lblnomore.setVisible(true);
        Cmdnew.setVisible(true);
        Cmdquit.setVisible(false);
        setRowColor(19, green);
        highScoreUpdate();
        m_turn.ended = LevelEnd::LastLevel;
        setRowState(19, RowState::Won);
    }
    if (m_turn.ended != LevelEnd::None)
        m_levelOver = true;
    movecount = 0;
}

void Frmtamblo::highScoreUpdate()
{
    if (points[20] > highscore) {
        highscore = points[20];
        Lblhigh2.setCaption(numberCaption(highscore));
        Lblhigh1.setVisible(true);
        Lblhigh2.setVisible(true);
        m_turn.newHighScore = true;
    }
}

void Frmtamblo::setRowColor(int row, Colour color)
{
    Lbltaso[row].setForeColor(color);
    Lblmaara[row].setForeColor(color);
    Lblprosentti[row].setForeColor(color);
    Lblpisteet[row].setForeColor(color);
}

void Frmtamblo::Cmdnew_Click()
{
    beginTurn(Event::NewGame);
    Lblnomore.setVisible(false);
    Cmdnew.setVisible(false);
    Cmdquit.setVisible(true);
    freeBoard();
    level = 0;
    for (int i = 0; i < 20; ++i)
        filled[i] = static_cast<std::int16_t>(5 * i);
    for (int i = 0; i < 20; ++i) {
        points[i] = 0;
        Lblmaara[i].setCaption(numberCaption(filled[i]));
        Lblpisteet[i].setCaption(numberCaption(points[i]));
        setRowColor(i, red);
    }
    points[20] = 0;
    Lblpisteet[20].setCaption(numberCaption(points[20]));
    setRowColor(0, yellow);
    for (int i = 0; i < 20; ++i)
        setRowState(i, i == 0 ? RowState::Current : RowState::ToCome);
    m_turn.level = level;
}

// Every cell free, enabled and button face, one cell after the other.
void Frmtamblo::freeBoard()
{
    for (int i = 0; i < 100; ++i) {
        Lblruutu[i].setBackColor(buttonFace);
        Lblruutu[i].setEnabled(true);
        cells[i] = 0;
        setCellState(i, CellState::Free);
    }
    // A level starts in play, also one that Next level starts after Quit, where both buttons showed.
    m_player = -1;
    m_playerMoves = 0;
    m_levelOver = false;
    m_abandoned = false;
}

void Frmtamblo::Cmdnext_Click()
{
    beginTurn(Event::NextLevel);
    Cmdnext.setVisible(false);
    Cmdquit.setVisible(true);
    level = static_cast<std::int16_t>(level + 1);
    setRowColor(level, yellow);
    setRowState(level, RowState::Current);
    freeBoard();
    arvonta();
    m_turn.level = level;
    m_turn.blocked = blockplaced;
}

void Frmtamblo::Cmdquit_Click()
{
    beginTurn(Event::Quit);
    Cmdquit.setVisible(false);
    Cmdnew.setVisible(true);
    for (auto& cell : Lblruutu)
        cell.setEnabled(false);
    // An abandoned board offers no move, whatever its colours still show.
    for (int i = 0; i < 100; ++i)
        if (m_cellStates[static_cast<std::size_t>(i)] == CellState::Reachable)
            setCellState(i, CellState::Free);
    if (m_player >= 0)
        m_cellsChanged.set(static_cast<std::size_t>(m_player));  // its moves are told no more
    m_abandoned = true;
    m_turn.total = points[20];
}

void Frmtamblo::arvonta()
{
    blockcount = static_cast<std::int16_t>(5 * level);
    filled[level] = blockcount;
    blockplaced = 0;
    while (blockplaced < blockcount) {
        // In double, r * 99 is exact for every float r, so r < 1 gives at most 98.
        drawncell = static_cast<float>(std::floor(static_cast<double>(m_random->next()) * 99.0));
        const int cell = static_cast<int>(drawncell);
        if (cells[cell] == 1)
            continue;
        Lblruutu[cell].setBackColor(red);
        cells[cell] = 1;
        setCellState(cell, CellState::Filled);
        blockplaced = static_cast<std::int16_t>(blockplaced + 1);
    }
}

void Frmtamblo::Tmr1_Timer()
{
    beginTurn(Event::Tick);
    m_random->next();
}

void Frmtamblo::Tmr1_Ticks(std::int64_t n)
{
    beginTurn(Event::Tick);
    m_random->discard(n);
}

Refusal Frmtamblo::refusal(int cell) const
{
    if (Lblruutu[static_cast<std::size_t>(cell)].enabled())
        return Refusal::None;
    if (m_abandoned)
        return Refusal::Abandoned;
    if (m_levelOver)
        return Refusal::LevelOver;
    return cell == m_player ? Refusal::OwnCell : Refusal::NotReachable;
}

void Frmtamblo::beginTurn(Event event)
{
    m_turn = Turn{};
    m_turn.event = event;
    m_turn.level = level;
}

void Frmtamblo::setCellState(int cell, CellState state)
{
    CellState& s = m_cellStates[static_cast<std::size_t>(cell)];
    if (s != state) {
        s = state;
        m_cellsChanged.set(static_cast<std::size_t>(cell));
    }
}

void Frmtamblo::setRowState(int row, RowState state)
{
    RowState& s = m_rowStates[static_cast<std::size_t>(row)];
    if (s != state) {
        s = state;
        m_rowsChanged.set(static_cast<std::size_t>(row));
    }
}

}  // namespace game
