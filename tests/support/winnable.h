// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// Level-start draws for the tests that block the end of a tour, so every level can be won.
#pragma once

#include <random>
#include <vector>

namespace testsupport {

// The draw of level index `level` that leaves the first 100 - 5 * level cells of `tour` free: the
// others in a random order, with about one draw in `redrawEvery` repeating a cell already drawn. A
// ScriptedSource hands them to the level start.
std::vector<int> tourDraw(const std::vector<int>& tour, int level, std::mt19937_64& rng, int redrawEvery = 0);

}  // namespace testsupport
