// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// What the application sets up once for its window: the substitute faces and the icon.
#pragma once

#include <QIcon>

namespace ui {

// Where the system lacks a face of the layout, has its fonts asked for by the face that the set-up
// installs in its place.
void installFontSubstitutes();

// The window's and the application's icon (16 x 16, 32 x 32 and 48 x 48).
QIcon applicationIcon();

}  // namespace ui
