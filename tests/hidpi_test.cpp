// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The window at a scale factor, 2 unless `--scale S` says otherwise: at a whole scale, the one-pixel cell
// frames and lines that many device pixels wide and solid, and at 2 the pixels of the pictures and every
// control where the layout puts it; at any scale, every cell frame as wide as every other.
#include "tests/support/cursor.h"
#include "tests/support/played.h"
#include "ui/application.h"
#include "ui/convert.h"
#include "ui/window.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QtTest>

#include <cmath>
#include <map>

using layout::pixels;
using ui::TambloWindow;

namespace {

double scaleFactor = 2;
int scale = 2;  // where the scale is whole

// A box in twips as device pixels.
QRect devicePixels(const layout::Rect& r)
{
    return {scale * pixels(r.left), scale * pixels(r.top), scale * pixels(r.width), scale * pixels(r.height)};
}

// The device pixels of a one-pixel line, end points included.
QRect devicePixels(const layout::LineSpec& l)
{
    const QRect logical(QPoint(pixels(std::min(l.x1, l.x2)), pixels(std::min(l.y1, l.y2))),
                        QPoint(pixels(std::max(l.x1, l.x2)), pixels(std::max(l.y1, l.y2))));
    return {logical.topLeft() * scale, logical.size() * scale};
}

// The box around the pixels of one colour inside `area`.
QRect boundsOf(const QImage& image, QColor colour, QRect area)
{
    QRect bounds;
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

}  // namespace

class HighDpiTest : public QObject {
    Q_OBJECT

    TambloWindow* m_window = nullptr;
    QImage m_image;  // the window grabbed at the device pixel ratio

private slots:
    void initTestCase()
    {
        m_window = new TambloWindow;
        m_window->showCentred();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        const QPixmap grab = m_window->grab();
        QVERIFY(qAbs(grab.devicePixelRatio() - scaleFactor) < 1e-3);
        m_image = grab.toImage();
    }

    void init()
    {
        const QByteArray test = QTest::currentTestFunction();
        if (scaleFactor != scale && !test.startsWith("everyCellFrame"))
            QSKIP("whole device pixels only at a whole scale");
        // The pictures and the places are those at 2; the frames and lines are checked at any whole scale.
        if (scale != 2 && !test.startsWith("every") && !test.startsWith("aTellingCell") && !test.startsWith("theCursor"))
            QSKIP("the pictures and places are those at a scale of 2");
    }

    void cleanupTestCase() { delete m_window; }

    // Across every row and every column of cells, the black runs between two faces: at a fractional
    // scale too, each frame rounds to the same whole number of device pixels.
    void everyCellFrameIsEquallyWide()
    {
        const QColor face = ui::toColor(layout::buttonFace);
        const int origin[2] = {qRound(104 * scaleFactor), qRound(120 * scaleFactor)};
        const int span = qRound(241 * scaleFactor);
        std::map<int, int> widths;  // run length -> how often
        for (int line = 0; line < 10; ++line)
            for (bool across : {true, false}) {
                const int at = (across ? origin[1] : origin[0]) + qRound((24 * line + 12) * scaleFactor);
                int run = 0;
                bool afterFace = false;
                for (int i = 0; i < span; ++i) {
                    const int along = (across ? origin[0] : origin[1]) + i;
                    const QColor c = across ? m_image.pixelColor(along, at) : m_image.pixelColor(at, along);
                    if (c == QColor(Qt::black)) {
                        ++run;
                        continue;
                    }
                    QCOMPARE(c, face);
                    if (afterFace && run > 0)
                        ++widths[run];
                    afterFace = true;
                    run = 0;
                }
            }
        QCOMPARE(widths.size(), std::size_t{1});
        QCOMPARE(widths.begin()->first, std::max(1, qRound(scaleFactor)));
        QCOMPARE(widths.begin()->second, 2 * 10 * 9);
    }

    // The same pixels as the 100 cell labels gave at this scale, at load.
    void theBoardLooksAsItsCellsDid()
    {
        const QImage expected(QStringLiteral(TAMBLO_TEST_DATA "/board-load-x%1.png").arg(scale));
        QVERIFY(!expected.isNull());
        const QRect board(QPoint(104, 120) * scale, QSize(241, 241) * scale);
        QImage actual = m_image.copy(board).convertToFormat(QImage::Format_RGB32);
        actual.setDevicePixelRatio(1);
        QCOMPARE(actual, expected.convertToFormat(QImage::Format_RGB32));
    }

    // The table's pixels as its labels and lines gave them at this scale, at load and with rows of every
    // kind.
    void theTableLooksAsItsLabelsDid_data()
    {
        QTest::addColumn<bool>("played");
        QTest::addColumn<QString>("picture");
        QTest::newRow("at load") << false << "load";
        QTest::newRow("a level won, the next lost") << true << "played";
    }

    void theTableLooksAsItsLabelsDid()
    {
        QFETCH(bool, played);
        QFETCH(QString, picture);
        QImage image = m_image;
        if (played) {
            auto source = testsupport::blockingLevel2();
            TambloWindow w(std::move(source));
            w.showCentred();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            testsupport::winALevelAndLoseTheNext(w);
            image = w.grab().toImage();
        }
        const QImage expected(QStringLiteral(TAMBLO_TEST_DATA "/table-%1-x%2.png").arg(picture).arg(scale));
        QVERIFY(!expected.isNull());
        QImage actual = image.copy(QRect(QPoint(360, 88) * scale, QSize(129, 361) * scale)).convertToFormat(QImage::Format_RGB32);
        actual.setDevicePixelRatio(1);
        QCOMPARE(actual, expected.convertToFormat(QImage::Format_RGB32));
    }

    // A new game brings every row back to its look at load, copied from the pixels kept at load: the
    // same device pixels as at load. (The offscreen platform gives the screen's pixels at scale 1 only;
    // window_test compares those.)
    void aNewGameBringsBackTheTableAtLoad()
    {
        auto source = testsupport::blockingLevel2();
        TambloWindow w(std::move(source));
        w.showCentred();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(3 * TambloWindow::prepareDelayMs);  // the look at load kept, as by a player's first move
        testsupport::winALevelAndLoseTheNext(w);
        QVERIFY(w.widgets().Cmdnew->isVisible());
        QTest::mouseClick(w.widgets().Cmdnew, Qt::LeftButton);
        QCoreApplication::sendPostedEvents();  // the repaint, of what the new game changed only
        const QImage expected = QImage(QStringLiteral(TAMBLO_TEST_DATA "/table-load-x%1.png").arg(scale))
                                    .convertToFormat(QImage::Format_RGB32);
        QVERIFY(!expected.isNull());
        const QRect table(QPoint(360, 88) * scale, QSize(129, 361) * scale);
        QImage image = w.grab().toImage().copy(table).convertToFormat(QImage::Format_RGB32);
        image.setDevicePixelRatio(1);
        QCOMPARE(image, expected);
    }

    void theWindowIsTwiceItsPixelsInDevicePixels()
    {
        QCOMPARE(m_window->devicePixelRatio(), qreal(scale));
        QCOMPARE(m_window->windowHandle()->devicePixelRatio(), qreal(scale));
        QCOMPARE(m_window->size(), QSize(632, 494));
        QCOMPARE(m_image.size(), QSize(1264, 988));
    }

    void aTellingCellIsAFaceInsideAFrameOfTheScalesWidth_data()
    {
        QTest::addColumn<int>("cell");
        for (int cell : {0, 9, 10, 90, 99})
            QTest::addRow("cell %d", cell) << cell;
    }

    void aTellingCellIsAFaceInsideAFrameOfTheScalesWidth()
    {
        QFETCH(int, cell);
        const QRect box = devicePixels(layout::controls().Lblruutu[cell].box);
        QCOMPARE(box.size(), QSize(25, 25) * scale);
        QCOMPARE(m_window->widgets().Lblruutu[cell].geometry(), QRect(box.topLeft() / scale, box.size() / scale));
        const QColor face = ui::toColor(layout::buttonFace);
        const QRect inside = box.adjusted(scale, scale, -scale, -scale);
        // Every pixel, so that a blurred or a thicker frame shows as well as a misplaced one.
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QColor expected = inside.contains(x, y) ? face : QColor(Qt::black);
                if (m_image.pixelColor(x, y) != expected)
                    QFAIL(qPrintable(QStringLiteral("cell %1 at device pixel (%2, %3) is %4, not %5")
                                         .arg(cell).arg(x).arg(y)
                                         .arg(m_image.pixelColor(x, y).name(), expected.name())));
            }
        // Neighbours share the frame: next to it is the neighbour's face, or black off the board.
        const int row = cell / 10, column = cell % 10;
        const QPoint middle = box.center();
        QCOMPARE(m_image.pixelColor(box.left() - 1, middle.y()), column > 0 ? face : QColor(Qt::black));
        QCOMPARE(m_image.pixelColor(box.right() + 1, middle.y()), column < 9 ? face : QColor(Qt::black));
        QCOMPARE(m_image.pixelColor(middle.x(), box.top() - 1), row > 0 ? face : QColor(Qt::black));
        QCOMPARE(m_image.pixelColor(middle.x(), box.bottom() + 1), row < 9 ? face : QColor(Qt::black));
    }

    void everyLineIsTheScalesDevicePixelsWideAndSolid()
    {
        QList<QRect> lines;
        layout::forEachLine([&](const layout::LineSpec& l) { lines.append(devicePixels(l)); }, layout::controls());
        QCOMPARE(lines.size(), 27);
        const QColor grey = ui::toColor(layout::darkGrey);
        auto onARule = [&](int x, int y) {
            return std::any_of(lines.begin(), lines.end(), [&](const QRect& r) { return r.contains(x, y); });
        };
        // A blurred line would leave darker greys beside it; text and backgrounds are never grey.
        auto blurred = [&](QColor c) {
            return c.red() == c.green() && c.green() == c.blue() && c.red() > 0 && c.red() <= grey.red();
        };
        for (const QRect& line : lines) {
            const bool vertical = line.width() < line.height();
            QCOMPARE(vertical ? line.width() : line.height(), scale);
            for (int y = line.top(); y <= line.bottom(); ++y)
                for (int x = line.left(); x <= line.right(); ++x)
                    if (m_image.pixelColor(x, y) != grey)
                        QFAIL(qPrintable(QStringLiteral("line pixel (%1, %2) is %3").arg(x).arg(y)
                                             .arg(m_image.pixelColor(x, y).name())));
            // The pixels along both sides, off the other lines.
            const int length = vertical ? line.height() : line.width();
            for (int i = 0; i < length; ++i)
                for (const QPoint p : vertical ? std::array{QPoint(line.left() - 1, line.top() + i),
                                                            QPoint(line.right() + 1, line.top() + i)}
                                               : std::array{QPoint(line.left() + i, line.top() - 1),
                                                            QPoint(line.left() + i, line.bottom() + 1)}) {
                    if (onARule(p.x(), p.y()))
                        continue;
                    const QColor c = m_image.pixelColor(p);
                    if (c == grey || blurred(c))
                        QFAIL(qPrintable(QStringLiteral("beside the line at (%1, %2): %3 at (%4, %5)")
                                             .arg(line.left()).arg(line.top()).arg(c.name())
                                             .arg(p.x()).arg(p.y())));
                }
        }
    }

    void theTitleIsWhereItIsAtOneToOneAtTwiceTheSize()
    {
        // The same window painted at one device pixel per pixel.
        QImage plain(m_window->size(), QImage::Format_RGB32);
        plain.setDevicePixelRatio(1);
        m_window->render(&plain);

        const QRect box = devicePixels(layout::controls().Lblots.box) & m_image.rect();
        QCOMPARE(box, QRect(0, 0, 1250, 178));  // the part of the title inside the window
        const QRect title = boundsOf(m_image, Qt::yellow, box);
        const QRect titleAtOne = boundsOf(plain, Qt::yellow, QRect(box.topLeft() / scale, box.size() / scale));
        QVERIFY(!titleAtOne.isEmpty());
        QVERIFY2(title.width() > 800 && title.height() > 100,
                 qPrintable(QStringLiteral("%1 x %2").arg(title.width()).arg(title.height())));
        // Glyphs rasterised at another size differ by a pixel or two at their edges.
        const int slack = 4;
        QVERIFY2((title.topLeft() - titleAtOne.topLeft() * scale).manhattanLength() <= slack
                     && (title.bottomRight() - titleAtOne.bottomRight() * scale).manhattanLength() <= slack,
                 qPrintable(QStringLiteral("at 2: (%1, %2)-(%3, %4); at 1: (%5, %6)-(%7, %8)")
                                .arg(title.left()).arg(title.top()).arg(title.right()).arg(title.bottom())
                                .arg(titleAtOne.left()).arg(titleAtOne.top())
                                .arg(titleAtOne.right()).arg(titleAtOne.bottom())));
        // Centred in its box, which is centred on the window but for its last pixels.
        QVERIFY(qAbs(title.center().x() - box.center().x()) <= 12);
    }

    // A button with the keyboard focus: a white ring on the black window around a black one on the
    // face, each of whole device pixels, two at least, at 3:1 or more against what it borders; without
    // the focus, the button as before.
    void theFocusedButtonsFrameStandsOut_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QColor>("face");
        QTest::newRow("New game") << QStringLiteral("Cmdnew") << QColor(Qt::yellow);
        QTest::newRow("Next level") << QStringLiteral("Cmdnext") << QColor(Qt::green);
        QTest::newRow("Quit") << QStringLiteral("Cmdquit") << QColor(Qt::magenta);
    }
    void theFocusedButtonsFrameStandsOut()
    {
        QFETCH(QString, button);
        QFETCH(QColor, face);
        TambloWindow w;
        w.showCentred();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* b = w.findChild<QPushButton*>(button);
        QVERIFY(b);
        const ui::Widgets& c = w.widgets();
        for (QPushButton* other : {c.Cmdnew, c.Cmdnext, c.Cmdquit})
            other->show();
        QPushButton* elsewhere = b == c.Cmdquit ? c.Cmdnew : c.Cmdquit;
        elsewhere->setFocus(Qt::MouseFocusReason);
        const QRect box(QPointF(b->geometry().topLeft() * scaleFactor).toPoint(),
                        QPointF(b->geometry().bottomRight() * scaleFactor).toPoint());
        auto pixelsOf = [&] { return w.grab().toImage().copy(box.adjusted(-2, -2, 2, 2)).convertToFormat(QImage::Format_RGB32); };
        const QImage before = pixelsOf();

        w.setAttribute(Qt::WA_KeyboardFocusChange);  // as Qt marks the window on a Tab key
        b->setFocus(Qt::TabFocusReason);
        const QImage focused = w.grab().toImage();
        // Across the middle of the left edge, from the window's black inwards.
        const int y = box.center().y();
        int x = box.left() - 2;
        const QColor window = focused.pixelColor(x, y);
        QCOMPARE(window, QColor(Qt::black));
        while (focused.pixelColor(x, y) == window)
            ++x;
        auto run = [&](const QColor& colour) {
            int n = 0;
            for (; focused.pixelColor(x, y) == colour; ++x)
                ++n;
            return n;
        };
        const int white = run(Qt::white), black = run(Qt::black);
        const int least = std::max(2, static_cast<int>(std::lround(2 * scaleFactor)));
        QVERIFY2(white >= least && black >= least, qPrintable(QStringLiteral("%1 and %2").arg(white).arg(black)));
        QCOMPARE(focused.pixelColor(x, y), face);
        QVERIFY(testsupport::contrast(Qt::white, window) >= 3.0);
        QVERIFY2(testsupport::contrast(Qt::black, face) >= 3.0, qPrintable(face.name()));
        // The same across the top edge.
        const int cx = box.center().x();
        int top = box.top() - 2;
        while (focused.pixelColor(cx, top) == window)
            ++top;
        int whiteTop = 0;
        for (; focused.pixelColor(cx, top) == Qt::white; ++top)
            ++whiteTop;
        QCOMPARE(whiteTop, white);

        elsewhere->setFocus(Qt::MouseFocusReason);
        QCOMPARE(pixelsOf(), before);
        b->setFocus(Qt::MouseFocusReason);
        QCOMPARE(pixelsOf().pixelColor(2, y - box.top() + 2), before.pixelColor(2, y - box.top() + 2));
    }

    // The keyboard's cursor, on a free and on the player's cell: a frame of whole device pixels, at
    // least two, that stands out at 3:1 or more.
    void theCursorIsTwoDevicePixelsOrMoreAndStandsOut()
    {
        TambloWindow w;
        w.showCentred();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.widgets().Cmdquit->setFocus();
        QTest::keyClick(w.windowHandle(), Qt::Key_Down);
        QVERIFY(w.board()->hasFocus());
        for (bool pressed : {false, true}) {
            if (pressed)
                QTest::keyClick(w.windowHandle(), Qt::Key_Space);
            const QRect cell = devicePixels(layout::controls().Lblruutu[0].box);
            const testsupport::CursorSide side = testsupport::cursorAcross(w.grab().toImage(), cell, scale);
            QCOMPARE(side.face, pressed ? QColor(Qt::yellow) : ui::toColor(layout::buttonFace));
            QVERIFY2(side.width >= 2 * scale, qPrintable(QString::number(side.width)));
            QVERIFY(testsupport::contrast(side.frame, side.face) >= 3.0);
        }
    }
};

int main(int argc, char* argv[])
{
    if (argc > 2 && QByteArray(argv[1]) == "--scale") {
        scaleFactor = std::atof(argv[2]);
        scale = static_cast<int>(std::lround(scaleFactor));
        argv[2] = argv[0];
        argc -= 2;
        argv += 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");  // the same pixels on every machine, with or without a display
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scaleFactor));
    QApplication app(argc, argv);
    ui::installFontSubstitutes();
    HighDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "hidpi_test.moc"
