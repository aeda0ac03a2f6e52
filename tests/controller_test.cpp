// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// What each input does, on the game library alone: a table of inputs in states reached by play, each
// with its outcome written out (the handler that ran, the focus, the words, the refusal, the button that
// appeared, the current cell and the controls that changed).
#include "game/controller.h"
#include "tests/support/search.h"
#include "tests/support/scripted_source.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using game::BoardKey;
using game::Button;
using game::Controller;
using game::Event;
using game::Focus;
using game::Outcome;
using game::Press;
using game::Refusal;

// A tour of the empty board from cell 0: level 1 won by playing it whole.
const std::vector<int>& tour()
{
    static const std::vector<int> path = [] {
        std::mt19937_64 rng(7);
        return testsupport::fullTour(0, rng);
    }();
    return path;
}

// The states the table's inputs come in, each reached by play from the load.
enum class State {
    Load,            // a mouse player's window at load: the board is no stop of the focus chain
    OnBoard,         // an arrow key on a button took the keyboard onto the board, at its first cell
    Moved,           // on the board, Space pressed its first cell
    MovedByMouse,    // a mouse player's first click, on cell 45
    Abandoned,       // the mouse player's Quit after it
    LastMove,        // on the board, the tour of level 1 played but for its last cell
    LastMoveByMouse, // the same by mouse
    Won,             // the tour's last cell pressed, the focus on Next level
    Level2,          // Next level from there, cells 0, 3, 22, 30 and 50 blocked, the focus on cell 0
    BothButtons,     // level 2 lost on a first press on blocked 0, then won on the board still clickable
};

const char* nameOf(State s)
{
    constexpr const char* names[] = {"Load", "OnBoard", "Moved", "MovedByMouse", "Abandoned", "LastMove",
                                     "LastMoveByMouse", "Won", "Level2", "BothButtons"};
    return names[static_cast<int>(s)];
}

struct Fixture {
    testsupport::ScriptedSource* source = nullptr;
    std::unique_ptr<Controller> controller;
};

// The front end's part in the play: the focus that its widgets report.
void pressAlong(Controller& c, const std::vector<int>& cells, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to; ++i)
        c.pressCell(cells[i], Press::Action, 0);
}

Fixture reach(State s)
{
    auto random = std::make_unique<testsupport::ScriptedSource>(1);
    Fixture f{random.get(), nullptr};
    f.controller = std::make_unique<Controller>(std::move(random));
    Controller& c = *f.controller;
    c.startClock(0);
    auto onBoard = [&c] {
        c.arrowOnButton();
        c.boardFocused(true);
    };
    switch (s) {
    case State::Load: break;
    case State::OnBoard: onBoard(); break;
    case State::Moved:
        onBoard();
        c.boardKey(BoardKey::Press, false, 0);
        break;
    case State::MovedByMouse: c.pressCell(45, Press::Click, 0); break;
    case State::Abandoned:
        c.pressCell(45, Press::Click, 0);
        c.click(Button::Quit, 0);
        break;
    case State::LastMove:
    case State::Won:
    case State::Level2:
    case State::BothButtons:
        onBoard();
        pressAlong(c, tour(), 0, tour().size() - 1);
        if (s == State::LastMove)
            break;
        c.pressCell(tour().back(), Press::Action, 0);
        c.boardFocused(false);  // Next level has it
        if (s == State::Won)
            break;
        f.source->queue({0, 3, 22, 30, 50});
        c.click(Button::NextLevel, 0);
        c.boardFocused(true, 0);
        if (s == State::Level2)
            break;
        c.pressCell(0, Press::Action, 0);  // blocked, and no move from there: the game is lost
        c.boardFocused(false);
        for (int cell : testsupport::longestPath(c.game().cells(), 99, 200000))
            c.pressCell(cell, Press::Action, 0);
        break;
    case State::LastMoveByMouse: pressAlong(c, tour(), 0, tour().size() - 1); break;
    }
    return f;
}

struct Input {
    enum Kind { Cell, CellClick, ButtonClick, AccessKey, Key, ArrowOnButton } kind;
    int value = 0;  // the cell, the button, the letter or the key
    bool repeat = false;
};

Input cellPress(int cell) { return {Input::Cell, cell}; }
Input cellClick(int cell) { return {Input::CellClick, cell}; }
Input click(Button b) { return {Input::ButtonClick, static_cast<int>(b)}; }
Input alt(char letter, bool repeat = false) { return {Input::AccessKey, letter, repeat}; }
Input key(BoardKey k, bool repeat = false) { return {Input::Key, static_cast<int>(k), repeat}; }

const Outcome& give(Controller& c, const Input& in)
{
    switch (in.kind) {
    case Input::Cell: return c.pressCell(in.value, Press::Action, 0);
    case Input::CellClick: return c.pressCell(in.value, Press::Click, 0);
    case Input::ButtonClick: return c.click(static_cast<Button>(in.value), 0);
    case Input::AccessKey: return c.accessKey(static_cast<char>(in.value), in.repeat);
    case Input::Key: return c.boardKey(static_cast<BoardKey>(in.value), in.repeat, 0);
    case Input::ArrowOnButton: break;
    }
    return c.arrowOnButton();
}

std::string focusText(const Focus& f)
{
    switch (f.kind) {
    case Focus::Kind::Cell: return "cell " + std::to_string(f.cell);
    case Focus::Kind::Button: {
        constexpr const char* names[] = {"New game", "Next level", "Quit"};
        return names[static_cast<int>(f.button)];
    }
    case Focus::Kind::Stay: break;
    }
    return "stay";
}

// The changed controls in short: "cells 9 recoloured 9 renamed; rows 0; total; high; Cmdnew shown".
std::string changedText(const Outcome& o, const game::Frmtamblo& g)
{
    int recoloured = 0;
    for (unsigned c : o.changes.Lblruutu)
        recoloured += (c & game::Control::BackColorChanged) != 0;
    std::string text;
    auto add = [&text](const std::string& part) { text += (text.empty() ? "" : "; ") + part; };
    if (recoloured || o.cellsRenamed.any())
        add("cells " + std::to_string(recoloured) + " recoloured " + std::to_string(o.cellsRenamed.count()) + " renamed");
    std::string rows;
    for (int r = 0; r < 20; ++r)
        if (o.rowsRenamed[static_cast<std::size_t>(r)])
            rows += (rows.empty() ? "" : " ") + std::to_string(r);
    if (!rows.empty())
        add("rows " + rows);
    if (o.totalRenamed)
        add("total");
    if (o.highScoreRenamed)
        add("high");
    auto button = [&](unsigned changes, const game::Control& record, const char* name) {
        if (changes & game::Control::VisibleChanged)
            add(std::string(name) + (record.visible() ? " shown" : " hidden"));
    };
    button(o.changes.Cmdnew, g.Cmdnew, "Cmdnew");
    button(o.changes.Cmdnext, g.Cmdnext, "Cmdnext");
    button(o.changes.Cmdquit, g.Cmdquit, "Cmdquit");
    if (o.changes.Lblnomore & game::Control::VisibleChanged)
        add(g.Lblnomore.visible() ? "Lblnomore shown" : "Lblnomore hidden");
    return text;
}

constexpr int player = -1;

struct Case {
    const char* name;
    State state;
    Input input;
    // What the outcome must be.
    Event event;
    std::string focus;
    std::string announcement;
    Refusal refusal;
    std::string changed;
    int cursor = 0;  // or player: the player's cell
    std::string click = "";
    std::string ifHidden = "";
};

std::ostream& operator<<(std::ostream& out, const Case& c)
{
    return out << c.name << " (in " << nameOf(c.state) << ")";
}

class ControllerOutcome : public testing::TestWithParam<Case> {};

TEST_P(ControllerOutcome, isAsWrittenOut)
{
    const Case& want = GetParam();
    Fixture f = reach(want.state);
    Controller& c = *f.controller;
    const Outcome& o = give(c, want.input);
    EXPECT_EQ(o.event, want.event);
    EXPECT_EQ(focusText(o.focus), want.focus);
    EXPECT_EQ(o.announcement, want.announcement);
    EXPECT_EQ(o.refusal, want.refusal);
    EXPECT_EQ(changedText(o, c.game()), want.changed);
    EXPECT_EQ(o.cursor, want.cursor == player ? c.game().playerCell() : want.cursor);
    EXPECT_EQ(c.cursor(), o.cursor);
    EXPECT_EQ(o.click ? focusText(Focus::onButton(*o.click)) : "", want.click);
    if (!want.ifHidden.empty())
        EXPECT_EQ(focusText(o.ifHidden), want.ifHidden);
    EXPECT_EQ(o.keyboardPlay, c.keyboardPlay());
}

const std::string none;
const std::string rules = "Jump to a free cell three cells away along a row or a column, or two along a diagonal; every cell "
                          "you enter fills. Arrow keys move, Space or Enter jumps, S tells the score and R the reachable "
                          "cells. H or F1 says this again.";
constexpr Event noEvent = Event::None;
constexpr Refusal noRefusal = Refusal::None;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Inputs, ControllerOutcome, testing::Values(
    // A mouse player's click: the focus stays, the current cell follows the player, whose cell says its moves.
    Case{"aMouseClickMoves", State::Load, cellClick(45), Event::Cell, "stay", "Row 5, column 6: your cell, 8 moves",
         noRefusal, "cells 9 recoloured 9 renamed; rows 0; total", 45},
    Case{"aClickOffTheReachableCellsDoesNothingAndSaysNothing", State::MovedByMouse, cellClick(46), noEvent, "stay", "",
         Refusal::NotReachable, "", 45},
    Case{"aPressThereSaysWhy", State::MovedByMouse, cellPress(46), noEvent, "stay", "Not reachable.",
         Refusal::NotReachable, "", 45},
    Case{"aPressOnTheOwnCell", State::MovedByMouse, cellPress(45), noEvent, "stay", "Your cell.", Refusal::OwnCell, "", 45},
    Case{"quitByMouseLeavesTheFocusAndBringsNewGame", State::MovedByMouse, click(Button::Quit), Event::Quit, "stay",
         "Game abandoned: its total of 1 does not count.", noRefusal,
         "cells 0 recoloured 9 renamed; Cmdnew shown; Cmdquit hidden", 45, "", "New game"},
    Case{"aPressAfterQuit", State::Abandoned, cellPress(42), noEvent, "stay", "The game was abandoned.",
         Refusal::Abandoned, "", 45},
    Case{"aHiddenButtonTakesNoClick", State::Abandoned, click(Button::Quit), noEvent, "stay", "", noRefusal, "", 45},
    Case{"newGameByMouse", State::Abandoned, click(Button::NewGame), Event::NewGame, "stay",
         "New game. Level 1 begins: no cells blocked. Any cell can be your first.", noRefusal,
         "cells 9 recoloured 1 renamed; rows 0; total; Cmdnew hidden; Cmdquit shown", 0, "", "Quit"},

    // The board's keys.
    Case{"anArrowOnAButtonEntersTheBoard", State::Load, Input{Input::ArrowOnButton}, noEvent, "cell 0", "", noRefusal, "", 0},
    Case{"anArrowMovesTheCurrentCell", State::OnBoard, key(BoardKey::Right), noEvent, "cell 1", "", noRefusal, "", 1},
    Case{"downMovesARow", State::OnBoard, key(BoardKey::Down, true), noEvent, "cell 10", "", noRefusal, "", 10},
    Case{"anArrowAtTheEdgeSaysSo", State::OnBoard, key(BoardKey::Up), noEvent, "stay", "Edge.", noRefusal, "", 0},
    Case{"heldThereItSaysSoOnce", State::OnBoard, key(BoardKey::Left, true), noEvent, "stay", "", noRefusal, "", 0},
    Case{"spacePressesTheCurrentCellAndItsNameIsSaid", State::OnBoard, key(BoardKey::Press), Event::Cell, "cell 0",
         "Row 1, column 1: your cell, 3 moves", noRefusal, "cells 4 recoloured 4 renamed; rows 0; total", 0},
    Case{"heldItPressesOnce", State::OnBoard, key(BoardKey::Press, true), noEvent, "stay", "", noRefusal, "", 0},
    Case{"spaceOnTheOwnCellRefuses", State::Moved, key(BoardKey::Press), noEvent, "stay", "Your cell.", Refusal::OwnCell, "", 0},
    Case{"aPressElsewhereMovesTheFocusWhichReadsTheCell", State::Moved, cellPress(3), Event::Cell, "cell 3", "",
         noRefusal, "cells 8 recoloured 8 renamed; rows 0; total", 3},
    Case{"statusKey", State::Moved, key(BoardKey::Status), noEvent, "stay",
         "Level 1 current: filled 1 %, score 1. Total score: 1. Your cell: row 1 column 1, 3 moves.", noRefusal, "", 0},
    Case{"statusKeyHeld", State::Moved, key(BoardKey::Status, true), noEvent, "stay", "", noRefusal, "", 0},
    Case{"reachableKey", State::Moved, key(BoardKey::Reachable), noEvent, "stay",
         "Reachable: row 1 column 4, row 3 column 3, row 4 column 1.", noRefusal, "", 0},
    Case{"helpKeySaysTheRulesAndKeys", State::Moved, key(BoardKey::Help), noEvent, "stay", rules, noRefusal, "", 0},
    Case{"helpKeyHeld", State::OnBoard, key(BoardKey::Help, true), noEvent, "stay", "", noRefusal, "", 0},
    Case{"reachableKeyBeforeTheFirstMove", State::OnBoard, key(BoardKey::Reachable), noEvent, "stay",
         "Any cell can be your first.", noRefusal, "", 0},

    // A level's end brings a button: on the board the focus goes to it, a mouse player's stays.
    Case{"theLastMoveOnTheBoard", State::LastMove, cellPress(tour().back()), Event::Cell, "Next level",
         "Level 1 won: filled 100 %, score 100.", noRefusal,
         "cells 2 recoloured 2 renamed; rows 0; total; Cmdnext shown; Cmdquit hidden", tour()[tour().size() - 2]},
    Case{"theLastMoveByMouse", State::LastMoveByMouse, cellClick(tour().back()), Event::Cell, "stay",
         "Level 1 won: filled 100 %, score 100.", noRefusal,
         "cells 2 recoloured 2 renamed; rows 0; total; Cmdnext shown; Cmdquit hidden", player, "", "Next level"},
    Case{"nextLevelLeadsToTheBoardsFirstCell", State::Won, click(Button::NextLevel), Event::NextLevel, "cell 0",
         "Level 2 begins: 5 cells blocked. Any cell can be your first.", noRefusal,
         "cells 100 recoloured 100 renamed; rows 1; Cmdnext hidden; Cmdquit shown", 0, "", "cell 0"},
    Case{"aPressWhenTheLevelIsOver", State::Won, cellPress(5), noEvent, "stay", "The level is over.", Refusal::LevelOver,
         "", tour()[tour().size() - 2]},
    Case{"altNClicksNextLevel", State::Won, alt('n'), noEvent, "stay", "", noRefusal, "", tour()[tour().size() - 2],
         "Next level"},
    Case{"altQFindsNoQuit", State::Won, alt('q'), noEvent, "stay", "", noRefusal, "", tour()[tour().size() - 2]},
    Case{"aBlockedFirstPressWithNoMoveLosesTheGame", State::Level2, key(BoardKey::Press), Event::Cell, "New game",
         "No more moves! Level 2 lost: filled 5 %, score 0. Total score: 100. A new high score.", noRefusal,
         "cells 0 recoloured 1 renamed; rows 1; high; Cmdnew shown; Cmdquit hidden; Lblnomore shown", 0},

    // Alt+N with both buttons shown clicks Next level, the level just won; held, it clicks once.
    // (The focus went to Next level, and the current cell stayed on 71, the cell before the last move.)
    Case{"altNPrefersNextLevel", State::BothButtons, alt('N'), noEvent, "stay", "", noRefusal, "", 71, "Next level"},
    Case{"altNHeldClicksNothing", State::BothButtons, alt('n', true), noEvent, "stay", "", noRefusal, "", 71},
    Case{"aPressOnTheWonBoard", State::BothButtons, cellPress(99), noEvent, "stay", "The level is over.",
         Refusal::LevelOver, "", 71}
), [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
// clang-format on

// The cursor of the table's states stands where their play left it; a blocked first press with its level
// lost leaves the cursor where the keys had it. The last cases above depend on the play reaching these.
TEST(ControllerStates, areReachedAsNamed)
{
    const Fixture both = reach(State::BothButtons);
    EXPECT_TRUE(both.controller->visible(Button::NewGame) && both.controller->visible(Button::NextLevel));
    const Fixture won = reach(State::Won);
    EXPECT_TRUE(won.controller->game().levelOver());
    EXPECT_FALSE(won.controller->visible(Button::NewGame));
}

// A press moves the time on: the ticks that fell due reach the game before the handler, none before
// their time, and a refused press takes none.
TEST(ControllerClock, deliversTheDueTicksBeforeAHandler)
{
    auto blockedAfter = [](std::int64_t refusedAtNs, std::int64_t nextAtNs) {
        Fixture f = reach(State::Won);
        Controller& c = *f.controller;
        c.pressCell(5, Press::Action, refusedAtNs);
        c.click(Button::NextLevel, nextAtNs);
        std::vector<int> blocked;
        for (int i = 0; i < 100; ++i)
            if (c.game().cells(i))
                blocked.push_back(i);
        return blocked;
    };
    const std::vector<int> still = blockedAfter(0, 0);
    EXPECT_EQ(blockedAfter(0, 1'999'999), still);
    EXPECT_NE(blockedAfter(0, 4'000'000), still);  // two ticks: one moves this draw to the same cells
    EXPECT_EQ(blockedAfter(50'000'000, 0), still);
}

// On a page the board is always a stop of the focus chain; on the desktop only once asked for, or while
// an assistive technology is on.
TEST(ControllerBoardFocus, joinsTheChainWhenAskedOrAlways)
{
    Controller desktop;
    EXPECT_FALSE(desktop.keyboardPlay());
    desktop.setAssistiveTechnology(true);
    EXPECT_TRUE(desktop.keyboardPlay());
    desktop.setAssistiveTechnology(false);
    EXPECT_FALSE(desktop.keyboardPlay());
    EXPECT_TRUE(desktop.arrowOnButton().keyboardPlay);
    desktop.setAssistiveTechnology(false);
    EXPECT_TRUE(desktop.keyboardPlay());

    Controller page(std::make_unique<game::Generator>(), Controller::BoardFocus::Always);
    EXPECT_TRUE(page.keyboardPlay());
    // New game from the page's keys leads to the first cell, as the desktop's do once on the board.
    page.pressCell(45, Press::Action, 0);
    page.click(Button::Quit, 0);
    EXPECT_EQ(focusText(page.outcome().focus), "New game");
    EXPECT_EQ(focusText(page.click(Button::NewGame, 0).focus), "cell 0");
}

// The rules and keys come once, the first time the focus comes to the board, by a Tab or after an
// outcome that sent it there; after that only the help key says them.
TEST(ControllerRules, areSaidOnTheFocusFirstComingToTheBoard)
{
    Controller tabbed;
    EXPECT_EQ(tabbed.boardFocused(true), rules);
    EXPECT_EQ(tabbed.boardFocused(true), "");  // already there
    EXPECT_EQ(tabbed.boardFocused(false), "");
    EXPECT_EQ(tabbed.boardFocused(true), "");

    // A focus that came while nobody heard (a screen reader not yet started) leaves them for the next.
    Controller early;
    EXPECT_EQ(early.boardFocused(true, -1, false), "");
    EXPECT_EQ(early.boardFocused(false), "");
    EXPECT_EQ(early.boardFocused(true), rules);

    Controller page(std::make_unique<game::Generator>(), Controller::BoardFocus::Always);
    page.pressCell(45, Press::Click, 0);
    page.click(Button::Quit, 0);
    // The level's start is the outcome's; the rules follow once the focus has come to the first cell.
    EXPECT_EQ(page.click(Button::NewGame, 0).announcement, "New game. Level 1 begins: no cells blocked. Any cell can be your first.");
    EXPECT_EQ(focusText(page.outcome().focus), "cell 0");
    EXPECT_EQ(page.boardFocused(true, 0), rules);
    EXPECT_EQ(page.boardFocused(false), "");
    EXPECT_EQ(page.boardFocused(true, 0), "");
}

TEST(AccessLetter, isTheMarkedOne)
{
    EXPECT_EQ(game::accessLetter("&New game"), 'N');
    EXPECT_EQ(game::accessLetter("Ne&xt"), 'x');
    EXPECT_EQ(game::accessLetter("A && B"), 0);
    EXPECT_EQ(game::accessLetter("A && &B"), 'B');
    EXPECT_EQ(game::accessLetter("trailing&"), 0);
    EXPECT_EQ(game::withoutAccessMark("&Quit && go"), "Quit & go");
}

}  // namespace
