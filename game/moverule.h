// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The move rule: from each cell, the cells a jump lands on, in the order they are checked.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace game {

// Three along a row or column, two along a diagonal; in ascending order of the target's index.
struct Offset {
    int rows;
    int columns;
};
inline constexpr std::array<Offset, 8> moveOffsets{{
    {-3, 0}, {-2, -2}, {-2, 2}, {0, -3}, {0, 3}, {2, -2}, {2, 2}, {3, 0},
}};

// The on-board targets of a cell 0..99, whether they are free or not.
std::span<const std::int16_t> moveTargets(int cell);

// The moves a player standing on `cell` has: its targets that are free in `cells` (0 free, 1 filled).
int freeTargetCount(const std::array<std::int16_t, 100>& cells, int cell);

}  // namespace game
