// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The rules and the flow of a game, driven through the game library alone.
#include "game/catalogue.h"
#include "game/frmtamblo.h"
#include "game/moverule.h"
#include "game/random.h"
#include "game/words.h"
#include "tests/support/scripted_source.h"
#include "tests/support/search.h"
#include "tests/support/shown.h"
#include "tests/support/player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <vector>

namespace {

using game::CellState;
using game::Event;
using game::Frmtamblo;
using game::LevelEnd;
using game::Refusal;
using game::RowState;
using game::Turn;
using layout::buttonFace;
using layout::green;
using layout::red;
using layout::yellow;
using testsupport::fixedTour;
using testsupport::ScriptedSource;
using testsupport::Shown;
using testsupport::shownOf;

}  // namespace

// The tests of single stages set up fields that no turn sets together.
struct game::StageAccess {
    static std::int16_t& level(Frmtamblo& g) { return g.m_level; }
    static std::int16_t& position(Frmtamblo& g) { return g.m_position; }
    static std::int16_t& movecount(Frmtamblo& g) { return g.m_movecount; }
    static std::int16_t& filled(Frmtamblo& g, int level) { return g.m_filled[static_cast<std::size_t>(level)]; }
    static std::int16_t& points(Frmtamblo& g, int level) { return g.m_points[static_cast<std::size_t>(level)]; }
    static void setRowColor(Frmtamblo& g, int row, layout::Colour c) { g.setRowColor(row, c); }
};

namespace {

using game::StageAccess;

// Opens the stages of a turn to the tests and notes the move count at every turn evaluation.
class Probe : public Frmtamblo {
public:
    explicit Probe(std::unique_ptr<game::RandomSource> random = std::make_unique<game::Generator>())
        : Frmtamblo(std::move(random))
    {
        Form_Load();
    }
    using Frmtamblo::tarkistus;

    std::vector<int> movecountAtJatko;

    void jatko() override
    {
        movecountAtJatko.push_back(movecount());
        Frmtamblo::jatko();
    }
};

std::set<int> cellsColoured(const Frmtamblo& g, layout::Colour colour)
{
    std::set<int> found;
    for (int i = 0; i < 100; ++i)
        if (g.Lblruutu[i].backColor() == colour)
            found.insert(i);
    return found;
}

std::set<int> enabledCells(const Frmtamblo& g)
{
    std::set<int> found;
    for (int i = 0; i < 100; ++i)
        if (g.Lblruutu[i].enabled())
            found.insert(i);
    return found;
}

std::set<int> allCells()
{
    std::set<int> all;
    for (int i = 0; i < 100; ++i)
        all.insert(i);
    return all;
}

std::set<int> allCellsBut(const std::set<int>& cells)
{
    std::set<int> rest = allCells();
    for (int c : cells)
        rest.erase(c);
    return rest;
}

void expectRowColour(const Frmtamblo& g, int row, layout::Colour colour)
{
    EXPECT_EQ(g.Lbltaso[row].foreColor(), colour) << "row " << row;
    EXPECT_EQ(g.Lblmaara[row].foreColor(), colour) << "row " << row;
    EXPECT_EQ(g.Lblprosentti[row].foreColor(), colour) << "row " << row;
    EXPECT_EQ(g.Lblpisteet[row].foreColor(), colour) << "row " << row;
}

// Levels " 1" to " 20", filled counts " 0" to " 95" in steps of 5, a score of " 0" in every row and a
// total of " 0"; the top row yellow, the others red, the total cyan.
void expectTableAtLoad(const Frmtamblo& g)
{
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(g.Lbltaso[i].caption(), " " + std::to_string(i + 1));
        EXPECT_EQ(g.Lblmaara[i].caption(), " " + std::to_string(5 * i));
        EXPECT_EQ(g.Lblprosentti[i].caption(), "%");
        EXPECT_EQ(g.Lblpisteet[i].caption(), " 0");
        expectRowColour(g, i, i == 0 ? yellow : red);
    }
    EXPECT_EQ(g.Lblpisteet[20].caption(), " 0");
    EXPECT_EQ(g.Lblpisteet[20].foreColor(), layout::cyan);
}

// ---- Playing

// Clicks the cells in turn, each of which must be enabled when a player clicks it.
void enterAlong(Frmtamblo& g, const std::vector<int>& path)
{
    for (int cell : path) {
        ASSERT_TRUE(g.Lblruutu[cell].enabled()) << "cell " << cell << " at level index " << g.level();
        g.Lblruutu_Click(static_cast<std::int16_t>(cell));
    }
}

// A game played from its load by a player who wins level after level along the tour: each level start
// blocks the end of the tour, and the rest of it fills every cell that is left.
class PlayedGame {
    ScriptedSource* m_draws = nullptr;  // owned by the game
    std::unique_ptr<ScriptedSource> source()
    {
        auto s = std::make_unique<ScriptedSource>(7);
        m_draws = s.get();
        return s;
    }

public:
    Probe g{source()};

    // Wins level indexes 0 to level - 1; Next level then shows.
    void winLevelsBelow(int level)
    {
        for (int n = 0; n < level; ++n) {
            if (n > 0)
                nextLevel(testsupport::tourDraw(fixedTour(), n, m_rng, 4));
            enterAlong(g, std::vector<int>(fixedTour().begin(), fixedTour().end() - 5 * n));
        }
        ASSERT_TRUE(g.Cmdnext.visible()) << "level index " << level - 1 << " not won";
    }
    // Next level, whose draw blocks `draw`; once that runs out, the source's own sequence draws.
    void nextLevel(const std::vector<int>& draw)
    {
        ASSERT_TRUE(g.Cmdnext.visible());
        m_draws->queue(draw);
        g.Cmdnext_Click();
    }
    // The start of level index `level` reached by play, with the cells of `draw` blocked.
    void startLevel(int level, const std::vector<int>& draw)
    {
        winLevelsBelow(level);
        nextLevel(draw);
        g.movecountAtJatko.clear();
    }
    void click(int cell) { enterAlong(g, {cell}); }

private:
    std::mt19937_64 m_rng{2027};
};

// ---- State at load

TEST(Load, LeavesEveryFieldZeroAndTheBoardFreeEnabledAndButtonFace)
{
    Frmtamblo g;
    g.Form_Load();
    EXPECT_TRUE(std::ranges::all_of(g.cells(), [](auto v) { return v == 0; }));
    EXPECT_TRUE(std::all_of(g.filled().begin(), g.filled().end(), [](auto v) { return v == 0; }));
    EXPECT_TRUE(std::all_of(g.points().begin(), g.points().end(), [](auto v) { return v == 0; }));
    EXPECT_EQ(g.level(), 0);
    EXPECT_EQ(g.position(), 0);
    EXPECT_EQ(g.movecount(), 0);
    EXPECT_EQ(g.highscore(), 0);
    EXPECT_EQ(g.blockcount(), 0);
    EXPECT_EQ(g.blockplaced(), 0);
    EXPECT_EQ(g.drawncell(), 0.0f);
    EXPECT_EQ(cellsColoured(g, buttonFace), allCells());
    EXPECT_EQ(enabledCells(g), allCells());
    EXPECT_EQ(shownOf(g), (Shown{true, false, false, false}));
    EXPECT_FALSE(g.Lblhigh1.visible());
    EXPECT_FALSE(g.Lblhigh2.visible());
    EXPECT_EQ(g.Lblhigh2.caption(), " 0");
    EXPECT_EQ(g.Tmr1.interval, 2);
    EXPECT_TRUE(g.Tmr1.enabled);
}

// The controls are created in their state at load and the load handler keeps them so: the window has
// nothing to redo before it is first shown.
TEST(Load, ChangesNoControlFromItsStateAtLoad)
{
    Frmtamblo g;
    g.Form_Load();
    std::string changed;
    layout::forEachLabel(
        [&](const auto& c, const layout::LabelSpec& s) {
            if (c.changes() != 0)
                changed += std::string(s.name) + "(" + std::to_string(s.index) + ") ";
        },
        g, layout::controls());
    layout::forEachButton(
        [&](const game::Control& c, const layout::ButtonSpec& s) {
            if (c.changes() != 0)
                changed += std::string(s.name) + " ";
        },
        g, layout::controls());
    EXPECT_EQ(changed, "");
}

TEST(Load, TheTableShowsLevelsFilledCountsAndZeroScores)
{
    Frmtamblo g;
    g.Form_Load();
    expectTableAtLoad(g);
}

TEST(NumberCaption, PutsOneBlankBeforeANumberThatIsNotNegative)
{
    EXPECT_EQ(layout::numberCaption(0), " 0");
    EXPECT_EQ(layout::numberCaption(37), " 37");
    EXPECT_EQ(layout::numberCaption(1050), " 1050");
    EXPECT_EQ(layout::numberCaption(-3), "-3");
}

// ---- The move rule

TEST(MoveRule, GivesTheTargetCountOfEveryCellAnd536PairsInAll)
{
    const int expected[10][10] = {
        {3, 3, 4, 5, 5, 5, 5, 4, 3, 3}, {3, 3, 4, 5, 5, 5, 5, 4, 3, 3}, {4, 4, 6, 7, 7, 7, 7, 6, 4, 4},
        {5, 5, 7, 8, 8, 8, 8, 7, 5, 5}, {5, 5, 7, 8, 8, 8, 8, 7, 5, 5}, {5, 5, 7, 8, 8, 8, 8, 7, 5, 5},
        {5, 5, 7, 8, 8, 8, 8, 7, 5, 5}, {4, 4, 6, 7, 7, 7, 7, 6, 4, 4}, {3, 3, 4, 5, 5, 5, 5, 4, 3, 3},
        {3, 3, 4, 5, 5, 5, 5, 4, 3, 3},
    };
    std::size_t pairs = 0;
    for (int cell = 0; cell < 100; ++cell) {
        const auto targets = game::moveTargets(cell);
        EXPECT_EQ(static_cast<int>(targets.size()), expected[cell / 10][cell % 10]) << "cell " << cell;
        EXPECT_TRUE(std::is_sorted(targets.begin(), targets.end())) << "cell " << cell;
        pairs += targets.size();
    }
    EXPECT_EQ(pairs, 536u);
}

struct TargetCase {
    int cell;
    std::set<int> targets;
};

class FirstClick : public ::testing::TestWithParam<TargetCase> {};

// On an empty board the first click shows exactly the cell's targets, and the turn goes on. The first and
// last cells of a band (0, 4, 5, 94, 95, 99) are checked by their own band.
TEST_P(FirstClick, ColoursGreenAndEnablesExactlyTheTargets)
{
    const TargetCase& c = GetParam();
    Probe g;
    g.Lblruutu_Click(static_cast<std::int16_t>(c.cell));
    EXPECT_EQ(cellsColoured(g, green), c.targets);
    EXPECT_EQ(enabledCells(g), c.targets);
    EXPECT_EQ(cellsColoured(g, yellow), std::set<int>{c.cell});
    EXPECT_EQ(g.movecountAtJatko, std::vector<int>{static_cast<int>(c.targets.size())});
    EXPECT_EQ(g.movecount(), 0);
    EXPECT_EQ(shownOf(g), (Shown{true, false, false, false}));
}

INSTANTIATE_TEST_SUITE_P(EdgeCells, FirstClick,
                         ::testing::Values(TargetCase{0, {3, 22, 30}}, TargetCase{2, {5, 20, 24, 32}},
                                           TargetCase{4, {1, 7, 22, 26, 34}}, TargetCase{5, {2, 8, 23, 27, 35}},
                                           TargetCase{8, {5, 26, 38}}, TargetCase{9, {6, 27, 39}},
                                           TargetCase{17, {14, 35, 39, 47}}, TargetCase{27, {5, 9, 24, 45, 49, 57}},
                                           TargetCase{45, {15, 23, 27, 42, 48, 63, 67, 75}},
                                           TargetCase{70, {40, 52, 73, 92}}, TargetCase{94, {64, 72, 76, 91, 97}},
                                           TargetCase{95, {65, 73, 77, 92, 98}}, TargetCase{99, {69, 77, 96}}),
                         [](const auto& info) { return "cell" + std::to_string(info.param.cell); });

// Level index 1 blocks two targets of cell 45 and three cells that lie between 45 and its targets.
TEST(MoveCheck, SkipsFilledTargetsAndJumpsOverFilledCells)
{
    PlayedGame play;
    play.startLevel(1, {23, 63, 35, 44, 46});
    play.click(45);
    EXPECT_EQ(cellsColoured(play.g, green), (std::set<int>{15, 27, 42, 48, 67, 75}));
    EXPECT_EQ(cellsColoured(play.g, red), (std::set<int>{23, 35, 44, 46, 63}));
    EXPECT_EQ(play.g.movecountAtJatko, std::vector<int>{6});
}

class MoveCheckOffTheBoard : public ::testing::TestWithParam<int> {};

// No click gives such a position; the check matches no cell and still ends with one turn evaluation.
TEST_P(MoveCheckOffTheBoard, HighlightsNothingAndRunsTheTurnEvaluationOnce)
{
    Probe g;
    StageAccess::position(g) = static_cast<std::int16_t>(GetParam());
    g.tarkistus();
    EXPECT_EQ(g.movecountAtJatko, std::vector<int>{0});
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(g.Lblruutu[i].changes(), 0u) << "cell " << i;
    // With no move counted at level index 0 and nothing filled, the evaluation ends the game.
    EXPECT_EQ(shownOf(g), (Shown{false, true, false, true}));
    EXPECT_EQ(g.movecount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Positions, MoveCheckOffTheBoard, ::testing::Values(-32768, -5, -1, 100, 104, 32767),
                         [](const auto& info) {
                             return (info.param < 0 ? "minus" : "plus") + std::to_string(std::abs(info.param));
                         });

// ---- The player's move

TEST(PlayerMove, FirstClickAfterLoadEntersTheCellAndScoresIt)
{
    Probe g;
    g.Lblruutu_Click(37);
    EXPECT_EQ(g.cells(37), 1);
    EXPECT_EQ(g.filled(0), 1);
    EXPECT_EQ(g.points(0), 1);
    EXPECT_EQ(g.points(20), 1);
    EXPECT_EQ(g.position(), 37);
    EXPECT_EQ(g.Lblmaara[0].caption(), " 1");
    EXPECT_EQ(g.Lblpisteet[0].caption(), " 1");
    EXPECT_EQ(g.Lblpisteet[20].caption(), " 1");
    const std::set<int> targets{7, 15, 19, 34, 55, 59, 67};
    EXPECT_EQ(cellsColoured(g, yellow), std::set<int>{37});
    EXPECT_EQ(cellsColoured(g, green), targets);
    std::set<int> notFree = targets;
    notFree.insert(37);
    EXPECT_EQ(cellsColoured(g, buttonFace), allCellsBut(notFree));
}

TEST(PlayerMove, SecondClickOnAGreenCellMovesThePlayerOn)
{
    Probe g;
    g.Lblruutu_Click(0);   // greens 3, 22, 30
    g.Lblruutu_Click(22);  // reaches 0, filled now, and 4, 25, 40, 44, 52
    EXPECT_EQ(cellsColoured(g, red), std::set<int>{0});
    EXPECT_EQ(cellsColoured(g, yellow), std::set<int>{22});
    EXPECT_EQ(cellsColoured(g, green), (std::set<int>{4, 25, 40, 44, 52}));
    EXPECT_EQ(enabledCells(g), (std::set<int>{4, 25, 40, 44, 52}));
    EXPECT_EQ(g.Lblruutu[3].backColor(), buttonFace);  // the other greens of the first turn
    EXPECT_EQ(g.Lblruutu[30].backColor(), buttonFace);
    EXPECT_EQ(g.Lblpisteet[20].caption(), " 2");
}

// Level index 3 blocks cells 1 to 14 and 44, after three levels that scored 100, 95 and 90.
TEST(PlayerMove, ClickOnAFilledCellEntersNothingButMovesThePlayerThere)
{
    PlayedGame play;
    const Probe& g = play.g;
    play.startLevel(3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 44});
    ASSERT_EQ(g.level(), 3);
    ASSERT_EQ(g.points(20), 285);
    play.click(44);
    EXPECT_EQ(g.filled(3), 15);
    EXPECT_EQ(g.points(3), 0);
    EXPECT_EQ(g.points(20), 285);
    EXPECT_EQ(g.Lblmaara[3].caption(), " 15");
    EXPECT_EQ(g.Lblpisteet[3].caption(), " 0");
    EXPECT_EQ(g.Lblpisteet[20].caption(), " 285");
    EXPECT_EQ(g.position(), 44);
    EXPECT_EQ(enabledCells(g), allCells());
    EXPECT_EQ(cellsColoured(g, green), (std::set<int>{22, 26, 41, 47, 62, 66, 74}));  // not 14, blocked

    play.click(99);  // any free cell may be entered next, reachable or not
    EXPECT_EQ(g.filled(3), 16);
    EXPECT_EQ(g.Lblmaara[3].caption(), " 16");
    EXPECT_EQ(g.Lblpisteet[3].caption(), " 1");
    EXPECT_EQ(g.Lblpisteet[20].caption(), " 286");
    EXPECT_EQ(g.Lblruutu[44].backColor(), red);
    EXPECT_EQ(enabledCells(g), (std::set<int>{69, 77, 96}));
}

// ---- The turn evaluation

struct EndCase {
    const char* name;
    int level;
    int filled;
    int movecount;
    Shown shown;  // from Playing
    layout::Colour row;
    bool highScoreRun;
};

class TurnEvaluation : public ::testing::TestWithParam<EndCase> {};

TEST_P(TurnEvaluation, EndsTheLevelOnlyWhenNoMoveIsLeft)
{
    const EndCase& c = GetParam();
    Probe g;
    StageAccess::level(g) = static_cast<std::int16_t>(c.level);
    StageAccess::filled(g, c.level) = static_cast<std::int16_t>(c.filled);
    StageAccess::points(g, 20) = 12;
    StageAccess::movecount(g) = static_cast<std::int16_t>(c.movecount);
    StageAccess::setRowColor(g, c.level, yellow);
    g.jatko();
    EXPECT_EQ(shownOf(g), c.shown);
    expectRowColour(g, c.level, c.row);
    EXPECT_EQ(g.highscore(), c.highScoreRun ? 12 : 0);
    EXPECT_EQ(g.Lblhigh1.visible(), c.highScoreRun);
    EXPECT_EQ(g.movecount(), 0);
    EXPECT_EQ(g.level(), c.level);
    EXPECT_EQ(g.filled(c.level), c.filled);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, TurnEvaluation,
    ::testing::Values(EndCase{"movesLeft", 4, 20, 3, {true, false, false, false}, yellow, false},
                      EndCase{"levelIndex0LostWith89", 0, 89, 0, {false, true, false, true}, yellow, true},
                      EndCase{"levelIndex0WonWith90", 0, 90, 0, {false, false, true, false}, green, false},
                      EndCase{"levelIndex17LostWith89", 17, 89, 0, {false, true, false, true}, yellow, true},
                      EndCase{"levelIndex17WonWith90", 17, 90, 0, {false, false, true, false}, green, false},
                      EndCase{"levelIndex18WonWith90", 18, 90, 0, {false, false, true, false}, green, false},
                      EndCase{"levelIndex18WonFull", 18, 100, 0, {false, false, true, false}, green, false},
                      EndCase{"levelIndex19Ends", 19, 95, 0, {false, true, false, true}, green, true},
                      EndCase{"levelIndex19EndsWhateverFilled", 19, 40, 0, {false, true, false, true}, green, true},
                      EndCase{"levelIndex19GoesOn", 19, 97, 1, {true, false, false, false}, yellow, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HighScore, IsSetOnlyByAStrictlyGreaterTotalAtTheEndOfAGame)
{
    Probe g;
    auto endGameWith = [&g](int total) {
        g.Cmdnew_Click();
        StageAccess::points(g, 20) = static_cast<std::int16_t>(total);
        StageAccess::filled(g, 0) = 10;
        g.jatko();
    };
    endGameWith(0);  // equal to the high score of 0: the labels stay hidden
    EXPECT_FALSE(g.Lblhigh1.visible());
    EXPECT_FALSE(g.Lblhigh2.visible());

    endGameWith(37);
    EXPECT_EQ(g.highscore(), 37);
    EXPECT_EQ(g.Lblhigh2.caption(), " 37");
    EXPECT_TRUE(g.Lblhigh1.visible());
    EXPECT_TRUE(g.Lblhigh2.visible());

    g.Lblhigh2.clearChanges();
    endGameWith(37);
    EXPECT_EQ(g.highscore(), 37);
    EXPECT_EQ(g.Lblhigh2.changes(), 0u);

    // A won level and a quit game are not ends of a game.
    g.Cmdnew_Click();
    StageAccess::points(g, 20) = 80;
    StageAccess::filled(g, 0) = 95;
    g.jatko();
    EXPECT_EQ(g.highscore(), 37);
    g.Cmdquit_Click();
    EXPECT_EQ(g.highscore(), 37);

    endGameWith(38);
    EXPECT_EQ(g.highscore(), 38);
    EXPECT_EQ(g.Lblhigh2.caption(), " 38");

    g.Cmdnew_Click();  // survives New game, labels and all
    EXPECT_EQ(g.highscore(), 38);
    EXPECT_TRUE(g.Lblhigh1.visible());
    EXPECT_EQ(g.Lblhigh2.caption(), " 38");
}

// Level index 17 starts with 85 cells filled; the player enters `path` from the first free cell, and at
// its end no free cell is reachable. The other free cells lie out of reach.
struct LastMoveCase {
    const char* name;
    std::vector<int> path;
    std::vector<int> alsoFree;
    int filled;
    Shown shown;
    layout::Colour row;
};

class LastMove : public ::testing::TestWithParam<LastMoveCase> {};

TEST_P(LastMove, EndsTheLevelWithTheBoardDisabled)
{
    const LastMoveCase& c = GetParam();
    std::set<int> free(c.path.begin(), c.path.end());
    free.insert(c.alsoFree.begin(), c.alsoFree.end());
    ASSERT_EQ(free.size(), 15u);
    const std::set<int> blocked = allCellsBut(free);
    PlayedGame play;
    play.startLevel(17, std::vector<int>(blocked.begin(), blocked.end()));
    ASSERT_EQ(play.g.filled(17), 85);
    enterAlong(play.g, c.path);
    EXPECT_EQ(play.g.filled(17), c.filled);
    EXPECT_TRUE(enabledCells(play.g).empty());
    EXPECT_EQ(shownOf(play.g), c.shown);
    expectRowColour(play.g, 17, c.row);
}

INSTANTIATE_TEST_SUITE_P(
    LevelIndex17, LastMove,
    ::testing::Values(LastMoveCase{"fourCellsLeave89AndLose", {99, 96, 93, 90}, {0, 1, 2, 4, 5, 6, 7, 8, 10, 11, 12},
                                   89, {false, true, false, true}, yellow},
                      LastMoveCase{"fiveCellsMake90AndWin", {99, 96, 93, 90, 60}, {0, 1, 2, 4, 5, 6, 7, 8, 10, 11},
                                   90, {false, false, true, false}, green}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- New game, next level, quit

TEST(Buttons, QuitDisablesTheBoardAndNewGameGivesBackTheTableAtLoad)
{
    Probe g;
    g.Lblruutu_Click(12);
    g.Lblruutu_Click(15);
    const auto colours = [&] {
        std::vector<layout::Colour> c;
        for (const auto& cell : g.Lblruutu)
            c.push_back(cell.backColor());
        return c;
    }();
    g.Cmdquit_Click();
    EXPECT_EQ(shownOf(g), (Shown{false, true, false, false}));
    EXPECT_TRUE(enabledCells(g).empty());
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(g.Lblruutu[i].backColor(), colours[i]) << "cell " << i;
    EXPECT_EQ(g.Lblmaara[0].caption(), " 2");
    EXPECT_EQ(g.Lblpisteet[20].caption(), " 2");

    g.Cmdnew_Click();
    EXPECT_EQ(shownOf(g), (Shown{true, false, false, false}));
    EXPECT_EQ(enabledCells(g), allCells());
    EXPECT_EQ(cellsColoured(g, buttonFace), allCells());
    EXPECT_EQ(g.position(), 15);
    EXPECT_EQ(g.level(), 0);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(g.filled(i), 5 * i);
    EXPECT_TRUE(std::all_of(g.points().begin(), g.points().end(), [](auto v) { return v == 0; }));
    EXPECT_TRUE(std::ranges::all_of(g.cells(), [](auto v) { return v == 0; }));
    expectTableAtLoad(g);
}

// Level index 18 won by play, then Next level.
TEST(Buttons, NextLevelFromLevelIndex18TurnsRow19YellowAndBlocks95Cells)
{
    PlayedGame play;
    play.winLevelsBelow(19);
    play.nextLevel({});
    EXPECT_EQ(play.g.level(), 19);
    expectRowColour(play.g, 19, yellow);
    expectRowColour(play.g, 18, green);
    EXPECT_EQ(cellsColoured(play.g, red).size(), 95u);
    EXPECT_EQ(enabledCells(play.g), allCells());
    EXPECT_EQ(shownOf(play.g), (Shown{true, false, false, false}));
}

// ---- Blocked first clicks: the board stays clickable

// A level index reached by play whose draw cuts cell 0 off: 0 is blocked, and so are its targets 3, 22
// and 30; then the lowest cells left.
class BlockedFirstClick : public ::testing::Test {
protected:
    void startLevelWithCell0CutOff(int level)
    {
        std::vector<int> draw{0, 3, 22, 30};
        for (int c = 1; static_cast<int>(draw.size()) < 5 * level; ++c)
            if (std::find(draw.begin(), draw.end(), c) == draw.end())
                draw.push_back(c);
        play.startLevel(level, draw);
        ASSERT_EQ(g.level(), level);
    }

    // At level index 1 the first click, on 0, ends the game; play goes on to a win of the level.
    void loseThenWinLevelIndex1()
    {
        startLevelWithCell0CutOff(1);
        play.click(0);
        std::mt19937_64 rng(3);
        enterAlong(g, testsupport::longestPath(g.cells(), 99, 200000, &rng));
        ASSERT_GE(g.filled(1), 90);
    }

    PlayedGame play;
    Probe& g = play.g;
};

TEST_F(BlockedFirstClick, WithNothingReachableEndsTheGameButLeavesTheBoardClickable)
{
    startLevelWithCell0CutOff(1);
    play.click(0);
    EXPECT_EQ(shownOf(g), (Shown{false, true, false, true}));
    EXPECT_EQ(enabledCells(g), allCells());
    EXPECT_EQ(g.filled(1), 5);
    EXPECT_EQ(g.points(1), 0);
    EXPECT_EQ(g.highscore(), 100);  // the game's total, all of it from level index 0
    EXPECT_EQ(g.Lblhigh2.caption(), " 100");

    // Play goes on: an ordinary move disables the board again.
    play.click(99);
    EXPECT_EQ(g.points(1), 1);
    EXPECT_EQ(enabledCells(g), (std::set<int>{69, 77, 96}));
}

// The game ends with a total of 100, all of it from level index 0: a high score that survives New game.
TEST_F(BlockedFirstClick, ThenNewGameStartsOverAtLevelIndex0AndKeepsTheHighScore)
{
    startLevelWithCell0CutOff(1);
    play.click(0);
    ASSERT_TRUE(g.Cmdnew.visible());
    g.Cmdnew_Click();
    EXPECT_EQ(g.level(), 0);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(g.filled(i), 5 * i);
    EXPECT_TRUE(std::all_of(g.points().begin(), g.points().end(), [](auto v) { return v == 0; }));
    EXPECT_TRUE(std::ranges::all_of(g.cells(), [](auto v) { return v == 0; }));
    EXPECT_EQ(cellsColoured(g, buttonFace), allCells());
    EXPECT_EQ(enabledCells(g), allCells());
    expectTableAtLoad(g);
    EXPECT_EQ(g.highscore(), 100);
    EXPECT_EQ(g.Lblhigh2.caption(), " 100");
    EXPECT_TRUE(g.Lblhigh1.visible());
    EXPECT_TRUE(g.Lblhigh2.visible());
}

// Nothing is repainted after a click on a blocked cell, so a target that is green already counts again.
TEST_F(BlockedFirstClick, ThenAnotherBlockedCellCountsATargetThatIsGreenAlready)
{
    startLevelWithCell0CutOff(1);
    play.click(3);   // reaches 6, 21, 25, 33
    play.click(22);  // reaches 4, 25, 40, 44, 52
    EXPECT_EQ(g.movecountAtJatko, (std::vector<int>{4, 5}));
    EXPECT_EQ(cellsColoured(g, green), (std::set<int>{4, 6, 21, 25, 33, 40, 44, 52}));
    EXPECT_EQ(enabledCells(g), allCells());
    EXPECT_EQ(shownOf(g), (Shown{true, false, false, false}));
}

TEST_F(BlockedFirstClick, OnLevelIndex18WithNothingReachableWinsAtOnce)
{
    startLevelWithCell0CutOff(18);  // blocks 0 to 89
    play.click(0);
    EXPECT_EQ(shownOf(g), (Shown{false, false, true, false}));
    expectRowColour(g, 18, green);
    EXPECT_EQ(g.points(18), 0);
    EXPECT_EQ(enabledCells(g), allCells());
}

TEST_F(BlockedFirstClick, CanLeaveNewGameAndNextLevelShowingTogether)
{
    loseThenWinLevelIndex1();
    EXPECT_EQ(shownOf(g), (Shown{false, true, true, true}));
    expectRowColour(g, 1, green);
    EXPECT_TRUE(enabledCells(g).empty());
}

// From New game, Next level and "No more moves!" all showing, each handler changes only the visibility
// that its steps name.
TEST_F(BlockedFirstClick, ThenNewGameAndQuitLeaveNextLevelShowing)
{
    loseThenWinLevelIndex1();
    ASSERT_EQ(shownOf(g), (Shown{false, true, true, true}));
    g.Cmdnew_Click();
    EXPECT_EQ(shownOf(g), (Shown{true, false, true, false}));
    g.Cmdquit_Click();
    EXPECT_EQ(shownOf(g), (Shown{false, true, true, false}));
}

TEST_F(BlockedFirstClick, ThenNextLevelAndQuitLeaveNewGameAndNoMoreMovesShowing)
{
    loseThenWinLevelIndex1();
    ASSERT_EQ(shownOf(g), (Shown{false, true, true, true}));
    play.nextLevel({});
    EXPECT_EQ(g.level(), 2);
    EXPECT_EQ(shownOf(g), (Shown{true, true, false, true}));
    g.Cmdquit_Click();
    EXPECT_EQ(shownOf(g), (Shown{false, true, false, true}));
}

// ---- What a turn did, as the game tells it

// Turns reached by play, each the last event of its row's script.
namespace turns {

void firstMove(PlayedGame& p) { p.click(37); }
// Level index 3 blocks cells 1 to 14 and 44; the first click stands on 44.
void blockedFirstClick(PlayedGame& p)
{
    p.startLevel(3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 44});
    p.click(44);
}
void levelWon(PlayedGame& p) { enterAlong(p.g, fixedTour()); }
// Eight jumps from cell 0 that leave cell 9 with no move: the first game's end, so a new high score.
const std::vector<int> shortGame{0, 3, 6, 24, 27, 57, 39, 9};
void levelLost(PlayedGame& p) { enterAlong(p.g, shortGame); }
void lostAgain(PlayedGame& p)
{
    enterAlong(p.g, shortGame);
    p.g.Cmdnew_Click();
    enterAlong(p.g, shortGame);  // the same total: no new high score
}
// Level index 19 leaves five cells free, entered in a row; the game's total is then the most there is.
void lastLevelEnded(PlayedGame& p)
{
    std::vector<int> draw;
    for (int c = 0; c < 99; ++c)
        if (c != 96 && c != 93 && c != 90 && c != 60)
            draw.push_back(c);
    p.startLevel(19, draw);
    enterAlong(p.g, {99, 96, 93, 90, 60});
}
void quit(PlayedGame& p)
{
    p.click(12);
    p.click(15);  // reaches 18, 33, 37, 45
    p.g.Cmdquit_Click();
}
void nextLevel(PlayedGame& p)
{
    std::mt19937_64 rng(5);
    p.startLevel(2, testsupport::tourDraw(fixedTour(), 2, rng, 0));
}
void newGame(PlayedGame& p)
{
    quit(p);
    p.g.Cmdnew_Click();
}
void load(PlayedGame&) {}

}  // namespace turns

struct TurnCase {
    const char* name;
    std::function<void(PlayedGame&)> play;
    Turn turn;
    std::set<int> reachable;  // every other cell is the player's, or filled where `cells` says so, or free
    int player;
    int moves;  // playerMoves()
    int row;
    RowState rowState;
    bool levelOver;
    bool abandoned;
};

class TurnFacts : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnFacts, TellWhatTheEventDidAndWhatEachCellAndRowIs)
{
    const TurnCase& c = GetParam();
    PlayedGame play;
    c.play(play);
    const Frmtamblo& g = play.g;
    EXPECT_EQ(g.turn(), c.turn);
    for (int i = 0; i < 100; ++i) {
        const CellState expected = i == c.player ? CellState::Player
                                   : c.reachable.count(i) ? CellState::Reachable
                                   : g.cells(i) == 1      ? CellState::Filled
                                                          : CellState::Free;
        EXPECT_EQ(g.cellState(i), expected) << "cell " << i;
    }
    EXPECT_EQ(g.playerCell(), c.player);
    EXPECT_EQ(g.playerMoves(), c.moves);
    EXPECT_EQ(g.rowState(c.row), c.rowState);
    EXPECT_EQ(g.levelOver(), c.levelOver);
    EXPECT_EQ(g.abandoned(), c.abandoned);
}

// Turn{event, level, cell, entered, moves, ended, newHighScore, blocked, total}
INSTANTIATE_TEST_SUITE_P(
    ReachedByPlay, TurnFacts,
    ::testing::Values(
        TurnCase{"load", turns::load, {Event::Load}, {}, -1, -1, 0, RowState::Current, false, false},
        TurnCase{"firstMove", turns::firstMove, {Event::Cell, 0, 37, true, 7}, {7, 15, 19, 34, 55, 59, 67}, 37, 7, 0,
                 RowState::Current, false, false},
        TurnCase{"blockedFirstClick", turns::blockedFirstClick, {Event::Cell, 3, 44, false, 7},
                 {22, 26, 41, 47, 62, 66, 74}, 44, 7, 3, RowState::Current, false, false},
        TurnCase{"levelWon", turns::levelWon, {Event::Cell, 0, fixedTour().back(), true, 0, LevelEnd::Won}, {},
                 fixedTour().back(), 0, 0, RowState::Won, true, false},
        TurnCase{"levelLostWithANewHighScore", turns::levelLost, {Event::Cell, 0, 9, true, 0, LevelEnd::Lost, true}, {},
                 9, 0, 0, RowState::Lost, true, false},
        TurnCase{"levelLostAgainWithTheSameTotal", turns::lostAgain, {Event::Cell, 0, 9, true, 0, LevelEnd::Lost, false},
                 {}, 9, 0, 0, RowState::Lost, true, false},
        TurnCase{"lastLevelEnded", turns::lastLevelEnded, {Event::Cell, 19, 60, true, 0, LevelEnd::LastLevel, true}, {},
                 60, 0, 19, RowState::Won, true, false},
        TurnCase{"quit", turns::quit, {Event::Quit, 0, -1, false, 0, LevelEnd::None, false, 0, 2}, {}, 15, -1, 0,
                 RowState::Current, false, true},
        TurnCase{"nextLevel", turns::nextLevel, {Event::NextLevel, 2, -1, false, 0, LevelEnd::None, false, 10}, {}, -1,
                 -1, 2, RowState::Current, false, false},
        TurnCase{"newGameAfterQuit", turns::newGame, {Event::NewGame}, {}, -1, -1, 0, RowState::Current, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TurnFacts, TheLastLevelEndsWithTheMostTotalThereIs)
{
    PlayedGame play;
    turns::lastLevelEnded(play);
    EXPECT_EQ(play.g.points(20), 1050);
    EXPECT_EQ(play.g.highscore(), 1050);
}

// A second blocked click moves the player on; the first one's cell is a filled one again, and the
// targets the first one coloured stay reachable, as their colour does.
TEST(TurnFacts, AnotherBlockedClickMovesThePlayerAndKeepsTheGreenCellsReachable)
{
    PlayedGame play;
    play.startLevel(1, {0, 3, 22, 30, 1});
    play.click(3);   // reaches 6, 21, 25, 33
    play.click(22);  // reaches 4, 25, 40, 44, 52
    const Frmtamblo& g = play.g;
    EXPECT_EQ(g.cellState(3), CellState::Filled);
    EXPECT_EQ(g.cellState(22), CellState::Player);
    EXPECT_EQ(g.playerMoves(), 5);
    for (int c : {4, 6, 21, 25, 33, 40, 44, 52})
        EXPECT_EQ(g.cellState(c), CellState::Reachable) << "cell " << c;
}

// The marks say which cells and rows a front end has to tell anew, and only those.
TEST(TurnFacts, MarkTheCellsAndRowsWhoseStateChanged)
{
    auto marked = [](const auto& bits) {
        std::set<int> on;
        for (std::size_t i = 0; i < bits.size(); ++i)
            if (bits[i])
                on.insert(static_cast<int>(i));
        return on;
    };
    Probe g;
    g.Lblruutu_Click(0);  // reaches 3, 22, 30
    g.clearStateChanges();
    g.Lblruutu_Click(22);  // reaches 4, 25, 40, 44, 52
    EXPECT_EQ(marked(g.cellStateChanges()), (std::set<int>{0, 3, 22, 30, 4, 25, 40, 44, 52}));
    EXPECT_TRUE(marked(g.rowStateChanges()).empty());

    g.clearStateChanges();
    g.Cmdquit_Click();  // the five reachable cells are free now, and the player's cell has no moves to tell
    EXPECT_EQ(marked(g.cellStateChanges()), (std::set<int>{4, 22, 25, 40, 44, 52}));

    g.clearStateChanges();
    g.Cmdnew_Click();
    EXPECT_EQ(marked(g.cellStateChanges()), (std::set<int>{0, 22}));
    EXPECT_TRUE(marked(g.rowStateChanges()).empty());  // row 0 was current, the others to come

    g.clearStateChanges();
    enterAlong(g, turns::shortGame);
    EXPECT_EQ(marked(g.rowStateChanges()), std::set<int>{0});
}

struct RefusalCase {
    const char* name;
    std::function<void(PlayedGame&)> play;
    int cell;
    Refusal refusal;
};

class Refusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, SayWhyAPressDoesNothing)
{
    const RefusalCase& c = GetParam();
    PlayedGame play;
    c.play(play);
    EXPECT_EQ(play.g.refusal(c.cell), c.refusal);
}

INSTANTIATE_TEST_SUITE_P(
    ReachedByPlay, Refusals,
    ::testing::Values(RefusalCase{"anyCellAtLoad", turns::load, 55, Refusal::None},
                      RefusalCase{"aReachableCell", turns::firstMove, 7, Refusal::None},
                      RefusalCase{"aFreeCellOutOfReach", turns::firstMove, 38, Refusal::NotReachable},
                      RefusalCase{"aFilledCell", turns::quit, 12, Refusal::Abandoned},
                      RefusalCase{"theOwnCell", turns::firstMove, 37, Refusal::OwnCell},
                      RefusalCase{"aBlockedCellAfterABlockedClick", turns::blockedFirstClick, 1, Refusal::None},
                      RefusalCase{"afterTheLevelWasWon", turns::levelWon, 0, Refusal::LevelOver},
                      RefusalCase{"afterTheGameWasLost", turns::levelLost, 9, Refusal::LevelOver},
                      RefusalCase{"afterQuit", turns::quit, 18, Refusal::Abandoned}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The words a player hears

struct WordsCase {
    const char* name;
    std::function<void(PlayedGame&)> play;
    std::function<std::string(const Frmtamblo&)> say;
    std::string expected;
};

class Words : public ::testing::TestWithParam<WordsCase> {};

TEST_P(Words, SayTheFactsOfTheGame)
{
    const WordsCase& c = GetParam();
    PlayedGame play;
    c.play(play);
    EXPECT_EQ(c.say(play.g), c.expected);
}

namespace say {
auto cell(int i)
{
    return [i](const Frmtamblo& g) { return game::words::cellName(g, i); };
}
auto row(int r)
{
    return [r](const Frmtamblo& g) { return game::words::rowName(g, r); };
}
auto refusal(int i)
{
    return [i](const Frmtamblo& g) { return game::words::refusal(g, i); };
}
const auto news = [](const Frmtamblo& g) { return game::words::news(g); };
const auto status = [](const Frmtamblo& g) { return game::words::status(g); };
const auto reachable = [](const Frmtamblo& g) { return game::words::reachable(g); };
const auto total = [](const Frmtamblo& g) { return game::words::totalName(g); };
const auto highScore = [](const Frmtamblo& g) { return game::words::highScoreName(g); };
const auto instructions = [](const Frmtamblo& g) { return game::words::instructions(g); };
}  // namespace say

void oneMoveLeft(PlayedGame& p) { enterAlong(p.g, {3, 25, 22, 0}); }  // 0 reaches only 30

INSTANTIATE_TEST_SUITE_P(
    ReachedByPlay, Words,
    ::testing::Values(
        WordsCase{"aFreeCell", turns::load, say::cell(0), "Row 1, column 1: free"},
        WordsCase{"thePlayersCell", turns::firstMove, say::cell(37), "Row 4, column 8: your cell, 7 moves"},
        WordsCase{"thePlayersCellWithOneMove", oneMoveLeft, say::cell(0), "Row 1, column 1: your cell, 1 move"},
        WordsCase{"thePlayersCellWithNone", turns::levelLost, say::cell(9), "Row 1, column 10: your cell, no moves"},
        WordsCase{"aBlockedCellStoodOn", turns::blockedFirstClick, say::cell(44), "Row 5, column 5: your cell, 7 moves"},
        WordsCase{"aReachableCell", turns::firstMove, say::cell(7), "Row 1, column 8: reachable"},
        WordsCase{"aFilledCell", turns::levelLost, say::cell(0), "Row 1, column 1: filled"},
        WordsCase{"thePlayersCellAfterQuit", turns::quit, say::cell(15), "Row 2, column 6: your cell"},
        WordsCase{"aCellReachableBeforeQuit", turns::quit, say::cell(18), "Row 2, column 9: free"},
        WordsCase{"aCurrentRow", turns::firstMove, say::row(0), "Level 1 current: filled 1 %, score 1"},
        WordsCase{"aRowToCome", turns::load, say::row(1), "Level 2 to come: filled 5 %, score 0"},
        WordsCase{"aWonRow", turns::levelWon, say::row(0), "Level 1 won: filled 100 %, score 100"},
        WordsCase{"aLostRow", turns::levelLost, say::row(0), "Level 1 lost: filled 8 %, score 8"},
        WordsCase{"theTotal", turns::levelLost, say::total, "Total score: 8"},
        WordsCase{"theHighScore", turns::levelLost, say::highScore, "High Score: 8"},
        WordsCase{"theInstructions", turns::load, say::instructions, "You must fill 90% of area to get next level."},
        WordsCase{"aMove", turns::firstMove, say::news, ""},
        WordsCase{"aLevelWon", turns::levelWon, say::news, "Level 1 won: filled 100 %, score 100."},
        WordsCase{"aGameLost", turns::levelLost, say::news,
                  "No more moves! Level 1 lost: filled 8 %, score 8. Total score: 8. A new high score."},
        WordsCase{"aGameLostAgain", turns::lostAgain, say::news,
                  "No more moves! Level 1 lost: filled 8 %, score 8. Total score: 8."},
        WordsCase{"theLastLevelEnded", turns::lastLevelEnded, say::news,
                  "No more moves! Level 20 won: filled 100 %, score 5. Total score: 1050. A new high score."},
        WordsCase{"aLevelStarted", turns::nextLevel, say::news,
                  "Level 3 begins: 10 cells blocked. Any cell can be your first."},
        WordsCase{"aNewGame", turns::newGame, say::news,
                  "New game. Level 1 begins: no cells blocked. Any cell can be your first."},
        WordsCase{"aGameAbandoned", turns::quit, say::news, "Game abandoned: its total of 2 does not count."},
        WordsCase{"aCellOutOfReach", turns::firstMove, say::refusal(38), "Not reachable."},
        WordsCase{"theOwnCell", turns::firstMove, say::refusal(37), "Your cell."},
        WordsCase{"aCellAfterTheLevel", turns::levelWon, say::refusal(5), "The level is over."},
        WordsCase{"aCellAfterQuit", turns::quit, say::refusal(18), "The game was abandoned."},
        WordsCase{"aCellThatIsAMove", turns::firstMove, say::refusal(7), ""},
        WordsCase{"theStatusAtLoad", turns::load, say::status,
                  "Level 1 current: filled 0 %, score 0. Total score: 0. No cell yet: any cell can be your first."},
        WordsCase{"theStatusInPlay", turns::firstMove, say::status,
                  "Level 1 current: filled 1 %, score 1. Total score: 1. Your cell: row 4 column 8, 7 moves."},
        WordsCase{"theStatusAtTheEnd", turns::levelLost, say::status,
                  "Level 1 lost: filled 8 %, score 8. Total score: 8. Your cell: row 1 column 10, no moves. The "
                  "level is over."},
        WordsCase{"theStatusAfterQuit", turns::quit, say::status,
                  "Level 1 current: filled 2 %, score 2. Total score: 2. The game was abandoned."},
        WordsCase{"theReachableCells", turns::firstMove, say::reachable,
                  "Reachable: row 1 column 8, row 2 column 6, row 2 column 10, row 4 column 5, row 6 column 6, "
                  "row 6 column 10, row 7 column 8."},
        WordsCase{"noReachableCell", turns::levelLost, say::reachable, "Reachable: none."},
        WordsCase{"reachableBeforeTheFirstCell", turns::nextLevel, say::reachable, "Any cell can be your first."},
        WordsCase{"reachableAfterQuit", turns::quit, say::reachable, "None: the game was abandoned."}),
    [](const auto& info) { return std::string(info.param.name); });

// A translation may put the placeholders in any order; a fault in one shows rather than loses words.
TEST(CatalogueFill, PutsEachValueWhereItsNameStandsAndNothingElse)
{
    using game::catalogue::fill;
    EXPECT_EQ(fill("Level {level} won: {filled} %", {{"level", "3"}, {"filled", "92"}}), "Level 3 won: 92 %");
    EXPECT_EQ(fill("{score} {level}{level}", {{"level", "3"}, {"score", "77"}}), "77 33");
    EXPECT_EQ(fill("{{level}} and {nothing} and {level", {{"level", "3"}}), "{level}} and {nothing} and {level");
    EXPECT_EQ(fill("{a}", {{"a", "{b}"}, {"b", "x"}}), "{b}");
    EXPECT_EQ(fill("", {{"a", "1"}}), "");
}

// ---- The draw of blocked cells and the random source

class LevelStart : public ::testing::TestWithParam<int> {};

// Every level before won by play; the draw then takes the source's own values.
TEST_P(LevelStart, Blocks5TimesLevelDistinctCellsAmong0To98AndLeavesAllEnabled)
{
    const int level = GetParam();
    PlayedGame play;
    const Probe& g = play.g;
    play.winLevelsBelow(level);
    play.nextLevel({});
    const auto blocked = cellsColoured(g, red);
    EXPECT_EQ(static_cast<int>(blocked.size()), 5 * level);
    EXPECT_EQ(g.filled(level), 5 * level);
    EXPECT_EQ(g.blockcount(), 5 * level);
    EXPECT_EQ(g.blockplaced(), 5 * level);
    EXPECT_EQ(std::ranges::count(g.cells(), 1), 5 * level);
    for (int c : blocked)
        EXPECT_EQ(g.cells(c), 1);
    EXPECT_EQ(g.cells(99), 0);
    EXPECT_EQ(enabledCells(g), allCells());
    EXPECT_EQ(g.points(level), 0);
    expectRowColour(g, level, yellow);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelStart, ::testing::Values(1, 2, 10, 18, 19),
                         [](const auto& info) { return "levelIndex" + std::to_string(info.param); });

// In the draws below, level index 0 is won along the tour first, which takes no value from the source.

TEST(Draw, RedrawsAnAlreadyBlockedCellWithoutCountingIt)
{
    auto source = testsupport::drawing({7, 7, 8, 7, 9, 8, 10, 11});
    const ScriptedSource& draws = *source;
    Probe g(std::move(source));
    enterAlong(g, fixedTour());
    EXPECT_EQ(draws.taken(), 0);
    g.Cmdnext_Click();
    EXPECT_EQ(cellsColoured(g, red), (std::set<int>{7, 8, 9, 10, 11}));
    EXPECT_EQ(draws.taken(), 8);
    EXPECT_EQ(g.drawncell(), 11.0f);
}

TEST(Draw, TheLargestValueBelowOneStillDrawsCell98)
{
    auto top = std::make_unique<ScriptedSource>();
    top->queueValue(std::nextafter(1.0f, 0.0f));
    Probe g(std::move(top));
    enterAlong(g, fixedTour());
    g.Cmdnext_Click();
    EXPECT_EQ(g.cells(98), 1);
    EXPECT_EQ(g.cells(99), 0);
}

TEST(Draw, DependsOnTheTicksThatCameBefore)
{
    auto layoutAfterTicks = [](int ticks) {
        Probe g;
        enterAlong(g, fixedTour());
        for (int i = 0; i < ticks; ++i)
            g.Tmr1_Timer();
        g.Cmdnext_Click();
        return cellsColoured(g, red);
    };
    EXPECT_EQ(layoutAfterTicks(500), layoutAfterTicks(500));
    EXPECT_NE(layoutAfterTicks(500), layoutAfterTicks(501));
    EXPECT_NE(layoutAfterTicks(0), layoutAfterTicks(1));
}

// Tmr1_Ticks(n) against n calls of Tmr1_Timer: with the fixed generator, which skips the values, the
// same level start; a test source is moved on by the n values, all at once, and hands none out.
TEST(Draw, TicksAtOnceAreTheSameAsTicksOneByOne)
{
    for (const int n : {0, 1, 2, 499, 100'000}) {
        Probe oneByOne, atOnce;
        for (int i = 0; i < n; ++i)
            oneByOne.Tmr1_Timer();
        atOnce.Tmr1_Ticks(n);
        oneByOne.Cmdnext_Click();
        atOnce.Cmdnext_Click();
        EXPECT_EQ(cellsColoured(atOnce, red), cellsColoured(oneByOne, red)) << n << " ticks";

        auto source = std::make_unique<ScriptedSource>();
        const ScriptedSource& skips = *source;
        Probe counted(std::move(source));
        counted.Tmr1_Ticks(n);
        EXPECT_EQ(skips.skipped(), n);
        EXPECT_EQ(skips.taken(), 0);
    }
}

TEST(Generator, StartsFromTheSameStateAndStaysBelowOne)
{
    game::Generator a, b;
    std::set<int> drawn;
    for (int i = 0; i < 200000; ++i) {
        const float r = a.next();
        ASSERT_EQ(r, b.next());
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        drawn.insert(static_cast<int>(std::floor(static_cast<double>(r) * 99.0)));
    }
    EXPECT_EQ(drawn.size(), 99u);
    EXPECT_EQ(*drawn.begin(), 0);
    EXPECT_EQ(*drawn.rbegin(), 98);
}

// The jump against single calls, up to a week of 2-ms ticks.
class GeneratorDiscard : public ::testing::TestWithParam<std::int64_t> {};

TEST_P(GeneratorDiscard, StandsWhereAsManySingleCallsLeaveIt)
{
    const std::int64_t n = GetParam();
    game::Generator jumped, stepped;
    jumped.discard(n);
    for (std::int64_t i = 0; i < n; ++i)
        stepped.next();
    EXPECT_TRUE(jumped == stepped);
    EXPECT_EQ(jumped.next(), stepped.next());
}

INSTANTIATE_TEST_SUITE_P(Counts, GeneratorDiscard, ::testing::Values(-1, 0, 1, 2, 1'000'000, 300'000'000));

// Beyond what single calls can check: jumps add up, and the sequence repeats after 2^64 values.
TEST(Generator, JumpsAddUpAndComeBackAfterAFullPeriod)
{
    constexpr std::int64_t big = std::numeric_limits<std::int64_t>::max();
    game::Generator start, inPieces, atOnce;
    inPieces.discard(big / 3);
    inPieces.discard(big - big / 3);
    atOnce.discard(big);
    EXPECT_TRUE(inPieces == atOnce);

    atOnce.discard(big);
    atOnce.discard(2);  // 2 (2^63 - 1) + 2 = 2^64
    EXPECT_TRUE(atOnce == start);
}

}  // namespace
