// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The game as a value: copies and comparison, and the serialised game, read back whole or refused.
#include "game/frmtamblo.h"
#include "tests/support/scripted_source.h"
#include "tests/support/search.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using game::Frmtamblo;
using testsupport::fixedTour;


void enter(Frmtamblo& g, const std::vector<int>& cells)
{
    for (int c : cells)
        g.Lblruutu_Click(static_cast<std::int16_t>(c));
}

// Games played with the program's generator, each to a state of another kind.
struct Played {
    const char* name;
    std::function<void(Frmtamblo&)> play;
};

void loaded(Frmtamblo& g) { g.Form_Load(); }
void firstMove(Frmtamblo& g)
{
    loaded(g);
    enter(g, {37});
}
void levelWon(Frmtamblo& g)
{
    loaded(g);
    enter(g, fixedTour());
}
void nextLevel(Frmtamblo& g)
{
    levelWon(g);
    g.Tmr1_Ticks(12345);
    g.Cmdnext_Click();
}
int firstBlocked(const Frmtamblo& g)
{
    int c = 0;
    while (g.cells(c) == 0)
        ++c;
    return c;
}
void blockedFirstClick(Frmtamblo& g)
{
    nextLevel(g);
    enter(g, {firstBlocked(g)});
}
// Well into level index 1, off its longest path found.
void midLevel(Frmtamblo& g)
{
    nextLevel(g);
    std::mt19937_64 rng(3);
    const std::vector<int> path = testsupport::planLevel(g.cells(), 2000, 2, rng);
    enter(g, std::vector<int>(path.begin(), path.begin() + std::min<std::size_t>(path.size(), 12)));
}
// Eight jumps from cell 0 that leave cell 9 with no move: game over, a high score.
void lost(Frmtamblo& g)
{
    loaded(g);
    enter(g, {0, 3, 6, 24, 27, 57, 39, 9});
}
void quitAfterMoves(Frmtamblo& g)
{
    loaded(g);
    enter(g, {12, 15});
    g.Cmdquit_Click();
}
void newGameAfterLoss(Frmtamblo& g)
{
    lost(g);
    g.Cmdnew_Click();
    enter(g, {44});
}

const Played played[] = {
    {"constructed", [](Frmtamblo&) {}},
    {"loaded", loaded},
    {"firstMove", firstMove},
    {"levelWon", levelWon},
    {"nextLevel", nextLevel},
    {"blockedFirstClick", blockedFirstClick},
    {"midLevel", midLevel},
    {"lost", lost},
    {"quitAfterMoves", quitAfterMoves},
    {"newGameAfterLoss", newGameAfterLoss},
};

Frmtamblo playedTo(const Played& p)
{
    Frmtamblo g;
    p.play(g);
    return g;
}

class ByPlay : public ::testing::TestWithParam<Played> {};

INSTANTIATE_TEST_SUITE_P(States, ByPlay, ::testing::ValuesIn(played),
                         [](const auto& info) { return std::string(info.param.name); });

// A copy goes on as the game does, and the two stay equal through the same events.
TEST_P(ByPlay, ACopyIsEqualAndGoesOnAlike)
{
    Frmtamblo g = playedTo(GetParam());
    Frmtamblo copy = g;
    EXPECT_TRUE(copy == g);
    for (Frmtamblo* x : {&g, &copy}) {
        x->Tmr1_Ticks(7);
        if (x->Cmdnext.visible())
            x->Cmdnext_Click();
        for (int c = 0; c < 100; ++c)
            if (x->Lblruutu[c].enabled()) {
                x->Lblruutu_Click(static_cast<std::int16_t>(c));
                break;
            }
    }
    EXPECT_TRUE(copy == g);
    EXPECT_EQ(copy.serialise(), g.serialise());
}

TEST_P(ByPlay, ReadsBackAsItself)
{
    const Frmtamblo g = playedTo(GetParam());
    std::string why;
    const std::optional<Frmtamblo> back = Frmtamblo::restore(g.serialise(), &why);
    ASSERT_TRUE(back) << why << "\n" << g.serialise();
    EXPECT_TRUE(*back == g);
    EXPECT_EQ(back->serialise(), g.serialise());
    // What the front ends read beside the records.
    for (int c = 0; c < 100; ++c) {
        EXPECT_EQ(back->cellState(c), g.cellState(c)) << "cell " << c;
        EXPECT_EQ(back->refusal(c), g.refusal(c)) << "cell " << c;
    }
    for (int r = 0; r < 20; ++r)
        EXPECT_EQ(back->rowState(r), g.rowState(r)) << "row " << r;
    EXPECT_EQ(back->playerCell(), g.playerCell());
    EXPECT_EQ(back->playerMoves(), g.playerMoves());
    EXPECT_EQ(back->levelOver(), g.levelOver());
    EXPECT_EQ(back->abandoned(), g.abandoned());
    // A restored game is as if just loaded: nothing for the front end to redo, no event told.
    EXPECT_EQ(back->turn(), game::Turn{.level = g.level()});
    EXPECT_TRUE(back->cellStateChanges().none());
    back->forEachControl([](const auto& record) { EXPECT_EQ(record.changes(), 0u); });
}

// ---- Equality

TEST(Equality, LeavesOutWhatTheLastEventToldAndTheChangeMarks)
{
    Frmtamblo g = playedTo({"midLevel", midLevel});
    Frmtamblo shown = g;
    shown.clearChanges();
    shown.clearStateChanges();
    EXPECT_TRUE(shown == g);
    Frmtamblo noTicks = g;
    noTicks.Tmr1_Ticks(0);  // a turn of its own that changes nothing
    EXPECT_NE(noTicks.turn(), g.turn());
    EXPECT_TRUE(noTicks == g);
}

// Each a game that differs from the mid-level one in one thing only.
struct Difference {
    const char* name;
    std::function<void(Frmtamblo&)> change;
};

class Unequal : public ::testing::TestWithParam<Difference> {};

TEST_P(Unequal, WhenAnythingShownOrToComeDiffers)
{
    const Frmtamblo g = playedTo({"midLevel", midLevel});
    Frmtamblo other = g;
    GetParam().change(other);
    EXPECT_FALSE(other == g);
    EXPECT_FALSE(g == other);
}

INSTANTIATE_TEST_SUITE_P(
    OneThing, Unequal,
    ::testing::Values(
        // Only the random source's place: the next level start would block other cells.
        Difference{"aTick", [](Frmtamblo& g) { g.Tmr1_Timer(); }},
        Difference{"aMove",
                   [](Frmtamblo& g) {
                       for (int c = 0; c < 100; ++c)
                           if (g.Lblruutu[c].enabled())
                               return g.Lblruutu_Click(static_cast<std::int16_t>(c));
                   }},
        // The board's looks and the buttons change, the fields but `abandoned` stay.
        Difference{"quit", [](Frmtamblo& g) { g.Cmdquit_Click(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Equality, TellsSourcesOfTheSameKindApartByWhereTheyStand)
{
    auto scripted = [](std::vector<int> cells) { return Frmtamblo(testsupport::drawing(cells)); };
    EXPECT_TRUE(scripted({1, 2}) == scripted({1, 2}));
    EXPECT_FALSE(scripted({1, 2}) == scripted({1, 3}));
    EXPECT_FALSE(Frmtamblo(std::make_unique<game::Generator>(5)) == Frmtamblo(std::make_unique<game::Generator>(6)));
    // A source of another kind, even one that hands out the same values.
    EXPECT_FALSE(Frmtamblo() == Frmtamblo(std::make_unique<testsupport::ScriptedSource>()));
}

// What is left of a moved game is still a value: copied, compared, given a game anew.
TEST(Equality, HoldsForWhatAMoveLeaves)
{
    Frmtamblo g = playedTo({"firstMove", firstMove});
    const Frmtamblo moved = std::move(g);
    const Frmtamblo copy = g;  // NOLINT(bugprone-use-after-move)
    EXPECT_TRUE(copy == g);
    EXPECT_FALSE(copy == moved);
    g = moved;
    EXPECT_TRUE(g == moved);
}

// ---- Refused

// The first move of the first game, written out: every rule below breaks one thing of it.
std::string firstMoveText()
{
    return playedTo({"firstMove", firstMove}).serialise();
}

struct Broken {
    const char* name;
    std::function<std::string()> text;
    std::string from, to;  // the first `from` in text() becomes `to`
    std::string why;       // a part of the error
};

class Refused : public ::testing::TestWithParam<Broken> {};

TEST_P(Refused, WithWhatIsWrong)
{
    const Broken& b = GetParam();
    std::string text = b.text();
    const std::size_t at = text.find(b.from);
    ASSERT_NE(at, std::string::npos) << b.from << " in\n" << text;
    text.replace(at, b.from.size(), b.to);
    std::string why;
    EXPECT_FALSE(Frmtamblo::restore(text, &why)) << text;
    EXPECT_NE(why.find(b.why), std::string::npos) << why;
    EXPECT_EQ(why.rfind("not a Tamblo II game: ", 0), 0u) << why;
}

std::string levelWonText() { return playedTo({"levelWon", levelWon}).serialise(); }
std::string nextLevelText() { return playedTo({"nextLevel", nextLevel}).serialise(); }
std::string quitText() { return playedTo({"quitAfterMoves", quitAfterMoves}).serialise(); }

INSTANTIATE_TEST_SUITE_P(
    Rules, Refused,
    ::testing::Values(
        Broken{"aNewerVersion", firstMoveText, "tamblo2-game 1", "tamblo2-game 2", "version \"2\""},
        Broken{"anotherForm", firstMoveText, "tamblo2-game", "tamblo3-game", "\"tamblo2-game\" expected"},
        Broken{"aLevelBeyondTheLast", firstMoveText, "level 0 ", "level 20 ", "level 20 is not in 0..19"},
        Broken{"aNumberWithALeadingZero", firstMoveText, "position 37", "position 037", "is not a number"},
        Broken{"aSignedNumber", firstMoveText, "position 37", "position +37", "is not a number"},
        Broken{"aMoveCheckInTheMiddle", firstMoveText, "movecount 0", "movecount 3", "movecount 3 is not in 0..0"},
        Broken{"aScoreThatIsNotTheCellsEntered", firstMoveText, "points 1 ", "points 2 ", "the score of level index 0"},
        Broken{"aTotalThatIsNotTheSum", firstMoveText, " 0 1\nrows", " 0 2\nrows", "the total is not the sum"},
        Broken{"aRowWonTooSoon", firstMoveText, "rows C", "rows W", "row 0 is won with fewer than 90 cells filled"},
        Broken{"aRowToComePlayed", firstMoveText, "rows CT", "rows CC", "row 1 is not a level to come"},
        Broken{"aRowStateThatIsNone", firstMoveText, "rows C", "rows X", "is no row state"},
        Broken{"tooFewRows", firstMoveText, "rows CT", "rows C", "19 letters for 20 rows"},
        Broken{"quitHiddenInPlay", firstMoveText, "shown 0 0 0 1 0", "shown 0 0 0 0 0", "Quit is hidden on a level in play"},
        Broken{"newGameWithNoQuitBefore", firstMoveText, "shown 0 0 0 1 0", "shown 0 1 0 1 0",
               "New game shows on a first level in play"},
        Broken{"noMoreMovesWithoutNewGame", firstMoveText, "shown 0 0 0 1 0", "shown 1 0 0 1 0",
               "\"No more moves!\" shows without New game"},
        Broken{"aHighScoreBeforeAnyEnd", firstMoveText, "shown 0 0 0 1 0", "shown 0 0 0 1 1",
               "the high score shows before any game ended"},
        Broken{"aFlagThatIsNotOne", firstMoveText, "shown 0 0 0 1 0", "shown 0 0 0 2 0", "is not in 0..1"},
        Broken{"abandonedWithMovesOffered", firstMoveText, "abandoned 0", "abandoned 1", "on an abandoned board"},
        Broken{"aScriptedSource", firstMoveText, "random pcg32 853c49e6748fea9b", "random other 0", "cannot be restored"},
        Broken{"aShortGeneratorState", firstMoveText, "853c49e6748fea9b", "853c49e6748fea9", "16 hexadecimal digits"},
        Broken{"aGeneratorStateNotHex", firstMoveText, "853c49e6748fea9b", "853c49e6748fea9g", "16 hexadecimal digits"},
        Broken{"theEnteredCellEnabled", firstMoveText, "@y", "@Y", "cell 37 takes a press after a move"},
        Broken{"aTargetNotGreen", firstMoveText, "+G", ".f", "is a free target of the player's cell and not green"},
        Broken{"aFreeCellRed", firstMoveText, ".f", ".r", "is free and coloured as a filled one"},
        Broken{"aSecondPlayer", firstMoveText, ".f", "@f", "the filled count of the level differs"},
        Broken{"aCellThatIsNone", firstMoveText, ".f", ".x", "is no cell"},
        Broken{"aDrawBeforeAnyLevelStart", firstMoveText, "drawncell 0", "drawncell 5", "a cell drawn before any"},
        Broken{"aDrawLeftUnfinished", firstMoveText, "blockcount 0", "blockcount 5", "blockplaced differs from blockcount"},
        Broken{"aDrawOfAnotherLevel", nextLevelText, "blockcount 5 blockplaced 5", "blockcount 10 blockplaced 10",
               "is not what a start of level index 1 blocks"},
        Broken{"nextLevelHiddenOnAWonLevel", levelWonText, "shown 0 0 1 0 0", "shown 0 0 0 0 0",
               "Next level is hidden on a won level"},
        Broken{"anAbandonedGameWithoutNewGame", quitText, "shown 0 1 0 0 0", "shown 0 0 0 0 0",
               "New game is hidden on an abandoned game"},
        Broken{"moreAfterTheGame", [] { return firstMoveText() + "x"; }, "", "", "more text after the game"},
        Broken{"aTab", firstMoveText, " ", "\t", "a byte that is no part of the form"},
        Broken{"twoBlanks", firstMoveText, " ", "  ", "an empty word"},
        Broken{"cutShort", firstMoveText, "\nrows", "", "\"rows\" expected"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Fuzzed

// An accepted text is a game the rules go on from: written again it reads back as itself, and every
// move and button from it leaves a game that reads back too.
void expectAGame(const Frmtamblo& g, const std::string& from)
{
    std::string why;
    const std::optional<Frmtamblo> again = Frmtamblo::restore(g.serialise(), &why);
    ASSERT_TRUE(again && *again == g) << why << "\nread from\n" << from;
    auto goesOn = [&](auto&& event) {
        Frmtamblo next = g;
        event(next);
        EXPECT_TRUE(Frmtamblo::restore(next.serialise(), &why)) << why << "\nafter an event on\n" << from;
    };
    for (int c = 0; c < 100; ++c)
        if (g.Lblruutu[c].enabled())
            goesOn([c](Frmtamblo& n) { n.Lblruutu_Click(static_cast<std::int16_t>(c)); });
    if (g.Cmdnew.visible())
        goesOn([](Frmtamblo& n) { n.Cmdnew_Click(); });
    if (g.Cmdnext.visible())
        goesOn([](Frmtamblo& n) { n.Cmdnext_Click(); });
    if (g.Cmdquit.visible())
        goesOn([](Frmtamblo& n) { n.Cmdquit_Click(); });
}

// Refused, or a game; never anything between.
void expectRefusedOrAGame(const std::string& text)
{
    std::string why = "untouched";
    const std::optional<Frmtamblo> g = Frmtamblo::restore(text, &why);
    if (g) {
        EXPECT_EQ(why, "untouched");
        expectAGame(*g, text);
    } else {
        EXPECT_NE(why, "untouched");
    }
}

TEST(Fuzzed, EveryTruncationIsRefusedButTheLastLineEnd)
{
    const std::string text = playedTo({"midLevel", midLevel}).serialise();
    for (std::size_t n = 0; n + 1 < text.size(); ++n)
        EXPECT_FALSE(Frmtamblo::restore(text.substr(0, n))) << n << " bytes";
    EXPECT_TRUE(Frmtamblo::restore(text.substr(0, text.size() - 1)));
}

TEST(Fuzzed, EverySingleByteMutationIsRefusedOrAGame)
{
    for (const Played& p : {Played{"midLevel", midLevel}, Played{"quitAfterMoves", quitAfterMoves}}) {
        const std::string text = playedTo(p).serialise();
        long accepted = 0;
        for (std::size_t at = 0; at < text.size(); ++at)
            for (int byte = 0; byte < 256; ++byte) {
                if (static_cast<unsigned char>(text[at]) == byte)
                    continue;
                std::string mutated = text;
                mutated[at] = static_cast<char>(byte);
                const bool before = !HasFailure();
                expectRefusedOrAGame(mutated);
                accepted += Frmtamblo::restore(mutated).has_value();
                if (before && HasFailure())
                    return;  // one mutation's report is enough
            }
        // The generator's state, the high score and a few more are free; the rules hold the rest.
        EXPECT_GT(accepted, 0) << p.name;
        EXPECT_LT(accepted, static_cast<long>(text.size()) * 4) << p.name;
    }
}

TEST(Fuzzed, RandomTextsAndShuffledWordsAreRefusedOrAGame)
{
    std::mt19937_64 rng(22);
    const std::string text = playedTo({"midLevel", midLevel}).serialise();
    std::vector<std::string> words;
    for (std::size_t at = 0, end; at < text.size(); at = end + 1) {
        end = text.find_first_of(" \n", at);
        if (end == std::string::npos)
            end = text.size();
        words.push_back(text.substr(at, end - at));
    }
    for (int round = 0; round < 3000; ++round) {
        std::string input;
        switch (round % 3) {
        case 0:  // bytes of any kind
            for (std::size_t n = rng() % 700; n > 0; --n)
                input += static_cast<char>(rng() % 256);
            break;
        case 1:  // the game's own words, swapped about
        {
            std::vector<std::string> w = words;
            for (int k = 1 + static_cast<int>(rng() % 4); k > 0; --k)
                std::swap(w[rng() % w.size()], w[rng() % w.size()]);
            for (const std::string& s : w)
                input += s + (rng() % 8 ? " " : "\n");
            break;
        }
        default:  // the text with a run of it dropped or doubled
        {
            const std::size_t from = rng() % text.size(), length = rng() % 40;
            input = rng() % 2 ? text.substr(0, from) + text.substr(std::min(text.size(), from + length))
                              : text.substr(0, from) + text.substr(from, length) + text.substr(from);
        }
        }
        expectRefusedOrAGame(input);
        if (HasFailure())
            return;
    }
}

}  // namespace
