// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// What the WebAssembly module offers the page script: the one game, its events and its words. Each
// text is UTF-8 ending in a zero, valid until the next call.
#include "game/words.h"
#include "web/bindings.h"

#include <algorithm>
#include <string>

#define TAMBLO_EXPORT extern "C" __attribute__((used, visibility("default")))

namespace {

web::Page& page()
{
    static web::Page thePage;
    return thePage;
}

std::string answer;
// What the page hands in: a kept game's text.
std::string given;

const char* keep(std::string text)
{
    answer = std::move(text);
    return answer.c_str();
}

}  // namespace

TAMBLO_EXPORT void tamblo_start(double nowMs)
{
    page().start(nowMs);
}

TAMBLO_EXPORT const char* tamblo_press_cell(int cell, double nowMs)
{
    return page().pressCell(cell, nowMs).c_str();
}

TAMBLO_EXPORT const char* tamblo_press_button(int button, double nowMs)
{
    return page().pressButton(button, nowMs).c_str();
}

TAMBLO_EXPORT const char* tamblo_access_key(int letter, int repeat)
{
    return keep(letter > 0 && letter < 128 ? page().accessKey(static_cast<char>(letter), repeat != 0) : std::string());
}

TAMBLO_EXPORT const char* tamblo_everything()
{
    return keep(page().everything());
}

TAMBLO_EXPORT const char* tamblo_edge()
{
    return keep(game::words::edge());
}

TAMBLO_EXPORT const char* tamblo_status()
{
    return keep(game::words::status(page().game()));
}

TAMBLO_EXPORT const char* tamblo_reachable()
{
    return keep(game::words::reachable(page().game()));
}

// The level index, 0 to 19: the page keeps its row of the table in sight.
TAMBLO_EXPORT int tamblo_level()
{
    return page().game().level();
}

// The game as text for the page to keep, and a game read back from such a text: the page writes the
// text into the buffer tamblo_buffer(size) gives, then calls tamblo_restore(size), which answers "" when
// the game is restored, else the one line the page shows and says instead, the game left new.
TAMBLO_EXPORT const char* tamblo_serialise()
{
    return keep(page().game().serialise());
}

TAMBLO_EXPORT char* tamblo_buffer(int size)
{
    given.assign(static_cast<std::size_t>(size < 0 ? 0 : size), '\0');
    return given.data();
}

TAMBLO_EXPORT const char* tamblo_restore(int size)
{
    const std::string_view text(given.data(), std::min(given.size(), static_cast<std::size_t>(size < 0 ? 0 : size)));
    return keep(page().restore(text) ? "" : "The game kept from before could not be read back: a new game begins.");
}
