// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// What the native and the WebAssembly builds of the replay share: the scripted source and the digest.
#include "web/tests/replay.h"

#include "game/words.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

namespace replay {

namespace {

// Eight bytes at a time, each word mixed in as a 64-bit finaliser mixes: fast enough to take the whole
// game after each of a million events.
class Hash {
public:
    void number(std::int64_t v)
    {
        // The state so far goes into each step, so the order of the numbers counts: 1 then 2 ends
        // elsewhere than 2 then 1.
        std::uint64_t x = m_h ^ static_cast<std::uint64_t>(v);
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
        m_h = x ^ (x >> 31);
    }
    void text(std::string_view s)
    {
        // The length goes first to keep neighbouring texts apart: "ab" and "c" must not hash like
        // "a" and "bc".
        number(static_cast<std::int64_t>(s.size()));
        std::uint64_t word = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            // Shifting gives the same word whatever the machine's byte order, "ab" becoming
            // 0x6162. The cast matters because char may be signed in one build and not in the
            // other, and a negative byte would fill the upper bits.
            word = word << 8 | static_cast<unsigned char>(s[i]);
            if (i % 8 == 7) {
                number(static_cast<std::int64_t>(word));
                word = 0;
            }
        }
        // Takes the bytes left over: ten bytes go in as the length, a word of eight and a word of
        // two. With a multiple of eight this is a zero word.
        number(static_cast<std::int64_t>(word));
    }
    std::uint64_t value() const { return m_h; }

private:
    std::uint64_t m_h = 0x9E3779B97F4A7C15ULL;
};

}  // namespace

// The order of the fields is part of the digest, so a field added, dropped or moved here makes
// older records fail.
std::uint64_t digest(const web::Page& page, const std::string& updates, bool wholePage)
{
    const game::Frmtamblo& g = page.game();
    Hash h;
    h.text(updates);
    for (auto v : g.cells())
        h.number(v);
    for (auto v : g.filled())
        h.number(v);
    for (auto v : g.points())
        h.number(v);
    for (std::int64_t v : {g.level(), g.position(), g.movecount(), g.highscore(), g.blockcount(), g.blockplaced()})
        h.number(v);
    // The float goes in by its bits, not its value, so even 0 and -0 differ and no rounding hides
    // a difference.
    std::uint32_t drawn;
    const float drawncell = g.drawncell();
    std::memcpy(&drawn, &drawncell, sizeof drawn);
    h.number(drawn);
    auto control = [&h](const game::Control& c) {
        h.text(c.caption());
        for (std::int64_t v : {std::int64_t{c.foreColor()}, std::int64_t{c.backColor()}, std::int64_t{c.enabled()},
                               std::int64_t{c.visible()}, std::int64_t{c.changes()}})
            h.number(v);
    };
    auto cell = [&h](const game::CellControl& c) {
        for (std::int64_t v : {std::int64_t{c.backColor()}, std::int64_t{c.enabled()}, std::int64_t{c.changes()}})
            h.number(v);
    };
    // Overloaded picks the lambda by the label's type: board cells go in without caption, text
    // colour or visibility, the other labels with them.
    layout::forEachLabel(layout::Overloaded{control, cell}, g.controls());
    layout::forEachButton(control, g.controls());
    h.number(g.Tmr1.interval);
    h.number(g.Tmr1.enabled);
    const game::Turn& t = g.turn();
    for (std::int64_t v : {std::int64_t(t.event), std::int64_t(t.level), std::int64_t(t.cell), std::int64_t(t.entered),
                           std::int64_t(t.moves), std::int64_t(t.ended), std::int64_t(t.newHighScore),
                           std::int64_t(t.blocked), std::int64_t(t.total)})
        h.number(v);
    // These answers are asked of the game cell by cell, so a build that works them out differently
    // is caught even where the stored fields agree.
    for (int i = 0; i < 100; ++i) {
        h.number(static_cast<int>(g.cellState(i)));
        h.number(static_cast<int>(g.refusal(i)));
    }
    for (int r = 0; r < 20; ++r)
        h.number(static_cast<int>(g.rowState(r)));
    for (std::int64_t v : {std::int64_t(g.playerCell()), std::int64_t(g.playerMoves()), std::int64_t(g.levelOver()),
                           std::int64_t(g.abandoned()), std::int64_t(g.cellStateChanges().count()),
                           std::int64_t(g.rowStateChanges().count())})
        h.number(v);
    // The extra texts change the result, so the recorder and the replay must pass the same flag
    // for the same event.
    if (wholePage) {
        h.text(g.serialise());
        h.text(page.everything());
        h.text(game::words::status(g));
        h.text(game::words::reachable(g));
        for (char letter : {'n', 'q'})
            h.text(page.accessKey(letter));
    }
    return h.value();
}

std::string keepingFault(const game::Frmtamblo& game)
{
    if (!(game::Frmtamblo(game) == game))
        return "a copy of the game differs from it";
    // With any other random source only the copy is checked, and the serialised form is left
    // alone.
    if (!dynamic_cast<const game::Generator*>(&game.random()))
        return "";
    std::string why;
    // restore() gives nothing when it refuses the text; its reason in why then goes into the
    // message.
    const std::optional<game::Frmtamblo> back = game::Frmtamblo::restore(game.serialise(), &why);
    if (!back)
        return "the serialised game is refused: " + why;
    return *back == game ? "" : "the serialised game comes back otherwise";
}

float fromBits(const std::string& hex)
{
    // The bits are read as a hexadecimal integer and copied into the float unchanged, so 3f000000
    // gives 0.5 with no decimal rounding on the way.
    const auto bits = static_cast<std::uint32_t>(std::strtoul(hex.c_str(), nullptr, 16));
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

}  // namespace replay
