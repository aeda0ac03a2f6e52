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

void nameTableLabel(const TableLabel& label, const QString& name)
{
    label.table->setLabelName(label.index, name);
}

}  // namespace

Narrator::Narrator(const game::Frmtamblo& game, const Widgets& widgets, Board* board, QLabel* announcer)
    : m_game(game), m_widgets(widgets), m_board(board), m_announcer(announcer)
{
    m_board->setCellNames([this](int cell) { return qs(words::cellName(m_game, cell)); });
}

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

void Narrator::rename()
{
    constexpr unsigned captionOrColour = game::Control::CaptionChanged | game::Control::ForeColorChanged;
    const game::Frmtamblo& g = m_game;
    for (std::size_t i = 0; i < g.Lbltaso.size(); ++i)
        if (g.rowStateChanges()[i] || ((g.Lblmaara[i].changes() | g.Lblpisteet[i].changes()) & captionOrColour))
            nameRow(static_cast<int>(i));
    if (g.Lblpisteet[20].changes() & game::Control::CaptionChanged)
        nameTableLabel(m_widgets.Lblpisteet[20], qs(words::totalName(g)));
    if (g.Lblhigh2.changes() & game::Control::CaptionChanged)
        m_widgets.Lblhigh2->setAccessibleName(qs(words::highScoreName(g)));
    const auto& cells = g.cellStateChanges();
    for (int i = 0; i < Board::cellCount && cells.any(); ++i)
        if (cells[static_cast<std::size_t>(i)])
            m_board->markRenamed(i);
}

bool Narrator::tellNews()
{
    const std::string news = words::news(m_game);
    if (news.empty())
        return false;
    say(news);
    return true;
}

void Narrator::sayCell(int cell)
{
    say(words::cellName(m_game, cell));
}

void Narrator::answer(Board::Question question)
{
    switch (question) {
    case Board::Question::Edge: say(words::edge()); break;
    case Board::Question::Status: say(words::status(m_game)); break;
    case Board::Question::Reachable: say(words::reachable(m_game)); break;
    }
}

void Narrator::refuse(int cell)
{
    say(words::refusal(m_game, cell));
}

void Narrator::say(const std::string& text)
{
    if (m_active && !text.empty())
        announce(m_announcer, qs(text));
}

}  // namespace ui
