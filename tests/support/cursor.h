// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The board's cursor as a grab shows it: the left side of its frame across the middle of a cell.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace testsupport {

// WCAG's contrast ratio of two colours, from their relative luminances.
inline double contrast(const QColor& a, const QColor& b)
{
    auto luminance = [](const QColor& c) {
        auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct CursorSide {
    int width = 0;  // device pixels
    QColor frame;   // the cursor's colour
    QColor face;    // the cell's face beside it
};

// Walks the middle row of `cell` (in device pixels) from just inside the cell's own frame: over the
// face, then over the first run of another colour, the cursor's side.
inline CursorSide cursorAcross(const QImage& grab, const QRect& cell, int frameWidth)
{
    const int y = cell.center().y();
    int x = cell.left() + frameWidth;
    CursorSide side;
    side.face = grab.pixelColor(x, y);
    while (x < cell.center().x() && grab.pixelColor(x, y) == side.face)
        ++x;
    side.frame = grab.pixelColor(x, y);
    while (x < cell.center().x() && grab.pixelColor(x, y) == side.frame) {
        ++side.width;
        ++x;
    }
    return side;
}

}  // namespace testsupport
