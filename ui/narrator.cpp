// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The words of the game, given to the widgets' accessible names and to the announcer.
#include "ui/narrator.h"

#include "game/words.h"
#include "ui/accessible.h"

#include <QLabel>

namespace ui {

namespace words = game::words;

namespace {

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

// The label is no widget of its own, so its name goes to the table by index, which tells listening
// screen readers at each call.
void nameTableLabel(const TableLabel& label, const QString& name)
{
    label.table->setLabelName(label.index, name);
}

}  // namespace

Narrator::Narrator(const game::Frmtamblo& game, const Widgets& widgets, Board* board, QLabel* announcer)
    : m_game(game), m_widgets(widgets), m_board(board), m_announcer(announcer)
{
    // The board keeps this closure, which holds the narrator's address: the narrator must not
    // move, and must live as long as the board may ask for a name.
    m_board->setCellNames([this](int cell) { return qs(words::cellName(m_game, cell)); });
}

// The cells get no names here, since the board fetches theirs through the function set in the
// constructor.
void Narrator::nameAll()
{
    m_widgets.Lblohje1->setAccessibleName(qs(words::instructions(m_game)));
    m_board->setAccessibleName(qs(words::boardName()));
    m_board->setAccessibleDescription(qs(words::boardDescription()));
    for (int row = 0; row < 20; ++row)
        nameRow(row);
    nameTableLabel(m_widgets.Lblpisteet[20], qs(words::totalName(m_game)));
    m_widgets.Lblhigh2->setAccessibleName(qs(words::highScoreName(m_game)));
}

void Narrator::nameRow(int row)
{
    nameTableLabel(m_widgets.Lbltaso[static_cast<std::size_t>(row)], qs(words::rowName(m_game, row)));
}

// Rows, total and high score are renamed at once, but cells are only marked: screen readers hear
// of them at flushCells().
void Narrator::rename(const game::Outcome& o)
{
    for (int row = 0; row < 20; ++row)
        if (o.rowsRenamed[static_cast<std::size_t>(row)])
            nameRow(row);
    if (o.totalRenamed)
        nameTableLabel(m_widgets.Lblpisteet[20], qs(words::totalName(m_game)));
    if (o.highScoreRenamed) {
        // Set again unchanged, a name would still be sent to screen readers as a change.
        const QString name = qs(words::highScoreName(m_game));
        if (m_widgets.Lblhigh2->accessibleName() != name)
            m_widgets.Lblhigh2->setAccessibleName(name);
    }
    // The outcome does not change in the loop, so any() skips all the cells or none.
    for (int i = 0; i < Board::cellCount && o.cellsRenamed.any(); ++i)
        if (o.cellsRenamed[static_cast<std::size_t>(i)])
            m_board->markRenamed(i);
}

// Text that comes while the narrator is inactive is dropped, not held back for later.
void Narrator::say(const std::string& text)
{
    if (m_active && !text.empty())
        announce(m_announcer, qs(text));
}

}  // namespace ui
