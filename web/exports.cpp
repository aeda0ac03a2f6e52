// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// What the WebAssembly module offers the page script: the one game, its events and its words. Each
// text is UTF-8 ending in a zero, valid until the next call.
#include "game/words.h"
#include "web/bindings.h"

#define TAMBLO_EXPORT extern "C" __attribute__((used, visibility("default")))

namespace {

web::Page& page()
{
    static web::Page thePage;
    return thePage;
}

std::string answer;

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
    return page().game().level;
}
