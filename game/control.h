// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// What the game sets on a label or a button: the record the window shows, with what changed since it looked.
#pragma once

#include "form/layout.h"
#include "game/turn.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

using layout::Colour;

class Frmtamblo;

// Every front end reads the records; only the game sets them. The change marks say what an event
// changed, for the front end to redo only that and clear; they are no part of what a record shows.
class Control {
public:
    enum Change : unsigned {
        CaptionChanged = 1u << 0,
        ForeColorChanged = 1u << 1,
        BackColorChanged = 1u << 2,
        EnabledChanged = 1u << 3,
        VisibleChanged = 1u << 4,
    };

    Control() = default;
    explicit Control(const layout::LabelSpec& atLoad)
        : m_caption(atLoad.caption), m_foreColor(atLoad.foreColor), m_backColor(atLoad.backColor), m_visible(atLoad.visible)
    {
    }
    explicit Control(const layout::ButtonSpec& atLoad)
        : m_caption(atLoad.caption), m_backColor(atLoad.faceColor), m_visible(atLoad.visible)
    {
    }

    const std::string& caption() const { return m_caption; }
    Colour foreColor() const { return m_foreColor; }
    Colour backColor() const { return m_backColor; }
    bool enabled() const { return m_enabled; }
    bool visible() const { return m_visible; }

    unsigned changes() const { return m_changes; }
    void clearChanges() { m_changes = 0; }

    // Records are equal when they show the same, whatever they changed.
    bool operator==(const Control& o) const
    {
        return m_caption == o.m_caption && m_foreColor == o.m_foreColor && m_backColor == o.m_backColor
               && m_enabled == o.m_enabled && m_visible == o.m_visible;
    }

private:
    friend class Frmtamblo;

    // Setting a property to the value it has is no change: the window then has nothing to redo.
    void setCaption(std::string_view caption)
    {
        if (m_caption != caption) {
            m_caption = caption;
            m_changes |= CaptionChanged;
        }
    }
    void setForeColor(Colour c) { assign(m_foreColor, c, ForeColorChanged); }
    void setEnabled(bool e) { assign(m_enabled, e, EnabledChanged); }
    void setVisible(bool v) { assign(m_visible, v, VisibleChanged); }

    template <class T>
    void assign(T& field, T value, Change change)
    {
        if (field != value) {
            field = value;
            m_changes |= change;
        }
    }

    std::string m_caption;
    Colour m_foreColor = layout::black;
    Colour m_backColor = layout::black;
    bool m_enabled = true;
    bool m_visible = true;
    unsigned m_changes = 0;
};

// A board cell, all it is in one byte (beside its change marks): what it is to the player (its CellState,
// from which `cells` follows), the colour it shows and whether it takes a press. The three are kept
// apart because the look does not follow from the state alone: a blocked cell the player stands on stays
// red, cells a click on a blocked cell coloured stay green after the next one, Quit disables every cell
// and leaves its colour.
class CellControl {
public:
    // The four colours a cell can show, in two bits.
    enum class Look : std::uint8_t { Face, Red, Yellow, Green };

    CellControl() = default;
    explicit CellControl(const layout::LabelSpec&) {}

    Colour backColor() const { return colourOf(look()); }
    bool enabled() const { return (m_bits & enabledBit) != 0; }
    CellState state() const { return static_cast<CellState>(m_bits & stateMask); }
    Look look() const { return static_cast<Look>((m_bits >> lookShift) & 3u); }
    // Entered or blocked: `cells` is 1. Filled and Player are the two states with the low bit set.
    bool filled() const { return (m_bits & 1u) != 0; }

    // Control::BackColorChanged and Control::EnabledChanged; the state's changes the game marks itself.
    unsigned changes() const { return m_changes; }
    void clearChanges() { m_changes = 0; }

    bool operator==(const CellControl& o) const { return m_bits == o.m_bits; }

    static constexpr Colour colourOf(Look look)
    {
        switch (look) {
        case Look::Red: return layout::red;
        case Look::Yellow: return layout::yellow;
        case Look::Green: return layout::green;
        case Look::Face: break;
        }
        return layout::buttonFace;
    }

private:
    friend class Frmtamblo;

    static_assert(static_cast<unsigned>(CellState::Filled) == 1 && static_cast<unsigned>(CellState::Player) == 3,
                  "filled() reads the low bit of the state");
    static_assert(Control::BackColorChanged == 4 && Control::EnabledChanged == 8, "assign()'s table of marks");
    static constexpr unsigned stateMask = 3u, lookShift = 2, lookMask = 3u << lookShift, enabledBit = 1u << 4;

    static constexpr std::uint8_t bitsOf(CellState s, Look look, bool enabled)
    {
        return static_cast<std::uint8_t>(static_cast<unsigned>(s) | static_cast<unsigned>(look) << lookShift
                                         | (enabled ? enabledBit : 0u));
    }

    // Free, button face, enabled: a cell at load.
    std::uint8_t m_bits = bitsOf(CellState::Free, Look::Face, true);
    std::uint8_t m_changes = 0;

    // State, look and enabled flag at once, marking what of the look changed; whether the state did. The
    // board's repaint sets all 100 cells and changes few, so a cell that stays costs a comparison.
    bool assign(unsigned bits)
    {
        const unsigned diff = m_bits ^ bits;
        if (diff == 0)
            return false;
        // By the look's two bits and the enabled bit that differ: the marks they set.
        constexpr std::uint8_t marks[8] = {0, 4, 4, 4, 8, 12, 12, 12};
        m_changes = static_cast<std::uint8_t>(m_changes | marks[(diff >> lookShift) & 7u]);
        m_bits = static_cast<std::uint8_t>(bits);
        return (diff & stateMask) != 0;
    }
    // Quit's change: disabled, and free where it was reachable, the colour kept; whether the state changed.
    // A reachable cell is always enabled (the move check sets both, the repaint and Quit clear both), so
    // a disabled one has nothing to change: after a move, all but a few.
    bool abandon()
    {
        if (!(m_bits & enabledBit))
            return false;
        m_changes = static_cast<std::uint8_t>(m_changes | Control::EnabledChanged);
        const bool reachable = (m_bits & stateMask) == static_cast<unsigned>(CellState::Reachable);
        m_bits = static_cast<std::uint8_t>(m_bits & ~(enabledBit | (reachable ? stateMask : 0u)));
        static_assert(static_cast<unsigned>(CellState::Free) == 0, "clearing the state leaves the cell free");
        return reachable;
    }
    unsigned bits() const { return m_bits; }
    bool setState(CellState s) { return assign((m_bits & ~stateMask) | static_cast<unsigned>(s)); }
};

// The game never changes the lines of the table.
struct FixedControl {
    FixedControl() = default;
    explicit FixedControl(const layout::LineSpec&) {}
    bool operator==(const FixedControl&) const = default;
};

// The game reads the timer's settings and never changes them.
struct TimerControl {
    TimerControl() = default;
    explicit TimerControl(const layout::TimerSpec& atLoad) : interval(atLoad.intervalMs), enabled(atLoad.enabled) {}
    int interval = 0;  // milliseconds
    bool enabled = false;
    bool operator==(const TimerControl&) const = default;
};

}  // namespace game
