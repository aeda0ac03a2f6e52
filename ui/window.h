// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The Qt window: one widget per control, kept equal to the game's records; events routed to the game.
#pragma once

#include "form/layout.h"
#include "game/frmtamblo.h"
#include "game/ticks.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <memory>

class QStyle;

namespace ui {

struct TimerWidget {};  // the timer has no widget: its ticks are counted, see TambloWindow

using Widgets = layout::ControlSet<QLabel*, QPushButton*, QWidget*, TimerWidget>;

// Every event runs through handle(): the timer ticks that fell due since the last event are delivered,
// the game's handler runs the whole turn, and then the widgets whose records changed are brought up to
// date, once. Tmr1's ticks are counted from a monotonic clock rather than woken up for, so the process
// sleeps while the player thinks and the random source still stands where a real 2-ms timer would
// have left it when the next event comes.
class TambloWindow : public QWidget {
    Q_OBJECT
public:
    explicit TambloWindow(std::unique_ptr<game::RandomSource> random = std::make_unique<game::Generator>(),
                          QWidget* parent = nullptr);
    ~TambloWindow() override;

    // Centres the window on its screen, shows it and makes it the active window, so that the access
    // keys work also where no window manager activates it.
    void showCentred();

    const game::Frmtamblo& game() const { return m_game; }
    const Widgets& widgets() const { return m_widgets; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createWidgets();
    template <class Handler>
    void handle(Handler&& handler);
    void deliverDueTicks();
    void showRecords();

    game::Frmtamblo m_game;
    Widgets m_widgets{};
    QStyle* m_buttonStyle = nullptr;
    QElapsedTimer m_clock;
    game::TickCounter m_ticks;
};

}  // namespace ui
