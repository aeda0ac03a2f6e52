// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The level table: one widget that paints the table's 85 labels (the headings, the 20 rows, the total)
// and its 27 lines.
#pragma once

#include "form/layout.h"

#include <QAccessible>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <array>
#include <bitset>
#include <memory>
#include <vector>

class QPainter;
class QTextLayout;

namespace ui {

// Each label is drawn as a label widget of its own would draw it, in the order the layout stacks them:
// its box filled in its background colour, its text in its text colour, the table's font and its
// alignment, brought down by the font's baseline drop and clipped to the box, as the styles draw a
// label's enabled text (QPainter::drawText's single line); then the lines over them all. A text is
// laid out once while it shows, not at every paint. A change repaints only the boxes it touched, and
// of the labels only those whose showing part it reaches. The table takes no click and no focus.
//
// Screen readers read the rows and the total as the window's own objects, in its reading order (see
// TambloWindow::readingOrder): each label that is given a name has an interface of its own, made when
// first asked for and kept for the table's life.
class Table : public QWidget {
    Q_OBJECT
public:
    static constexpr int labelCount = 85;
    static constexpr int lineCount = 27;

    // The table's labels and lines as the layout has them at load, labels in the order of
    // layout::forEachLabel, which is also the order of their indices here.
    Table(const layout::Layout& atLoad, const QFont& font, int baselineDrop, QWidget* parent);
    ~Table() override;

    // In the table's own pixels.
    QRect labelRect(int label) const { return m_labels[label].box; }
    QString text(int label) const { return m_labels[label].text; }
    QColor foreColor(int label) const { return m_labels[label].fore; }
    QColor backColor(int label) const { return m_labels[label].back; }
    Qt::Alignment alignment(int label) const { return m_labels[label].align; }
    bool isLabelVisible(int label) const { return m_labels[label].visible; }
    void setText(int label, const QString& text);
    void setColors(int label, const QColor& fore, const QColor& back);
    void setLabelVisible(int label, bool visible);
    // Has the labels changed since the last call drawn again, at the window's next repaint.
    void showChanges();
    // Keeps the table's pixels as they stand now, once it has been drawn: a label that comes back to
    // its text and colours of now is then copied from them rather than drawn (a new game brings back
    // some 80 labels at once). Only where the table stands on whole device pixels, where the copy is
    // exact; elsewhere, and for every other label, the labels are drawn.
    void keepLook();

    QRect lineRect(int line) const { return m_lines[line]; }
    QColor lineColor(int line) const { return m_lineColor[line]; }

    // A label's name for screen readers, told to them as a widget's name change is.
    QString labelName(int label) const { return m_labels[label].name; }
    void setLabelName(int label, const QString& name);
    // The label's interface: a static text named by its name, or its text where it has none.
    QAccessibleInterface* accessibleLabel(int label) const;

    // The drop of every label's text, in pixels, that puts its baseline where the layout's face would.
    int baselineDrop() const { return m_drop; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Label {
        QRect box;
        QString text;
        QString textAtLoad;
        // The text laid out, kept while it shows, and the one at load, which a new game brings back.
        std::shared_ptr<QTextLayout> layout, layoutAtLoad;
        QColor fore, back;
        Qt::Alignment align;
        bool visible = true;
        QString name;
        QRegion own;  // the part of the box that shows: not under a line nor a later label
        QRect ownBounds;
        bool kept = false;  // its text and colours are those of the kept pixels
        QString keptText;
        QColor keptFore, keptBack;
    };
    bool isAsKept(const Label& l) const
    {
        return l.kept && l.text == l.keptText && l.fore == l.keptFore && l.back == l.keptBack;
    }

    void findOwnParts();
    bool copiesExactly(const QPainter& painter) const;
    void drawText(QPainter& painter, const QRect& contents, const Label& label);
    std::shared_ptr<QTextLayout> layOut(const QString& text) const;

    std::vector<Label> m_labels;
    std::array<QRect, lineCount> m_lines{};
    std::array<QColor, lineCount> m_lineColor{};
    mutable std::vector<QAccessible::Id> m_accessible;
    std::bitset<labelCount> m_changed;  // not yet given to Qt to draw again
    QImage m_kept;                      // the table as keepLook() found it, in device pixels
    bool m_copyAll = false;             // many labels came back to it since the last paint
    int m_drop = 0;
};

// A label of the table as the window's set of widgets holds it: the table and the label's index there.
struct TableLabel {
    Table* table = nullptr;
    int index = -1;

    QRect geometry() const { return table->labelRect(index).translated(table->pos()); }  // in the window's pixels
    QString text() const { return table->text(index); }
    QColor foreColor() const { return table->foreColor(index); }
    QColor backColor() const { return table->backColor(index); }
    Qt::Alignment alignment() const { return table->alignment(index); }
    QFont font() const { return table->font(); }
    bool isVisible() const { return table->isVisible() && table->isLabelVisible(index); }
    QAccessibleInterface* accessible() const { return table->accessibleLabel(index); }
};

// A line of the table: its pixels, end points included, and its colour.
struct TableLine {
    Table* table = nullptr;
    int index = -1;

    QRect geometry() const { return table->lineRect(index).translated(table->pos()); }  // in the window's pixels
    QColor color() const { return table->lineColor(index); }
};

}  // namespace ui
