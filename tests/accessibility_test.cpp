// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// What a screen reader learns through QAccessible: the window's title, every caption, and each cell's
// place and state, kept current turn by turn.
#include "game/moverule.h"
#include "ui/window.h"

#include <QAccessible>
#include <QApplication>
#include <QtTest>

using ui::TambloWindow;

namespace {

QString accessibleName(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<no interface>");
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
    return QStringLiteral("Row %1, column %2: %3").arg(i / 10 + 1).arg(i % 10 + 1).arg(state);
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void theWindowIsNamedByItsTitle()
    {
        TambloWindow w;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&w);
        QVERIFY(iface);
        // A frame to screen readers, which announce its title when it comes up.
        QCOMPARE(iface->role(), QAccessible::Window);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Tamblo II"));
    }

    void buttonsAndLabelsSayTheirCaptions()
    {
        TambloWindow w;
        const ui::Widgets& c = w.widgets();
        QCOMPARE(accessibleName(c.Cmdnew), QStringLiteral("New game"));
        QCOMPARE(accessibleName(c.Cmdnext), QStringLiteral("Next level"));
        QCOMPARE(accessibleName(c.Cmdquit), QStringLiteral("Quit"));
        QCOMPARE(QAccessible::queryAccessibleInterface(c.Cmdquit)->role(), QAccessible::Button);
        QCOMPARE(accessibleName(c.Lblots), QStringLiteral("TAMBLO II"));
        QCOMPARE(accessibleName(c.Lblohje2), QStringLiteral("fill 90% of"));
        QCOMPARE(accessibleName(c.Lbltaso[19]), QStringLiteral(" 20"));
        QCOMPARE(accessibleName(c.Lblmaara[3]), QStringLiteral(" 15"));
        QCOMPARE(accessibleName(c.Lbltotal), QStringLiteral("Total score:"));
        QCOMPARE(accessibleName(c.Lblnomore), QStringLiteral("No more moves!"));

        // A caption the game changes is read as it now stands.
        QTest::mouseClick(c.Lblruutu[44], Qt::LeftButton);
        QCOMPARE(accessibleName(c.Lblpisteet[0]), QStringLiteral(" 1"));
        QCOMPARE(accessibleName(c.Lblpisteet[20]), QStringLiteral(" 1"));
    }

    void cellsSayTheirRowColumnAndStateAfterEveryTurn()
    {
        TambloWindow w;
        w.showCentred();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const game::Frmtamblo& g = w.game();
        const ui::Widgets& c = w.widgets();
        QCOMPARE(accessibleName(c.Lblruutu[0]), QStringLiteral("Row 1, column 1: free"));
        QCOMPARE(accessibleName(c.Lblruutu[37]), QStringLiteral("Row 4, column 8: free"));
        QCOMPARE(accessibleName(c.Lblruutu[99]), QStringLiteral("Row 10, column 10: free"));

        // Level 1 from the top-left corner, always to the first reachable cell, until no move is left.
        int next = 0;
        int turns = 0;
        while (next >= 0) {
            QTest::mouseClick(c.Lblruutu[next], Qt::LeftButton);
            ++turns;
            next = -1;
            for (int i = 0; i < 100; ++i) {
                QWidget* cell = c.Lblruutu[i];
                const QString name = accessibleName(cell);
                QCOMPARE(name, expectedCellName(g, i, true));
                // Only reachable cells take clicks, and the screen reader is told which.
                const bool reachable = name.endsWith(QLatin1String("reachable"));
                QCOMPARE(!QAccessible::queryAccessibleInterface(cell)->state().disabled, reachable);
                if (reachable && next < 0)
                    next = i;
            }
        }
        QVERIFY2(turns > 5, "the game ended too soon to show much");
        QVERIFY(c.Cmdnew->isVisible());

        QTest::mouseClick(c.Cmdnew, Qt::LeftButton);
        for (int i = 0; i < 100; ++i)
            QCOMPARE(accessibleName(c.Lblruutu[i]), expectedCellName(g, i, false));
    }
};

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");  // the same pixels on every machine, with or without a display
    QApplication app(argc, argv);
    AccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "accessibility_test.moc"
