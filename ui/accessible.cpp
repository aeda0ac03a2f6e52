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

// The board's rules and keys as a text of their own, which only the board's bar below names as its
// label: it has no place in the window, and no reader meets it going through the window.
class RulesAccessible : public QAccessibleInterface {
public:
    explicit RulesAccessible(Board* board) : m_board(board) {}

    bool isValid() const override { return !m_board.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_board->window()->windowHandle(); }
    QAccessibleInterface* parent() const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? m_board->accessibleDescription() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = true;
        return s;
    }

private:
    QPointer<Board> m_board;
};

// The board's bar: a tool bar that holds the board alone, named as the board is and labelled by its
// rules. Orca 43's Where Am I says the label and name of the tool bar that holds the focus before the
// focus itself, so that on a cell it gives the rules, while at a focus's coming Orca takes a container
// named as its one child for layout and says nothing of it: an arrow says the cell alone. (A cell's
// description would be read at each focus. Orca 48 says nothing of a tool bar in Where Am I.)
class BoardBarAccessible : public QAccessibleInterface {
public:
    explicit BoardBarAccessible(Board* board, QAccessibleInterface* rules) : m_board(board), m_rules(rules) {}

    bool isValid() const override { return !m_board.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_board->window()->windowHandle(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_board->window()); }
    QAccessibleInterface* child(int index) const override { return index == 0 ? board() : nullptr; }
    int childCount() const override { return 1; }
    int indexOfChild(const QAccessibleInterface* child) const override { return child && child == board() ? 0 : -1; }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        return board()->rect().contains(x, y) ? board() : nullptr;
    }
    QAccessibleInterface* focusChild() const override { return m_board->hasFocus() ? board() : nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? m_board->accessibleName() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return board()->rect(); }
    QAccessible::Role role() const override { return QAccessible::ToolBar; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !m_board->isVisible();
        return s;
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        if (match & QAccessible::Label)
            return {{m_rules, QAccessible::Label}};
        return {};
    }

private:
    QAccessibleInterface* board() const { return QAccessible::queryAccessibleInterface(m_board.data()); }

    QPointer<Board> m_board;
    QAccessibleInterface* m_rules;
};

// The board: a table of 10 x 10 cells. The cells' interfaces are made when first asked for and kept
// for the board's life, so that each keeps its identity for the screen reader.
class BoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit BoardAccessible(Board* board)
        : QAccessibleWidget(board, QAccessible::Table),
          m_rules(QAccessible::registerAccessibleInterface(new RulesAccessible(board))),
          m_bar(QAccessible::registerAccessibleInterface(
              new BoardBarAccessible(board, QAccessible::accessibleInterface(m_rules))))
    {
    }
    ~BoardAccessible() override
    {
        for (QAccessible::Id id : m_cells)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
        QAccessible::deleteAccessibleInterface(m_bar);
        QAccessible::deleteAccessibleInterface(m_rules);
    }

    Board* board() const { return static_cast<Board*>(widget()); }
    QAccessibleInterface* bar() const { return QAccessible::accessibleInterface(m_bar); }

    QAccessibleInterface* parent() const override { return bar(); }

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
    QAccessible::Id m_rules;
    QAccessible::Id m_bar;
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

QAccessibleInterface* boardBar(Board* board)
{
    auto* i = dynamic_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(board));
    return i ? i->bar() : nullptr;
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
