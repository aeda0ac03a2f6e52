// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// From the game's records and facts to the page's elements.
#include "web/bindings.h"

#include "game/words.h"

#include <cmath>
#include <cstdint>

namespace web {

namespace {

using game::Control;
namespace words = game::words;

// Qt's default palette paints button faces in this grey, and so the desktop's board.
constexpr std::string_view desktopButtonFace = "#efefef";

class Updates {
public:
    explicit Updates(std::string& out) : m_out(out) { m_out.clear(); }
    void add(std::string_view op, std::string_view id, std::string_view value = {})
    {
        m_out.append(op).append(1, '\t').append(id).append(1, '\t').append(value).append(1, '\n');
    }

private:
    std::string& m_out;
};

std::int64_t toNs(double ms)
{
    // performance.now() is finite and not negative; anything else counts as the start.
    constexpr double mostMs = 9.0e12;  // where nanoseconds would leave 64 bits
    if (!(ms > 0))
        return 0;
    return static_cast<std::int64_t>(std::min(ms, mostMs) * 1e6);
}

}  // namespace

std::string elementId(std::string_view name, int index)
{
    std::string id(name);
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
    if (colour == layout::buttonFace)
        return std::string(desktopButtonFace);
    static constexpr char digits[] = "0123456789abcdef";
    std::string css = "#";
    for (int shift : {0, 8, 16}) {  // 0x00BBGGRR
        const unsigned byte = (colour >> shift) & 0xFFu;
        css += digits[byte >> 4];
        css += digits[byte & 0xFu];
    }
    return css;
}

std::string withoutAccessMark(std::string_view caption)
{
    std::string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;  // "&&" stands for "&" itself
        text += caption[i];
    }
    return text;
}

char accessLetter(std::string_view caption)
{
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] != '&')
            return caption[i + 1];
        ++i;
    }
    return 0;
}

Page::Page(std::unique_ptr<game::RandomSource> random) : m_game(std::move(random))
{
    m_game.Form_Load();
    // The page is written in this state; what changed on the way to it is shown already.
    m_game.clearChanges();
    m_game.clearStateChanges();
}

void Page::start(double nowMs)
{
    m_ticks.start(toNs(nowMs));
}

const std::string& Page::pressCell(int cell, double nowMs)
{
    m_updates.clear();
    if (cell < 0 || cell >= 100)
        return m_updates;
    if (!m_game.Lblruutu[static_cast<std::size_t>(cell)].enabled()) {
        Updates(m_updates).add("say", "-", words::refusal(m_game, cell));
        return m_updates;
    }
    return handle([this, cell] { m_game.Lblruutu_Click(static_cast<std::int16_t>(cell)); }, nowMs);
}

const std::string& Page::pressButton(int button, double nowMs)
{
    m_updates.clear();
    switch (button) {
    case 0: return m_game.Cmdnew.visible() ? handle([this] { m_game.Cmdnew_Click(); }, nowMs) : m_updates;
    case 1: return m_game.Cmdnext.visible() ? handle([this] { m_game.Cmdnext_Click(); }, nowMs) : m_updates;
    case 2: return m_game.Cmdquit.visible() ? handle([this] { m_game.Cmdquit_Click(); }, nowMs) : m_updates;
    default: return m_updates;
    }
}

std::string Page::accessKey(char letter, bool repeat) const
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    std::string chosen;
    layout::forEachButton(
        [&](const Control& record, const layout::ButtonSpec& s) {
            if (repeat || !record.visible() || letter == 0 || lower(accessLetter(record.caption())) != lower(letter))
                return;
            if (chosen.empty() || &record == &m_game.Cmdnext)
                chosen = elementId(s.name);
        },
        m_game, layout::controls());
    return chosen;
}

template <class Handler>
const std::string& Page::handle(Handler&& handler, double nowMs)
{
    if (m_game.Tmr1.enabled) {
        const std::int64_t due = m_ticks.take(toNs(nowMs), m_game.Tmr1.interval);
        if (due > 0)
            m_game.Tmr1_Ticks(due);
    }
    handler();
    describeChanges();
    return m_updates;
}

void Page::describeChanges()
{
    Updates out(m_updates);
    game::Frmtamblo& g = m_game;
    const layout::Layout& atLoad = layout::controls();
    constexpr unsigned captionOrColour = Control::CaptionChanged | Control::ForeColorChanged;

    // The spoken names come from the change bits, which the passes below clear.
    for (std::size_t r = 0; r < g.Lbltaso.size(); ++r)
        if (g.rowStateChanges()[r] || ((g.Lbltaso[r].changes() | g.Lblmaara[r].changes() | g.Lblpisteet[r].changes()) & captionOrColour))
            out.add("text", rowId(static_cast<int>(r)), words::rowName(g, static_cast<int>(r)));
    if (g.Lblpisteet[20].changes() & Control::CaptionChanged)
        out.add("text", totalId, words::totalName(g));
    if ((g.Lblhigh1.changes() | g.Lblhigh2.changes()) & (Control::CaptionChanged | Control::VisibleChanged)) {
        out.add("text", highScoreId, words::highScoreName(g));
        out.add("shown", highScoreId, g.Lblhigh2.visible() ? "1" : "0");
    }

    for (std::size_t i = 0; i < g.Lblruutu.size(); ++i) {
        game::CellControl& record = g.Lblruutu[i];
        const bool recoloured = record.changes() & Control::BackColorChanged, renamed = g.cellStateChanges()[i];
        record.clearChanges();  // the enabled flag lives in the game alone: a press asks it
        if (!recoloured && !renamed)
            continue;
        const std::string id = elementId("Lblruutu", static_cast<int>(i));
        if (recoloured)
            out.add("bg", id, cssColour(record.backColor()));
        if (renamed)
            out.add("name", id, words::cellName(g, static_cast<int>(i)));
    }
    auto describeLabel = [&](Control& record, const layout::LabelSpec& s) {
        const unsigned changes = record.changes();
        if (!changes)
            return;
        const std::string id = elementId(s.name, s.index);
        if (changes & Control::CaptionChanged)
            out.add("text", id, record.caption());
        if (changes & Control::ForeColorChanged)
            out.add("fg", id, cssColour(record.foreColor()));
        if (changes & Control::BackColorChanged)
            out.add("bg", id, cssColour(record.backColor()));
        if (changes & Control::VisibleChanged)
            out.add("shown", id, record.visible() ? "1" : "0");
        record.clearChanges();
    };
    auto cellDescribedAbove = [](game::CellControl&, const layout::LabelSpec&) {};
    layout::forEachLabel(layout::Overloaded{describeLabel, cellDescribedAbove}, g, atLoad);
    std::string appeared;
    layout::forEachButton(
        [&](Control& record, const layout::ButtonSpec& s) {
            if (record.changes() & Control::VisibleChanged) {
                out.add("shown", elementId(s.name), record.visible() ? "1" : "0");
                if (record.visible())
                    appeared = elementId(s.name);
            }
            record.clearChanges();
        },
        g, atLoad);

    // Where the keys work on: after a move the player's cell, whose name tells its moves; at a level's
    // end the button it brings; at a level's start the board's first cell; after Quit, New game.
    switch (g.turn().event) {
    case game::Event::Cell:
        out.add("focus", appeared.empty() ? elementId("Lblruutu", g.playerCell()) : appeared);
        break;
    case game::Event::NewGame:
    case game::Event::NextLevel: out.add("focus", elementId("Lblruutu", 0)); break;
    case game::Event::Quit: out.add("focus", elementId("Cmdnew")); break;
    default: break;
    }
    if (const std::string news = words::news(g); !news.empty())
        out.add("say", "-", news);
    g.clearStateChanges();
}

std::string Page::everything() const
{
    std::string all;
    Updates out(all);
    const game::Frmtamblo& g = m_game;
    layout::forEachLabel(
        layout::Overloaded{[&](const game::CellControl& record, const layout::LabelSpec& s) {
                               const std::string id = elementId(s.name, s.index);
                               out.add("bg", id, cssColour(record.backColor()));
                               out.add("name", id, words::cellName(g, s.index));
                           },
                           [&](const Control& record, const layout::LabelSpec& s) {
                               const std::string id = elementId(s.name, s.index);
                               out.add("text", id, record.caption());
                               out.add("fg", id, cssColour(record.foreColor()));
                               out.add("bg", id, cssColour(record.backColor()));
                               out.add("shown", id, record.visible() ? "1" : "0");
                           }},
        g.controls(), layout::controls());
    layout::forEachButton(
        [&](const Control& record, const layout::ButtonSpec& s) {
            out.add("shown", elementId(s.name), record.visible() ? "1" : "0");
        },
        g, layout::controls());
    for (int r = 0; r < static_cast<int>(g.Lbltaso.size()); ++r)
        out.add("text", rowId(r), words::rowName(g, r));
    out.add("text", totalId, words::totalName(g));
    out.add("text", highScoreId, words::highScoreName(g));
    out.add("shown", highScoreId, g.Lblhigh2.visible() ? "1" : "0");
    out.add("text", instructionsId, words::instructions(g));
    return all;
}

}  // namespace web
