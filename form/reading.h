// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The order in which assistive technologies read the window, for every front end: the title, the
// instructions as one sentence, the board, the buttons beneath it, "No more moves!", the level table a
// row at a time with its total, the high score, then Quit and the bottom lines; the announcer last.
#pragma once

#include <array>
#include <cstdint>

namespace layout {

// What a screen reader meets: a control, or what several controls make up (the instructions' four
// lines, the level table's rows, a value with its heading).
enum class Reading : std::uint8_t {
    Title,         // Lblots
    Instructions,  // Lblohje1 to Lblohje4
    Board,         // Lblruutu
    NewGame,       // Cmdnew
    NextLevel,     // Cmdnext
    NoMore,        // Lblnomore
    Rows,          // the level table's 20 rows: Lbltaso, Lblmaara, Lblprosentti, Lblpisteet
    Total,         // Lbltotal with Lblpisteet(20)
    HighScore,     // Lblhigh1 with Lblhigh2
    Quit,          // Cmdquit
    Copyright,     // Lblkvo
    Credit,        // Lblwritten
    Announcer,     // what a turn brings, which no control shows
};

inline constexpr std::array readingOrder{
    Reading::Title, Reading::Instructions, Reading::Board,     Reading::NewGame,   Reading::NextLevel,
    Reading::NoMore, Reading::Rows,        Reading::Total,     Reading::HighScore, Reading::Quit,
    Reading::Copyright, Reading::Credit,   Reading::Announcer,
};

}  // namespace layout
