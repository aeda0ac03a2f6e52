// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// A random source for the tests whose level-start draws block the end of a tour, so every level can be won.
#pragma once

#include "game/random.h"

#include <deque>
#include <random>
#include <vector>

namespace testsupport {

// Hands out the queued cells as draw values, then values of its own seeded sequence (for the ticks).
class WinnableSource final : public game::RandomSource {
public:
    explicit WinnableSource(std::uint64_t seed) : m_rest(seed) {}

    // The draw value that floor(r * 99) turns into `cell`: the middle of its interval.
    static float valueFor(int cell) { return static_cast<float>((cell + 0.5) / 99.0); }

    void queue(const std::vector<int>& cells) { m_queued.insert(m_queued.end(), cells.begin(), cells.end()); }
    void clear() { m_queued.clear(); }
    float next() override;

private:
    std::deque<int> m_queued;
    std::mt19937_64 m_rest;
};

// The draw of level index `level` that leaves the first 100 - 5 * level cells of `tour` free: the
// others in a random order, with about one draw in `redrawEvery` repeating a cell already drawn.
std::vector<int> tourDraw(const std::vector<int>& tour, int level, std::mt19937_64& rng, int redrawEvery = 0);

}  // namespace testsupport
