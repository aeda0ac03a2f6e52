// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// Where a person clicks a board cell: the centre of its box in window pixels, from the layout.
#pragma once

#include "form/layout.h"

namespace testsupport {

struct Point {
    int x;
    int y;
};

inline Point cellCentre(int cell)
{
    const layout::Rect& box = layout::controls().Lblruutu[cell].box;
    return {layout::pixels(box.left) + layout::pixels(box.width) / 2, layout::pixels(box.top) + layout::pixels(box.height) / 2};
}

}  // namespace testsupport
