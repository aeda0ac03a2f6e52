// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The level table's painting, and its labels as screen readers read them.
#include "ui/table.h"

#include "ui/convert.h"

#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QStyle>

namespace ui {

using layout::pixels;

namespace {

// Which of the window's labels and lines are the table's: the types of a set of controls mark them.
struct Elsewhere {};
struct InTable {};
using TableMarks = layout::ControlSet<Elsewhere, Elsewhere, Elsewhere, Elsewhere, Elsewhere, InTable, InTable>;

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

QRect lineRectOf(const layout::LineSpec& s)
{
    const int x1 = pixels(s.x1), y1 = pixels(s.y1), x2 = pixels(s.x2), y2 = pixels(s.y2);
    return {std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1};
}

QPalette paletteOf(const QColor& fore, const QColor& back)
{
    QPalette p;
    p.setColor(QPalette::WindowText, fore);  // all colour groups: a disabled control keeps its look
    p.setColor(QPalette::Window, back);
    return p;
}

// A label of the table: static text, as a label widget is to screen readers; it belongs where the
// window reads it.
class TableLabelAccessible : public QAccessibleInterface {
public:
    TableLabelAccessible(Table* table, int label) : m_table(table), m_label(label) {}

    bool isValid() const override { return !m_table.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_table->window()->windowHandle(); }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_table->parentWidget());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QString();
        const QString name = m_table->labelName(m_label);
        return name.isEmpty() ? m_table->text(m_label) : name;
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        const QRect r = m_table->labelRect(m_label);
        return QRect(m_table->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !m_table->isVisible() || !m_table->isLabelVisible(m_label);
        return s;
    }

private:
    QPointer<Table> m_table;
    int m_label;
};

}  // namespace

Table::Table(const layout::Layout& atLoad, const QFont& font, int baselineDrop, QWidget* parent)
    : QWidget(parent), m_accessible(labelCount), m_drop(baselineDrop)
{
    QRect bounds;
    layout::forEachLabel(Overloaded{
                             [](const Elsewhere&, const layout::LabelSpec&) {},
                             [&](const InTable&, const layout::LabelSpec& s) {
                                 Label l;
                                 l.box = toPixels(s.box);
                                 l.text = QString::fromStdString(s.caption);
                                 l.palette = paletteOf(toColor(s.foreColor), toColor(s.backColor));
                                 l.align = toAlignment(s.align);
                                 l.visible = s.visible;
                                 bounds |= l.box;
                                 m_labels.push_back(std::move(l));
                             },
                         },
                         TableMarks{}, atLoad);
    Q_ASSERT(m_labels.size() == std::size_t{labelCount});
    int k = 0;
    layout::forEachLine(
        [&](const layout::LineSpec& s) {
            m_lines[k] = lineRectOf(s);
            m_lineColor[k] = toColor(s.color);
            bounds |= m_lines[k];
            ++k;
        },
        atLoad);
    setGeometry(bounds);
    for (Label& l : m_labels)
        l.box.translate(-bounds.topLeft());
    for (QRect& r : m_lines)
        r.translate(-bounds.topLeft());
    findOwnParts();
    setFont(font);
    // Between the labels the window's background shows, filled here as the window would fill it.
    setAutoFillBackground(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

Table::~Table()
{
    for (QAccessible::Id id : m_accessible)
        if (id)
            QAccessible::deleteAccessibleInterface(id);
}

void Table::setText(int label, const QString& text)
{
    Label& l = m_labels[label];
    if (l.text == text)
        return;
    l.text = text;
    if (l.visible)
        update(l.box);
}

void Table::setColors(int label, const QColor& fore, const QColor& back)
{
    Label& l = m_labels[label];
    if (l.palette.color(QPalette::WindowText) == fore && l.palette.color(QPalette::Window) == back)
        return;
    l.palette = paletteOf(fore, back);
    if (l.visible)
        update(l.box);
}

void Table::setLabelVisible(int label, bool visible)
{
    Label& l = m_labels[label];
    if (l.visible == visible)
        return;
    l.visible = visible;
    findOwnParts();
    update(l.box);
}

void Table::findOwnParts()
{
    // The lines lie over every label, and each label over those before it; a label need be drawn only
    // where a change reaches the part of it that shows. The boxes of neighbouring rows overlap by a
    // pixel, under a line, so a changed value draws no neighbour again.
    QRegion covered;
    for (const QRect& r : m_lines)
        covered += r;
    for (auto l = m_labels.rbegin(); l != m_labels.rend(); ++l) {
        l->own = l->visible ? QRegion(l->box).subtracted(covered) : QRegion();
        covered += l->own;
    }
}

void Table::setLabelName(int label, const QString& name)
{
    m_labels[label].name = name;
    // As a widget's name change is told: to whoever listens, and only then is the interface made.
    if (QAccessible::isActive())
        if (QAccessibleInterface* iface = accessibleLabel(label)) {
            QAccessibleEvent renamed(iface, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&renamed);
        }
}

QAccessibleInterface* Table::accessibleLabel(int label) const
{
    if (label < 0 || label >= labelCount)
        return nullptr;
    QAccessible::Id& id = m_accessible[label];
    if (!id)
        id = QAccessible::registerAccessibleInterface(new TableLabelAccessible(const_cast<Table*>(this), label));
    return QAccessible::accessibleInterface(id);
}

void Table::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRegion& dirty = event->region();
    QStyle* const labelStyle = style();
    // Each label and line is drawn through a translation to its box, so that its pixels are placed by
    // the same sums as those of a widget standing there.
    for (const Label& l : m_labels) {
        if (!l.visible || !dirty.intersects(l.own))
            continue;
        const QRect own(QPoint(0, 0), l.box.size());
        painter.setTransform(QTransform::fromTranslate(l.box.x(), l.box.y()));
        painter.setClipRect(own);
        painter.fillRect(own, l.palette.brush(QPalette::Window));
        labelStyle->drawItemText(&painter, own.adjusted(0, m_drop, 0, 0), int(l.align) | Qt::TextForceLeftToRight,
                                 l.palette, true, l.text, QPalette::WindowText);
    }
    painter.setClipping(false);
    for (int k = 0; k < lineCount; ++k) {
        if (!dirty.intersects(m_lines[k]))
            continue;
        painter.setTransform(QTransform::fromTranslate(m_lines[k].x(), m_lines[k].y()));
        painter.fillRect(QRect(QPoint(0, 0), m_lines[k].size()), m_lineColor[k]);
    }
}

}  // namespace ui
