// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The page's bindings where only a scripted draw leads: a blocked first click that ends level 2 at once
// on a board still clickable, then a win on it, and what Alt+N, the focus and the words do there.
#include "game/moverule.h"
#include "tests/support/search.h"
#include "tests/support/scripted_source.h"
#include "web/bindings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::vector<std::string>> parsed(const std::string& updates)
{
    std::vector<std::vector<std::string>> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = updates.find('\n', at)) != std::string::npos; at = end + 1) {
        std::vector<std::string> fields;
        std::size_t from = at;
        for (std::size_t tab; (tab = updates.find('\t', from)) < end; from = tab + 1)
            fields.push_back(updates.substr(from, tab - from));
        fields.push_back(updates.substr(from, end - from));
        lines.push_back(fields);
    }
    return lines;
}

std::vector<std::string> all(const std::string& updates, const std::string& op)
{
    std::vector<std::string> found;
    for (const auto& line : parsed(updates))
        if (line[0] == op)
            found.push_back(op == "say" ? line[2] : line[1]);
    return found;
}

// Plays on from `start` along a long path and then any move left; the last press's updates.
std::string playOut(web::Page& page, int start)
{
    const game::Frmtamblo& g = page.game();
    std::string last = page.pressCell(start, 0);
    for (int cell : testsupport::longestPath(g.cells(), start, 200000))
        if (cell != start)
            last = page.pressCell(cell, 0);
    for (bool moved = true; moved;) {
        moved = false;
        for (int t : game::moveTargets(g.position()))
            if (g.Lblruutu[t].enabled()) {
                last = page.pressCell(t, 0);
                moved = true;
                break;
            }
    }
    return last;
}

TEST(Page, aLevelEndOnABoardABlockedFirstClickLeftClickableLeadsAltNToNextLevel)
{
    // Level 2 blocks cell 0 and its three targets (and 50): a blocked first click on 0 has no move. Then the
    // game's own generator.
    web::Page page(testsupport::drawing({0, 3, 22, 30, 50}));
    page.start(0);
    const game::Frmtamblo& g = page.game();
    playOut(page, 99);
    ASSERT_GE(g.filled(0), 90);
    EXPECT_EQ(page.accessKey('n'), "Cmdnext");
    EXPECT_EQ(all(page.pressButton(1, 0), "focus"), std::vector<std::string>{"Lblruutu-0"});

    // Standing on the blocked corner ends the level at once, lost, and the focus goes to New game.
    const std::string lost = page.pressCell(0, 0);
    EXPECT_EQ(all(lost, "focus"), std::vector<std::string>{"Cmdnew"});
    EXPECT_EQ(all(lost, "say").size(), 1u);
    EXPECT_EQ(page.accessKey('N'), "Cmdnew");
    EXPECT_EQ(page.accessKey('q'), "");

    // The board still takes the first free cell; won, it brings Next level beside New game.
    const std::string won = playOut(page, 99);
    ASSERT_GE(g.filled(1), 90);
    ASSERT_TRUE(g.Cmdnew.visible() && g.Cmdnext.visible());
    EXPECT_EQ(all(won, "focus"), std::vector<std::string>{"Cmdnext"});
    EXPECT_EQ(page.accessKey('n'), "Cmdnext");
    EXPECT_EQ(page.accessKey('N'), "Cmdnext");
    // Held down, the key clicked Next level once; its repeats click nothing, New game as little.
    page.pressButton(1, 0);
    EXPECT_EQ(page.accessKey('n', true), "");
    EXPECT_EQ(page.accessKey('n'), "Cmdnew");
}

}  // namespace
