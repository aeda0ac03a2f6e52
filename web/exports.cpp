// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// What the WebAssembly module offers the page script: the one game, its events and its words. Each
// text is UTF-8 ending in a zero, valid until the next call.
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

TAMBLO_EXPORT const char* tamblo_board_key(int key, int repeat, double nowMs)
{
    return page().boardKey(key, repeat != 0, nowMs).c_str();
}

TAMBLO_EXPORT const char* tamblo_arrow_on_button()
{
    return page().arrowOnButton().c_str();
}

TAMBLO_EXPORT void tamblo_board_focus(int cell)
{
    page().boardFocused(cell >= 0, cell);
}
