// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// What a screen reader learns and can do through QAccessible: the window's objects in reading order,
// the board as a table of cells that a press action plays, and the level table in words.
#include "game/moverule.h"
#include "ui/window.h"

#include <QAccessible>
#include <QApplication>
#include <QtTest>

#include <utility>
#include <vector>

using ui::TambloWindow;

namespace {

QAccessibleInterface* iface(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QString nameOf(QAccessibleInterface* i)
{
    return i ? i->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

// What cell i is, read from the game's fields rather than from the colours the window shows.
QString expectedCellName(const game::Frmtamblo& g, int i, bool moved)
{
    QString state = QStringLiteral("free");
    if (moved && i == g.position)
        state = QStringLiteral("your cell");
    else if (g.cells[i])
        state = QStringLiteral("filled");
    else if (moved)
        for (int t : game::moveTargets(g.position))
            if (t == i)
                state = QStringLiteral("reachable");
    QString name = QStringLiteral("Row %1, column %2: %3").arg(i / 10 + 1).arg(i % 10 + 1).arg(state);
    if (moved && i == g.position) {
        int moves = 0;
        for (int t : game::moveTargets(g.position))
            moves += g.cells[t] == 0;
        name += moves == 0 ? QStringLiteral(", no moves")
                           : moves == 1 ? QStringLiteral(", 1 move") : QStringLiteral(", %1 moves").arg(moves);
    }
    return name;
}

QAccessibleInterface* cellOf(TambloWindow& w, int cell)
{
    return iface(w.board())->tableInterface()->cellAt(cell / 10, cell % 10);
}

void press(QAccessibleInterface* cell)
{
    cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void theWindowIsAFrameNamedByItsTitle()
    {
        TambloWindow w;
        QAccessibleInterface* window = iface(&w);
        QVERIFY(window);
        // Screen readers announce a frame's title when it comes up.
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(nameOf(window), QStringLiteral("Tamblo II"));
    }

    // A reader going through the window meets each thing once, in the order it is read, the values of
    // the table with their headings; the lines are not there.
    void theWindowsObjectsComeInReadingOrderWithTheirWords()
    {
        TambloWindow w;
        std::vector<std::pair<QAccessible::Role, QString>> expected{
            {QAccessible::StaticText, "TAMBLO II"},
            {QAccessible::StaticText, "You must fill 90% of area to get next level."},
            {QAccessible::Table, "Board"},
            {QAccessible::Button, "New game"},
            {QAccessible::Button, "Next level"},
            {QAccessible::Notification, "No more moves!"},
        };
        expected.push_back({QAccessible::StaticText, "Level 1: filled 0 %, score 0, current"});
        for (int level = 2; level <= 20; ++level)
            expected.push_back({QAccessible::StaticText,
                                QStringLiteral("Level %1: filled %2 %, score 0, to come").arg(level).arg(5 * (level - 1))});
        expected.insert(expected.end(), {{QAccessible::StaticText, "Total score: 0"},
                                         {QAccessible::StaticText, "High Score: 0"},
                                         {QAccessible::Button, "Quit"},
                                         {QAccessible::StaticText, "\u00A9 2026 Tamblo"},
                                         {QAccessible::StaticText, "By the Tamblo team"},
                                         {QAccessible::Notification, ""}});  // what a turn brings, said when it comes
        QAccessibleInterface* window = iface(&w);
        QCOMPARE(window->childCount(), static_cast<int>(expected.size()));
        for (int i = 0; i < window->childCount(); ++i) {
            QAccessibleInterface* child = window->child(i);
            QCOMPARE(child->role(), expected[i].first);
            QCOMPARE(nameOf(child), expected[i].second);
            QCOMPARE(child->parent(), window);
            QCOMPARE(window->indexOfChild(child), i);
        }
        for (QWidget* line : w.widgets().Line1)
            QCOMPARE(window->indexOfChild(iface(line)), -1);
    }

    void theBoardIsATableOfPressableCellsAtTheirRowsAndColumns()
    {
        TambloWindow w;
        QAccessibleInterface* board = iface(w.board());
        QAccessibleTableInterface* table = board->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 10);
        QCOMPARE(table->columnCount(), 10);
        QCOMPARE(board->childCount(), 100);
        QCOMPARE(table->cellAt(10, 0), nullptr);
        for (int i = 0; i < 100; ++i) {
            QAccessibleInterface* cell = table->cellAt(i / 10, i % 10);
            QVERIFY(cell);
            QCOMPARE(board->child(i), cell);
            QCOMPARE(board->indexOfChild(cell), i);
            QCOMPARE(cell->parent(), board);
            QCOMPARE(cell->role(), QAccessible::Button);
            QCOMPARE(cell->tableCellInterface()->rowIndex(), i / 10);
            QCOMPARE(cell->tableCellInterface()->columnIndex(), i % 10);
            QCOMPARE(cell->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
            QCOMPARE(cell->rect().size(), QSize(25, 25));
            QCOMPARE(board->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
        }
        QCOMPARE(nameOf(table->cellAt(0, 0)), QStringLiteral("Row 1, column 1: free"));
        QCOMPARE(nameOf(table->cellAt(3, 7)), QStringLiteral("Row 4, column 8: free"));
        QCOMPARE(nameOf(table->cellAt(9, 9)), QStringLiteral("Row 10, column 10: free"));
    }

    // Level 1 from the top-left corner, always to the first reachable cell, by press actions alone.
    void pressActionsPlayALevelAndTheNamesFollowTheGame()
    {
        TambloWindow w;
        w.showCentred();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const game::Frmtamblo& g = w.game();
        int next = 0;
        int turns = 0;
        while (next >= 0) {
            press(cellOf(w, next));
            ++turns;
            QCOMPARE(g.position, next);
            next = -1;
            for (int i = 0; i < 100; ++i) {
                QAccessibleInterface* cell = cellOf(w, i);
                QCOMPARE(nameOf(cell), expectedCellName(g, i, true));
                // The name tells which cells take a press: the reachable ones, which the game enables.
                const bool reachable = nameOf(cell).endsWith(QLatin1String("reachable"));
                QCOMPARE(w.widgets().Lblruutu[i].isEnabled(), reachable);
                QVERIFY(!cell->state().disabled);
                if (reachable && next < 0)
                    next = i;
            }
            QCOMPARE(nameOf(iface(w.widgets().Lbltaso[0])),
                     QStringLiteral("Level 1: filled %1 %, score %1, current").arg(turns));
            QCOMPARE(nameOf(iface(w.widgets().Lblpisteet[20])), QStringLiteral("Total score: %1").arg(turns));
        }
        QVERIFY2(turns > 5, "the game ended too soon to show much");
        QVERIFY(w.widgets().Cmdnew->isVisible());
        QCOMPARE(nameOf(iface(w.widgets().Lblhigh2)), QStringLiteral("High Score: %1").arg(turns));

        // A press on a disabled cell is no click.
        const auto cells = g.cells;
        const std::int16_t position = g.position;
        QVERIFY(!w.widgets().Lblruutu[99].isEnabled());
        press(cellOf(w, 99));
        QCOMPARE(g.cells, cells);
        QCOMPARE(g.position, position);

        QTest::mouseClick(w.widgets().Cmdnew, Qt::LeftButton);
        for (int i = 0; i < 100; ++i)
            QCOMPARE(nameOf(cellOf(w, i)), expectedCellName(g, i, false));
    }
};

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "accessibility_test.moc"
