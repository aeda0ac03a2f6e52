// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The interfaces that screen readers read and act through.
#include "ui/accessible.h"

#include "ui/accessibleleaf.h"
#include "ui/board.h"

#include "game/words.h"

#include <QAccessibleWidget>
#include <QLabel>

#include <array>

namespace ui {

namespace {

// A cell: a button at its row and column of the board's table, whose press is a click on it.
class CellAccessible : public AccessibleLeaf<Board>,
                       public QAccessibleTableCellInterface,
                       public QAccessibleActionInterface {
public:
    using AccessibleLeaf::AccessibleLeaf;

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_widget.data()); }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? m_widget->cellName(m_index) : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    // Never disabled to screen readers, although a cell may take no press: its name already says
    // which cells can be entered ("reachable"), and its enabled flag changes on nearly every cell at a
    // level's first move. Screen readers cache the states they have read, so each change would have to
    // be sent, and a hundred at once make them drop the words that follow, those about the move.
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !m_widget->isVisible();
        s.focusable = m_widget->keyboardPlay();
        s.focused = m_widget->hasFocus() && m_widget->currentCell() == m_index;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_widget->columnOf(m_index); }
    int rowIndex() const override { return m_widget->rowOf(m_index); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction())
            m_widget->pressAction(m_index);  // on a cell that takes no press, the game says why
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QRect box() const override { return m_widget->cellRect(m_index); }
};

// The board: a table of 10 x 10 cells. The cells' interfaces are made when first asked for and kept
// for the board's life, so that each keeps its identity for the screen reader.
class BoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit BoardAccessible(Board* board) : QAccessibleWidget(board, QAccessible::Table) {}
    ~BoardAccessible() override
    {
        for (QAccessible::Id id : m_cells)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
    }

    Board* board() const { return static_cast<Board*>(widget()); }

    int childCount() const override { return Board::cellCount; }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= Board::cellCount)
            return nullptr;
        QAccessible::Id& id = m_cells[index];
        if (!id)
            id = QAccessible::registerAccessibleInterface(new CellAccessible(board(), index));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
        for (int i = 0; i < Board::cellCount; ++i)
            if (m_cells[i] == id)
                return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        return child(board()->cellAt(board()->mapFromGlobal(QPoint(x, y))));
    }
    QAccessibleInterface* focusChild() const override
    {
        return board()->hasFocus() ? child(board()->currentCell()) : nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (row < 0 || row >= 10 || column < 0 || column >= 10)
            return nullptr;
        return child(10 * row + column);
    }
    int columnCount() const override { return 10; }
    int rowCount() const override { return 10; }
    QString columnDescription(int column) const override { return QString::fromStdString(game::words::columnHeader(column)); }
    QString rowDescription(int row) const override { return QString::fromStdString(game::words::rowHeader(row)); }
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectColumn(int) override { return false; }
    bool selectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    mutable std::array<QAccessible::Id, Board::cellCount> m_cells{};
};

// The window, a frame to screen readers (a plain top-level widget would be a "client" area), whose
// children are its objects in reading order: widgets, and the level table's rows and total, which the
// table paints. The table reads a row at a time and each value with its heading, so the labels that
// only make up a row or a heading are left out, as are the lines.
class WindowAccessible : public QAccessibleWidget {
public:
    WindowAccessible(QWidget* window, const ReadingOrder* order)
        : QAccessibleWidget(window, QAccessible::Window), m_order(order)
    {
    }

    int childCount() const override { return static_cast<int>(readingOrder().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const std::vector<QAccessibleInterface*> order = readingOrder();
        if (index < 0 || index >= static_cast<int>(order.size()))
            return nullptr;
        return order[index];
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const std::vector<QAccessibleInterface*> order = readingOrder();
        for (std::size_t i = 0; i < order.size(); ++i)
            if (child && child == order[i])
                return static_cast<int>(i);
        return -1;
    }

private:
    std::vector<QAccessibleInterface*> readingOrder() const { return m_order->readingOrder(); }

    const ReadingOrder* m_order;
};

// The announcer: a notification of the status bar, which Orca 43 reads as it shows without the word
// "notification" that it says before any other. Where Qt has its announcement event, the words go by it,
// and the label is only their record: Orca 48 says "notification" before a notification however it sits.
class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(QLabel* label) : QAccessibleWidget(label, announcerRole) {}
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<QLabel*>(widget())->text() : QAccessibleWidget::text(t);
    }

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    static constexpr QAccessible::Role announcerRole = QAccessible::StaticText;
#else
    static constexpr QAccessible::Role announcerRole = QAccessible::Notification;
#endif
};

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    // Asked for the object's own class first, then for each base class.
    if (className == QLatin1String(object->metaObject()->className()))
        if (const auto* order = dynamic_cast<const ReadingOrder*>(object))
            return new WindowAccessible(static_cast<QWidget*>(object), order);
    if (className == QLatin1String(Board::staticMetaObject.className()))
        return new BoardAccessible(static_cast<Board*>(object));
    if (className == QLatin1String("QWidget") && object->objectName() == QLatin1String(statusBarName))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StatusBar);
    if (className == QLatin1String("QLabel") && object->objectName() == QLatin1String(announcerName))
        return new AnnouncerAccessible(static_cast<QLabel*>(object));
    return nullptr;
}

}  // namespace

void installAccessibleFactory()
{
    static const bool installed = (QAccessible::installFactory(factory), true);
    Q_UNUSED(installed);
}

void announce(QLabel* announcer, const QString& text)
{
    announcer->hide();
    announcer->setText(text);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // From the window, which Orca takes events of whatever has the focus; a hidden label's it would drop.
    QAccessibleAnnouncementEvent event(announcer->window(), text);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Assertive);
    QAccessible::updateAccessibility(&event);
#endif
    // A notification is read when it shows, not when its text changes.
    announcer->show();
}

}  // namespace ui
