// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The Qt window: a widget per control, the board and the level table, kept equal to the game's records; events routed to
// the game.
#pragma once

#include "form/layout.h"
#include "game/controller.h"
#include "ui/accessible.h"
#include "ui/board.h"
#include "ui/table.h"
#include "ui/widgets.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <memory>
#include <vector>

class QStyle;

namespace ui {

class AtStatus;
class Narrator;

// Every input goes to the game's controller, which delivers the timer ticks that fell due since the
// last event, runs the game's handler and says what changed, where the focus goes and what is said;
// apply() brings the widgets whose records changed up to date, once, and does the rest. The road of a
// click on a cell is
//
//   Board::pressed(i) -> Controller::pressCell(i) -> Frmtamblo::Lblruutu_Click(i) -> Outcome
//     -> apply(): names, showRecords(), words, focus
//
// and an accessibility action or a key on the board takes the same road. Tmr1's ticks are counted from
// a monotonic clock rather than woken up for, so the process sleeps while the player thinks and the
// random source still stands where a real 2-ms timer would have left it when the next event comes.
class TambloWindow : public QWidget, public ReadingOrder, private QAccessible::ActivationObserver {
    Q_OBJECT
public:
    // The buttons' keyboard focus frame: a white and a black ring, each this wide in the window's pixels.
    static constexpr int focusRingWidth = 2;
    explicit TambloWindow(std::unique_ptr<game::RandomSource> random = std::make_unique<game::Generator>(),
                          QWidget* parent = nullptr);
    ~TambloWindow() override;

    // Centres the window on its screen, shows it and makes it the active window, so that the access
    // keys work also where no window manager activates it.
    void showCentred();

    const game::Frmtamblo& game() const { return m_controller.game(); }
    const game::Controller& controller() const { return m_controller; }
    const Widgets& widgets() const { return m_widgets; }
    Board* board() const { return m_board; }
    Table* table() const { return m_table; }
    // What screen readers are told after a turn, in a status bar; it takes no room in the window.
    QLabel* announcer() const { return m_announcer; }

    std::vector<QAccessibleInterface*> readingOrder() const override;

    // How long after its first paint the window prepares the controls hidden at load.
    static constexpr int prepareDelayMs = 100;

protected:
    // The clock that Tmr1's ticks are counted on: nanoseconds since the window was loaded. A benchmark
    // moves it on to stand in for a long idle.
    virtual std::int64_t elapsedNs() const;
    bool event(QEvent* event) override;

private:
    void createWidgets();
    void apply(const game::Outcome& outcome);
    void showRecords(const game::Changes& changes);
    void focus(const game::Focus& to);
    QPushButton* button(game::Button b) const;
    void accessibilityActiveChanged(bool active) override;
    void prepareHiddenControls();
    void tabbed();
    bool toldByName(const game::Outcome& outcome) const;
    bool screenReaderHears() const;

    game::Controller m_controller;
    Widgets m_widgets{};
    Board* m_board = nullptr;
    Table* m_table = nullptr;
    QLabel* m_announcer = nullptr;
    QWidget* m_status = nullptr;
    QStyle* m_buttonStyle = nullptr;
    AtStatus* m_atStatus = nullptr;  // where Qt's accessibility does not tell that a screen reader is there
    std::unique_ptr<Narrator> m_narrator;
    bool m_prepared = false;
    QElapsedTimer m_clock;
};

}  // namespace ui
