// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// A small depth-first search for long jump paths over the free cells of a board, shared by the tests.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace testsupport {

using Board = std::array<std::int16_t, 100>;  // as Frmtamblo::cells: 0 free, 1 filled

// The longest path found from `start` within `budget` search steps: start first, then free cells, each a
// jump from the one before. `start` itself may be filled (a first click on a blocked cell). Cells with
// the fewest onward moves are tried first; rng, when given, breaks their ties at random.
std::vector<int> longestPath(const Board& cells, int start, long budget, std::mt19937_64* rng = nullptr);

// A path through all 100 cells of an empty board that starts at `start`.
std::vector<int> fullTour(int start, std::mt19937_64& rng);

// The tests' one tour from cell 99, the same at every run: entered on an empty board it wins level index 0.
const std::vector<int>& fixedTour();

// The path to play on a level's start board: the longest found from a few start cells, cell 99 first.
std::vector<int> planLevel(const Board& cells, long budgetPerStart, int starts, std::mt19937_64& rng);

int freeCount(const Board& cells);

}  // namespace testsupport
