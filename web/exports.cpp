// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// What the WebAssembly module offers the page script: the one game, its events and its words. Each
// text is UTF-8 ending in a zero, valid until the next call.
#include "game/catalogue.h"
#include "game/words.h"
#include "web/bindings.h"

#include <algorithm>
#include <string>
#include <string_view>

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

// Where the page writes a text for the module: the browser's languages.
char input[512];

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

// The buffer the page writes a text into, and its size.
TAMBLO_EXPORT char* tamblo_input()
{
    return input;
}

TAMBLO_EXPORT int tamblo_input_size()
{
    return static_cast<int>(sizeof input);
}

// The browser's languages, the `length` bytes in the input, best first and apart by commas: the page's
// words in the first that has a catalogue, or nothing where the page stays as it is written, English.
TAMBLO_EXPORT const char* tamblo_language(int length)
{
    const std::size_t n = length > 0 ? std::min(static_cast<std::size_t>(length), sizeof input) : 0;
    return keep(game::catalogue::choose(std::string_view(input, n)) ? page().words() : std::string());
}

TAMBLO_EXPORT const char* tamblo_everything()
{
    return keep(page().everything());
}

TAMBLO_EXPORT const char* tamblo_board_key(int key, int repeat, double nowMs)
{
    return page().boardKey(key, repeat != 0, nowMs).c_str();
}

TAMBLO_EXPORT const char* tamblo_arrow_on_button()
{
    return page().arrowOnButton().c_str();
}

// The words to say once the screen reader has read the cell: the rules and keys, the first time that
// a screen reader hears the focus come (`heard`: not a pointer's).
TAMBLO_EXPORT const char* tamblo_board_focus(int cell, int heard)
{
    return keep(page().boardFocused(cell >= 0, cell, heard != 0));
}

// The level index, 0 to 19: the page keeps its row of the table in sight.
TAMBLO_EXPORT int tamblo_level()
{
    return page().game().level();
}

// The game as text for the page to keep, and a game read back from such a text: the page writes the
// text into the buffer tamblo_buffer(size) gives, then calls tamblo_restore(size, cursor), which answers "" when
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

TAMBLO_EXPORT const char* tamblo_restore(int size, int cursor)
{
    const std::string_view text(given.data(), std::min(given.size(), static_cast<std::size_t>(size < 0 ? 0 : size)));
    return keep(page().restore(text, cursor) ? "" : game::words::keptGameLost());
}
