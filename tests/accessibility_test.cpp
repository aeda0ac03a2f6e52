// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// What a screen reader learns and can do through QAccessible: the window's objects in reading order,
// the board as a table of cells that a press action plays, and the level table in words.
#include "game/moverule.h"
#include "tests/support/search.h"
#include "ui/window.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QtTest>

#include <random>
#include <utility>
#include <vector>

using ui::TambloWindow;

namespace {

QAccessibleInterface* iface(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// What the game's controller announced after the last input, which the window's announcer must say.
QString announced(const TambloWindow& w)
{
    return QString::fromStdString(w.controller().outcome().announcement);
}

QString nameOf(QAccessibleInterface* i)
{
    return i ? i->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

// What cell i is, read from the game's fields rather than from the colours the window shows.
QString expectedCellName(const game::Frmtamblo& g, int i, bool moved)
{
    QString state = QStringLiteral("free");
    if (moved && i == g.position())
        state = QStringLiteral("your cell");
    else if (g.cells(i))
        state = QStringLiteral("filled");
    else if (moved)
        for (int t : game::moveTargets(g.position()))
            if (t == i)
                state = QStringLiteral("reachable");
    QString name = QStringLiteral("Row %1, column %2: %3").arg(i / 10 + 1).arg(i % 10 + 1).arg(state);
    if (moved && i == g.position()) {
        int moves = 0;
        for (int t : game::moveTargets(g.position()))
            moves += g.cells(t) == 0;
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

// A screen reader for the length of a test: the window is told that one is on, and what its announcer
// says is noted, each time it shows. (The offscreen platform has no accessibility bridge that would
// carry the events themselves; the bus test follows them.)
class Listener : public QObject {
public:
    explicit Listener(TambloWindow& w) : m_announcer(w.announcer())
    {
        m_announcer->installEventFilter(this);
        QAccessible::setActive(true);
    }
    ~Listener() override { QAccessible::setActive(false); }

    QStringList said;
    QString last() const { return said.isEmpty() ? QStringLiteral("<nothing said>") : said.last(); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            said.append(m_announcer->text());
        return false;
    }

private:
    QLabel* m_announcer;
};

// A path through all 100 cells from cell 99; entered on an empty board it wins level 1.
const std::vector<int>& tour()
{
    static const std::vector<int> path = [] {
        std::mt19937_64 rng(2026);
        return testsupport::fullTour(99, rng);
    }();
    return path;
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
            {QAccessible::ToolBar, "Board"},  // the board's, which holds it alone
            {QAccessible::Button, "New game"},
            {QAccessible::Button, "Next level"},
            {QAccessible::StaticText, "No more moves!"},
        };
        expected.push_back({QAccessible::StaticText, "Level 1 current: filled 0 %, score 0"});
        for (int level = 2; level <= 20; ++level)
            expected.push_back({QAccessible::StaticText,
                                QStringLiteral("Level %1 to come: filled %2 %, score 0").arg(level).arg(5 * (level - 1))});
        expected.insert(expected.end(), {{QAccessible::StaticText, "Total score: 0"},
                                         {QAccessible::StaticText, "High Score: 0"},
                                         {QAccessible::Button, "Quit"},
                                         {QAccessible::StaticText, "\u00A9 2026 Tamblo"},
                                         {QAccessible::StaticText, "By the Tamblo team"},
                                         {QAccessible::StatusBar, ""}});  // holds what a turn brings
        QAccessibleInterface* window = iface(&w);
        QCOMPARE(window->childCount(), static_cast<int>(expected.size()));
        for (int i = 0; i < window->childCount(); ++i) {
            QAccessibleInterface* child = window->child(i);
            QCOMPARE(child->role(), expected[i].first);
            QCOMPARE(nameOf(child), expected[i].second);
            QCOMPARE(child->parent(), window);
            QCOMPARE(window->indexOfChild(child), i);
        }
        // The table that paints the rows is no object of its own, nor are the labels of a row.
        // The status bar's one child is the announcer: a notification where Qt has no announcement event.
        QAccessibleInterface* status = window->child(window->childCount() - 1);
        QCOMPARE(status->childCount(), 1);
        QCOMPARE(status->child(0), iface(w.announcer()));
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QCOMPARE(status->child(0)->role(), QAccessible::StaticText);
#else
        QCOMPARE(status->child(0)->role(), QAccessible::Notification);
#endif
        QCOMPARE(window->indexOfChild(iface(w.table())), -1);
        for (const ui::TableLabel& label : w.widgets().Lblmaara)
            QCOMPARE(window->indexOfChild(label.accessible()), -1);
        QCOMPARE(window->indexOfChild(w.widgets().Lbltotal.accessible()), -1);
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
            QCOMPARE(g.position(), next);
            next = -1;
            for (int i = 0; i < 100; ++i) {
                QAccessibleInterface* cell = cellOf(w, i);
                QCOMPARE(nameOf(cell), expectedCellName(g, i, true));
                // The name tells which cells take a press: the reachable ones, which the game enables.
                const bool reachable = nameOf(cell).endsWith(QLatin1String("reachable"));
                QCOMPARE(g.refusal(i) == game::Refusal::None, reachable);
                QVERIFY(!cell->state().disabled);
                if (reachable && next < 0)
                    next = i;
            }
            QCOMPARE(nameOf(w.widgets().Lbltaso[0].accessible()),
                     QStringLiteral("Level 1 %1: filled %2 %, score %2")
                         .arg(next < 0 ? QLatin1String("lost") : QLatin1String("current"))
                         .arg(turns));
            QCOMPARE(nameOf(w.widgets().Lblpisteet[20].accessible()), QStringLiteral("Total score: %1").arg(turns));
        }
        QVERIFY2(turns > 5, "the game ended too soon to show much");
        QVERIFY(w.widgets().Cmdnew->isVisible());
        QCOMPARE(nameOf(iface(w.widgets().Lblhigh2)), QStringLiteral("High Score: %1").arg(turns));

        // A press on a disabled cell is no click.
        const auto cells = g.cells();
        const std::int16_t position = g.position();
        QVERIFY(g.refusal(99) != game::Refusal::None);
        press(cellOf(w, 99));
        QCOMPARE(g.cells(), cells);
        QCOMPARE(g.position(), position);

        QTest::mouseClick(w.widgets().Cmdnew, Qt::LeftButton);
        for (int i = 0; i < 100; ++i)
            QCOMPARE(nameOf(cellOf(w, i)), expectedCellName(g, i, false));
    }

    // The rows and the total stand over their values' boxes, as static texts of their own that keep
    // their identity from turn to turn. (That a renaming is told, the bus test sees.)
    void theTablesRowsStandWhereTheyShow()
    {
        TambloWindow w;
        w.showCentred();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const ui::Widgets& c = w.widgets();
        std::vector<ui::TableLabel> read(c.Lbltaso.begin(), c.Lbltaso.end());
        read.push_back(c.Lblpisteet[20]);
        std::vector<QAccessibleInterface*> atLoad;
        for (const ui::TableLabel& label : read) {
            QAccessibleInterface* i = label.accessible();
            atLoad.push_back(i);
            QCOMPARE(i->rect(), QRect(w.mapToGlobal(label.geometry().topLeft()), label.geometry().size()));
            QVERIFY(!i->state().invisible);
            QCOMPARE(i->childCount(), 0);
        }

        press(cellOf(w, 0));
        for (std::size_t k = 0; k < read.size(); ++k)
            QCOMPARE(read[k].accessible(), atLoad[k]);
        QCOMPARE(nameOf(c.Lbltaso[0].accessible()), QStringLiteral("Level 1 current: filled 1 %, score 1"));
        QCOMPARE(nameOf(c.Lblpisteet[20].accessible()), QStringLiteral("Total score: 1"));
    }

    // The board's description gives the rules and the keys, and so does the label of the tool bar that
    // holds the board alone, named as it is; a cell has no description, which would be read at each focus.
    void theBoardSaysItsRuleAndItsKeys()
    {
        TambloWindow w;
        const QString rules = QStringLiteral(
            "Jump to a free cell three cells away along a row or a column, or two along a diagonal; every cell "
            "you enter fills. Arrow keys move, Space or Enter jumps, S tells the score and R the reachable "
            "cells. H or F1 says this again.");
        QAccessibleInterface* board = iface(w.board());
        QCOMPARE(board->text(QAccessible::Description), rules);
        QAccessibleInterface* bar = board->parent();
        QCOMPARE(bar->role(), QAccessible::ToolBar);
        QCOMPARE(nameOf(bar), QStringLiteral("Board"));
        QCOMPARE(bar->childCount(), 1);
        QCOMPARE(bar->child(0), board);
        QCOMPARE(bar->indexOfChild(board), 0);
        QCOMPARE(bar->parent(), iface(&w));
        const auto labels = bar->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(nameOf(labels.first().first), rules);
        QCOMPARE(labels.first().first->parent(), nullptr);  // read as the label alone, met nowhere else
        QCOMPARE(cellOf(w, 57)->text(QAccessible::Description), QString());
    }

    // A level won by press actions; its end is said before the focus goes to Next level, and Next level
    // brings the focus back to the board's first cell with the new level's start said.
    void aLevelsEndAndTheNextOnesStartAreSaidAndTheFocusFollows()
    {
        TambloWindow w;
        Listener listener(w);
        w.showCentred();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        for (int cell : tour())
            press(cellOf(w, cell));
        QVERIFY(w.widgets().Cmdnext->isVisible());
        QCOMPARE(listener.last(), announced(w));
        QCOMPARE(QApplication::focusWidget(), w.widgets().Cmdnext);

        QTest::keyClick(w.widgets().Cmdnext, Qt::Key_Space);
        QCOMPARE(w.game().level(), 1);
        QCOMPARE(listener.last(), announced(w));
        QCOMPARE(QApplication::focusWidget(), w.board());
        QCOMPARE(w.board()->currentCell(), 0);
    }

    // After Quit no cell offers a move any more, and the game's end is said.
    void quitIsSaidAndNoCellIsReachableAfterIt()
    {
        TambloWindow w;
        Listener listener(w);
        w.showCentred();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        press(cellOf(w, 12));
        press(cellOf(w, 15));
        QVERIFY(nameOf(cellOf(w, 18)).endsWith(QLatin1String("reachable")));
        QTest::keyClick(&w, Qt::Key_Q, Qt::AltModifier);
        QTRY_VERIFY(w.widgets().Cmdnew->isVisible());
        QCOMPARE(listener.last(), announced(w));
        QCOMPARE(QApplication::focusWidget(), w.widgets().Cmdnew);
        for (int i = 0; i < 100; ++i) {
            const QString name = nameOf(cellOf(w, i));
            QVERIFY2(!name.contains(QLatin1String("reachable")) && !name.contains(QLatin1String("move")), qPrintable(name));
        }
        QCOMPARE(nameOf(cellOf(w, 15)), QStringLiteral("Row 2, column 6: your cell"));
        press(cellOf(w, 18));
        QCOMPARE(w.controller().outcome().refusal, game::Refusal::Abandoned);
        QCOMPARE(listener.last(), announced(w));
    }

    // A press that does nothing says why, and changes nothing.
    void aPressThatDoesNothingSaysWhy()
    {
        TambloWindow w;
        Listener listener(w);
        w.showCentred();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const game::Frmtamblo& g = w.game();
        press(cellOf(w, 37));
        const auto cells = g.cells();
        for (auto [cell, why] : {std::pair{38, game::Refusal::NotReachable}, std::pair{37, game::Refusal::OwnCell}}) {
            press(cellOf(w, cell));
            QCOMPARE(w.controller().outcome().refusal, why);
            QCOMPARE(listener.last(), announced(w));
            QCOMPARE(g.cells(), cells);
            QCOMPARE(g.position(), 37);
        }
        for (int cell : {34, 16, 46, 49, 19})  // the last, 19, has no move left
            press(cellOf(w, cell));
        QVERIFY(w.widgets().Cmdnew->isVisible());
        press(cellOf(w, 66));
        QCOMPARE(w.controller().outcome().refusal, game::Refusal::LevelOver);
        QCOMPARE(listener.last(), announced(w));
    }

    // On the board: an arrow that the edge stops says so once a press, S and R say the status and the
    // cells in reach.
    void theBoardsKeysAnswer()
    {
        TambloWindow w;
        Listener listener(w);
        w.showCentred();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.board()->setFocus(Qt::TabFocusReason);
        QVERIFY(w.board()->hasFocus());
        QTest::keyClick(w.board(), Qt::Key_Left);
        QCOMPARE(listener.said, QStringList{announced(w)});
        QTest::keyClick(w.board(), Qt::Key_Up);
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(w.board(), &repeat);
        QCOMPARE(listener.said.size(), 2);  // the two presses, not the repeat
        QTest::keyClick(w.board(), Qt::Key_Right);
        QTest::keyClick(w.board(), Qt::Key_Space);
        QTest::keyClick(w.board(), Qt::Key_S);
        QCOMPARE(listener.last(), announced(w));
        QTest::keyClick(w.board(), Qt::Key_R);
        QCOMPARE(listener.last(), announced(w));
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
