// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// From the game's records and facts to the page's elements.
#include "web/bindings.h"

#include "game/catalogue.h"
#include "game/words.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace web {

namespace {

using game::Control;
namespace words = game::words;

// Qt's default palette paints button faces in this grey, and so the desktop's board.
constexpr std::string_view desktopButtonFace = "#efefef";

// What a label shows: a caption of words in the player's language, or what the game set.
std::string shownCaption(const Control& record, const layout::LabelSpec& s)
{
    // The test is equality with the layout's caption, so a label still holding its design text is
    // translated, while a text the game has put there passes through untouched.
    return record.caption() == s.caption ? words::caption(s) : record.caption();
}

std::string buttonId(game::Button b)
{
    const layout::Layout& l = layout::controls();
    switch (b) {
    case game::Button::NewGame: return elementId(l.Cmdnew.name);
    case game::Button::NextLevel: return elementId(l.Cmdnext.name);
    case game::Button::Quit: break;
    }
    // Quit breaks out of the switch to here, which also gives the function a return on every path.
    return elementId(l.Cmdquit.name);
}

class Updates {
public:
    // Clearing here means each Updates starts its string afresh, so use one object per text. It
    // keeps a reference, so the string must outlive it.
    explicit Updates(std::string& out) : m_out(out) { m_out.clear(); }
    void add(std::string_view op, std::string_view id, std::string_view value = {})
    {
        // Nothing is escaped, so no field may contain a tab or a newline. An omitted value still
        // gets its tab: add("focus", "Cmdnew") writes "focus\tCmdnew\t\n", and a reader can count
        // on three fields.
        m_out.append(op).append(1, '\t').append(id).append(1, '\t').append(value).append(1, '\n');
    }

private:
    std::string& m_out;
};

std::int64_t toNs(double ms)
{
    // performance.now() is finite and not negative; anything else counts as the start.
    constexpr double mostMs = 9.0e12;  // where nanoseconds would leave 64 bits
    // Written as a negation so that NaN, which compares false with everything, also ends up at 0;
    // ms <= 0 would let it through.
    if (!(ms > 0))
        return 0;
    // The cap comes before the multiplication and the cast: 9.0e12 ms becomes 9.0e18 ns, just
    // under the 64-bit limit of about 9.22e18, whereas casting a larger double is undefined. An
    // ordinary 2.5 ms gives 2500000.
    return static_cast<std::int64_t>(std::min(ms, mostMs) * 1e6);
}

}  // namespace

std::string elementId(std::string_view name, int index)
{
    std::string id(name);
    // Index 0 is a real array element and gets "-0"; only a negative index, the default, leaves
    // the name bare.
    if (index >= 0)
        id += "-" + std::to_string(index);
    return id;
}

std::string rowId(int row)
{
    return elementId("row", row);
}

std::string cssColour(layout::Colour colour)
{
    // Tested before the bytes are taken apart, because this value stands for a palette colour and
    // is not to be written out as red, green and blue.
    if (colour == layout::buttonFace)
        return std::string(desktopButtonFace);
    static constexpr char digits[] = "0123456789abcdef";
    std::string css = "#";
    // Red sits in the lowest byte, so shifting by 0 first puts it first, as CSS wants. 0x0000FF80
    // yields the bytes 80, ff, 00 and so "#80ff00"; the top byte is ignored.
    for (int shift : {0, 8, 16}) {  // 0x00BBGGRR
        const unsigned byte = (colour >> shift) & 0xFFu;
        css += digits[byte >> 4];
        css += digits[byte & 0xFu];
    }
    return css;
}

Page::Page(std::unique_ptr<game::RandomSource> random)
    : m_controller(std::move(random), game::Controller::BoardFocus::Always)
{
    // The page is written in the state after the load; what changed on the way to it is shown already.
}

void Page::start(double nowMs)
{
    // nowMs must come from the same clock as the times given with later events, since all of them
    // go through toNs() without any offset.
    m_controller.startClock(toNs(nowMs));
}

const std::string& Page::pressCell(int cell, double nowMs)
{
    // The result refers to m_updates, which the next event overwrites, so the caller must use or
    // copy it before then.
    return describe(m_controller.pressCell(cell, game::Press::Action, toNs(nowMs)));
}

const std::string& Page::pressButton(int button, double nowMs)
{
    // The number is checked before the cast to the enum. A refused one never reaches the
    // controller, and m_updates is emptied so that the page does not apply the previous event's
    // lines again.
    if (button < 0 || button > 2) {
        m_updates.clear();
        return m_updates;
    }
    return describe(m_controller.click(static_cast<game::Button>(button), toNs(nowMs)));
}

const std::string& Page::boardKey(int key, bool repeat, double nowMs)
{
    // Help serves as the upper bound, so a key given a greater value in BoardKey would be refused
    // here until this test is changed.
    if (key < 0 || key > static_cast<int>(game::BoardKey::Help)) {
        m_updates.clear();
        return m_updates;
    }
    return describe(m_controller.boardKey(static_cast<game::BoardKey>(key), repeat, toNs(nowMs)));
}

const std::string& Page::arrowOnButton()
{
    return describe(m_controller.arrowOnButton());
}

std::string Page::accessKey(char letter, bool repeat) const
{
    // This only looks the button up; nothing is pressed and the game stays as it is, so the click
    // has to come through pressButton().
    const std::optional<game::Button> chosen = game::accessKeyButton(game(), letter, repeat);
    if (!chosen)
        return {};
    return buttonId(*chosen);
}

const std::string& Page::describe(const game::Outcome& o)
{
    // Empties m_updates, so the text holds this outcome alone. State is written first, focus and
    // speech last: a page that applies the lines in order has shown a button and renamed a cell
    // before the focus lands there.
    Updates out(m_updates);
    const game::Frmtamblo& g = game();
    const layout::Layout& atLoad = layout::controls();
    const game::Changes& changes = o.changes;

    for (int r = 0; r < 20; ++r)
        if (o.rowsRenamed[static_cast<std::size_t>(r)])
            out.add("text", rowId(r), words::rowName(g, r));
    if (o.totalRenamed)
        out.add("text", totalId, words::totalName(g));
    if (o.highScoreRenamed) {
        out.add("text", highScoreId, words::highScoreName(g));
        // Visibility follows Lblhigh2 but is sent only under this flag, so the flag must also be
        // set when that label is merely shown or hidden.
        out.add("shown", highScoreId, g.Lblhigh2.visible() ? "1" : "0");
    }

    for (std::size_t i = 0; i < g.Lblruutu.size(); ++i) {
        // The enabled flag lives in the game alone: a press asks the controller.
        const bool recoloured = changes.Lblruutu[i] & Control::BackColorChanged, renamed = o.cellsRenamed[i];
        // Most events leave many cells alone, so the id is built only for a cell that has
        // something to send.
        if (!recoloured && !renamed)
            continue;
        const std::string id = elementId("Lblruutu", static_cast<int>(i));
        if (recoloured)
            out.add("bg", id, cssColour(g.Lblruutu[i].backColor()));
        if (renamed)
            out.add("name", id, words::cellName(g, static_cast<int>(i)));
    }
    // The cell overload is empty because the loop above has dealt with cells, whose names depend
    // on cellsRenamed as well as on the change bits. For other labels each bit gives its own line:
    // caption and text colour together give "text", then "fg".
    layout::forEachLabel(
        layout::Overloaded{[](const game::CellControl&, unsigned, const layout::LabelSpec&) {},
                           [&](const Control& record, unsigned changed, const layout::LabelSpec& s) {
            if (!changed)
                return;
            const std::string id = elementId(s.name, s.index);
            if (changed & Control::CaptionChanged)
                out.add("text", id, record.caption());
            if (changed & Control::ForeColorChanged)
                out.add("fg", id, cssColour(record.foreColor()));
            if (changed & Control::BackColorChanged)
                out.add("bg", id, cssColour(record.backColor()));
            if (changed & Control::VisibleChanged)
                out.add("shown", id, record.visible() ? "1" : "0");
        }},
        g, changes, atLoad);
    // Visibility is the one button change sent here; button captions go out from everything() and
    // words().
    layout::forEachButton(
        [&](const Control& record, unsigned changed, const layout::ButtonSpec& s) {
            if (changed & Control::VisibleChanged)
                out.add("shown", elementId(s.name), record.visible() ? "1" : "0");
        },
        g, changes, atLoad);

    // A focus line for a cell makes it current as well, so that case needs no "current" line.
    // Under Stay the current cell can move while the focus remains where it is.
    switch (o.focus.kind) {
    case game::Focus::Kind::Cell: out.add("focus", elementId("Lblruutu", o.focus.cell)); break;
    case game::Focus::Kind::Button:
        out.add("focus", buttonId(o.focus.button));
        break;
    case game::Focus::Kind::Stay:
        if (o.cursorMoved)
            out.add("current", elementId("Lblruutu", o.cursor));
        break;
    }
    // Speech belongs to no control, so "-" fills the id field.
    if (!o.announcement.empty())
        out.add("say", "-", o.announcement);
    return m_updates;
}

std::string Page::everything() const
{
    std::string all;
    // Writes to a local string, not m_updates, so the text returned by the last event stays
    // intact.
    Updates out(all);
    const game::Frmtamblo& g = game();
    layout::forEachLabel(
        layout::Overloaded{[&](const game::CellControl& record, const layout::LabelSpec& s) {
                               const std::string id = elementId(s.name, s.index);
                               out.add("bg", id, cssColour(record.backColor()));
                               out.add("name", id, words::cellName(g, s.index));
                           },
                           [&](const Control& record, const layout::LabelSpec& s) {
                               const std::string id = elementId(s.name, s.index);
                               // Goes through shownCaption(), so a full repaint already carries
                               // the chosen language and needs no words() after it.
                               out.add("text", id, shownCaption(record, s));
                               out.add("fg", id, cssColour(record.foreColor()));
                               out.add("bg", id, cssColour(record.backColor()));
                               out.add("shown", id, record.visible() ? "1" : "0");
                           }},
        g.controls(), layout::controls());
    layout::forEachButton(
        [&](const Control& record, const layout::ButtonSpec& s) {
            out.add("shown", elementId(s.name), record.visible() ? "1" : "0");
            out.add("caption", elementId(s.name), words::caption(s));
        },
        g, layout::controls());
    for (int r = 0; r < static_cast<int>(g.Lbltaso.size()); ++r)
        out.add("text", rowId(r), words::rowName(g, r));
    out.add("text", totalId, words::totalName(g));
    out.add("text", highScoreId, words::highScoreName(g));
    out.add("shown", highScoreId, g.Lblhigh2.visible() ? "1" : "0");
    out.add("text", instructionsId, words::instructions(g));
    out.add("name", boardId, words::boardName());
    out.add("lang", "-", game::catalogue::language());
    return all;
}

bool Page::restore(std::string_view text, int cursor)
{
    // No updates are produced here, only success or failure; the restored state has to be fetched
    // with everything().
    return m_controller.restore(text, cursor);
}

std::string Page::words() const
{
    std::string all;
    Updates out(all);
    const game::Frmtamblo& g = game();
    // All words below come from the catalogue chosen for the whole process, so
    // game::catalogue::choose() must run before this call for them to be in the player's language.
    out.add("lang", "-", game::catalogue::language());
    layout::forEachLabel(
        layout::Overloaded{[&](const game::CellControl&, const layout::LabelSpec& s) {
                               out.add("name", elementId(s.name, s.index), words::cellName(g, s.index));
                           },
                           [&](const Control& record, const layout::LabelSpec& s) {
                               // Sends a label only where translation changes it. For a caption
                               // the game set itself, shownCaption() returns that same caption,
                               // the two are equal and no line is written.
                               if (const std::string shown = shownCaption(record, s); shown != record.caption())
                                   out.add("text", elementId(s.name, s.index), shown);
                           }},
        g.controls(), layout::controls());
    // Visits the layout's specs without any records, since a button's caption depends on the
    // language and not on the state of the game.
    layout::forEachButton([&](const layout::ButtonSpec& s) { out.add("caption", elementId(s.name), words::caption(s)); },
                          layout::controls());
    for (int r = 0; r < static_cast<int>(g.Lbltaso.size()); ++r)
        out.add("text", rowId(r), words::rowName(g, r));
    out.add("text", totalId, words::totalName(g));
    out.add("text", highScoreId, words::highScoreName(g));
    out.add("text", instructionsId, words::instructions(g));
    out.add("name", boardId, words::boardName());
    return all;
}

}  // namespace web
