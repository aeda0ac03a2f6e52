// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The window's widgets by control name, as the window builds them and the other ui/ parts reach them.
#pragma once

#include "form/layout.h"
#include "ui/board.h"
#include "ui/table.h"

class QLabel;
class QPushButton;
class QWidget;

namespace ui {

struct TimerWidget {};  // the timer has no widget: its ticks are counted, see TambloWindow

// The board and the level table each paint their controls; their handles stand in the set.
using Widgets = layout::ControlSet<QLabel*, QPushButton*, QWidget*, TimerWidget, BoardCell, TableLabel, TableLine>;

}  // namespace ui
