// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The targets of every cell, worked out once on rows and columns so that no jump wraps to another row.
#include "game/moverule.h"

namespace game {

namespace {

struct TargetTable {
    std::array<std::array<std::int16_t, 8>, 100> targets{};
    std::array<std::uint8_t, 100> count{};
};

constexpr TargetTable buildTable()
{
    TargetTable t;
    for (int cell = 0; cell < 100; ++cell) {
        const int row = cell / 10, column = cell % 10;
        for (const Offset& o : moveOffsets) {
            const int r = row + o.rows, c = column + o.columns;
            if (r >= 0 && r < 10 && c >= 0 && c < 10)
                t.targets[cell][t.count[cell]++] = static_cast<std::int16_t>(10 * r + c);
        }
    }
    return t;
}

constexpr TargetTable table = buildTable();

}  // namespace

std::span<const std::int16_t> moveTargets(int cell)
{
    return {table.targets[cell].data(), table.count[cell]};
}

int freeTargetCount(const std::array<std::int16_t, 100>& cells, int cell)
{
    int n = 0;
    for (std::int16_t t : moveTargets(cell))
        n += cells[t] == 0;
    return n;
}

}  // namespace game
