// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The state at load of the window's controls: where each stands, how it looks, what it shows.
#include "form/layout.h"

#include <tuple>

namespace layout {

std::string numberCaption(int value)
{
    return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string_view lineOf(std::string_view text, int k)
{
    for (; k > 0; --k) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos)
            return {};
        text.remove_prefix(end + 1);
    }
    return text.substr(0, text.find('\n'));
}

namespace {

// Where the board's cells and the level table's rows stand; the cells' boxes overlap by a pixel.
constexpr int cellLeft = 1560, cellTop = 1800, cellPitch = 360, cellSize = 375;
constexpr int tableRowTop = 1680, tableRowPitch = 240;

LabelSpec tableLabel(std::string_view name, int index, Rect box, Colour fore, Align align, std::string caption,
                     bool visible = true)
{
    return {name, index, box, fore, black, Font::Table, align, std::move(caption), visible, false};
}

Layout build()
{
    Layout l;
    l.Lblots = {"Lblots", -1, {0, -360, 9375, 1695}, yellow, black, Font::Title, Align::Centre, "TAMBLO II"};

    int line = 0;
    for (auto [label, name, top] : {std::tuple{&l.Lblohje1, "Lblohje1", 1800}, {&l.Lblohje2, "Lblohje2", 2160},
                                    {&l.Lblohje3, "Lblohje3", 2520}, {&l.Lblohje4, "Lblohje4", 2880}})
        *label = tableLabel(name, -1, {120, top, 1335, 255}, orange, Align::Centre, std::string(lineOf(instructions, line++)));

    for (int i = 0; i < 100; ++i) {
        const int row = i / 10, column = i % 10;
        const Rect box{cellLeft + cellPitch * column, cellTop + cellPitch * row, cellSize, cellSize};
        // The border is drawn in the text colour; the cell itself never shows a caption.
        l.Lblruutu[i] = {"Lblruutu", i, box, black, buttonFace, Font::Default, Align::Left, "", true, true};
    }

    // TRANSLATORS: the headings of the level table's three columns, each in a box of 41, 49 and 41 pixels
    // (bold 9.75-point Arial); the table's rows then say the level, the cells filled and the points.
    l.Lbllevel = tableLabel("Lbllevel", -1, {5400, 1440, 615, 255}, cyan, Align::Left, N_("Level:"));
    // TRANSLATORS: the cells filled, of the 100 (the number is also the per cent beside it).
    l.Lblfilled = tableLabel("Lblfilled", -1, {6000, 1440, 735, 255}, cyan, Align::Centre, N_("Filled:"));
    // TRANSLATORS: a level's points.
    l.Lblscore = tableLabel("Lblscore", -1, {6720, 1440, 615, 255}, cyan, Align::Left, N_("Score:"));

    for (int i = 0; i < 20; ++i) {
        const int top = tableRowTop + tableRowPitch * i;
        const Colour fore = i == 0 ? yellow : red;
        l.Lbltaso[i] = tableLabel("Lbltaso", i, {5400, top, 615, 255}, fore, Align::Centre, numberCaption(i + 1));
        l.Lblmaara[i] = tableLabel("Lblmaara", i, {6000, top, 375, 255}, fore, Align::Right, numberCaption(5 * i));
        l.Lblprosentti[i] = tableLabel("Lblprosentti", i, {6480, top, 255, 255}, fore, Align::Left, "%");
        l.Lblpisteet[i] = tableLabel("Lblpisteet", i, {6720, top, 615, 255}, fore, Align::Centre, numberCaption(0));
    }
    l.Lblpisteet[20] = tableLabel("Lblpisteet", 20, {6720, 6480, 615, 255}, cyan, Align::Centre, numberCaption(0));
    // TRANSLATORS: the heading of the game's total, under the level table (89 pixels).
    l.Lbltotal = tableLabel("Lbltotal", -1, {5400, 6480, 1335, 255}, cyan, Align::Left, N_("Total score:"));

    // TRANSLATORS: shown when a game ends (113 pixels).
    l.Lblnomore = tableLabel("Lblnomore", -1, {7560, 1440, 1695, 255}, orange, Align::Left, N_("No more moves!"), false);
    // TRANSLATORS: beside the best total of the run (81 pixels, ending at the number).
    l.Lblhigh1 = tableLabel("Lblhigh1", -1, {2520, 6480, 1215, 255}, silver, Align::Right, N_("High Score:"), false);
    l.Lblhigh2 = tableLabel("Lblhigh2", -1, {3840, 6480, 615, 255}, silver, Align::Left, numberCaption(0), false);

    l.Lblkvo = {"Lblkvo", -1, {240, 6960, 2175, 375}, green, black, Font::Credit, Align::Left, "\u00A9 2026 Tamblo"};
    // TRANSLATORS: the credit line under the window (249 pixels of bold italic 14.25-point type).
    l.Lblwritten = {"Lblwritten", -1, {5400, 6960, 3735, 375}, green, black, Font::Credit, Align::Left,
                    N_("By the Tamblo team")};

    l.Line1[0] = {"Line1", 0, 5400, 1440, 5400, 6720};
    l.Line1[1] = {"Line1", 1, 6000, 1440, 6000, 6480};
    l.Line1[2] = {"Line1", 2, 6720, 1320, 6720, 6720};
    l.Line1[3] = {"Line1", 3, 7320, 1440, 7320, 6720};
    for (int k = 4; k < 27; ++k) {
        const int y = 1440 + 240 * (k - 4);
        l.Line1[k] = {"Line1", k, 5400, y, 7320, y};
    }

    // TRANSLATORS: the buttons; "&" marks the access key (Alt and the letter, a letter A to Z). New game
    // and Next level share theirs where both words begin with it: Alt then clicks Next level. Otherwise
    // give each button its own letter. The buttons are 97, 97 and 65 pixels wide.
    l.Cmdnew = {"Cmdnew", {1560, 5640, 1455, 495}, yellow, N_("&New game"), false};
    // TRANSLATORS: the button that appears when a level is won.
    l.Cmdnext = {"Cmdnext", {3720, 5640, 1455, 495}, green, N_("&Next level"), false};
    // TRANSLATORS: abandons the game being played (65 pixels).
    l.Cmdquit = {"Cmdquit", {4200, 6960, 975, 375}, magenta, N_("&Quit"), true};

    l.Tmr1 = {"Tmr1", 2, true};
    return l;
}

}  // namespace

const Layout& controls()
{
    static const Layout layout = build();
    return layout;
}

}  // namespace layout
