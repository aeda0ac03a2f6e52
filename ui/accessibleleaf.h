// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// What the interfaces of the parts that a widget paints itself (a board's cell, a table's label) share.
#pragma once

#include <QAccessible>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace ui {

// A part of a painted widget as screen readers see it: no children, no text to set, and a box in the
// widget's pixels, which `box()` gives.
template <class Painter>
class AccessibleLeaf : public QAccessibleInterface {
public:
    AccessibleLeaf(Painter* widget, int index) : m_widget(widget), m_index(index) {}

    bool isValid() const override { return !m_widget.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_widget->window()->windowHandle(); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        const QRect r = box();
        return QRect(m_widget->mapToGlobal(r.topLeft()), r.size());
    }

protected:
    virtual QRect box() const = 0;

    QPointer<Painter> m_widget;
    int m_index;
};

}  // namespace ui
