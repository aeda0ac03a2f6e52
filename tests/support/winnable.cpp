// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The tour-based draws of the tests.
#include "tests/support/winnable.h"

#include <algorithm>

namespace testsupport {

std::vector<int> tourDraw(const std::vector<int>& tour, int level, std::mt19937_64& rng, int redrawEvery)
{
    std::vector<int> blocked(tour.end() - 5 * level, tour.end());
    std::shuffle(blocked.begin(), blocked.end(), rng);
    std::vector<int> draw;
    for (int cell : blocked) {
        if (redrawEvery > 0 && !draw.empty() && rng() % redrawEvery == 0)
            draw.push_back(draw[rng() % draw.size()]);
        draw.push_back(cell);
    }
    return draw;
}

}  // namespace testsupport
