// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The page's side of the game: the element that shows each control, and what an event changed, as
// updates that the page script applies to those elements as they stand.
#pragma once

#include "form/layout.h"
#include "game/frmtamblo.h"
#include "game/ticks.h"

#include <memory>
#include <string>
#include <string_view>

namespace web {

// "Lblots", "Lblruutu-45", "Cmdnew": the id of the element that shows a control.
std::string elementId(std::string_view name, int index = -1);

// The elements that speak what several labels show: a row of the level table, the total, the high
// score, the instructions.
std::string rowId(int row);
inline constexpr std::string_view totalId = "total";
inline constexpr std::string_view highScoreId = "high";
inline constexpr std::string_view instructionsId = "instructions";

// "#rrggbb". A page has no platform palette to take the button face from: it is the desktop's, as
// Qt's default palette gives it, so that both draw the same board.
std::string cssColour(layout::Colour colour);

// One update a line, three fields apart by tabs, the operation, an element's id and a value:
//   text ID TEXT      what the element shows
//   fg ID COLOUR      its text colour
//   bg ID COLOUR      its background
//   shown ID 0|1      whether it shows at all
//   name ID TEXT      its accessible name
//   focus ID          the focus goes to it
//   say - TEXT        the announcer says it
//
// The road of one event: the page calls press*() with the time; the ticks that fell due since the last
// event go to the game first, then the handler runs the whole turn; then the updates are worked out once
// from the records' change bits and the turn's facts, as the desktop window does, and the bits cleared.
class Page {
public:
    explicit Page(std::unique_ptr<game::RandomSource> random = std::make_unique<game::Generator>());

    // The ticks are counted from here; the game has loaded already (the page shows its state at load).
    void start(double nowMs);

    // A press on a cell: the turn if the cell is enabled, else only words that say why nothing happens.
    const std::string& pressCell(int cell, double nowMs);
    // A press on one of the buttons, 0 to 2 in focus order; a hidden one takes none.
    const std::string& pressButton(int button, double nowMs);

    // The id of the button that Alt with this letter clicks now, or "": with two candidates, Next level,
    // which the player has just won. A key held down repeats, and a repeat clicks nothing: else, after
    // Next level, it would click the New game that still shows.
    std::string accessKey(char letter, bool repeat = false) const;

    // Every control's state, as the updates that would bring an empty page to it.
    std::string everything() const;

    // The game in place of this one read back from its serialised form, as if it had just loaded; false,
    // and the game as it was, where the text is no game of this version that the rules could reach.
    bool restore(std::string_view text);

    const game::Frmtamblo& game() const { return m_game; }

private:
    template <class Handler>
    const std::string& handle(Handler&& handler, double nowMs);
    void describeChanges();

    game::Frmtamblo m_game;
    game::TickCounter m_ticks;
    std::string m_updates;
};

// The caption without its access-key mark, and the letter that mark names (0 where none).
std::string withoutAccessMark(std::string_view caption);
char accessLetter(std::string_view caption);

}  // namespace web
