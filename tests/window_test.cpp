// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The real window on the offscreen platform: its controls at load, its pixels, clicks and access keys.
#include "game/moverule.h"
#include "tests/support/cells.h"
#include "tests/support/search.h"
#include "tests/support/winnable.h"
#include "ui/application.h"
#include "ui/convert.h"
#include "ui/window.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QtTest>

#include <array>
#include <memory>
#include <vector>

using layout::pixels;
using ui::TambloWindow;

namespace {

QColor colorOf(layout::Colour c)
{
    return ui::toColor(c);
}

// While cycling, hands out the same five cells over and over: level index 1 then blocks just those,
// however many values the timer's ticks took before it. Afterwards, the fixed sequence.
class CyclingCells : public game::RandomSource {
public:
    explicit CyclingCells(std::vector<int> cells) : m_cells(std::move(cells)) {}
    float next() override
    {
        if (!cycling)
            return m_rest.next();
        return testsupport::WinnableSource::valueFor(m_cells[m_next++ % m_cells.size()]);
    }
    bool cycling = true;

private:
    std::vector<int> m_cells;
    std::size_t m_next = 0;
    game::Generator m_rest;
};

QPoint centreOfCell(int cell)
{
    const testsupport::Point p = testsupport::cellCentre(cell);
    return {p.x, p.y};
}

}  // namespace

class WindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TambloWindow> m_window;

    TambloWindow& open(std::unique_ptr<game::RandomSource> random = std::make_unique<game::Generator>())
    {
        m_window = std::make_unique<TambloWindow>(std::move(random));
        m_window->showCentred();
        if (!QTest::qWaitForWindowActive(m_window.get()))
            qWarning("the window did not become active");
        return *m_window;
    }

    // A click as a person makes it: through the window, to whatever widget lies at the point.
    void clickAt(QPoint point) { QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, point); }
    void clickCell(int cell) { clickAt(centreOfCell(cell)); }

    // Plays on from the player's cell along a long path, then takes any move left until none is.
    void playOut()
    {
        const game::Frmtamblo& g = m_window->game();
        const std::vector<int> path = testsupport::longestPath(g.cells, g.position, 200000);
        for (std::size_t i = 1; i < path.size(); ++i)
            clickCell(path[i]);
        for (bool moved = true; moved;) {
            moved = false;
            for (int t : game::moveTargets(g.position))
                if (g.cells[t] == 0 && m_window->widgets().Lblruutu[t]->isEnabled()) {
                    clickCell(t);
                    moved = true;
                    break;
                }
        }
    }

private slots:
    void cleanup() { m_window.reset(); }

    void controlsAreInTheirStateAtLoad_data()
    {
        QTest::addColumn<int>("ordinal");
        int ordinal = 0;
        layout::forEachLabel(
            [&](const layout::LabelSpec& s) {
                const QString name = s.index < 0 ? QString::fromUtf8(s.name.data(), s.name.size())
                                                 : QStringLiteral("%1(%2)").arg(QString::fromUtf8(s.name.data(), s.name.size())).arg(s.index);
                QTest::newRow(qPrintable(name)) << ordinal++;
            },
            layout::controls());
    }

    void controlsAreInTheirStateAtLoad()
    {
        QFETCH(int, ordinal);
        TambloWindow& w = open();
        int n = 0;
        layout::forEachLabel(
            [&](const layout::LabelSpec& s, QLabel* label) {
                if (n++ != ordinal)
                    return;
                QCOMPARE(label->parentWidget(), &w);
                QCOMPARE(label->geometry(), QRect(pixels(s.box.left), pixels(s.box.top), pixels(s.box.width),
                                                  pixels(s.box.height)));
                QCOMPARE(label->text(), QString::fromStdString(s.caption));
                QCOMPARE(label->isVisible(), s.visible);
                QVERIFY(label->isEnabled());
                QVERIFY(label->autoFillBackground());
                QCOMPARE(label->palette().color(QPalette::Window), colorOf(s.backColor));
                QCOMPARE(label->palette().color(QPalette::Disabled, QPalette::Window), colorOf(s.backColor));
                QCOMPARE(label->palette().color(QPalette::WindowText), colorOf(s.foreColor));
                QCOMPARE(label->wordWrap(), false);
                QCOMPARE(label->focusPolicy(), Qt::NoFocus);
                QCOMPARE(label->frameShape(), s.border ? QFrame::Box : QFrame::NoFrame);
                const Qt::Alignment horizontal = s.align == layout::Align::Centre ? Qt::AlignHCenter
                                                 : s.align == layout::Align::Right ? Qt::AlignRight
                                                                                  : Qt::AlignLeft;
                QCOMPARE(label->alignment(), horizontal | Qt::AlignTop);
                if (s.font != layout::Font::Default) {
                    const layout::FontSpec f = layout::fontSpec(s.font);
                    const QFontInfo info(label->font());
                    QCOMPARE(label->font().pointSizeF(), f.pointSize);
                    QCOMPARE(info.weight(), f.weight);
                    QCOMPARE(info.italic(), f.italic);
                    const QStringList acceptable = f.face == "Arial" ? QStringList{"Arial", "Liberation Sans"}
                                                                     : QStringList{"Arial Black", "Lato"};
                    QVERIFY2(acceptable.contains(info.family()), qPrintable(info.family()));
                }
            },
            layout::controls(), w.widgets());
    }

    void buttonsAndRulesAreInTheirStateAtLoad()
    {
        TambloWindow& w = open();
        QList<QWidget*> focusOrder;
        layout::forEachButton(
            [&](const layout::ButtonSpec& s, QPushButton* b) {
                QCOMPARE(b->geometry(), QRect(pixels(s.box.left), pixels(s.box.top), pixels(s.box.width),
                                              pixels(s.box.height)));
                QCOMPARE(b->text(), QString::fromUtf8(s.caption.data(), s.caption.size()));
                QCOMPARE(b->isVisible(), s.visible);
                QCOMPARE(b->palette().color(QPalette::Button), colorOf(s.faceColor));
                focusOrder.append(b);
            },
            layout::controls(), w.widgets());
        QCOMPARE(w.widgets().Cmdnew->nextInFocusChain(), w.widgets().Cmdnext);
        QCOMPARE(w.widgets().Cmdnext->nextInFocusChain(), w.widgets().Cmdquit);

        layout::forEachLine(
            [&](const layout::LineSpec& s, QWidget* line) {
                const QRect expected = QRect(QPoint(pixels(s.x1), pixels(s.y1)), QPoint(pixels(s.x2), pixels(s.y2)));
                QCOMPARE(line->geometry(), expected);
                QCOMPARE(line->palette().color(QPalette::Window), colorOf(layout::darkGrey));
            },
            layout::controls(), w.widgets());
        QCOMPARE(w.windowTitle(), QStringLiteral("Tamblo II"));
        QCOMPARE(w.size(), QSize(632, 494));
        QVERIFY(!w.windowIcon().isNull());
        QVERIFY(w.windowIcon().availableSizes().contains(QSize(16, 16)));
        QVERIFY(w.windowIcon().availableSizes().contains(QSize(32, 32)));
    }

    void theCreditLinesFitTheirBoxes()
    {
        TambloWindow& w = open();
        for (QLabel* label : {w.widgets().Lblkvo, w.widgets().Lblwritten}) {
            QVERIFY(!label->text().isEmpty());
            QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->contentsRect().width(),
                     qPrintable(label->text()));
        }
    }

    void theGrabShowsTheBoardTheRulesAndTheTitle()
    {
        TambloWindow& w = open();
        const QImage image = w.grab().toImage();
        QCOMPARE(image.size(), QSize(632, 494));
        const QColor face = colorOf(layout::buttonFace);
        const QColor rule = colorOf(layout::darkGrey);
        auto pixel = [&](int x, int y) { return image.pixelColor(x, y); };

        // Each cell is button face inside a one-pixel frame; neighbours share the frame's pixels.
        for (int cell : {0, 9, 10, 37, 90, 99}) {
            const QPoint c = centreOfCell(cell);
            const int left = c.x() - 12, top = c.y() - 12;
            QCOMPARE(pixel(c.x(), c.y()), face);
            QCOMPARE(pixel(left + 1, top + 1), face);
            QCOMPARE(pixel(left + 23, top + 23), face);
            QCOMPARE(pixel(left, c.y()), QColor(Qt::black));
            QCOMPARE(pixel(left + 24, c.y()), QColor(Qt::black));
            QCOMPARE(pixel(c.x(), top), QColor(Qt::black));
            QCOMPARE(pixel(c.x(), top + 24), QColor(Qt::black));
        }
        QCOMPARE(pixel(104 + 240 + 1, 200), QColor(Qt::black));  // right of the board

        // The rules stay on top of the table's labels, at their pixel columns and rows.
        for (int y : {97, 120, 300, 440, 447})
            for (int x : {360, 448, 488})
                QCOMPARE(pixel(x, y), rule);
        QCOMPARE(pixel(448, 88), rule);                    // the score rule starts above the table
        QCOMPARE(pixel(400, 300), rule);                   // between level and filled count
        QCOMPARE(pixel(400, 446), QColor(Qt::black));      // not through the total row
        for (int row = 0; row < 23; ++row)
            QCOMPARE(pixel(420, 96 + 16 * row), rule);
        QCOMPARE(pixel(420, 97), QColor(Qt::black));       // between the rules, the label's background
        QCOMPARE(pixel(489, 200), QColor(Qt::black));      // right of the table

        // The yellow title across the top, black around everything.
        int yellow = 0;
        for (int y = 0; y < 89; ++y)
            for (int x = 0; x < 625; ++x)
                yellow += pixel(x, y) == QColor(Qt::yellow);
        QVERIFY2(yellow > 5000, qPrintable(QString::number(yellow)));
        for (QPoint p : {QPoint(600, 300), QPoint(60, 300), QPoint(300, 440), QPoint(631, 493), QPoint(630, 10)})
            QCOMPARE(pixel(p.x(), p.y()), QColor(Qt::black));
    }

    void enlargingTheWindowShowsMoreBlackAndMovesNothing()
    {
        TambloWindow& w = open();
        const QRect cell = w.widgets().Lblruutu[99]->geometry();
        const QRect quit = w.widgets().Cmdquit->geometry();
        w.resize(900, 700);
        QTRY_COMPARE(w.size(), QSize(900, 700));
        QCOMPARE(w.widgets().Lblruutu[99]->geometry(), cell);
        QCOMPARE(w.widgets().Cmdquit->geometry(), quit);
        const QImage image = w.grab().toImage();
        QCOMPARE(image.pixelColor(800, 600), QColor(Qt::black));
        QCOMPARE(image.pixelColor(650, 100), QColor(Qt::black));
    }

    void aClickAtACellsCentreReachesItsIndex_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("index");
        QTest::newRow("row 3, column 7") << 4080 << 2880 << 37;
        QTest::newRow("bottom left") << 1560 << 5040 << 90;
        QTest::newRow("top right") << 4800 << 1800 << 9;
    }

    void aClickAtACellsCentreReachesItsIndex()
    {
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, index);
        TambloWindow& w = open();
        clickAt(QPoint(pixels(left) + 12, pixels(top) + 12));
        QCOMPARE(w.game().position, index);
        QCOMPARE(w.game().cells[index], 1);
        QCOMPARE(w.widgets().Lblruutu[index]->palette().color(QPalette::Window), QColor(Qt::yellow));
    }

    void clicksOffTheEnabledCellsChangeNothing()
    {
        TambloWindow& w = open();
        clickCell(45);
        const game::Frmtamblo& g = w.game();
        QVERIFY(!w.widgets().Lblruutu[0]->isEnabled());
        for (QPoint p : {centreOfCell(0), centreOfCell(46), QPoint(600, 300), QPoint(50, 40), QPoint(380, 200),
                         QPoint(360, 300)}) {
            clickAt(p);
            QCOMPARE(g.position, 45);
            QCOMPARE(g.points[20], 1);
            QCOMPARE(std::count(g.cells.begin(), g.cells.end(), 1), 1);
        }
    }

    void aTurnShowsOnTheBoardAndInTheTable()
    {
        TambloWindow& w = open();
        const ui::Widgets& c = w.widgets();
        clickCell(0);
        clickCell(22);
        auto back = [&](int cell) { return c.Lblruutu[cell]->palette().color(QPalette::Window); };
        QCOMPARE(back(0), QColor(Qt::red));
        QCOMPARE(back(22), QColor(Qt::yellow));
        QCOMPARE(back(3), colorOf(layout::buttonFace));
        for (int t : {4, 25, 40, 44, 52}) {
            QCOMPARE(back(t), QColor(Qt::green));
            QVERIFY(c.Lblruutu[t]->isEnabled());
        }
        int enabled = 0;
        for (QLabel* cell : c.Lblruutu)
            enabled += cell->isEnabled();
        QCOMPARE(enabled, 5);
        QCOMPARE(c.Lblmaara[0]->text(), QStringLiteral(" 2"));
        QCOMPARE(c.Lblpisteet[0]->text(), QStringLiteral(" 2"));
        QCOMPARE(c.Lblpisteet[20]->text(), QStringLiteral(" 2"));
    }

    void onlyQuitShowsAtLoadAndTheAccessKeysClickVisibleButtonsOnly()
    {
        TambloWindow& w = open();
        const ui::Widgets& c = w.widgets();
        QVERIFY(c.Cmdquit->isVisible());
        QVERIFY(!c.Cmdnew->isVisible());
        QVERIFY(!c.Cmdnext->isVisible());
        QVERIFY(!c.Lblnomore->isVisible());
        QVERIFY(!c.Lblhigh1->isVisible());
        QVERIFY(!c.Lblhigh2->isVisible());

        QSignalSpy newClicks(c.Cmdnew, &QPushButton::clicked);
        QSignalSpy nextClicks(c.Cmdnext, &QPushButton::clicked);
        QTest::keyClick(&w, Qt::Key_N, Qt::AltModifier);
        QTest::qWait(300);
        QCOMPARE(newClicks.count() + nextClicks.count(), 0);

        QTest::keyClick(&w, Qt::Key_Q, Qt::AltModifier);
        QTRY_VERIFY(c.Cmdnew->isVisible());
        QVERIFY(!c.Cmdquit->isVisible());
        for (QLabel* cell : c.Lblruutu)
            QVERIFY(!cell->isEnabled());

        QTest::keyClick(&w, Qt::Key_Q, Qt::AltModifier);  // Quit is hidden now
        QTest::qWait(300);
        QVERIFY(c.Cmdnew->isVisible());

        QTest::keyClick(&w, Qt::Key_N, Qt::AltModifier);
        QTRY_VERIFY(c.Cmdquit->isVisible());
        QVERIFY(!c.Cmdnew->isVisible());
        for (QLabel* cell : c.Lblruutu)
            QVERIFY(cell->isEnabled());
    }

    // Level 1 played out to a win, Next level by mouse; then a blocked first click cuts the player off:
    // game over with the board still clickable, play on to a win, and Alt+N finds both buttons showing.
    void altNWithNewGameAndNextLevelShowingClicksNextLevel()
    {
        auto source = std::make_unique<CyclingCells>(std::vector<int>{0, 3, 22, 30, 50});
        CyclingCells& cycle = *source;
        TambloWindow& w = open(std::move(source));
        const ui::Widgets& c = w.widgets();
        const game::Frmtamblo& g = w.game();
        clickCell(99);
        playOut();
        QVERIFY2(g.filled[0] >= 90, qPrintable(QString::number(g.filled[0])));
        QVERIFY(c.Cmdnext->isVisible());
        QVERIFY(!c.Cmdquit->isVisible());
        QCOMPARE(c.Lbltaso[0]->palette().color(QPalette::WindowText), QColor(Qt::green));

        QTest::mouseClick(c.Cmdnext, Qt::LeftButton);
        QCOMPARE(g.level, 1);
        for (int cell : {0, 3, 22, 30, 50})
            QCOMPARE(c.Lblruutu[cell]->palette().color(QPalette::Window), QColor(Qt::red));
        QCOMPARE(c.Lbltaso[1]->palette().color(QPalette::WindowText), QColor(Qt::yellow));
        cycle.cycling = false;

        clickCell(0);
        QVERIFY(c.Lblnomore->isVisible());
        QVERIFY(c.Cmdnew->isVisible());
        QVERIFY(c.Lblhigh2->isVisible());
        QCOMPARE(c.Lblhigh2->text(), QString::number(g.points[20]).prepend(' '));

        clickCell(99);
        playOut();
        QVERIFY2(g.filled[1] >= 90, qPrintable(QString::number(g.filled[1])));
        QVERIFY(c.Cmdnew->isVisible());
        QVERIFY(c.Cmdnext->isVisible());

        QTest::keyClick(&w, Qt::Key_N, Qt::AltModifier);
        QTRY_COMPARE(g.level, 2);
        QVERIFY(!c.Cmdnext->isVisible());
        QVERIFY(c.Cmdnew->isVisible());
        QVERIFY(c.Cmdquit->isVisible());
    }
};

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");  // the same pixels on every machine, with or without a display
    QApplication app(argc, argv);
    ui::installFontSubstitutes();
    WindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_test.moc"
