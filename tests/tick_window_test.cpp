// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The timer's ticks through the real window and the real clock: a level start has drawn one value for
// every whole 2 ms since the window was loaded, and nothing ticks while no event comes.
#include "tests/support/player.h"
#include "ui/window.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <set>

namespace {

// Counts its calls. Its values walk the cells 37 apart, so five draws in a row never meet a cell twice
// and a level start takes exactly five of them.
class CountingSource final : public game::RandomSource {
public:
    explicit CountingSource(std::int64_t& calls) : m_calls(calls) {}
    float next() override { return valueAt(m_calls++); }
    static float valueAt(std::int64_t n) { return (static_cast<float>(cellAt(n)) + 0.5f) / 99.0f; }
    static int cellAt(std::int64_t n) { return static_cast<int>((n * 37) % 99); }

private:
    std::int64_t& m_calls;
};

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
    std::int64_t calls = 0;
    ui::TambloWindow window(std::make_unique<CountingSource>(calls));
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

    const std::int64_t callsBeforeWait = calls;
    QTest::qWait(waitMs);
    QCOMPARE(calls, callsBeforeWait);  // no tick while no event comes

    const std::int64_t beforeNs = sinceLoad.nsecsElapsed();
    QTest::mouseClick(window.widgets().Cmdnext, Qt::LeftButton);
    const std::int64_t afterNs = sinceLoad.nsecsElapsed();
    QCOMPARE(window.game().level, std::int16_t{1});

    const std::int64_t ticks = calls - 5;
    const std::int64_t lowest = beforeNs / 2'000'000, highest = afterNs / 2'000'000 + 1;
    QVERIFY2(ticks >= lowest && ticks <= highest,
             qPrintable(QStringLiteral("%1 ticks, expected %2..%3").arg(ticks).arg(lowest).arg(highest)));

    // The draw took the five values that follow the ticks.
    std::set<int> expected, blocked;
    for (std::int64_t n = ticks; n < ticks + 5; ++n)
        expected.insert(CountingSource::cellAt(n));
    for (int i = 0; i < 100; ++i)
        if (window.game().cells[i] == 1)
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
