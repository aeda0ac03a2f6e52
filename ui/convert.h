// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// From the layout's values to Qt's: twips to pixels, fonts, alignments, colours and texts.
#pragma once

#include "form/layout.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <string_view>

namespace ui {

QRect toPixels(const layout::Rect& twips);

// The layout's font, asked for by the face's own name, or by its substitute's once useSubstitute() has
// named it: a name the font database lacks would cost a search through fontconfig's aliases.
QFont toFont(layout::Font font);
void useSubstitute(layout::Font font);

// How far a label's text must come down so that its baseline sits where the layout's face would put
// it: a substitute face with a shorter ascent would lift the text, and the title, whose box starts
// above the window, would lose its top. 0 where the face itself or a metric-compatible one is used.
int baselineDrop(layout::Font font, const QFont& resolved);

// Horizontal placement from the layout; captions always sit at the top of their box.
Qt::Alignment toAlignment(layout::Align align);

// A 0x00BBGGRR value as a colour; button face is the platform's button colour.
QColor toColor(layout::Colour colour);

inline QString toQString(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace ui
