// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The page's side of the game: the element that shows each control, and what an event changed, as
// updates that the page script applies to those elements as they stand.
#pragma once

#include "form/layout.h"
#include "game/controller.h"
#include "game/words.h"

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
// The board.
inline constexpr std::string_view boardId = "g-board";

// "#rrggbb". A page has no platform palette to take the button face from: it is the desktop's, as
// Qt's default palette gives it, so that both draw the same board.
std::string cssColour(layout::Colour colour);

// One update a line, three fields apart by tabs, the operation, an element's id and a value:
//   text ID TEXT      what the element shows
//   fg ID COLOUR      its text colour
//   bg ID COLOUR      its background
//   shown ID 0|1      whether it shows at all
//   name ID TEXT      its accessible name
//   current ID        the cell becomes the board's current one, the one in the Tab chain
//   focus ID          the focus goes to it (a cell also becomes the current one)
//   say - TEXT        the announcer says it
//   caption ID TEXT   a button's caption, "&" before its access key's letter
//   lang - TAG        the language the page's words are in
//
// Every input goes to the game's controller, which delivers the ticks that fell due since the last
// event, runs the handler and says what changed, where the focus goes and what is said; the Page turns
// that outcome into updates, once, as the desktop window applies it to its widgets.
class Page {
public:
    explicit Page(std::unique_ptr<game::RandomSource> random = std::make_unique<game::Generator>());

    // The ticks are counted from here; the game has loaded already (the page shows its state at load).
    void start(double nowMs);

    // A press on a cell: the turn where the cell takes it, else only words that say why nothing happens.
    // The page cannot tell a screen reader's click from the mouse's, so each is a press that says so.
    const std::string& pressCell(int cell, double nowMs);
    // A press on one of the buttons, 0 to 2 in focus order; a hidden one takes none.
    const std::string& pressButton(int button, double nowMs);
    // A key on the board: an arrow, Space or Enter, S or R, as game::BoardKey counts them.
    const std::string& boardKey(int key, bool repeat, double nowMs);
    // An arrow key on a button, which leads onto the board.
    const std::string& arrowOnButton();
    // The focus came onto a cell of the board, or left the board: the words to say after the cell, or "";
    // none where the coming is not `heard` as such, as a pointer's is not.
    std::string boardFocused(bool focused, int cell = -1, bool heard = true) { return m_controller.boardFocused(focused, cell, heard); }

    // The id of the button that Alt with this letter clicks now, or "".
    std::string accessKey(char letter, bool repeat = false) const;

    // Every control's state, as the updates that would bring an empty page to it.
    std::string everything() const;

    // Every caption, name and description of the page in the catalogues' language, as the updates of
    // a page written in English.
    std::string words() const;

    const game::Frmtamblo& game() const { return m_controller.game(); }
    const game::Controller& controller() const { return m_controller; }

    // The game in place of this one read back from its serialised form, as if it had just loaded, with
    // `cursor` the board's current cell; false, and the game as it was, where the text is no game of
    // this version that the rules could reach.
    bool restore(std::string_view text, int cursor);

private:
    const std::string& describe(const game::Outcome& outcome);

    game::Controller m_controller;
    std::string m_updates;
};

}  // namespace web
