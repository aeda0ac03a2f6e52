// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The phrases a player hears, each a whole message of the catalogues with its numbers put in from the
// game's own fields.
#include "game/words.h"

#include "game/catalogue.h"
#include "game/frmtamblo.h"

namespace game::words {

namespace {

using catalogue::fill;
using catalogue::tr;
using catalogue::trc;
using catalogue::trn;

std::string number(int n)
{
    return std::to_string(n);
}

unsigned long count(int n)
{
    return n < 0 ? 0ul : static_cast<unsigned long>(n);
}

std::string place(int cell)
{
    // TRANSLATORS: a cell in a list or a sentence of its own, as in "Reachable: row 1 column 8, row 2
    // column 6." and "Your cell: row 4 column 8, 7 moves."
    return fill(tr("row {row} column {column}"), {{"row", number(cell / 10 + 1)}, {"column", number(cell % 10 + 1)}});
}

// A name or a value said as a sentence of its own.
std::string sentence(const std::string& text)
{
    // TRANSLATORS: a name said as a sentence of its own, "Level 3 won: filled 92 %, score 77." or "Total
    // score: 12.": the full stop as your language ends a sentence.
    return fill(trc("sentence", "{text}."), {{"text", text}});
}

// Sentences said one after the other.
std::string then(std::string first, std::string_view second)
{
    if (!second.empty())
        first.append(1, ' ').append(second);
    return first;
}

std::string levelStart(const Turn& t)
{
    const std::string level = number(t.level + 1);
    // TRANSLATORS: said at a level's start; {level} is 1 to 20, {blocked} the cells drawn red at random.
    const char* blocked = t.blocked == 0 ? tr("Level {level} begins: no cells blocked.")
                                         : trn("Level {level} begins: {blocked} cell blocked.",
                                               "Level {level} begins: {blocked} cells blocked.", count(t.blocked));
    return then(fill(blocked, {{"level", level}, {"blocked", number(t.blocked)}}), tr("Any cell can be your first."));
}

std::string yourCell(const Frmtamblo& g, int cell)
{
    const int moves = g.playerMoves();
    // TRANSLATORS: the answer to the status key, after the level and the total: the player's cell,
    // {place} as in "row 4 column 8", and the moves it has.
    const char* pattern = moves == 0 ? tr("Your cell: {place}, no moves.")
                                     : trn("Your cell: {place}, {moves} move.", "Your cell: {place}, {moves} moves.", count(moves));
    return fill(pattern, {{"place", place(cell)}, {"moves", number(moves)}});
}

}  // namespace

std::string caption(const layout::LabelSpec& s)
{
    // Lblohje1 to Lblohje4 show a line each of the instructions.
    if (s.name.starts_with("Lblohje") && s.name.size() == 8 && s.name[7] >= '1' && s.name[7] <= '4')
        return std::string(layout::lineOf(tr(layout::instructions.data()), s.name[7] - '1'));
    // The captions that are no words, numbers, "%" and the names, have no message and stay as they are.
    return s.caption.empty() ? std::string() : std::string(tr(s.caption.c_str()));
}

std::string caption(const layout::ButtonSpec& s)
{
    return tr(std::string(s.caption).c_str());
}

std::string cellName(const Frmtamblo& g, int cell)
{
    const std::string row = number(cell / 10 + 1), column = number(cell % 10 + 1);
    const catalogue::Values where{{"row", row}, {"column", column}};
    switch (g.cellState(cell)) {
    // TRANSLATORS: the name of a cell of the board, as a screen reader reads it; {row} and {column} are
    // 1 to 10.
    case CellState::Filled: return fill(tr("Row {row}, column {column}: filled"), where);
    case CellState::Reachable: return fill(tr("Row {row}, column {column}: reachable"), where);
    case CellState::Free: return fill(tr("Row {row}, column {column}: free"), where);
    case CellState::Player: break;
    }
    const int moves = g.playerMoves();
    if (moves < 0)
        return fill(tr("Row {row}, column {column}: your cell"), where);
    const char* pattern = moves == 0 ? tr("Row {row}, column {column}: your cell, no moves")
                                     : trn("Row {row}, column {column}: your cell, {moves} move",
                                           "Row {row}, column {column}: your cell, {moves} moves", count(moves));
    return fill(pattern, {{"row", row}, {"column", column}, {"moves", number(moves)}});
}

std::string rowName(const Frmtamblo& g, int row)
{
    // A level to come shows the cells it will start with blocked, which its field counts only once a new
    // game has set it.
    const RowState state = g.rowState(row);
    const int filled = state == RowState::ToCome ? 5 * row : g.filled(row);
    const std::string level = number(row + 1), cells = number(filled), score = number(g.points(row));
    const catalogue::Values values{{"level", level}, {"filled", cells}, {"score", score}};
    switch (state) {
    // TRANSLATORS: a row of the level table, as a screen reader reads it: the level (1 to 20), its state,
    // the cells filled of the 100 (blocked ones included), and its points.
    // xgettext:no-c-format
    case RowState::Current: return fill(tr("Level {level} current: filled {filled} %, score {score}"), values);
    // xgettext:no-c-format
    case RowState::Won: return fill(tr("Level {level} won: filled {filled} %, score {score}"), values);
    // xgettext:no-c-format
    case RowState::Lost: return fill(tr("Level {level} lost: filled {filled} %, score {score}"), values);
    case RowState::ToCome: break;
    }
    // xgettext:no-c-format
    return fill(tr("Level {level} to come: filled {filled} %, score {score}"), values);
}

std::string totalName(const Frmtamblo& g)
{
    // TRANSLATORS: the game's total as a screen reader reads it, with the heading "Total score:" of the table.
    return fill(tr("Total score: {score}"), {{"score", number(g.points(20))}});
}

std::string highScoreName(const Frmtamblo& g)
{
    // TRANSLATORS: the best total of the run as a screen reader reads it, with the caption "High Score:".
    return fill(tr("High Score: {score}"), {{"score", number(g.highscore())}});
}

std::string instructions(const Frmtamblo&)
{
    const std::string_view lines = tr(layout::instructions.data());
    std::string text;
    for (int k = 0; k < 4; ++k)
        text = k == 0 ? std::string(layout::lineOf(lines, 0)) : then(std::move(text), layout::lineOf(lines, k));
    return text;
}

std::string boardName()
{
    // TRANSLATORS: the name of the 10 x 10 board of cells, as a screen reader reads it.
    return trc("the game's board", "Board");
}

std::string boardDescription()
{
    // TRANSLATORS: what the board is for, read after its name; S and R are the keys themselves.
    return std::string(tr("Jump to a free cell three cells away along a row or a column, or two along a diagonal; every cell you "
              "enter fills. Arrow keys move, Space or Enter jumps, S tells the score and R the reachable cells.")) + " " +
           // TRANSLATORS: after the board's rules and keys; H and F1 are the keys themselves.
           tr("H or F1 says this again.");
}

std::string rowHeader(int row)
{
    // TRANSLATORS: the headers of the board's rows and columns, 1 to 10.
    return fill(tr("Row {row}"), {{"row", number(row + 1)}});
}

std::string columnHeader(int column)
{
    return fill(tr("Column {column}"), {{"column", number(column + 1)}});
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
        text = then(then(caption(layout::controls().Lblnomore), text), sentence(totalName(g)));
        // TRANSLATORS: said at a game's end that set the best total of the run.
        return t.newHighScore ? then(std::move(text), tr("A new high score.")) : text;
    }
    // TRANSLATORS: said when New game starts a game, before the level's start.
    case Event::NewGame: return then(tr("New game."), levelStart(t));
    case Event::NextLevel: return levelStart(t);
    // TRANSLATORS: said when Quit abandons a game; {total} is its points.
    case Event::Quit: return fill(tr("Game abandoned: its total of {total} does not count."), {{"total", number(t.total)}});
    case Event::None:
    case Event::Load:
    case Event::Tick: break;
    }
    return {};
}

std::string refusal(const Frmtamblo& g, int cell)
{
    switch (g.refusal(cell)) {
    // TRANSLATORS: why a press on a cell does nothing.
    case Refusal::NotReachable: return tr("Not reachable.");
    case Refusal::OwnCell: return tr("Your cell.");
    case Refusal::LevelOver: return tr("The level is over.");
    case Refusal::Abandoned: return tr("The game was abandoned.");
    case Refusal::None: break;
    }
    return {};
}

std::string arrowsEnterTheBoard()
{
    // TRANSLATORS: the tip shown under a button when the Tab key brings the focus to it.
    return tr("Arrow keys take you onto the board.");
}

std::string edge()
{
    // TRANSLATORS: said when an arrow key points past the board's edge.
    return trc("the board's edge", "Edge.");
}

std::string keptGameLost()
{
    // TRANSLATORS: one line over the web page after a reload, where the game it kept is unreadable.
    return tr("The game kept from before could not be read back: a new game begins.");
}

std::string status(const Frmtamblo& g)
{
    const std::string text = then(sentence(rowName(g, g.level())), sentence(totalName(g)));
    const int player = g.playerCell();
    if (g.abandoned())
        return then(text, tr("The game was abandoned."));
    if (player < 0)
        // TRANSLATORS: the status key's answer before a level's first press.
        return then(text, tr("No cell yet: any cell can be your first."));
    const std::string said = then(text, yourCell(g, player));
    return g.levelOver() ? then(said, tr("The level is over.")) : said;
}

std::string reachable(const Frmtamblo& g)
{
    if (g.abandoned())
        // TRANSLATORS: the answers to the key that lists the cells the player can jump to.
        return tr("None: the game was abandoned.");
    if (g.playerCell() < 0)
        return tr("Any cell can be your first.");
    std::string list;
    for (int i = 0; i < 100; ++i)
        if (g.cellState(i) == CellState::Reachable)
            list += (list.empty() ? "" : ", ") + place(i);
    if (list.empty())
        return tr("Reachable: none.");
    // TRANSLATORS: {cells} is a list, "row 1 column 8, row 2 column 6".
    return fill(tr("Reachable: {cells}."), {{"cells", list}});
}

}  // namespace game::words
