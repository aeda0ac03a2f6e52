// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The level table's painting, and its labels as screen readers read them.
#include "ui/table.h"

#include "ui/accessibleleaf.h"
#include "ui/convert.h"

#include "game/words.h"

#include <QPainter>
#include <QPaintEvent>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace ui {

using layout::pixels;

namespace {

// Which of the window's labels and lines are the table's: the types of a set of controls mark them.
struct Elsewhere {};
struct InTable {};
using TableMarks = layout::ControlSet<Elsewhere, Elsewhere, Elsewhere, Elsewhere, Elsewhere, InTable, InTable>;

QRect lineRectOf(const layout::LineSpec& s)
{
    const int x1 = pixels(s.x1), y1 = pixels(s.y1), x2 = pixels(s.x2), y2 = pixels(s.y2);
    return {std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1};
}

// A label of the table: static text, as a label widget is to screen readers; it belongs where the
// window reads it.
class TableLabelAccessible : public AccessibleLeaf<Table> {
public:
    using AccessibleLeaf::AccessibleLeaf;

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_widget->parentWidget());
    }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QString();
        const QString name = m_widget->labelName(m_index);
        return name.isEmpty() ? m_widget->text(m_index) : name;
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !m_widget->isVisible() || !m_widget->isLabelVisible(m_index);
        return s;
    }

private:
    QRect box() const override { return m_widget->labelRect(m_index); }
};

}  // namespace

Table::Table(const layout::Layout& atLoad, const QFont& font, int baselineDrop, QWidget* parent)
    : QWidget(parent), m_accessible(labelCount), m_drop(baselineDrop)
{
    QRect bounds;
    layout::forEachLabel(layout::Overloaded{
                             [](const Elsewhere&, const layout::LabelSpec&) {},
                             [&](const InTable&, const layout::LabelSpec& s) {
                                 Label l;
                                 l.box = toPixels(s.box);
                                 l.text = QString::fromStdString(game::words::caption(s));
                                 l.textAtLoad = l.text;
                                 l.fore = toColor(s.foreColor);
                                 l.back = toColor(s.backColor);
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
    l.layout = text == l.textAtLoad ? l.layoutAtLoad : nullptr;
    if (l.visible)
        m_changed.set(static_cast<std::size_t>(label));
}

void Table::setColors(int label, const QColor& fore, const QColor& back)
{
    Label& l = m_labels[label];
    if (l.fore == fore && l.back == back)
        return;
    l.fore = fore;
    l.back = back;
    if (l.visible)
        m_changed.set(static_cast<std::size_t>(label));
}

void Table::setLabelVisible(int label, bool visible)
{
    Label& l = m_labels[label];
    if (l.visible == visible)
        return;
    l.visible = visible;
    findOwnParts();
    m_changed.set(static_cast<std::size_t>(label));
}

void Table::showChanges()
{
    if (m_changed.none())
        return;
    // Many boxes given one by one cost Qt a merge of its dirty region each; where the changed boxes
    // make up at least half of what their bounds hold, as when a new game resets every row, the bounds
    // are given at once.
    QRect bounds;
    int backAsKept = 0;
    for (int i = 0; i < labelCount; ++i)
        if (m_changed[static_cast<std::size_t>(i)]) {
            bounds |= m_labels[i].box;
            backAsKept += isAsKept(m_labels[i]);
        }
    m_copyAll = m_copyAll || backAsKept > 4;
    std::size_t within = 0;
    if (m_changed.count() > 4)
        for (const Label& l : m_labels)
            within += bounds.intersects(l.ownBounds);
    if (m_changed.count() > 4 && 2 * m_changed.count() >= within) {
        update(bounds);
    } else {
        for (int i = 0; i < labelCount; ++i)
            if (m_changed[static_cast<std::size_t>(i)])
                update(m_labels[i].box);
    }
    m_changed.reset();
}

void Table::keepLook()
{
    const qreal ratio = devicePixelRatio();
    m_kept = QImage();
    for (Label& l : m_labels)
        l.kept = false;
    if (ratio != std::round(ratio))
        return;
    QImage look(size() * ratio, QImage::Format_RGB32);
    look.setDevicePixelRatio(ratio);
    render(&look);
    m_kept = std::move(look);
    for (Label& l : m_labels) {
        l.kept = l.visible;
        l.keptText = l.text;
        l.keptFore = l.fore;
        l.keptBack = l.back;
    }
}

// Whether the painter puts the table's pixels one to one on whole pixels of the kept picture's scale,
// where a copy from it is what drawing would give.
bool Table::copiesExactly(const QPainter& painter) const
{
    if (m_kept.isNull())
        return false;
    const QTransform t = painter.deviceTransform();
    const qreal ratio = m_kept.devicePixelRatio();
    return t.type() <= QTransform::TxScale && t.m11() == ratio && t.m22() == ratio && t.dx() == std::round(t.dx())
        && t.dy() == std::round(t.dy());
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
        l->ownBounds = l->own.boundingRect();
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

void Table::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        for (Label& l : m_labels)
            l.layout = l.layoutAtLoad = nullptr;
    // Kept pixels drawn in another font or palette are no longer the labels'.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        m_kept = QImage();
}

std::shared_ptr<QTextLayout> Table::layOut(const QString& text) const
{
    auto layout = std::make_shared<QTextLayout>(text, font(), this);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    line.setLineWidth(0x01000000);  // unbounded: one line, never wrapped
    line.setPosition(QPointF(0, 0));
    layout->endLayout();
    return layout;
}

// The text as a label draws it through the style: a single line at the top of the contents, aligned
// in it, clipped to it where it would reach out. Laid out once for as long as the label shows it,
// where the style would lay it out at every paint.
void Table::drawText(QPainter& painter, const QRect& contents, const Label& l)
{
    if (l.text.isEmpty())
        return;
    if (!l.layout) {
        Label& mutableLabel = const_cast<Label&>(l);
        if (l.text == l.textAtLoad) {
            if (!l.layoutAtLoad)
                mutableLabel.layoutAtLoad = layOut(l.text);
            mutableLabel.layout = l.layoutAtLoad;
        } else {
            mutableLabel.layout = layOut(l.text);
        }
    }
    const QTextLine line = l.layout->lineAt(0);
    const QRectF r(contents);
    auto offset = [&](qreal width) {
        if (l.align & Qt::AlignRight)
            return r.width() - width;
        if (l.align & Qt::AlignHCenter)
            return (r.width() - width) / 2;
        return qreal(0);
    };
    const QRectF bounds(r.x() + offset(line.naturalTextWidth()), r.y(), line.naturalTextWidth(), line.height());
    const QPen pen = painter.pen();
    painter.setPen(QPen(QBrush(l.fore), pen.widthF()));
    const bool clip = !r.contains(bounds);
    if (clip) {
        painter.save();
        painter.setClipRect(r, Qt::IntersectClip);
    }
    line.draw(&painter, QPointF(r.x() + offset(line.horizontalAdvance()), r.y()));
    if (clip)
        painter.restore();
    painter.setPen(pen);
}

void Table::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRegion& dirty = event->region();
    // Qt has filled the dirty part with the window's background already; a label's box in the same
    // colour need not be filled again.
    const QColor background = palette().color(backgroundRole());
    const bool copy = copiesExactly(painter);
    const qreal ratio = m_kept.devicePixelRatio();
    // The kept pixels stand for the table wherever its labels are as kept: where many labels came back
    // to them and no kept label has been hidden since, they are copied over the whole dirty part at
    // once, and only the other labels drawn.
    const bool copyAll = m_copyAll && copy && std::none_of(m_labels.begin(), m_labels.end(), [](const Label& l) {
        return l.kept && !l.visible;
    });
    if (copyAll)
        painter.drawImage(QPointF(0, 0), m_kept);
    m_copyAll = false;
    std::vector<QRect> drawn;
    // Each label and line is drawn through a translation to its box, so that its pixels are placed by
    // the same sums as those of a widget standing there.
    for (const Label& l : m_labels) {
        if (!l.visible)
            continue;
        // A kept label is copied again only where a label drawn before it reached into its box.
        if (copyAll && isAsKept(l)
            && std::none_of(drawn.begin(), drawn.end(), [&](const QRect& r) { return r.intersects(l.box); }))
            continue;
        if (!dirty.intersects(l.own))
            continue;
        if (copyAll)
            drawn.push_back(l.box);
        const QRect own(QPoint(0, 0), l.box.size());
        painter.setTransform(QTransform::fromTranslate(l.box.x(), l.box.y()));
        painter.setClipRect(own);
        if (copy && isAsKept(l)) {
            painter.drawImage(QPointF(0, 0), m_kept,
                              QRectF(QPointF(l.box.topLeft()) * ratio, QSizeF(l.box.size()) * ratio));
            continue;
        }
        if (l.back != background || copyAll)
            painter.fillRect(own, l.back);
        drawText(painter, own.adjusted(0, m_drop, 0, 0), l);
    }
    painter.setClipping(false);
    // A line is filled only across the dirty rectangles it crosses, each widened by a pixel so that its
    // rounding at any scale covers what Qt's clip lets through: a long line through a clip of many
    // rectangles costs Qt a span for every row between the outermost of them.
    for (int k = 0; k < lineCount; ++k) {
        if (!dirty.intersects(m_lines[k]))
            continue;
        painter.setTransform(QTransform::fromTranslate(m_lines[k].x(), m_lines[k].y()));
        for (const QRect& r : dirty) {
            const QRect piece = m_lines[k] & r.adjusted(-1, -1, 1, 1);
            if (!piece.isEmpty())
                painter.fillRect(piece.translated(-m_lines[k].topLeft()), m_lineColor[k]);
        }
    }
}

}  // namespace ui
