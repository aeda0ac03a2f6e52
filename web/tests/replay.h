// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The same game played twice: the native build plays seeded events through the page's bindings and
// writes them down with a digest of the whole game after each; the WebAssembly build plays the record
// again and must reach every digest. A record is lines of
//
//   run generator|scripted   a new page; its random source the game's own, or the values listed
//   v BITS                   a value the scripted source hands out next, its float's bits in hex
//   d N                      the game asks the scripted source to skip N values
//   c CELL MS DIGEST         a press on a cell at MS milliseconds, and the digest after it
//   b BUTTON MS DIGEST       a press on a button
#pragma once

#include "web/bindings.h"

#include <cstdint>
#include <deque>
#include <string>

namespace replay {

// Hands out the values of a record, and takes the skips it lists, in their order.
class ScriptedSource final : public game::RandomSource {
public:
    void value(float v) { m_values.push_back(v); }
    void skip(std::int64_t n) { m_skips.push_back(n); }
    float next() override;
    void discard(std::int64_t n) override;
    // Whether the game took just what the record gave it, and why not.
    bool used(std::string& why) const;

private:
    std::deque<float> m_values;
    std::deque<std::int64_t> m_skips;
    std::string m_fault;
};

// Every field, record and fact of the game, and the updates the event gave; with wholePage also the
// words of the board's keys and the whole page as everything() writes it, which a caller asks for now
// and then: they follow from the rest.
std::uint64_t digest(const web::Page& page, const std::string& updates, bool wholePage);

std::string floatBits(float v);
float fromBits(const std::string& hex);

}  // namespace replay
