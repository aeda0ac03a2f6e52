// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// What the game sets on a label or a button: the record the window shows, with what changed since it looked.
#pragma once

#include "form/layout.h"

#include <string>
#include <string_view>

namespace game {

using layout::Colour;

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

    // Setting a property to the value it has is no change: the window then has nothing to redo.
    void setCaption(std::string_view caption)
    {
        if (m_caption != caption) {
            m_caption = caption;
            m_changes |= CaptionChanged;
        }
    }
    void setForeColor(Colour c) { assign(m_foreColor, c, ForeColorChanged); }
    void setBackColor(Colour c) { assign(m_backColor, c, BackColorChanged); }
    void setEnabled(bool e) { assign(m_enabled, e, EnabledChanged); }
    void setVisible(bool v) { assign(m_visible, v, VisibleChanged); }

    unsigned changes() const { return m_changes; }
    void clearChanges() { m_changes = 0; }

private:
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

// The game never changes the lines of the table.
struct FixedControl {
    FixedControl() = default;
    explicit FixedControl(const layout::LineSpec&) {}
};

// The game reads the timer's settings and never changes them.
struct TimerControl {
    TimerControl() = default;
    explicit TimerControl(const layout::TimerSpec& atLoad) : interval(atLoad.intervalMs), enabled(atLoad.enabled) {}
    int interval = 0;  // milliseconds
    bool enabled = false;
};

}  // namespace game
