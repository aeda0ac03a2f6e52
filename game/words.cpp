// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The phrases a player hears, in English.
#include "game/words.h"

#include "game/frmtamblo.h"

#include <string_view>

namespace game::words {

namespace {

// Captions are written with a blank before a number; spoken, the number goes without it.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    return s;
}

std::string number(int n)
{
    return std::to_string(n);
}

std::string place(int cell)
{
    return "row " + number(cell / 10 + 1) + " column " + number(cell % 10 + 1);
}

std::string moves(int n)
{
    return n == 0 ? "no moves" : n == 1 ? "1 move" : number(n) + " moves";
}

std::string_view stateWord(CellState s)
{
    switch (s) {
    case CellState::Filled: return "filled";
    case CellState::Reachable: return "reachable";
    case CellState::Player: return "your cell";
    case CellState::Free: break;
    }
    return "free";
}

std::string_view rowWord(RowState s)
{
    switch (s) {
    case RowState::Current: return "current";
    case RowState::Won: return "won";
    case RowState::Lost: return "lost";
    case RowState::ToCome: break;
    }
    return "to come";
}

std::string labelled(const std::string& heading, std::string_view value)
{
    return heading + " " + std::string(trimmed(value));
}

std::string sentence(std::string s)
{
    return s + ".";
}

std::string levelStart(const Turn& t)
{
    const std::string blocked = t.blocked == 0 ? "no cells blocked"
                                : t.blocked == 1 ? "1 cell blocked"
                                                 : number(t.blocked) + " cells blocked";
    return "Level " + number(t.level + 1) + " begins: " + blocked + ". Any cell can be your first.";
}

}  // namespace

std::string cellName(const Frmtamblo& g, int cell)
{
    const CellState s = g.cellState(cell);
    std::string name = "Row " + number(cell / 10 + 1) + ", column " + number(cell % 10 + 1) + ": ";
    name += stateWord(s);
    if (s == CellState::Player && g.playerMoves() >= 0)
        name += ", " + moves(g.playerMoves());
    return name;
}

std::string rowName(const Frmtamblo& g, int row)
{
    const auto i = static_cast<std::size_t>(row);
    return "Level " + number(row + 1) + " " + std::string(rowWord(g.rowState(row))) + ": filled "
           + std::string(trimmed(g.Lblmaara[i].caption())) + " %, score " + std::string(trimmed(g.Lblpisteet[i].caption()));
}

std::string totalName(const Frmtamblo& g)
{
    return labelled(g.Lbltotal.caption(), g.Lblpisteet[20].caption());
}

std::string highScoreName(const Frmtamblo& g)
{
    return labelled(g.Lblhigh1.caption(), g.Lblhigh2.caption());
}

std::string instructions(const Frmtamblo& g)
{
    return g.Lblohje1.caption() + " " + g.Lblohje2.caption() + " " + g.Lblohje3.caption() + " " + g.Lblohje4.caption();
}

std::string boardName()
{
    return "Board";
}

std::string boardDescription()
{
    return "Jump to a free cell three cells away along a row or a column, or two along a diagonal; every cell you "
           "enter fills. Arrow keys move, Space or Enter jumps, S tells the score and R the reachable cells.";
}

std::string news(const Frmtamblo& g)
{
    const Turn& t = g.turn();
    switch (t.event) {
    case Event::Cell: {
        if (t.ended == LevelEnd::None)
            return {};
        std::string text = sentence(rowName(g, t.level));
        if (t.ended == LevelEnd::Won)
            return text;
        text = g.Lblnomore.caption() + " " + text + " " + sentence(totalName(g));
        if (t.newHighScore)
            text += " A new high score.";
        return text;
    }
    case Event::NewGame: return "New game. " + levelStart(t);
    case Event::NextLevel: return levelStart(t);
    case Event::Quit: return "Game abandoned: its total of " + number(t.total) + " does not count.";
    case Event::None:
    case Event::Load:
    case Event::Tick: break;
    }
    return {};
}

std::string refusal(const Frmtamblo& g, int cell)
{
    switch (g.refusal(cell)) {
    case Refusal::NotReachable: return "Not reachable.";
    case Refusal::OwnCell: return "Your cell.";
    case Refusal::LevelOver: return "The level is over.";
    case Refusal::Abandoned: return "The game was abandoned.";
    case Refusal::None: break;
    }
    return {};
}

std::string edge()
{
    return "Edge.";
}

std::string status(const Frmtamblo& g)
{
    std::string text = sentence(rowName(g, g.level())) + " " + sentence(totalName(g)) + " ";
    const int player = g.playerCell();
    if (g.abandoned())
        return text + "The game was abandoned.";
    if (player < 0)
        return text + "No cell yet: any cell can be your first.";
    text += "Your cell: " + place(player) + ", " + moves(g.playerMoves()) + ".";
    if (g.levelOver())
        text += " The level is over.";
    return text;
}

std::string reachable(const Frmtamblo& g)
{
    if (g.abandoned())
        return "None: the game was abandoned.";
    if (g.playerCell() < 0)
        return "Any cell can be your first.";
    std::string list;
    for (int i = 0; i < 100; ++i)
        if (g.cellState(i) == CellState::Reachable)
            list += (list.empty() ? "" : ", ") + place(i);
    return list.empty() ? "Reachable: none." : "Reachable: " + list + ".";
}

}  // namespace game::words
