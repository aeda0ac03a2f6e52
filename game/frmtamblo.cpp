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
    for (auto& cell : Lblruutu)
        cell.setBackColor(buttonFace);
    filled.fill(0);
    movecount = 0;
    level = 0;
    highscore = 0;
}

void Frmtamblo::Lblruutu_Click(std::int16_t Index)
{
    if (cells[Index] == 0) {
        for (int j = 0; j < 100; ++j) {
            if (cells[j] == 1) {
                Lblruutu[j].setBackColor(red);
                Lblruutu[j].setEnabled(false);
            }
            if (cells[j] == 0) {
                Lblruutu[j].setBackColor(buttonFace);
                Lblruutu[j].setEnabled(false);
            }
        }
        Lblruutu[Index].setBackColor(yellow);
        cells[Index] = 1;
        filled[level] = static_cast<std::int16_t>(filled[level] + 1);
        points[level] = static_cast<std::int16_t>(points[level] + 1);
        points[20] = static_cast<std::int16_t>(points[20] + 1);
        Lblmaara[level].setCaption(numberCaption(filled[level]));
        Lblpisteet[level].setCaption(numberCaption(points[level]));
        Lblpisteet[20].setCaption(numberCaption(points[20]));
    }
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
                movecount = static_cast<std::int16_t>(movecount + 1);
            }
        }
    }
    jatko();
}

void Frmtamblo::jatko()
{
    if (movecount == 0 && filled[level] < 90 && level < 19) {
        Lblnomore.setVisible(true);
        Cmdnew.setVisible(true);
        Cmdquit.setVisible(false);
        highScoreUpdate();
    }
    if (movecount == 0 && filled[level] > 89 && level < 19) {
        Cmdnext.setVisible(true);
        Cmdquit.setVisible(false);
        setRowColor(level, green);
    }
    if (movecount == 0 && level == 19) {
        Lblnomore.setVisible(true);
        Cmdnew.setVisible(true);
        Cmdquit.setVisible(false);
        setRowColor(19, green);
        highScoreUpdate();
    }
    movecount = 0;
}

void Frmtamblo::highScoreUpdate()
{
    if (points[20] > highscore) {
        highscore = points[20];
        Lblhigh2.setCaption(numberCaption(highscore));
        Lblhigh1.setVisible(true);
        Lblhigh2.setVisible(true);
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
}

// Every cell free, enabled and button face, one cell after the other.
void Frmtamblo::freeBoard()
{
    for (int i = 0; i < 100; ++i) {
        Lblruutu[i].setBackColor(buttonFace);
        Lblruutu[i].setEnabled(true);
        cells[i] = 0;
    }
}

void Frmtamblo::Cmdnext_Click()
{
    Cmdnext.setVisible(false);
    Cmdquit.setVisible(true);
    level = static_cast<std::int16_t>(level + 1);
    setRowColor(level, yellow);
    freeBoard();
    arvonta();
}

void Frmtamblo::Cmdquit_Click()
{
    Cmdquit.setVisible(false);
    Cmdnew.setVisible(true);
    for (auto& cell : Lblruutu)
        cell.setEnabled(false);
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
        blockplaced = static_cast<std::int16_t>(blockplaced + 1);
    }
}

void Frmtamblo::Tmr1_Timer()
{
    m_random->next();
}

void Frmtamblo::Tmr1_Ticks(std::int64_t n)
{
    m_random->discard(n);
}

}  // namespace game
