// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The rules and the flow of a game: the move, the move check, the turn evaluation, the buttons, the draw.
#include "game/frmtamblo.h"

#include "game/moverule.h"

#include <cmath>

namespace game {

using layout::green;
using layout::numberCaption;
using layout::red;
using layout::yellow;

// Each record is rebuilt from its layout entry through the constructor of its own type, which
// remove_reference_t picks out because label, cell and line records differ. Replacing whole
// records instead of calling the setters leaves their change marks at zero, so the layout's own
// state is not told as a change.
Frmtamblo::Frmtamblo(std::unique_ptr<RandomSource> random) : m_random(std::move(random))
{
    const layout::Layout& atLoad = layout::controls();
    layout::forEachLabel([](auto& c, const layout::LabelSpec& s) { c = std::remove_reference_t<decltype(c)>(s); },
                         static_cast<Controls&>(*this), atLoad);
    layout::forEachButton([](Control& c, const layout::ButtonSpec& s) { c = Control(s); },
                          static_cast<Controls&>(*this), atLoad);
    Tmr1 = TimerControl(atLoad.Tmr1);
}

std::array<std::int16_t, 100> Frmtamblo::cells() const
{
    // Left without initial values, since the loop writes all 100 entries.
    std::array<std::int16_t, 100> board;
    for (int i = 0; i < 100; ++i)
        board[static_cast<std::size_t>(i)] = cells(i);
    return board;
}

void Frmtamblo::Form_Load()
{
    beginTurn(Event::Load);
    constexpr unsigned face = static_cast<unsigned>(Look::Face) << CellControl::lookShift;
    // Only the two look bits are replaced; state and enabled flag pass through the mask, and
    // assign() marks nothing where the cell already shows the button face.
    for (auto& cell : Lblruutu)
        cell.assign((cell.bits() & ~CellControl::lookMask) | face);
    m_filled.fill(0);
    m_movecount = 0;
    m_level = 0;
    m_highscore = 0;
}

// Index must be 0 to 99 and the cell one that takes a press: neither is checked here, and
// Controller::pressCell asks refusal() first. An unfilled cell is entered and scored, while a
// filled one, such as a blocked cell still enabled from the draw, only moves the player there.
// Both ways end in the move check.
void Frmtamblo::Lblruutu_Click(std::int16_t Index)
{
    beginTurn(Event::Cell);
    m_turn.cell = Index;
    // Read before any painting, because the repaint below turns the former player's cell into a
    // plain filled one.
    const int player = playerCell();
    CellControl& pressed = Lblruutu[static_cast<std::size_t>(Index)];
    if (!pressed.filled()) {
        constexpr unsigned filledCell = CellControl::bitsOf(CellState::Filled, Look::Red, false);
        constexpr unsigned freeCell = CellControl::bitsOf(CellState::Free, Look::Face, false);
        // The repaint withdraws the moves offered last time: reachable cells become free and
        // disabled, filled ones red and disabled. The move check then enables just the new
        // targets.
        for (int j = 0; j < 100; ++j) {
            CellControl& cell = Lblruutu[static_cast<std::size_t>(j)];
            paint(j, cell.filled() ? filledCell : freeCell);
        }
        // The entered cell is the player's, which makes it filled.
        paint(Index, CellControl::bitsOf(CellState::Player, Look::Yellow, false));
        m_turn.entered = true;
        // The filled count includes the level's blocked cells, the points only entered ones. On
        // level 3 the first entry takes the count from 15 to 16 and the points from 0 to 1. Entry
        // 20 of the points is the total of the game.
        m_filled[m_level] = static_cast<std::int16_t>(m_filled[m_level] + 1);
        m_points[m_level] = static_cast<std::int16_t>(m_points[m_level] + 1);
        m_points[20] = static_cast<std::int16_t>(m_points[20] + 1);
        Lblmaara[m_level].setCaption(numberCaption(m_filled[m_level]));
        Lblpisteet[m_level].setCaption(numberCaption(m_points[m_level]));
        Lblpisteet[20].setCaption(numberCaption(m_points[20]));
    } else if (player >= 0) {
        setCellState(player, CellState::Filled);  // a player's cell is always a filled one
    }
    setCellState(Index, CellState::Player);  // entered or not, a filled one
    m_position = Index;
    tarkistus();
}

// The board is checked in twenty bands of five cells; a position below the board falls to the first
// band and one above it to the last, where it matches no cell.
void Frmtamblo::tarkistus()
{
    int band = 19;
    // Finds the first band whose upper bound lies above the position: 37 is not below 35 but is
    // below 40, so band 7, cells 35 to 39.
    for (int b = 0; b < 19; ++b) {
        if (m_position < 5 * (b + 1)) {
            band = b;
            break;
        }
    }
    bandCheck(band);
}

// Counts on m_movecount being 0 at entry; jatko() puts it back to 0 after each check. jatko() also
// runs where no cell of the band matched, and then sees no moves.
void Frmtamblo::bandCheck(int band)
{
    for (int k = 5 * band; k < 5 * band + 5; ++k) {
        if (m_position != k)
            continue;
        for (std::int16_t t : moveTargets(k)) {
            CellControl& target = Lblruutu[static_cast<std::size_t>(t)];
            if (!target.filled()) {
                paint(t, CellControl::bitsOf(CellState::Reachable, Look::Green, true));
                m_movecount = static_cast<std::int16_t>(m_movecount + 1);
            }
        }
    }
    jatko();
}

// Decides whether the level is over, which it is only when no move was found. The three cases
// exclude each other: below level 19 the filled count splits lost from won at 90, and level 19
// ends the game whatever its count. Level 17 starts with 85 filled and needs five entries to be
// won; level 18 starts with 90, so it can't be lost.
void Frmtamblo::jatko()
{
    // The move count is the one fact of the check that its reset below would lose.
    m_turn.moves = m_movecount;
    if (m_movecount == 0 && m_filled[m_level] < 90 && m_level < 19) {
        Lblnomore.setVisible(true);
        Cmdnew.setVisible(true);
        Cmdquit.setVisible(false);
        // The high score is compared only where the game ends, here and after level 19; a won
        // level goes on with the same total.
        highScoreUpdate();
        m_turn.ended = LevelEnd::Lost;
        setRowState(m_level, RowState::Lost);
    }
    if (m_movecount == 0 && m_filled[m_level] > 89 && m_level < 19) {
        Cmdnext.setVisible(true);
        Cmdquit.setVisible(false);
        setRowColor(m_level, green);
        m_turn.ended = LevelEnd::Won;
        setRowState(m_level, RowState::Won);
    }
    if (m_movecount == 0 && m_level == 19) {
        Lblnomore.setVisible(true);
        Cmdnew.setVisible(true);
        Cmdquit.setVisible(false);
        setRowColor(19, green);
        highScoreUpdate();
        m_turn.ended = LevelEnd::LastLevel;
        setRowState(19, RowState::Won);
    }
    // Without this reset the next check would add its moves to these and a finished level could go
    // unnoticed.
    m_movecount = 0;
}

void Frmtamblo::highScoreUpdate()
{
    // A total that only equals the high score changes nothing and is not reported as new.
    if (m_points[20] > m_highscore) {
        m_highscore = m_points[20];
        Lblhigh2.setCaption(numberCaption(m_highscore));
        Lblhigh1.setVisible(true);
        Lblhigh2.setVisible(true);
        m_turn.newHighScore = true;
    }
}

// Takes rows 0 to 19; the total in Lblpisteet[20] keeps its colour.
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
    m_level = 0;
    // Each row starts with the blocked cells its level will have, 0 for row 0 up to 95 for row 19,
    // so the table shows them in advance. Level 0 has none, hence no draw here.
    for (int i = 0; i < 20; ++i)
        m_filled[i] = static_cast<std::int16_t>(5 * i);
    for (int i = 0; i < 20; ++i) {
        m_points[i] = 0;
        Lblmaara[i].setCaption(numberCaption(m_filled[i]));
        Lblpisteet[i].setCaption(numberCaption(m_points[i]));
        setRowColor(i, red);
    }
    m_points[20] = 0;
    Lblpisteet[20].setCaption(numberCaption(m_points[20]));
    // Row 0 has just been set red, so its colour counts as changed even if it was yellow before.
    // The row states below are set once each and mark only real changes.
    setRowColor(0, yellow);
    for (int i = 0; i < 20; ++i)
        setRowState(i, i == 0 ? RowState::Current : RowState::ToCome);
    // beginTurn() noted the level of the game before; the turn must tell the new one.
    m_turn.level = m_level;
}

// Every cell free, enabled and button face, one cell after the other. A level starts in play, also one
// that Next level starts after Quit, where both buttons showed; no cell is the player's yet.
void Frmtamblo::freeBoard()
{
    for (int i = 0; i < 100; ++i) {
        paint(i, CellControl::bitsOf(CellState::Free, Look::Face, true));
    }
    m_abandoned = false;
}

void Frmtamblo::Cmdnext_Click()
{
    beginTurn(Event::NextLevel);
    Cmdnext.setVisible(false);
    Cmdquit.setVisible(true);
    // Raised before the row is marked and the cells drawn, since both go by m_level.
    m_level = static_cast<std::int16_t>(m_level + 1);
    setRowColor(m_level, yellow);
    setRowState(m_level, RowState::Current);
    // Must come before the draw, which skips filled cells: those left from the last level would
    // otherwise stay and add to the new blocks.
    freeBoard();
    arvonta();
    m_turn.level = m_level;
    m_turn.blocked = m_blockplaced;
}

void Frmtamblo::Cmdquit_Click()
{
    beginTurn(Event::Quit);
    Cmdquit.setVisible(false);
    Cmdnew.setVisible(true);
    // An abandoned board offers no move, whatever its colours still show.
    for (std::size_t i = 0; i < 100; ++i)
        if (Lblruutu[i].abandon())
            m_cellsChanged[i] = true;
    if (const int player = playerCell(); player >= 0)
        m_cellsChanged.set(static_cast<std::size_t>(player));  // its moves are told no more
    m_abandoned = true;
    m_turn.total = m_points[20];
}

// Blocks five cells per level on a board that freeBoard() has just cleared. The most is 95, on
// level 19, which fits the 99 cells a draw can give.
void Frmtamblo::arvonta()
{
    m_blockcount = static_cast<std::int16_t>(5 * m_level);
    m_filled[m_level] = m_blockcount;
    m_blockplaced = 0;
    // Only a placed block counts, so a draw that hits a filled cell uses up a random number and is
    // repeated.
    while (m_blockplaced < m_blockcount) {
        // In double, r * 99 is exact for every float r, so r < 1 gives at most 98.
        m_drawncell = static_cast<float>(std::floor(static_cast<double>(m_random.next()) * 99.0));
        const int cell = static_cast<int>(m_drawncell);
        CellControl& drawn = Lblruutu[static_cast<std::size_t>(cell)];
        if (drawn.filled())
            continue;
        paint(cell, CellControl::bitsOf(CellState::Filled, Look::Red, true));  // enabled, as freeBoard left it
        m_blockplaced = static_cast<std::int16_t>(m_blockplaced + 1);
    }
}

void Frmtamblo::Tmr1_Timer()
{
    beginTurn(Event::Tick);
    // The value is dropped on purpose: a tick moves the random sequence on, so the time played
    // affects later draws.
    m_random.next();
}

// Delivers several due ticks as one turn. Controller::turn calls it ahead of the handler, whose
// own beginTurn() then replaces the Tick event.
void Frmtamblo::Tmr1_Ticks(std::int64_t n)
{
    beginTurn(Event::Tick);
    m_random.discard(n);
}

// The cell must be 0 to 99. The order of the tests matters: after Quit or a level's end the reason
// lies with the whole board, so it is given before one about the single cell.
Refusal Frmtamblo::refusal(int cell) const
{
    if (Lblruutu[static_cast<std::size_t>(cell)].enabled())
        return Refusal::None;
    if (m_abandoned)
        return Refusal::Abandoned;
    if (levelOver())
        return Refusal::LevelOver;
    return cell == playerCell() ? Refusal::OwnCell : Refusal::NotReachable;
}

// Clears the records' marks only; the sets of changed rows and cells are kept apart from them.
void Frmtamblo::clearChanges()
{
    forEachLabel([](auto& record) { record.clearChanges(); }, static_cast<Controls&>(*this));
    forEachButton([](Control& record) { record.clearChanges(); }, static_cast<Controls&>(*this));
}

// Compares the position, the counters and the random source, but not the last turn or the sets of
// changed rows and cells, which tell of an input rather than of where the game stands.
bool Frmtamblo::operator==(const Frmtamblo& o) const
{
    return controls() == o.controls() && m_filled == o.m_filled && m_points == o.m_points && m_level == o.m_level
           && m_position == o.m_position && m_movecount == o.m_movecount && m_highscore == o.m_highscore
           && m_blockcount == o.m_blockcount && m_blockplaced == o.m_blockplaced && m_drawncell == o.m_drawncell
           && m_rowStates == o.m_rowStates && m_abandoned == o.m_abandoned && m_random == o.m_random;
}

// Comes first in a handler, so that nothing of the previous turn, such as an ending or a new high
// score, is told again. The level noted is the one before the handler changes it.
void Frmtamblo::beginTurn(Event event)
{
    m_turn = Turn{};
    m_turn.event = event;
    m_turn.level = m_level;
}



void Frmtamblo::setRowState(int row, RowState state)
{
    RowState& s = m_rowStates[static_cast<std::size_t>(row)];
    // A row set to the state it has is not marked, so its spoken name is not refreshed for
    // nothing.
    if (s != state) {
        s = state;
        m_rowsChanged.set(static_cast<std::size_t>(row));
    }
}

// Applies the same test as bandCheck(), but only counts: it paints no cell and leaves m_movecount
// alone.
int Frmtamblo::freeTargets(int cell) const
{
    int n = 0;
    for (std::int16_t t : moveTargets(cell))
        n += !Lblruutu[static_cast<std::size_t>(t)].filled();
    return n;
}

}  // namespace game
