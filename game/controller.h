// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// What each input of a front end does, decided once for every front end: the turn driver, the board's
// current cell and its keys, the access keys, the focus after each event, the names to refresh and the
// words to say. A front end hands every input to the Controller and applies the Outcome it returns to
// its widgets or elements; it decides none of it.
#pragma once

#include "form/layout.h"
#include "game/frmtamblo.h"
#include "game/ticks.h"

#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The buttons, in keyboard focus order.
enum class Button : std::uint8_t { NewGame, NextLevel, Quit };

// How a cell was pressed. A pointer's click on a cell that takes no press does nothing, as on any
// disabled control; a key's or an assistive technology's press says why.
enum class Press : std::uint8_t { Click, Action };

// The board's keys: the arrows move the current cell, Press (Space or Enter) presses it, Status,
// Reachable and Help (the rules and the keys) ask for words.
enum class BoardKey : std::uint8_t { Left, Right, Up, Down, Press, Status, Reachable, Help };

// Where the keyboard focus goes: it stays where it is, or goes to a cell of the board (which becomes
// the current one) or to a button.
struct Focus {
    enum class Kind : std::uint8_t { Stay, Cell, Button };
    Kind kind = Kind::Stay;
    int cell = -1;
    game::Button button = game::Button::NewGame;

    static Focus stay() { return {}; }
    static Focus onCell(int cell) { return {Kind::Cell, cell}; }
    static Focus onButton(game::Button b) { return {Kind::Button, -1, b}; }
    bool operator==(const Focus&) const = default;
};

// What changed of each label and button, by its name, as Control's change bits.
struct Unchanged {};
using Changes = layout::ControlSet<unsigned, unsigned, Unchanged, Unchanged>;

// What one input did, for a front end to apply.
struct Outcome {
    // The game's handler that ran, or Event::None where none did (a refused press, a key that only
    // moves the current cell or asks for words).
    Event event = Event::None;
    // The records' changes: a front end shows each control's record where its bits say so.
    Changes changes{};
    // The spoken names to refresh: the cells' (their state, or the player's moves, changed), the level
    // table's rows, the total and the high score.
    std::bitset<100> cellsRenamed;
    std::bitset<20> rowsRenamed;
    bool totalRenamed = false;
    bool highScoreRenamed = false;
    // The button that the event made appear, the one a level's end or Quit brings.
    std::optional<Button> appeared;
    // Where the focus goes; and where it goes instead of staying on a control that the event hid.
    Focus focus;
    Focus ifHidden;
    // The board's current cell after the input, and whether the input moved it.
    int cursor = 0;
    bool cursorMoved = false;
    // Whether the board is a stop of the focus chain.
    bool keyboardPlay = false;
    // An access key's choice: the button to click, as a click of the front end's own (which comes back
    // as click()).
    std::optional<Button> click;
    // Why a press on a cell did nothing, or Refusal::None.
    Refusal refusal = Refusal::None;
    // What is announced, after the names and the focus; "" for nothing.
    std::string announcement;
};

// The button that Alt with this letter clicks now, if any: with two candidates Next level, which the
// player has just won. A key held down repeats, and a repeat clicks nothing: else, after Next level, it
// would click the New game that still shows.
std::optional<Button> accessKeyButton(const Frmtamblo& game, char letter, bool repeat);

// The letter a button's caption marks with '&' (0 where none), and the caption without the mark.
char accessLetter(std::string_view caption);
std::string withoutAccessMark(std::string_view caption);

class Controller {
public:
    // On the desktop the board joins the focus chain while an assistive technology is on, or once an
    // arrow key on a button has asked for it; a page cannot tell that a screen reader runs, and keeps it
    // there always, for a keyboard alone must be able to play.
    enum class BoardFocus : std::uint8_t { WhenAsked, Always };

    // The game loads at once; outcome() then tells what its load changed of the layout's state.
    explicit Controller(std::unique_ptr<RandomSource> random = std::make_unique<Generator>(),
                        BoardFocus boardFocus = BoardFocus::WhenAsked);

    // Tmr1's ticks are counted from here, on the front end's monotonic clock.
    void startClock(std::int64_t nowNs) { m_ticks.start(nowNs); }

    // The inputs. Each delivers the ticks that fell due by nowNs before any handler runs.
    const Outcome& pressCell(int cell, Press how, std::int64_t nowNs);
    const Outcome& click(Button button, std::int64_t nowNs);
    const Outcome& accessKey(char letter, bool repeat);
    const Outcome& boardKey(BoardKey key, bool repeat, std::int64_t nowNs);
    // An arrow key on a button: the board joins the focus chain and takes the focus.
    const Outcome& arrowOnButton();

    // What the front end tells of itself, at any time, also while it applies an outcome: these leave
    // outcome() alone. The focus came to the board (onto `cell`, or onto the current cell where -1), or
    // left it, with the words to say after the cell (the rules and keys, the first time the focus comes
    // to the board while someone `hears` it), or ""; an assistive technology came on or went.
    std::string boardFocused(bool focused, int cell = -1, bool heard = true);
    void setAssistiveTechnology(bool on) { m_assistive = on; }

    // The game read back from its serialised form in place of this one, with `cursor` the board's current
    // cell; false, and nothing changed, where the text is no game the rules could reach. Like a game just
    // loaded, the restored one has no last input to tell.
    bool restore(std::string_view text, int cursor);

    // What the last input did.
    const Outcome& outcome() const { return m_outcome; }

    const Frmtamblo& game() const { return m_game; }
    int cursor() const { return m_cursor; }
    bool keyboardPlay() const { return m_boardFocus == BoardFocus::Always || m_assistive || m_asked; }
    bool boardHasFocus() const { return m_boardHasFocus; }
    bool visible(Button button) const;

    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

private:
    const Outcome& begin();
    template <class Handler>
    const Outcome& turn(Handler&& handler, std::int64_t nowNs);
    void collectChanges();
    void follow();
    void moveCursor(int cell);
    Focus firstVisible() const;

    Frmtamblo m_game;
    TickCounter m_ticks;
    Outcome m_outcome;
    BoardFocus m_boardFocus;
    int m_cursor = 0;
    bool m_boardHasFocus = false;
    bool m_assistive = false;
    bool m_asked = false;
    // Whether the rules and keys have been said on the focus's coming to the board.
    bool m_rulesSaid = false;
};

}  // namespace game
