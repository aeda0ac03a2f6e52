// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The rules and the flow of a game, driven through the game library alone.
#include "game/frmtamblo.h"
#include "game/moverule.h"
#include "game/random.h"
#include "tests/support/winnable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

using game::Frmtamblo;
using layout::buttonFace;
using layout::green;
using layout::red;
using layout::yellow;

// Hands out the given cells as the draw's values, then the fixed sequence.
class ScriptedSource : public game::RandomSource {
public:
    explicit ScriptedSource(std::vector<int> cells, int* calls = nullptr) : m_cells(std::move(cells)), m_calls(calls) {}
    float next() override
    {
        if (m_calls)
            ++*m_calls;
        if (m_next < m_cells.size())
            return testsupport::WinnableSource::valueFor(m_cells[m_next++]);
        return m_rest.next();
    }

private:
    std::vector<int> m_cells;
    std::size_t m_next = 0;
    int* m_calls;
    game::Generator m_rest;
};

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
        movecountAtJatko.push_back(movecount);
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

struct Buttons {
    bool quit, newGame, next, noMore;
    bool operator==(const Buttons&) const = default;
};

Buttons buttonsOf(const Frmtamblo& g)
{
    return {g.Cmdquit.visible(), g.Cmdnew.visible(), g.Cmdnext.visible(), g.Lblnomore.visible()};
}

std::ostream& operator<<(std::ostream& os, const Buttons& b)
{
    return os << "quit " << b.quit << ", new " << b.newGame << ", next " << b.next << ", no more " << b.noMore;
}

void expectRowColour(const Frmtamblo& g, int row, layout::Colour colour)
{
    EXPECT_EQ(g.Lbltaso[row].foreColor(), colour) << "row " << row;
    EXPECT_EQ(g.Lblmaara[row].foreColor(), colour) << "row " << row;
    EXPECT_EQ(g.Lblprosentti[row].foreColor(), colour) << "row " << row;
    EXPECT_EQ(g.Lblpisteet[row].foreColor(), colour) << "row " << row;
}

// Starts level index `level` through Next level, as a player who won every level before.
void startLevel(Frmtamblo& g, int level)
{
    while (g.level < level)
        g.Cmdnext_Click();
}

// ---- State at load

TEST(Load, LeavesEveryFieldZeroAndTheBoardFreeEnabledAndButtonFace)
{
    Frmtamblo g;
    g.Form_Load();
    EXPECT_TRUE(std::all_of(g.cells.begin(), g.cells.end(), [](auto v) { return v == 0; }));
    EXPECT_TRUE(std::all_of(g.filled.begin(), g.filled.end(), [](auto v) { return v == 0; }));
    EXPECT_TRUE(std::all_of(g.points.begin(), g.points.end(), [](auto v) { return v == 0; }));
    EXPECT_EQ(g.level, 0);
    EXPECT_EQ(g.position, 0);
    EXPECT_EQ(g.movecount, 0);
    EXPECT_EQ(g.highscore, 0);
    EXPECT_EQ(g.blockcount, 0);
    EXPECT_EQ(g.blockplaced, 0);
    EXPECT_EQ(g.drawncell, 0.0f);
    EXPECT_EQ(cellsColoured(g, buttonFace), allCells());
    EXPECT_EQ(enabledCells(g), allCells());
    EXPECT_EQ(buttonsOf(g), (Buttons{true, false, false, false}));
    EXPECT_FALSE(g.Lblhigh1.visible());
    EXPECT_FALSE(g.Lblhigh2.visible());
    EXPECT_EQ(g.Tmr1.interval, 2);
    EXPECT_TRUE(g.Tmr1.enabled);
}

// On a game object in some other state, the load handler's five steps set exactly their fields.
TEST(Load, PaintsTheBoardAndResetsItsFieldsAndNothingElse)
{
    Frmtamblo g;
    g.Lblruutu_Click(44);
    g.cells[7] = 1;
    g.filled.fill(7);
    g.points.fill(3);
    g.level = 5;
    g.movecount = 3;
    g.highscore = 9;
    g.blockcount = 25;
    g.blockplaced = 25;
    g.drawncell = 17.0f;
    g.Lblnomore.setVisible(true);
    std::vector<bool> enabled;
    for (const auto& cell : g.Lblruutu)
        enabled.push_back(cell.enabled());

    g.Form_Load();
    EXPECT_EQ(cellsColoured(g, buttonFace), allCells());
    EXPECT_TRUE(std::all_of(g.filled.begin(), g.filled.end(), [](auto v) { return v == 0; }));
    EXPECT_EQ(g.movecount, 0);
    EXPECT_EQ(g.level, 0);
    EXPECT_EQ(g.highscore, 0);
    // Not the load handler's to set:
    EXPECT_EQ(g.cells[44], 1);
    EXPECT_EQ(g.cells[7], 1);
    EXPECT_TRUE(std::all_of(g.points.begin(), g.points.end(), [](auto v) { return v == 3; }));
    EXPECT_EQ(g.position, 44);
    EXPECT_EQ(g.blockcount, 25);
    EXPECT_EQ(g.blockplaced, 25);
    EXPECT_EQ(g.drawncell, 17.0f);
    EXPECT_TRUE(g.Lblnomore.visible());
    EXPECT_EQ(g.Lblpisteet[20].caption(), " 1");
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(g.Lblruutu[i].enabled(), enabled[i]) << "cell " << i;
}

TEST(Load, TheTableShowsLevelsFilledCountsAndZeroScores)
{
    Frmtamblo g;
    g.Form_Load();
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

// On an empty board the first click shows exactly the cell's targets, and the turn goes on.
TEST_P(FirstClick, ColoursGreenAndEnablesExactlyTheTargets)
{
    const TargetCase& c = GetParam();
    Probe g;
    g.Lblruutu_Click(static_cast<std::int16_t>(c.cell));
    EXPECT_EQ(cellsColoured(g, green), c.targets);
    EXPECT_EQ(enabledCells(g), c.targets);
    EXPECT_EQ(cellsColoured(g, yellow), std::set<int>{c.cell});
    ASSERT_EQ(g.movecountAtJatko.size(), 1u);
    EXPECT_EQ(g.movecountAtJatko[0], static_cast<int>(c.targets.size()));
    EXPECT_EQ(g.movecount, 0);
    EXPECT_EQ(buttonsOf(g), (Buttons{true, false, false, false}));
}

INSTANTIATE_TEST_SUITE_P(EdgeCells, FirstClick,
                         ::testing::Values(TargetCase{0, {3, 22, 30}}, TargetCase{2, {5, 20, 24, 32}},
                                           TargetCase{8, {5, 26, 38}}, TargetCase{9, {6, 27, 39}},
                                           TargetCase{17, {14, 35, 39, 47}}, TargetCase{27, {5, 9, 24, 45, 49, 57}},
                                           TargetCase{45, {15, 23, 27, 42, 48, 63, 67, 75}},
                                           TargetCase{70, {40, 52, 73, 92}}, TargetCase{99, {69, 77, 96}}),
                         [](const auto& info) { return "cell" + std::to_string(info.param.cell); });

TEST(MoveCheck, SkipsFilledTargetsAndJumpsOverFilledCells)
{
    Probe g;
    for (int filled : {23, 63, 35, 25, 44, 46})  // two targets, and cells lying between 45 and its targets
        g.cells[filled] = 1;
    g.Lblruutu_Click(45);
    EXPECT_EQ(cellsColoured(g, green), (std::set<int>{15, 27, 42, 48, 67, 75}));
    EXPECT_EQ(cellsColoured(g, red), (std::set<int>{23, 25, 35, 44, 46, 63}));
    EXPECT_EQ(g.movecountAtJatko, std::vector<int>{6});
}

TEST(MoveCheck, CountsTargetsFromCellsAloneAndRunsTheTurnEvaluationOnceForAnyPosition)
{
    for (int position : {0, 4, 5, 94, 95, 99, -1, 100, -32768, 32767}) {
        Probe g;
        g.cells[96] = 1;
        g.Lblruutu[69].setBackColor(green);  // already green counts like any free target
        g.position = static_cast<std::int16_t>(position);
        g.tarkistus();
        const auto inBoard = position >= 0 && position < 100;
        int free = 0;
        if (inBoard)
            for (auto t : game::moveTargets(position))
                free += g.cells[t] == 0;
        EXPECT_EQ(g.movecountAtJatko, std::vector<int>{free}) << "position " << position;
        if (!inBoard) {
            EXPECT_EQ(cellsColoured(g, green), std::set<int>{69}) << "position " << position;
        }
    }
}

// ---- The player's move

TEST(PlayerMove, FirstClickAfterLoadEntersTheCellAndScoresIt)
{
    Probe g;
    g.Lblruutu_Click(37);
    EXPECT_EQ(g.cells[37], 1);
    EXPECT_EQ(g.filled[0], 1);
    EXPECT_EQ(g.points[0], 1);
    EXPECT_EQ(g.points[20], 1);
    EXPECT_EQ(g.position, 37);
    EXPECT_EQ(g.Lblmaara[0].caption(), " 1");
    EXPECT_EQ(g.Lblpisteet[0].caption(), " 1");
    EXPECT_EQ(g.Lblpisteet[20].caption(), " 1");
    const auto targets = game::moveTargets(37);
    std::set<int> free = allCells();
    free.erase(37);
    for (auto t : targets)
        free.erase(t);
    EXPECT_EQ(cellsColoured(g, buttonFace), free);
}

TEST(PlayerMove, SecondClickOnAGreenCellMovesThePlayerOn)
{
    Probe g;
    g.Lblruutu_Click(0);   // greens 3, 22, 30
    g.Lblruutu_Click(22);
    EXPECT_EQ(cellsColoured(g, red), std::set<int>{0});
    EXPECT_EQ(cellsColoured(g, yellow), std::set<int>{22});
    std::set<int> expected;
    for (auto t : game::moveTargets(22))
        if (t != 0)
            expected.insert(t);
    EXPECT_EQ(cellsColoured(g, green), expected);
    EXPECT_EQ(enabledCells(g), expected);
    EXPECT_FALSE(expected.count(3) || expected.count(30));  // the other greens went back to button face
    EXPECT_EQ(g.Lblruutu[3].backColor(), buttonFace);
    EXPECT_EQ(g.Lblpisteet[20].caption(), " 2");
}

TEST(PlayerMove, ClickOnAFilledCellEntersNothingButMovesThePlayerThere)
{
    // Level indexes 1 and 2 block 5 and 10 cells; level index 3 blocks 15, 44 among them.
    std::vector<int> draws{1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (int cell : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 44})
        draws.push_back(cell);
    Probe g(std::make_unique<ScriptedSource>(draws));
    g.Cmdnext_Click();
    g.Cmdnext_Click();
    g.Cmdnext_Click();
    ASSERT_EQ(g.level, 3);
    ASSERT_EQ(g.cells[44], 1);
    const std::int16_t totalBefore = g.points[20];
    g.Lblruutu_Click(44);
    EXPECT_EQ(g.filled[3], 15);
    EXPECT_EQ(g.points[3], 0);
    EXPECT_EQ(g.points[20], totalBefore);
    EXPECT_EQ(g.Lblmaara[3].caption(), " 15");
    EXPECT_EQ(g.position, 44);
    EXPECT_EQ(enabledCells(g), allCells());
    std::set<int> expected;
    for (auto t : game::moveTargets(44))
        if (g.cells[t] == 0)
            expected.insert(t);
    EXPECT_EQ(cellsColoured(g, green), expected);

    g.Lblruutu_Click(99);  // any free cell may be entered next, reachable or not
    EXPECT_EQ(g.filled[3], 16);
    EXPECT_EQ(g.Lblmaara[3].caption(), " 16");
    EXPECT_EQ(g.Lblpisteet[3].caption(), " 1");
    EXPECT_EQ(g.points[20], totalBefore + 1);
    EXPECT_EQ(g.Lblruutu[44].backColor(), red);
}

// ---- The turn evaluation

struct EndCase {
    const char* name;
    int level;
    int filled;
    int movecount;
    Buttons buttons;  // from Playing
    layout::Colour row;
    bool highScoreRun;
};

class TurnEvaluation : public ::testing::TestWithParam<EndCase> {};

TEST_P(TurnEvaluation, EndsTheLevelOnlyWhenNoMoveIsLeft)
{
    const EndCase& c = GetParam();
    Probe g;
    g.level = static_cast<std::int16_t>(c.level);
    g.filled[c.level] = static_cast<std::int16_t>(c.filled);
    g.points[20] = 12;
    g.movecount = static_cast<std::int16_t>(c.movecount);
    g.Lbltaso[c.level].setForeColor(yellow);
    g.Lblmaara[c.level].setForeColor(yellow);
    g.Lblprosentti[c.level].setForeColor(yellow);
    g.Lblpisteet[c.level].setForeColor(yellow);
    g.jatko();
    EXPECT_EQ(buttonsOf(g), c.buttons);
    expectRowColour(g, c.level, c.row);
    EXPECT_EQ(g.highscore, c.highScoreRun ? 12 : 0);
    EXPECT_EQ(g.Lblhigh1.visible(), c.highScoreRun);
    EXPECT_EQ(g.movecount, 0);
    EXPECT_EQ(g.level, c.level);
    EXPECT_EQ(g.filled[c.level], c.filled);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, TurnEvaluation,
    ::testing::Values(EndCase{"movesLeft", 4, 20, 3, {true, false, false, false}, yellow, false},
                      EndCase{"lostWith89", 0, 89, 0, {false, true, false, true}, yellow, true},
                      EndCase{"wonWith90", 0, 90, 0, {false, false, true, false}, green, false},
                      EndCase{"level17From85Lost", 17, 89, 0, {false, true, false, true}, yellow, true},
                      EndCase{"level17Won", 17, 90, 0, {false, false, true, false}, green, false},
                      EndCase{"level18AlwaysWon", 18, 90, 0, {false, false, true, false}, green, false},
                      EndCase{"level18Full", 18, 100, 0, {false, false, true, false}, green, false},
                      EndCase{"lastLevelEnds", 19, 95, 0, {false, true, false, true}, green, true},
                      EndCase{"lastLevelEndsWhateverFilled", 19, 40, 0, {false, true, false, true}, green, true},
                      EndCase{"lastLevelGoesOn", 19, 97, 1, {true, false, false, false}, yellow, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HighScore, IsSetOnlyByAStrictlyGreaterTotalAtTheEndOfAGame)
{
    Probe g;
    auto endGameWith = [&g](int total) {
        g.Cmdnew_Click();
        g.points[20] = static_cast<std::int16_t>(total);
        g.filled[0] = 10;
        g.jatko();
    };
    endGameWith(0);  // equal to the high score of 0: the labels stay hidden
    EXPECT_FALSE(g.Lblhigh1.visible());
    EXPECT_FALSE(g.Lblhigh2.visible());

    endGameWith(37);
    EXPECT_EQ(g.highscore, 37);
    EXPECT_EQ(g.Lblhigh2.caption(), " 37");
    EXPECT_TRUE(g.Lblhigh1.visible());
    EXPECT_TRUE(g.Lblhigh2.visible());

    g.Lblhigh2.clearChanges();
    endGameWith(37);
    EXPECT_EQ(g.highscore, 37);
    EXPECT_EQ(g.Lblhigh2.changes(), 0u);

    // A won level and a quit game are not ends of a game.
    g.Cmdnew_Click();
    g.points[20] = 80;
    g.filled[0] = 95;
    g.jatko();
    EXPECT_EQ(g.highscore, 37);
    g.Cmdquit_Click();
    EXPECT_EQ(g.highscore, 37);

    endGameWith(38);
    EXPECT_EQ(g.highscore, 38);
    EXPECT_EQ(g.Lblhigh2.caption(), " 38");

    g.Cmdnew_Click();  // survives New game, labels and all
    EXPECT_EQ(g.highscore, 38);
    EXPECT_TRUE(g.Lblhigh1.visible());
    EXPECT_EQ(g.Lblhigh2.caption(), " 38");
}

// A level whose every target is filled: click `start`, a free cell whose targets were all blocked.
TEST(TurnEvaluation, AMoveThatLeavesNoTargetEndsTheLevelWithTheBoardDisabled)
{
    for (int filledBefore : {88, 89}) {
        Probe g;
        int count = 0;
        for (int i = 0; i < 100 && count < filledBefore; ++i)
            if (i != 45) {
                g.cells[i] = 1;
                ++count;
            }
        g.filled[0] = static_cast<std::int16_t>(filledBefore);
        g.Lblruutu_Click(45);
        EXPECT_TRUE(enabledCells(g).empty());
        if (filledBefore + 1 < 90)
            EXPECT_EQ(buttonsOf(g), (Buttons{false, true, false, true}));
        else
            EXPECT_EQ(buttonsOf(g), (Buttons{false, false, true, false}));
    }
}

// ---- New game, next level, quit

TEST(Buttons, QuitDisablesTheBoardAndNewGameGivesBackTheTableAtLoad)
{
    Probe g;
    Frmtamblo atLoad;
    atLoad.Form_Load();
    g.Lblruutu_Click(12);
    g.Lblruutu_Click(game::moveTargets(12)[0]);
    const auto colours = [&] {
        std::vector<layout::Colour> c;
        for (const auto& cell : g.Lblruutu)
            c.push_back(cell.backColor());
        return c;
    }();
    g.Cmdquit_Click();
    EXPECT_EQ(buttonsOf(g), (Buttons{false, true, false, false}));
    EXPECT_TRUE(enabledCells(g).empty());
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(g.Lblruutu[i].backColor(), colours[i]);
    EXPECT_EQ(g.Lblpisteet[20].caption(), " 2");

    const std::int16_t position = g.position;
    g.Cmdnew_Click();
    EXPECT_EQ(buttonsOf(g), (Buttons{true, false, false, false}));
    EXPECT_EQ(enabledCells(g), allCells());
    EXPECT_EQ(cellsColoured(g, buttonFace), allCells());
    EXPECT_EQ(g.position, position);
    EXPECT_EQ(g.level, 0);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(g.filled[i], 5 * i);
        EXPECT_EQ(g.Lblmaara[i].caption(), atLoad.Lblmaara[i].caption());
        EXPECT_EQ(g.Lblpisteet[i].caption(), atLoad.Lblpisteet[i].caption());
        expectRowColour(g, i, atLoad.Lbltaso[i].foreColor());
    }
    EXPECT_TRUE(std::all_of(g.points.begin(), g.points.end(), [](auto v) { return v == 0; }));
    EXPECT_TRUE(std::all_of(g.cells.begin(), g.cells.end(), [](auto v) { return v == 0; }));
    EXPECT_EQ(g.Lblpisteet[20].caption(), " 0");
}

TEST(Buttons, EachChangesOnlyTheVisibilityItsStepsName)
{
    Probe g;
    // Show everything, then see what each handler leaves alone.
    for (game::Control* c : {&g.Cmdnew, &g.Cmdnext, &g.Cmdquit, &g.Lblnomore})
        c->setVisible(true);
    g.Cmdquit_Click();
    EXPECT_EQ(buttonsOf(g), (Buttons{false, true, true, true}));
    g.Cmdnew_Click();
    EXPECT_EQ(buttonsOf(g), (Buttons{true, false, true, false}));
    g.Cmdnew.setVisible(true);
    g.Lblnomore.setVisible(true);
    g.Cmdnext_Click();
    EXPECT_EQ(buttonsOf(g), (Buttons{true, true, false, true}));
}

TEST(Buttons, NextLevelFromLevel19TurnsRow20YellowAndBlocks95Cells)
{
    Probe g;
    startLevel(g, 18);
    g.Lbltaso[18].setForeColor(green);
    g.Lblmaara[18].setForeColor(green);
    g.Lblprosentti[18].setForeColor(green);
    g.Lblpisteet[18].setForeColor(green);
    g.Cmdnext_Click();
    EXPECT_EQ(g.level, 19);
    expectRowColour(g, 19, yellow);
    expectRowColour(g, 18, green);
    EXPECT_EQ(cellsColoured(g, red).size(), 95u);
    EXPECT_EQ(enabledCells(g), allCells());
}

// ---- Blocked first clicks: the board stays clickable

TEST(BlockedFirstClick, WithNothingReachableEndsTheGameButLeavesTheBoardClickable)
{
    // Level index 1 blocks 0 and its targets 3, 22, 30, and 50.
    Probe g(std::make_unique<ScriptedSource>(std::vector<int>{0, 3, 22, 30, 50}));
    g.Cmdnext_Click();
    g.Lblruutu_Click(0);
    EXPECT_EQ(buttonsOf(g), (Buttons{false, true, false, true}));
    EXPECT_EQ(enabledCells(g), allCells());
    EXPECT_EQ(g.points[1], 0);
    EXPECT_EQ(g.highscore, 0);  // nothing scored, nothing beaten

    // Play goes on: an ordinary move disables the board again.
    g.Lblruutu_Click(99);
    EXPECT_EQ(g.points[1], 1);
    EXPECT_EQ(enabledCells(g), (std::set<int>{69, 77, 96}));
}

TEST(BlockedFirstClick, OnLevelIndex18WithNothingReachableWinsAtOnce)
{
    // 18 × 5 = 90 blocked: cell 0 and its targets first, then any others.
    std::vector<int> blocked{0, 3, 22, 30};
    for (int c = 1; static_cast<int>(blocked.size()) < 90; ++c)
        if (std::find(blocked.begin(), blocked.end(), c) == blocked.end())
            blocked.push_back(c);
    Probe h(std::make_unique<ScriptedSource>(blocked));
    h.level = 17;
    h.Cmdnext_Click();
    ASSERT_EQ(h.level, 18);
    h.Lblruutu_Click(0);
    EXPECT_EQ(buttonsOf(h), (Buttons{false, false, true, false}));
    expectRowColour(h, 18, green);
    EXPECT_EQ(h.points[18], 0);
    EXPECT_EQ(enabledCells(h), allCells());
}

TEST(BlockedFirstClick, CanLeaveNewGameAndNextLevelShowingTogether)
{
    // Level index 1: 0 is cut off, the rest of the board is free to play.
    Probe g(std::make_unique<ScriptedSource>(std::vector<int>{0, 3, 22, 30, 50}));
    g.Cmdnext_Click();
    g.Lblruutu_Click(0);
    ASSERT_TRUE(g.Cmdnew.visible());
    g.filled[1] = 89;  // as if the player had filled the board since
    for (int i = 0; i < 100; ++i)
        if (i != 45)
            g.cells[i] = 1;
    g.Lblruutu_Click(45);
    EXPECT_EQ(buttonsOf(g), (Buttons{false, true, true, true}));
}

// ---- The draw of blocked cells and the random source

class LevelStart : public ::testing::TestWithParam<int> {};

TEST_P(LevelStart, Blocks5TimesLevelDistinctCellsAmong0To98AndLeavesAllEnabled)
{
    const int level = GetParam();
    Probe g;
    startLevel(g, level);
    const auto blocked = cellsColoured(g, red);
    EXPECT_EQ(static_cast<int>(blocked.size()), 5 * level);
    EXPECT_EQ(g.filled[level], 5 * level);
    EXPECT_EQ(g.blockcount, 5 * level);
    EXPECT_EQ(g.blockplaced, 5 * level);
    EXPECT_EQ(std::count(g.cells.begin(), g.cells.end(), 1), 5 * level);
    for (int c : blocked)
        EXPECT_EQ(g.cells[c], 1);
    EXPECT_EQ(g.cells[99], 0);
    EXPECT_EQ(enabledCells(g), allCells());
    EXPECT_EQ(g.points[level], 0);
    expectRowColour(g, level, yellow);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelStart, ::testing::Values(1, 2, 10, 18, 19));

TEST(Draw, RedrawsAnAlreadyBlockedCellWithoutCountingIt)
{
    int calls = 0;
    Probe g(std::make_unique<ScriptedSource>(std::vector<int>{7, 7, 8, 7, 9, 8, 10, 11}, &calls));
    g.Cmdnext_Click();
    EXPECT_EQ(cellsColoured(g, red), (std::set<int>{7, 8, 9, 10, 11}));
    EXPECT_EQ(calls, 8);
    EXPECT_EQ(g.drawncell, 11.0f);
}

TEST(Draw, TheLargestValueBelowOneStillDrawsCell98)
{
    class Top : public game::RandomSource {
    public:
        float next() override { return first ? (first = false, std::nextafter(1.0f, 0.0f)) : rest.next(); }
        bool first = true;
        game::Generator rest;
    };
    Probe g(std::make_unique<Top>());
    g.Cmdnext_Click();
    EXPECT_EQ(g.cells[98], 1);
    EXPECT_EQ(g.cells[99], 0);
}

TEST(Draw, DependsOnTheTicksThatCameBefore)
{
    auto layoutAfterTicks = [](int ticks) {
        Probe g;
        for (int i = 0; i < ticks; ++i)
            g.Tmr1_Timer();
        g.Cmdnext_Click();
        return cellsColoured(g, red);
    };
    EXPECT_EQ(layoutAfterTicks(500), layoutAfterTicks(500));
    EXPECT_NE(layoutAfterTicks(500), layoutAfterTicks(501));
    EXPECT_NE(layoutAfterTicks(0), layoutAfterTicks(1));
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

}  // namespace
