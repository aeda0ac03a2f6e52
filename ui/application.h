// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// What the application sets up once for its window: the substitute faces and the icon.
#pragma once

#include <QIcon>

namespace ui {

// Maps "Arial" and "Arial Black" to the faces the set-up installs where the system lacks them.
void installFontSubstitutes();

// The window's and the application's icon (16 x 16, 32 x 32 and 48 x 48).
QIcon applicationIcon();

}  // namespace ui
