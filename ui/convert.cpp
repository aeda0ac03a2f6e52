// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// From the layout's values to Qt's.
#include "ui/convert.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPalette>

namespace ui {

using layout::pixels;

// Position and size are each converted on their own, so the far edge is the sum of two converted
// values.
QRect toPixels(const layout::Rect& r)
{
    return {pixels(r.left), pixels(r.top), pixels(r.width), pixels(r.height)};
}

namespace {

// Indexed by the value of layout::Font, so a font added there needs room here. No flag is ever
// cleared.
bool substituted[4] = {};

}  // namespace

// Reaches only the fonts that toFont() makes afterwards; a QFont already handed out keeps its
// face.
void useSubstitute(layout::Font font)
{
    substituted[static_cast<int>(font)] = true;
}

QFont toFont(layout::Font font)
{
    const layout::FontSpec wanted = layout::fontSpec(font);
    QFont f(toQString(substituted[static_cast<int>(font)] ? wanted.substitute : wanted.face));
    // Every caption is in the face itself: no fallback faces need looking up.
    f.setStyleStrategy(QFont::NoFontMerging);
    f.setWeight(static_cast<QFont::Weight>(wanted.weight));
    f.setPointSizeF(wanted.pointSize);
    f.setItalic(wanted.italic);
    return f;
}

int baselineDrop(layout::Font font, const QFont& resolved)
{
    if (font == layout::Font::Default)
        return 0;
    // The layout's ascent is a share of the font's pixel size, taken from the font that Qt really
    // found.
    const double wantedAscent = layout::fontSpec(font).ascent * QFontInfo(resolved).pixelSize();
    // With 18 pixels wanted and 16.2 found, the text comes down by 2; a taller ascent gives a
    // negative difference, held at 0.
    return std::max(0, qRound(wantedAscent - QFontMetricsF(resolved).ascent()));
}

Qt::Alignment toAlignment(layout::Align align)
{
    switch (align) {
    case layout::Align::Centre: return Qt::AlignHCenter | Qt::AlignTop;
    case layout::Align::Right: return Qt::AlignRight | Qt::AlignTop;
    case layout::Align::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

QColor toColor(layout::Colour c)
{
    if (c == layout::buttonFace)
        return QApplication::palette().color(QPalette::Active, QPalette::Button);
    // Red is the lowest byte: 0x000080FF gives red 255, green 128, blue 0.
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

}  // namespace ui
