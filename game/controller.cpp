// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// Each input of a front end, the turn it runs and what the front end is to show, say and focus after it.
#include "game/controller.h"

#include "game/words.h"

namespace game {

namespace {

// What the records' change bits make a name out of date with.
constexpr unsigned captionOrColour = Control::CaptionChanged | Control::ForeColorChanged;

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

char accessLetter(std::string_view caption)
{
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] != '&')
            return caption[i + 1];
        ++i;  // "&&" stands for "&" itself
    }
    return 0;
}

std::string withoutAccessMark(std::string_view caption)
{
    std::string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;
        text += caption[i];
    }
    return text;
}

std::optional<Button> accessKeyButton(const Frmtamblo& g, char letter, bool repeat)
{
    if (repeat || letter == 0)
        return std::nullopt;
    std::optional<Button> chosen;
    // The letters are those of the captions the player sees, in the player's language.
    auto consider = [&](const Control& record, const layout::ButtonSpec& atLoad, Button button) {
        if (!record.visible() || lower(accessLetter(words::caption(atLoad))) != lower(letter))
            return;
        if (!chosen || button == Button::NextLevel)
            chosen = button;
    };
    const layout::Layout& atLoad = layout::controls();
    consider(g.Cmdnew, atLoad.Cmdnew, Button::NewGame);
    consider(g.Cmdnext, atLoad.Cmdnext, Button::NextLevel);
    consider(g.Cmdquit, atLoad.Cmdquit, Button::Quit);
    return chosen;
}

Controller::Controller(std::unique_ptr<RandomSource> random, BoardFocus boardFocus)
    : m_game(std::move(random)), m_boardFocus(boardFocus)
{
    begin();
    m_game.Form_Load();
    m_outcome.event = Event::Load;
    collectChanges();
}

bool Controller::visible(Button button) const
{
    switch (button) {
    case Button::NewGame: return m_game.Cmdnew.visible();
    case Button::NextLevel: return m_game.Cmdnext.visible();
    case Button::Quit: return m_game.Cmdquit.visible();
    }
    return false;
}

const Outcome& Controller::begin()
{
    m_outcome = Outcome{};
    m_outcome.cursor = m_cursor;
    m_outcome.keyboardPlay = keyboardPlay();
    return m_outcome;
}

bool Controller::restore(std::string_view text, int cursor)
{
    std::optional<Frmtamblo> kept = Frmtamblo::restore(text);
    if (!kept)
        return false;
    m_game = std::move(*kept);
    m_cursor = cursor >= 0 && cursor < 100 ? cursor : 0;
    begin();
    return true;
}

void Controller::moveCursor(int cell)
{
    if (cell < 0 || cell >= 100 || cell == m_cursor)
        return;
    m_cursor = cell;
    m_outcome.cursor = cell;
    m_outcome.cursorMoved = true;
}

const Outcome& Controller::pressCell(int cell, Press how, std::int64_t nowNs)
{
    begin();
    if (cell < 0 || cell >= 100)
        return m_outcome;
    if (const Refusal r = m_game.refusal(cell); r != Refusal::None) {
        m_outcome.refusal = r;
        if (how == Press::Action)
            m_outcome.announcement = words::refusal(m_game, cell);
        return m_outcome;
    }
    return turn([this, cell] { m_game.Lblruutu_Click(static_cast<std::int16_t>(cell)); }, nowNs);
}

const Outcome& Controller::click(Button button, std::int64_t nowNs)
{
    begin();
    if (!visible(button))
        return m_outcome;
    switch (button) {
    case Button::NewGame: return turn([this] { m_game.Cmdnew_Click(); }, nowNs);
    case Button::NextLevel: return turn([this] { m_game.Cmdnext_Click(); }, nowNs);
    case Button::Quit: return turn([this] { m_game.Cmdquit_Click(); }, nowNs);
    }
    return m_outcome;
}

const Outcome& Controller::accessKey(char letter, bool repeat)
{
    begin();
    m_outcome.click = accessKeyButton(m_game, letter, repeat);
    return m_outcome;
}

const Outcome& Controller::boardKey(BoardKey key, bool repeat, std::int64_t nowNs)
{
    begin();
    const int row = m_cursor / 10, column = m_cursor % 10;
    // An arrow that the edge stops says so once a press, not at every repeat of a held key.
    auto arrow = [&](bool inside, int step) {
        if (inside) {
            moveCursor(m_cursor + step);
            m_outcome.focus = Focus::onCell(m_cursor);
        } else if (!repeat) {
            m_outcome.announcement = words::edge();
        }
    };
    switch (key) {
    case BoardKey::Left: arrow(column > 0, -1); break;
    case BoardKey::Right: arrow(column < 9, 1); break;
    case BoardKey::Up: arrow(row > 0, -10); break;
    case BoardKey::Down: arrow(row < 9, 10); break;
    // A held key acts once.
    case BoardKey::Press:
        if (!repeat)
            return pressCell(m_cursor, Press::Action, nowNs);
        break;
    case BoardKey::Status:
        if (!repeat)
            m_outcome.announcement = words::status(m_game);
        break;
    case BoardKey::Reachable:
        if (!repeat)
            m_outcome.announcement = words::reachable(m_game);
        break;
    case BoardKey::Help:
        if (!repeat)
            m_outcome.announcement = words::boardDescription();
        break;
    }
    return m_outcome;
}

const Outcome& Controller::arrowOnButton()
{
    m_asked = true;
    begin();
    m_outcome.focus = Focus::onCell(m_cursor);
    return m_outcome;
}

std::string Controller::boardFocused(bool focused, int cell, bool heard)
{
    const bool entered = focused && !m_boardHasFocus;
    m_boardHasFocus = focused;
    if (focused && cell >= 0 && cell < 100)
        m_cursor = cell;
    // A player by ear learns how to move and which keys there are when the focus first comes to the
    // board, however it came; said after the cell, once the front end has told of it.
    if (!entered || m_rulesSaid || !heard)
        return {};
    m_rulesSaid = true;
    return words::boardDescription();
}

template <class Handler>
const Outcome& Controller::turn(Handler&& handler, std::int64_t nowNs)
{
    if (m_game.Tmr1.enabled) {
        const std::int64_t due = m_ticks.take(nowNs, m_game.Tmr1.interval);
        if (due > 0)
            m_game.Tmr1_Ticks(due);
    }
    handler();
    m_outcome.event = m_game.turn().event;
    collectChanges();
    follow();
    return m_outcome;
}

// The one place that reads the records' change bits, and clears them.
void Controller::collectChanges()
{
    Outcome& o = m_outcome;
    Changes& c = o.changes;
    auto take = [](auto& record, unsigned& changes) {
        changes = record.changes();
        record.clearChanges();
    };
    layout::forEachLabel(take, m_game, c);
    layout::forEachButton(take, m_game, c);

    for (std::size_t r = 0; r < c.Lbltaso.size(); ++r)
        o.rowsRenamed[r] = m_game.rowStateChanges()[r] || ((c.Lbltaso[r] | c.Lblmaara[r] | c.Lblpisteet[r]) & captionOrColour);
    o.totalRenamed = c.Lblpisteet[20] & Control::CaptionChanged;
    o.highScoreRenamed = (c.Lblhigh1 | c.Lblhigh2) & (Control::CaptionChanged | Control::VisibleChanged);
    o.cellsRenamed = m_game.cellStateChanges();
    m_game.clearStateChanges();

    // The game never changes a button's caption or colours, only whether it shows; a level's end brings
    // one button, Quit New game.
    auto appeared = [&](unsigned changes, const Control& record, Button button) {
        if ((changes & Control::VisibleChanged) && record.visible())
            o.appeared = button;
    };
    appeared(c.Cmdnew, m_game.Cmdnew, Button::NewGame);
    appeared(c.Cmdnext, m_game.Cmdnext, Button::NextLevel);
    appeared(c.Cmdquit, m_game.Cmdquit, Button::Quit);
}

// After a turn: the focus goes where the player's next key is meant, and the words no name says are
// said after the names and the focus.
void Controller::follow()
{
    Outcome& o = m_outcome;
    const bool keys = keyboardPlay();
    o.announcement = words::news(m_game);
    switch (o.event) {
    case Event::Cell:
        // A level's end is the button that it brings; otherwise the keys work on from the player's cell.
        if (o.appeared && keys) {
            o.focus = Focus::onButton(*o.appeared);
            break;
        }
        {
            const int player = m_game.playerCell();
            // A screen reader reads the cell the focus moves to; a name that changes under the focus it
            // does not read, so then the name is said.
            const bool focusMoves = m_boardHasFocus && m_cursor != player;
            moveCursor(player);
            if (m_boardHasFocus)
                o.focus = Focus::onCell(player);
            if (o.announcement.empty() && !focusMoves)
                o.announcement = words::cellName(m_game, player);
        }
        break;
    case Event::NewGame:
    case Event::NextLevel:
        // A new level is played from the board's first cell, which every level start leaves pressable.
        moveCursor(0);
        if (keys)
            o.focus = Focus::onCell(0);
        break;
    case Event::Quit:
        if (o.appeared && keys)
            o.focus = Focus::onButton(*o.appeared);
        break;
    default: break;
    }
    // A button that hides with the focus on it would keep it, and the keys would go nowhere.
    o.ifHidden = firstVisible();
}

Focus Controller::firstVisible() const
{
    if (keyboardPlay())
        return Focus::onCell(m_cursor);
    for (Button b : {Button::NewGame, Button::NextLevel, Button::Quit})
        if (visible(b))
            return Focus::onButton(b);
    return Focus::stay();
}

}  // namespace game
