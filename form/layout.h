// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The window's 226 controls in their state at load, as plain data in twips (no toolkit).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace layout {

// 0x00BBGGRR, except buttonFace, which names the platform's button colour.
using Colour = std::uint32_t;
inline constexpr Colour black = 0x00000000;
inline constexpr Colour red = 0x000000FF;
inline constexpr Colour green = 0x0000FF00;
inline constexpr Colour yellow = 0x0000FFFF;
inline constexpr Colour cyan = 0x00FFFF00;
inline constexpr Colour magenta = 0x00FF00FF;
inline constexpr Colour orange = 0x000080FF;
inline constexpr Colour silver = 0x00C0C0C0;
inline constexpr Colour darkGrey = 0x00404040;
inline constexpr Colour buttonFace = 0x8000000F;

// 15 twips are one pixel at 96 dpi; every position and size of the layout is a multiple of 15.
inline constexpr int twipsPerPixel = 15;
constexpr int pixels(int twips) { return twips / twipsPerPixel; }

enum class Font { Default, Table, Title, Credit };

struct FontSpec {
    std::string_view face;
    std::string_view substitute;  // metric-compatible or close, free, and in Debian
    int weight;  // 400 normal, 700 bold, 900 black
    double pointSize;
    bool italic;
    double ascent;  // the face's ascent in ems, which puts the text's baseline in its box
};

constexpr FontSpec fontSpec(Font font)
{
    switch (font) {
    case Font::Table: return {"Arial", "Liberation Sans", 700, 9.75, false, 1854.0 / 2048.0};
    case Font::Title: return {"Arial Black", "Lato", 900, 72.0, true, 2254.0 / 2048.0};
    case Font::Credit: return {"Arial Black", "Lato", 900, 14.25, true, 2254.0 / 2048.0};
    case Font::Default: break;
    }
    return {"", "", 400, 0.0, false, 0.0};
}

enum class Align { Left, Centre, Right };

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct LabelSpec {
    std::string_view name;
    int index = -1;  // position in its control array, -1 for a single control
    Rect box;
    Colour foreColor = black;
    Colour backColor = black;
    Font font = Font::Default;
    Align align = Align::Left;
    std::string caption;
    bool visible = true;
    bool border = false;  // fixed single-line border
};

struct ButtonSpec {
    std::string_view name;
    Rect box;
    Colour faceColor = buttonFace;
    std::string_view caption;  // '&' marks the access key
    bool visible = true;
};

struct LineSpec {
    std::string_view name;
    int index = -1;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // both end points lie on the line
    Colour color = darkGrey;
};

struct TimerSpec {
    std::string_view name;
    int intervalMs = 0;
    bool enabled = false;
};

// Every control of the window by its name; the layout, the game's records and the widgets
// are each one of these, so a control is found under the same name in all three. The board's cells
// are labels too, and so are the level table's values and headings, whose lines are lines: the window
// may show the cells, and the table's labels and lines, otherwise than as widgets of their own.
template <class Label, class Button, class Line, class Timer, class Cell = Label, class TableLabel = Label,
          class TableLine = Line>
struct ControlSet {
    Label Lblots;
    Label Lblohje1, Lblohje2, Lblohje3, Lblohje4;
    std::array<Cell, 100> Lblruutu;
    TableLabel Lbllevel, Lblfilled, Lblscore;
    std::array<TableLabel, 20> Lbltaso;
    std::array<TableLabel, 20> Lblmaara;
    std::array<TableLabel, 20> Lblprosentti;
    std::array<TableLabel, 21> Lblpisteet;
    TableLabel Lbltotal;
    Label Lblnomore, Lblhigh1, Lblhigh2, Lblkvo, Lblwritten;
    std::array<TableLine, 27> Line1;
    Button Cmdnew, Cmdnext, Cmdquit;
    Timer Tmr1;

    // Where every control type compares, as the game's records do.
    bool operator==(const ControlSet&) const = default;
};

// One visitor of several lambdas, for the calls below where the sets hold controls of different types.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;  // clang before 17 deduces no aggregate's arguments

// Calls f with the same label of each set, for all 195 labels, from the bottom of the stack up.
template <class F, class... Sets>
void forEachLabel(F&& f, Sets&&... s)
{
    f(s.Lblots...);
    f(s.Lblohje1...);
    f(s.Lblohje2...);
    f(s.Lblohje3...);
    f(s.Lblohje4...);
    for (std::size_t i = 0; i < 100; ++i)
        f(s.Lblruutu[i]...);
    f(s.Lbllevel...);
    f(s.Lblfilled...);
    f(s.Lblscore...);
    for (std::size_t i = 0; i < 20; ++i) {
        f(s.Lbltaso[i]...);
        f(s.Lblmaara[i]...);
        f(s.Lblprosentti[i]...);
        f(s.Lblpisteet[i]...);
    }
    f(s.Lblpisteet[20]...);
    f(s.Lbltotal...);
    f(s.Lblnomore...);
    f(s.Lblhigh1...);
    f(s.Lblhigh2...);
    f(s.Lblkvo...);
    f(s.Lblwritten...);
}

// The three push buttons, in keyboard focus order.
template <class F, class... Sets>
void forEachButton(F&& f, Sets&&... s)
{
    f(s.Cmdnew...);
    f(s.Cmdnext...);
    f(s.Cmdquit...);
}

template <class F, class... Sets>
void forEachLine(F&& f, Sets&&... s)
{
    for (std::size_t i = 0; i < 27; ++i)
        f(s.Line1[i]...);
}

using Layout = ControlSet<LabelSpec, ButtonSpec, LineSpec, TimerSpec>;

struct FormSpec {
    std::string_view caption;
    int clientWidth;   // twips
    int clientHeight;  // twips
    Colour backColor;
};

inline constexpr FormSpec form{"Tamblo II", 9480, 7410, black};

// "5" is written " 5": a number that is not negative gets one leading blank.
std::string numberCaption(int value);

// The state at load of every control; built once, never changed.
const Layout& controls();

}  // namespace layout
