// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The timer's ticks through the real window and the real clock: a level start has drawn one value for
// every whole 2 ms since the window was loaded, and nothing ticks while no event comes.
#include "tests/support/player.h"
#include "tests/support/scripted_source.h"
#include "ui/window.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QtTest>

#include <cmath>
#include <memory>
#include <set>

namespace {

// The five cells a level start blocks when the values of `source` hand them out.
std::set<int> drawnFrom(game::Generator source)
{
    std::set<int> cells;
    while (cells.size() < 5)
        cells.insert(static_cast<int>(std::floor(static_cast<double>(source.next()) * 99.0)));
    return cells;
}

}  // namespace

class TickWindowTest : public QObject {
    Q_OBJECT
private slots:
    void levelStartHasDrawnOneValuePerWholeTwoMillisecondsSinceLoad_data();
    void levelStartHasDrawnOneValuePerWholeTwoMillisecondsSinceLoad();
};

void TickWindowTest::levelStartHasDrawnOneValuePerWholeTwoMillisecondsSinceLoad_data()
{
    QTest::addColumn<int>("waitMs");
    QTest::newRow("at once") << 0;
    QTest::newRow("after 51 ms") << 51;
    QTest::newRow("after 333 ms") << 333;
}

void TickWindowTest::levelStartHasDrawnOneValuePerWholeTwoMillisecondsSinceLoad()
{
    QFETCH(int, waitMs);
    auto counting = std::make_unique<testsupport::ScriptedSource>();
    const testsupport::ScriptedSource& source = *counting;
    ui::TambloWindow window(std::move(counting));
    QElapsedTimer sinceLoad;  // started just after the window's own clock
    sinceLoad.start();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Win level 1 so that Next level is offered.
    testsupport::Player player;
    for (int turn = 0; turn < 100 && !window.game().Cmdnext.visible(); ++turn) {
        const testsupport::Click click = player.next(window.game());
        QCOMPARE(click.kind, testsupport::Click::Cell);
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                          window.widgets().Lblruutu[click.cell].geometry().center());
    }
    QVERIFY(window.game().Cmdnext.visible());

    const std::int64_t skippedBeforeWait = source.skipped();
    QTest::qWait(waitMs);
    QCOMPARE(source.skipped(), skippedBeforeWait);  // no tick while no event comes
    QCOMPARE(source.taken(), std::int64_t{0});

    const std::int64_t beforeNs = sinceLoad.nsecsElapsed();
    QTest::mouseClick(window.widgets().Cmdnext, Qt::LeftButton);
    const std::int64_t afterNs = sinceLoad.nsecsElapsed();
    QCOMPARE(window.game().level(), std::int16_t{1});

    const std::int64_t ticks = source.skipped();
    const std::int64_t lowest = beforeNs / 2'000'000, highest = afterNs / 2'000'000 + 1;
    QVERIFY2(ticks >= lowest && ticks <= highest,
             qPrintable(QStringLiteral("%1 ticks, expected %2..%3").arg(ticks).arg(lowest).arg(highest)));

    // The draw took the values that follow the ticks.
    game::Generator sequence;
    sequence.discard(ticks);
    const std::set<int> expected = drawnFrom(sequence);
    std::set<int> blocked;
    for (int i = 0; i < 100; ++i)
        if (window.game().cells(i) == 1)
            blocked.insert(i);
    QCOMPARE(blocked, expected);
}

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TickWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tick_window_test.moc"
