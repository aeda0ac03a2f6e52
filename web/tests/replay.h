// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The same game played twice: the native build plays seeded events through the page's bindings and
// writes them down with a digest of the whole game after each; the WebAssembly build plays the record
// again and must reach every digest. A record is lines of
//
//   run generator|scripted   a new page; its random source the game's own, or the values listed
//   v BITS                   a value the scripted source hands out next, its float's bits in hex
//   d N                      the game asks the scripted source to skip N values
//
// the v and d lines as a testsupport::ScriptedSource writes them down, before the event that took them.
//   c CELL MS DIGEST         a press on a cell at MS milliseconds, and the digest after it
//   b BUTTON MS DIGEST       a press on a button
#pragma once

#include "web/bindings.h"

#include <cstdint>
#include <string>

namespace replay {

// Every field, record and fact of the game, and the updates the event gave; with wholePage also the
// game as serialise() writes it, the words of the board's keys and the whole page as everything()
// writes it, which a caller asks for now and then: they follow from the rest.
std::uint64_t digest(const web::Page& page, const std::string& updates, bool wholePage);

// Where the game is not kept whole: a copy that differs, or, with the program's generator, a
// serialised game that restore() refuses or gives back otherwise; "" where it is.
std::string keepingFault(const game::Frmtamblo& game);

float fromBits(const std::string& hex);

}  // namespace replay
