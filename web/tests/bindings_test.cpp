// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The page's bindings apply the controller's outcomes: a page and, beside it, a controller of its own
// given the same inputs of a seeded play, and after each input the updates carry the controller's
// focus, words, refreshed names and shown buttons, and nothing else of the kind.
#include "game/words.h"
#include "tests/support/scripted_source.h"
#include "web/bindings.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <ostream>
#include <vector>

namespace {

using game::Controller;
using game::Outcome;

struct Update {
    std::string op, id, value;
    auto operator<=>(const Update&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Update& u) { return out << u.op << ' ' << u.id << ' ' << u.value; }
};

std::vector<Update> parsed(const std::string& updates)
{
    std::vector<Update> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = updates.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = updates.substr(at, end - at);
        const std::size_t a = line.find('\t'), b = line.find('\t', a + 1);
        lines.push_back({line.substr(0, a), line.substr(a + 1, b - a - 1), line.substr(b + 1)});
    }
    return lines;
}

std::string cellId(int cell)
{
    return web::elementId("Lblruutu", cell);
}

std::string buttonId(game::Button b)
{
    constexpr const char* ids[] = {"Cmdnew", "Cmdnext", "Cmdquit"};
    return ids[static_cast<int>(b)];
}

// The updates that the outcome asks for of the focus, the words and the names, as the page writes them.
std::set<Update> expected(const Outcome& o, const game::Frmtamblo& g)
{
    std::set<Update> want;
    switch (o.focus.kind) {
    case game::Focus::Kind::Cell: want.insert({"focus", cellId(o.focus.cell), ""}); break;
    case game::Focus::Kind::Button: want.insert({"focus", buttonId(o.focus.button), ""}); break;
    case game::Focus::Kind::Stay:
        if (o.cursorMoved)
            want.insert({"current", cellId(o.cursor), ""});
        break;
    }
    if (!o.announcement.empty())
        want.insert({"say", "-", o.announcement});
    for (int i = 0; i < 100; ++i)
        if (o.cellsRenamed[static_cast<std::size_t>(i)])
            want.insert({"name", cellId(i), game::words::cellName(g, i)});
    for (int r = 0; r < 20; ++r)
        if (o.rowsRenamed[static_cast<std::size_t>(r)])
            want.insert({"text", web::rowId(r), game::words::rowName(g, r)});
    if (o.totalRenamed)
        want.insert({"text", std::string(web::totalId), game::words::totalName(g)});
    if (o.appeared)
        want.insert({"shown", buttonId(*o.appeared), "1"});
    return want;
}

std::set<Update> ofThoseKinds(const std::string& updates)
{
    std::set<Update> got;
    for (const Update& u : parsed(updates))
        if (u.op == "focus" || u.op == "current" || u.op == "say" || u.op == "name"
            || (u.op == "text" && (u.id.rfind("row-", 0) == 0 || u.id == web::totalId))
            || (u.op == "shown" && u.id.rfind("Cmd", 0) == 0 && u.value == "1"))
            got.insert(u);
    return got;
}

TEST(Page, appliesTheControllersOutcomeOfEveryInput)
{
    web::Page page(std::make_unique<testsupport::ScriptedSource>(5));
    Controller oracle(std::make_unique<testsupport::ScriptedSource>(5), Controller::BoardFocus::Always);
    page.start(0);
    oracle.startClock(0);
    std::mt19937_64 rng(2026);
    auto roll = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    int kinds[5] = {};
    for (int event = 0; event < 4000; ++event) {
        const double ms = event * 3.0;
        const std::int64_t ns = static_cast<std::int64_t>(ms * 1e6);
        std::string updates;
        const Outcome* o = nullptr;
        const int kind = roll(100) < 3 ? 0 : roll(100) < 20 ? 1 : roll(100) < 10 ? 2 : roll(100) < 50 ? 3 : 4;
        ++kinds[kind];
        switch (kind) {
        case 0: {
            const int b = roll(3);
            updates = page.pressButton(b, ms);
            o = &oracle.click(static_cast<game::Button>(b), ns);
            break;
        }
        case 1: {
            const int key = roll(7);
            const bool repeat = roll(4) == 0;
            updates = page.boardKey(key, repeat, ms);
            o = &oracle.boardKey(static_cast<game::BoardKey>(key), repeat, ns);
            break;
        }
        case 2:
            updates = page.arrowOnButton();
            o = &oracle.arrowOnButton();
            break;
        case 3: {
            // A reachable cell, mostly: the play gets on.
            std::vector<int> takes;
            for (int i = 0; i < 100; ++i)
                if (oracle.game().refusal(i) == game::Refusal::None)
                    takes.push_back(i);
            const int cell = takes.empty() || roll(10) == 0 ? roll(100) : takes[static_cast<std::size_t>(roll(static_cast<int>(takes.size())))];
            const bool focused = roll(2) == 0;
            page.boardFocused(focused, focused ? cell : -1);
            oracle.boardFocused(focused, focused ? cell : -1);
            updates = page.pressCell(cell, ms);
            o = &oracle.pressCell(cell, game::Press::Action, ns);
            break;
        }
        default: {
            const char letter = "nNqQx"[roll(5)];
            const bool repeat = roll(3) == 0;
            const std::optional<game::Button> chosen = oracle.accessKey(letter, repeat).click;
            EXPECT_EQ(page.accessKey(letter, repeat), chosen ? buttonId(*chosen) : "");
            continue;
        }
        }
        ASSERT_EQ(ofThoseKinds(updates), expected(*o, oracle.game())) << "event " << event << ", kind " << kind;
    }
    for (int n : kinds)
        EXPECT_GT(n, 0);
}

}  // namespace
