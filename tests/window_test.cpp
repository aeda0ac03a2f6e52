// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The real window on the offscreen platform: its controls at load, its pixels, clicks and access keys.
#include "game/moverule.h"
#include "game/words.h"
#include "tests/support/cells.h"
#include "tests/support/cursor.h"
#include "tests/support/played.h"
#include "tests/support/search.h"
#include "ui/application.h"
#include "ui/window.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QScreen>
#include <QToolTip>
#include <QtTest>

#include <array>
#include <memory>
#include <optional>
#include <random>
#include <vector>

using ui::TambloWindow;

namespace {

// The colours as the layout names them, written out here so that a wrong conversion shows.
const QColor black(0, 0, 0), red(255, 0, 0), green(0, 255, 0), yellow(255, 255, 0), cyan(0, 255, 255),
    orange(255, 128, 0), silver(192, 192, 192), darkGrey(64, 64, 64), magenta(255, 0, 255);

QColor buttonFace()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Button);
}

enum class Face { Table, Title, Credit };

// A label at load, in window pixels: where it stands, what it shows and how.
struct LabelAtLoad {
    QString name;
    QRect box;
    QString caption;
    QColor fore;
    Face face;
    Qt::Alignment align;
    bool visible = true;
};

constexpr Qt::Alignment left = Qt::AlignLeft | Qt::AlignTop, centre = Qt::AlignHCenter | Qt::AlignTop,
                        right = Qt::AlignRight | Qt::AlignTop;

// The window's 95 labels besides the board, from the layout's own table.
std::vector<LabelAtLoad> labelsAtLoad()
{
    std::vector<LabelAtLoad> l{
        {"Lblots", {0, -24, 625, 113}, "TAMBLO II", yellow, Face::Title, centre},
        {"Lblohje1", {8, 120, 89, 17}, "You must", orange, Face::Table, centre},
        {"Lblohje2", {8, 144, 89, 17}, "fill 90% of", orange, Face::Table, centre},
        {"Lblohje3", {8, 168, 89, 17}, "area to get", orange, Face::Table, centre},
        {"Lblohje4", {8, 192, 89, 17}, "next level.", orange, Face::Table, centre},
        {"Lbllevel", {360, 96, 41, 17}, "Level:", cyan, Face::Table, left},
        {"Lblfilled", {400, 96, 49, 17}, "Filled:", cyan, Face::Table, centre},
        {"Lblscore", {448, 96, 41, 17}, "Score:", cyan, Face::Table, left},
        {"Lbltotal", {360, 432, 89, 17}, "Total score:", cyan, Face::Table, left},
        {"Lblpisteet(20)", {448, 432, 41, 17}, " 0", cyan, Face::Table, centre},
        {"Lblnomore", {504, 96, 113, 17}, "No more moves!", orange, Face::Table, left, false},
        {"Lblhigh1", {168, 432, 81, 17}, "High Score:", silver, Face::Table, right, false},
        {"Lblhigh2", {256, 432, 41, 17}, " 0", silver, Face::Table, left, false},
        {"Lblkvo", {16, 464, 145, 25}, "\u00A9 2026 Tamblo", green, Face::Credit, left},
        {"Lblwritten", {360, 464, 249, 25}, "By the Tamblo team", green, Face::Credit, left},
    };
    for (int i = 0; i < 20; ++i) {
        const int top = 112 + 16 * i;
        const QColor fore = i == 0 ? yellow : red;
        const QString n = QString::number(i);
        l.push_back({"Lbltaso(" + n + ")", {360, top, 41, 17}, " " + QString::number(i + 1), fore, Face::Table, centre});
        l.push_back({"Lblmaara(" + n + ")", {400, top, 25, 17}, " " + QString::number(5 * i), fore, Face::Table, right});
        l.push_back({"Lblprosentti(" + n + ")", {432, top, 17, 17}, "%", fore, Face::Table, left});
        l.push_back({"Lblpisteet(" + n + ")", {448, top, 41, 17}, " 0", fore, Face::Table, centre});
    }
    return l;
}


// The table's label of that name, where it is one of the table's.
std::optional<ui::TableLabel> tableLabelNamed(const ui::Widgets& c, const QString& name)
{
    for (const auto& [single, label] : {std::pair{"Lbllevel", c.Lbllevel}, {"Lblfilled", c.Lblfilled},
                                        {"Lblscore", c.Lblscore}, {"Lbltotal", c.Lbltotal}})
        if (name == QLatin1String(single))
            return label;
    const int open = name.indexOf('(');
    if (open < 0)
        return std::nullopt;
    const QString array = name.left(open);
    const auto i = static_cast<std::size_t>(name.mid(open + 1).chopped(1).toInt());
    if (array == "Lbltaso")
        return c.Lbltaso.at(i);
    if (array == "Lblmaara")
        return c.Lblmaara.at(i);
    if (array == "Lblprosentti")
        return c.Lblprosentti.at(i);
    if (array == "Lblpisteet")
        return c.Lblpisteet.at(i);
    return std::nullopt;
}

QPoint centreOfCell(int cell)
{
    const testsupport::Point p = testsupport::cellCentre(cell);
    return {p.x, p.y};
}

// The board's part of a grab, in device pixels.
QImage boardPixels(const QImage& grab)
{
    const qreal scale = grab.devicePixelRatio();
    return grab.copy(QRect(QPoint(104, 120) * scale, QSize(241, 241) * scale)).convertToFormat(QImage::Format_RGB32);
}

// The level table's part: its labels' boxes and its lines, the top of the score line included.
const QRect tableArea(360, 88, 129, 361);

}  // namespace

// Counts the tooltips that show, however briefly.
class TipsShown : public QObject {
public:
    TipsShown() { qApp->installEventFilter(this); }
    ~TipsShown() override { qApp->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->inherits("QTipLabel"))
            ++shown;
        return false;
    }
};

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

    // A click as a person makes it: through the window, to whatever lies at the point.
    void clickAt(QPoint point) { testsupport::clickAt(*m_window, point); }
    void clickCell(int cell) { testsupport::clickCell(*m_window, cell); }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(m_window->windowHandle(), k, modifiers);
    }

    void playOut() { testsupport::playOut(*m_window); }

    // With the board focused, arrows from the cursor's cell to the given one.
    void moveCursorTo(int cell)
    {
        const ui::Board* b = m_window->board();
        while (b->currentCell() % 10 != cell % 10)
            key(b->currentCell() % 10 < cell % 10 ? Qt::Key_Right : Qt::Key_Left);
        while (b->currentCell() / 10 != cell / 10)
            key(b->currentCell() / 10 < cell / 10 ? Qt::Key_Down : Qt::Key_Up);
    }

    // The left side of the cursor's frame, if it is drawn, in the cell where it stands.
    testsupport::CursorSide cursorSide()
    {
        const int cell = m_window->board()->currentCell();
        return testsupport::cursorAcross(m_window->grab().toImage(), m_window->widgets().Lblruutu[cell].geometry(), 1);
    }

    int enabledCells() const
    {
        int n = 0;
        for (int i = 0; i < 100; ++i)
            n += m_window->game().refusal(i) == game::Refusal::None;
        return n;
    }

    // Level 1 played out to a win, Next level by mouse; then a blocked first click cuts the player off:
    // game over with the board still clickable, and play on to a win brings New game and Next level.
    void openWithNewGameAndNextLevelShowing()
    {
        auto source = testsupport::blockingLevel2();
        TambloWindow& w = open(std::move(source));
        const ui::Widgets& c = w.widgets();
        const game::Frmtamblo& g = w.game();
        clickCell(99);
        playOut();
        QVERIFY2(g.filled(0) >= 90, qPrintable(QString::number(g.filled(0))));
        QVERIFY(c.Cmdnext->isVisible());
        QVERIFY(!c.Cmdquit->isVisible());
        QCOMPARE(c.Lbltaso[0].foreColor(), green);

        QTest::mouseClick(c.Cmdnext, Qt::LeftButton);
        QCOMPARE(g.level(), 1);
        for (int cell : testsupport::blockedOnLevel2())
            QCOMPARE(c.Lblruutu[cell].color(), red);
        QCOMPARE(c.Lbltaso[1].foreColor(), yellow);

        clickCell(0);
        QVERIFY(c.Lblnomore->isVisible());
        QVERIFY(c.Cmdnew->isVisible());
        QVERIFY(c.Lblhigh2->isVisible());
        QCOMPARE(c.Lblhigh2->text(), QString::number(g.points(20)).prepend(' '));

        clickCell(99);
        playOut();
        QVERIFY2(g.filled(1) >= 90, qPrintable(QString::number(g.filled(1))));
        QVERIFY(c.Cmdnew->isVisible());
        QVERIFY(c.Cmdnext->isVisible());
    }

private slots:
    void cleanup() { m_window.reset(); }

    void labelsAreInTheirStateAtLoad_data()
    {
        QTest::addColumn<int>("row");
        const std::vector<LabelAtLoad> labels = labelsAtLoad();
        QCOMPARE(labels.size(), std::size_t{95});
        for (std::size_t i = 0; i < labels.size(); ++i)
            QTest::newRow(qPrintable(labels[i].name)) << static_cast<int>(i);
    }

    void labelsAreInTheirStateAtLoad()
    {
        QFETCH(int, row);
        const LabelAtLoad want = labelsAtLoad()[row];
        TambloWindow& w = open();
        const QStringList faces{"Arial", "Liberation Sans"};  // the named face, or the set-up's substitute
        // The table's labels are painted by the table, each as the label widget it stands for would be.
        if (const std::optional<ui::TableLabel> label = tableLabelNamed(w.widgets(), want.name)) {
            QVERIFY(!w.findChild<QLabel*>(want.name));
            QCOMPARE(label->table, w.table());
            QCOMPARE(label->geometry(), want.box);
            QCOMPARE(label->text(), want.caption);
            QCOMPARE(label->isVisible(), want.visible);
            QVERIFY(label->table->isEnabled());
            QCOMPARE(label->backColor(), black);
            QCOMPARE(label->foreColor(), want.fore);
            QCOMPARE(label->alignment(), want.align);
            QCOMPARE(label->table->focusPolicy(), Qt::NoFocus);
            QCOMPARE(want.face, Face::Table);
            QCOMPARE(label->font().pointSizeF(), 9.75);
            const QFontInfo info(label->font());
            QCOMPARE(info.weight(), 700);
            QCOMPARE(info.italic(), false);
            QVERIFY2(faces.contains(info.family()), qPrintable(info.family()));
            return;
        }
        auto* label = w.findChild<QLabel*>(want.name, Qt::FindDirectChildrenOnly);
        QVERIFY(label);
        QCOMPARE(label->geometry(), want.box);
        QCOMPARE(label->text(), want.caption);
        QCOMPARE(label->isVisible(), want.visible);
        QVERIFY(label->isEnabled());
        QVERIFY(label->autoFillBackground());
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            QCOMPARE(label->palette().color(group, QPalette::Window), black);
            QCOMPARE(label->palette().color(group, QPalette::WindowText), want.fore);
        }
        QCOMPARE(label->alignment(), want.align);
        QCOMPARE(label->wordWrap(), false);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        QCOMPARE(label->frameShape(), QFrame::NoFrame);

        const QFontInfo info(label->font());
        const bool table = want.face == Face::Table;
        QCOMPARE(label->font().pointSizeF(), table ? 9.75 : want.face == Face::Title ? 72.0 : 14.25);
        QCOMPARE(info.weight(), table ? 700 : 900);
        QCOMPARE(info.italic(), !table);
        QVERIFY2((table ? faces : QStringList{"Arial Black", "Lato"}).contains(info.family()), qPrintable(info.family()));
    }

    void theBoardButtonsAndLinesAreInTheirStateAtLoad()
    {
        TambloWindow& w = open();
        // One board over the cells' boxes: 25 pixels each at a pitch of 24, from (104, 120).
        QCOMPARE(w.board()->geometry(), QRect(104, 120, 241, 241));
        for (int i = 0; i < 100; ++i) {
            const ui::BoardCell& cell = w.widgets().Lblruutu[i];
            QCOMPARE(cell.geometry(), QRect(104 + 24 * (i % 10), 120 + 24 * (i / 10), 25, 25));
            QCOMPARE(cell.color(), buttonFace());
            QCOMPARE(w.game().refusal(i), game::Refusal::None);
        }
        QCOMPARE(w.board()->focusPolicy(), Qt::NoFocus);

        struct ButtonAtLoad {
            QPushButton* button;
            QRect box;
            QString caption;
            QColor face;
            bool visible;
        };
        const ui::Widgets& c = w.widgets();
        for (const ButtonAtLoad& b : {ButtonAtLoad{c.Cmdnew, {104, 376, 97, 33}, "&New game", yellow, false},
                                      ButtonAtLoad{c.Cmdnext, {248, 376, 97, 33}, "&Next level", green, false},
                                      ButtonAtLoad{c.Cmdquit, {280, 464, 65, 25}, "&Quit", magenta, true}}) {
            QCOMPARE(b.button->geometry(), b.box);
            QCOMPARE(b.button->text(), b.caption);
            QCOMPARE(b.button->isVisible(), b.visible);
            QCOMPARE(b.button->palette().color(QPalette::Button), b.face);
        }
        QCOMPARE(c.Cmdnew->nextInFocusChain(), c.Cmdnext);
        QCOMPARE(c.Cmdnext->nextInFocusChain(), c.Cmdquit);

        // Lines by their end points, both on the line.
        std::vector<QRect> lines{QRect(QPoint(360, 96), QPoint(360, 448)), QRect(QPoint(400, 96), QPoint(400, 432)),
                                 QRect(QPoint(448, 88), QPoint(448, 448)), QRect(QPoint(488, 96), QPoint(488, 448))};
        for (int k = 4; k < 27; ++k)
            lines.push_back(QRect(QPoint(360, 96 + 16 * (k - 4)), QPoint(488, 96 + 16 * (k - 4))));
        for (int k = 0; k < 27; ++k) {
            QCOMPARE(c.Line1[k].geometry(), lines[k]);
            QCOMPARE(c.Line1[k].color(), darkGrey);
        }
        QCOMPARE(w.windowTitle(), QStringLiteral("Tamblo II"));
        QCOMPARE(w.size(), QSize(632, 494));
    }

    // The program builds its icon from pixels of its own: they are those of the PNGs the desktop shows.
    void theWindowIconHasThePixelsOfTheInstalledIcons()
    {
        TambloWindow& w = open();
        const QList<QSize> sizes{{16, 16}, {32, 32}, {48, 48}};
        QCOMPARE(w.windowIcon().availableSizes(), sizes);
        for (const QSize& size : sizes) {
            const QImage png(QStringLiteral(TAMBLO_SOURCE_DIR "/ui/icons/tamblo2-%1.png").arg(size.width()));
            QCOMPARE(png.size(), size);
            QCOMPARE(w.windowIcon().pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32),
                     png.convertToFormat(QImage::Format_ARGB32));
        }
        // Other sizes as Qt's own icons give them: scaled down from the next larger, never up.
        for (const auto& [asked, given] : {std::pair{12, 12}, {24, 24}, {64, 48}})
            QCOMPARE(w.windowIcon().pixmap(QSize(asked, asked)).size(), QSize(given, given));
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

    // The board's pixels as the 100 cell labels drew them, at load and after three moves.
    void theBoardLooksAsItsCellsDid_data()
    {
        QTest::addColumn<QList<int>>("moves");
        QTest::addColumn<QString>("picture");
        QTest::newRow("at load") << QList<int>{} << "board-load-x1.png";
        QTest::newRow("after three moves") << QList<int>{0, 22, 44} << "board-moves-x1.png";
    }

    void theBoardLooksAsItsCellsDid()
    {
        QFETCH(QList<int>, moves);
        QFETCH(QString, picture);
        TambloWindow& w = open();
        for (int cell : moves)
            clickCell(cell);
        const QImage expected(QStringLiteral(TAMBLO_TEST_DATA "/") + picture);
        QVERIFY(!expected.isNull());
        QCOMPARE(boardPixels(w.grab().toImage()), expected.convertToFormat(QImage::Format_RGB32));
    }

    // The table's pixels as its 85 labels and 27 lines drew them, at load and with rows of every kind.
    void theTableLooksAsItsLabelsDid_data()
    {
        QTest::addColumn<bool>("played");
        QTest::addColumn<QString>("picture");
        QTest::newRow("at load") << false << "table-load-x1.png";
        QTest::newRow("a level won, the next lost") << true << "table-played-x1.png";
    }

    void theTableLooksAsItsLabelsDid()
    {
        QFETCH(bool, played);
        QFETCH(QString, picture);
        auto source = testsupport::blockingLevel2();
        TambloWindow& w = open(std::move(source));
        if (played)
            testsupport::winALevelAndLoseTheNext(w);
        QCOMPARE(w.table()->geometry(), tableArea);
        const QImage expected(QStringLiteral(TAMBLO_TEST_DATA "/") + picture);
        QVERIFY(!expected.isNull());
        QCOMPARE(w.grab().toImage().copy(tableArea).convertToFormat(QImage::Format_RGB32),
                 expected.convertToFormat(QImage::Format_RGB32));
    }

    // A new game brings every row back to its look at load, which the table then copies from its
    // pixels kept at load: on the screen as in a grab, the same pixels as at load.
    void aNewGameBringsBackTheTableAtLoad()
    {
        auto source = testsupport::blockingLevel2();
        TambloWindow& w = open(std::move(source));
        QTest::qWait(3 * TambloWindow::prepareDelayMs);  // the look at load kept, as by a player's first move
        testsupport::winALevelAndLoseTheNext(w);
        QVERIFY(w.widgets().Cmdnew->isVisible());
        QTest::mouseClick(w.widgets().Cmdnew, Qt::LeftButton);
        QCoreApplication::sendPostedEvents();  // the repaint, of what the new game changed only
        const QImage expected = QImage(QStringLiteral(TAMBLO_TEST_DATA "/table-load-x1.png"))
                                    .convertToFormat(QImage::Format_RGB32);
        QVERIFY(!expected.isNull());
        const QImage screen = w.screen()->grabWindow(w.winId()).toImage();
        QCOMPARE(screen.copy(tableArea).convertToFormat(QImage::Format_RGB32), expected);
        QCOMPARE(w.grab().toImage().copy(tableArea).convertToFormat(QImage::Format_RGB32), expected);
    }

    // A press and a release on the table, at its values, headings, lines and gaps, reach no widget but
    // the window and change nothing in the game; the board takes its clicks as before.
    void clicksOnTheTableDoNothing()
    {
        TambloWindow& w = open();
        clickCell(45);
        const game::Frmtamblo& g = w.game();
        const auto cells = g.cells();
        struct Receivers : QObject {
            QList<QObject*> reached;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease)
                    reached.append(o);
                return false;
            }
        } receivers;
        qApp->installEventFilter(&receivers);
        const ui::Widgets& c = w.widgets();
        for (QPoint p : {c.Lbltaso[0].geometry().center(), c.Lblpisteet[20].geometry().center(),
                         c.Lblfilled.geometry().center(), c.Line1[4].geometry().topLeft(),
                         c.Line1[10].geometry().center(), QPoint(428, 200)}) {
            QVERIFY(w.table()->geometry().contains(p));
            receivers.reached.clear();
            clickAt(p);
            for (QObject* o : receivers.reached)
                QVERIFY2(o == &w || o == w.windowHandle(), qPrintable(o->objectName()));
            QVERIFY(!receivers.reached.isEmpty());
            QCOMPARE(g.position(), 45);
            QCOMPARE(g.points(20), 1);
            QCOMPARE(g.cells(), cells);
        }
        qApp->removeEventFilter(&receivers);
        clickCell(15);
        QCOMPARE(g.position(), 15);
        QCOMPARE(g.points(20), 2);
        QCOMPARE(c.Lblpisteet[20].text(), QStringLiteral(" 2"));
    }

    void theGrabShowsTheLinesAndTheTitle()
    {
        TambloWindow& w = open();
        const QImage image = w.grab().toImage();
        QCOMPARE(image.size(), QSize(632, 494));
        auto pixel = [&](int x, int y) { return image.pixelColor(x, y); };

        QCOMPARE(pixel(346, 200), black);  // right of the board

        // The lines stay on top of the table's labels, at their pixel columns and rows.
        for (int y : {97, 120, 300, 440, 447})
            for (int x : {360, 448, 488})
                QCOMPARE(pixel(x, y), darkGrey);
        QCOMPARE(pixel(448, 88), darkGrey);           // the score line starts above the table
        QCOMPARE(pixel(400, 300), darkGrey);          // between level and filled count
        QCOMPARE(pixel(400, 446), black);             // not through the total row
        for (int row = 0; row < 23; ++row)
            QCOMPARE(pixel(420, 96 + 16 * row), darkGrey);
        QCOMPARE(pixel(420, 97), black);              // between the lines, the label's background
        QCOMPARE(pixel(489, 200), black);             // right of the table

        // The yellow title across the top, black around everything.
        int title = 0;
        for (int y = 0; y < 89; ++y)
            for (int x = 0; x < 625; ++x)
                title += pixel(x, y) == yellow;
        QVERIFY2(title > 5000, qPrintable(QString::number(title)));
        for (QPoint p : {QPoint(600, 300), QPoint(60, 300), QPoint(300, 440), QPoint(631, 493), QPoint(630, 10)})
            QCOMPARE(pixel(p.x(), p.y()), black);
    }

    void enlargingTheWindowShowsMoreBlackAndMovesNothing()
    {
        TambloWindow& w = open();
        const QRect board = w.board()->geometry();
        const QRect quit = w.widgets().Cmdquit->geometry();
        w.resize(900, 700);
        QTRY_COMPARE(w.size(), QSize(900, 700));
        QCOMPARE(w.board()->geometry(), board);
        QCOMPARE(w.widgets().Cmdquit->geometry(), quit);
        const QImage image = w.grab().toImage();
        QCOMPARE(image.pixelColor(800, 600), black);
        QCOMPARE(image.pixelColor(650, 100), black);
    }

    void aClickAtACellsCentreReachesItsIndex_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("index");
        // At (4080, 2880), (1560, 5040) and (4800, 1800) twips, 12 pixels in.
        QTest::newRow("row 3, column 7") << QPoint(272 + 12, 192 + 12) << 37;
        QTest::newRow("bottom left") << QPoint(104 + 12, 336 + 12) << 90;
        QTest::newRow("top right") << QPoint(320 + 12, 120 + 12) << 9;
        // Neighbours share their frame's pixels; the later cell lies on top.
        QTest::newRow("the frame between 0 and 1") << QPoint(128, 130) << 1;
        QTest::newRow("the frame under 0") << QPoint(110, 144) << 10;
        QTest::newRow("the board's last pixel") << QPoint(344, 360) << 99;
    }

    void aClickAtACellsCentreReachesItsIndex()
    {
        QFETCH(QPoint, point);
        QFETCH(int, index);
        TambloWindow& w = open();
        clickAt(point);
        QCOMPARE(w.game().position(), index);
        QCOMPARE(w.game().cells(index), 1);
        QCOMPARE(w.widgets().Lblruutu[index].color(), yellow);
    }

    // Whatever the mouse does, a click is a press and a release of the left button on one enabled cell.
    void onlyAPressAndAReleaseOnOneEnabledCellIsAClick_data()
    {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("entered");  // the cell entered, or -1
        const QPoint c45 = centreOfCell(45), c15 = centreOfCell(15), c46 = centreOfCell(46);
        // After the first move on 45, its eight targets are the enabled cells; 46 is not one.
        QTest::newRow("press and release on a target") << c15 << c15 + QPoint(5, -5) << int(Qt::LeftButton) << 15;
        QTest::newRow("released on another target") << c15 << centreOfCell(23) << int(Qt::LeftButton) << -1;
        QTest::newRow("released off the board") << c15 << QPoint(600, 300) << int(Qt::LeftButton) << -1;
        QTest::newRow("the right button") << c15 << c15 << int(Qt::RightButton) << -1;
        QTest::newRow("the middle button") << c15 << c15 << int(Qt::MiddleButton) << -1;
        QTest::newRow("a disabled cell") << c46 << c46 << int(Qt::LeftButton) << -1;
        QTest::newRow("the player's own cell") << c45 << c45 << int(Qt::LeftButton) << -1;
        QTest::newRow("pressed on a disabled cell, released on a target") << c46 << c15 << int(Qt::LeftButton) << -1;
    }

    void onlyAPressAndAReleaseOnOneEnabledCellIsAClick()
    {
        QFETCH(QPoint, press);
        QFETCH(QPoint, release);
        QFETCH(int, button);
        QFETCH(int, entered);
        TambloWindow& w = open();
        clickCell(45);
        const auto b = static_cast<Qt::MouseButton>(button);
        QTest::mousePress(w.windowHandle(), b, {}, press);
        QTest::mouseMove(w.windowHandle(), release);
        QTest::mouseRelease(w.windowHandle(), b, {}, release);
        const game::Frmtamblo& g = w.game();
        QCOMPARE(g.points(20), entered < 0 ? 1 : 2);
        QCOMPARE(g.position(), entered < 0 ? 45 : entered);
    }

    void clicksOffTheEnabledCellsChangeNothing()
    {
        TambloWindow& w = open();
        clickCell(45);
        const game::Frmtamblo& g = w.game();
        QVERIFY(g.refusal(0) != game::Refusal::None);
        for (QPoint p : {centreOfCell(0), centreOfCell(46), QPoint(600, 300), QPoint(50, 40), QPoint(380, 200),
                         QPoint(360, 300)}) {
            clickAt(p);
            QCOMPARE(g.position(), 45);
            QCOMPARE(g.points(20), 1);
            QCOMPARE(std::ranges::count(g.cells(), 1), 1);
        }
    }

    void aTurnShowsOnTheBoardAndInTheTable()
    {
        TambloWindow& w = open();
        const ui::Widgets& c = w.widgets();
        clickCell(0);
        clickCell(22);
        QCOMPARE(c.Lblruutu[0].color(), red);
        QCOMPARE(c.Lblruutu[22].color(), yellow);
        QCOMPARE(c.Lblruutu[3].color(), buttonFace());
        for (int t : {4, 25, 40, 44, 52}) {
            QCOMPARE(c.Lblruutu[t].color(), green);
            QCOMPARE(w.game().refusal(t), game::Refusal::None);
        }
        QCOMPARE(enabledCells(), 5);
        QCOMPARE(c.Lblmaara[0].text(), QStringLiteral(" 2"));
        QCOMPARE(c.Lblpisteet[0].text(), QStringLiteral(" 2"));
        QCOMPARE(c.Lblpisteet[20].text(), QStringLiteral(" 2"));
    }

    // A button held down shows pressed on the screen, as its fresh picture does, until it is released;
    // then, hidden by its click, it leaves the screen.
    void aHeldButtonShowsPressed()
    {
        TambloWindow& w = open();
        QPushButton* quit = w.widgets().Cmdquit;
        const QRect box = quit->geometry();
        auto onScreen = [&] { return w.screen()->grabWindow(w.winId()).toImage().copy(box).convertToFormat(QImage::Format_RGB32); };
        auto fresh = [&] { return w.grab().toImage().copy(box).convertToFormat(QImage::Format_RGB32); };
        const QImage up = onScreen();
        QCOMPARE(up, fresh());
        QTest::mousePress(w.windowHandle(), Qt::LeftButton, {}, box.center());
        QVERIFY(quit->isDown());
        QCoreApplication::processEvents();
        const QImage down = onScreen();
        QVERIFY(down != up);
        QCOMPARE(down, fresh());
        QTest::mouseRelease(w.windowHandle(), Qt::LeftButton, {}, box.center());
        QVERIFY(!quit->isVisible());  // clicked: the game abandoned
        QVERIFY(w.widgets().Cmdnew->isVisible());
        // Where it stood, the screen shows what the window now is.
        QCoreApplication::processEvents();
        QCOMPARE(onScreen(), fresh());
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
        QCOMPARE(enabledCells(), 0);

        QTest::keyClick(&w, Qt::Key_Q, Qt::AltModifier);  // Quit is hidden now
        QTest::qWait(300);
        QVERIFY(c.Cmdnew->isVisible());

        QTest::keyClick(&w, Qt::Key_N, Qt::AltModifier);
        QTRY_VERIFY(c.Cmdquit->isVisible());
        QVERIFY(!c.Cmdnew->isVisible());
        QCOMPARE(enabledCells(), 100);
    }

    void altNWithNewGameAndNextLevelShowingClicksNextLevel()
    {
        openWithNewGameAndNextLevelShowing();
        if (QTest::currentTestFailed())
            return;
        const ui::Widgets& c = m_window->widgets();
        QTest::keyClick(m_window.get(), Qt::Key_N, Qt::AltModifier);
        QTRY_COMPARE(m_window->game().level(), 2);
        QVERIFY(!c.Cmdnext->isVisible());
        QVERIFY(c.Cmdnew->isVisible());
        QVERIFY(c.Cmdquit->isVisible());
    }

    // The key's auto-repeat brings more presses while it is held; only the first one clicks.
    void aHeldAccessKeyClicksOnce()
    {
        openWithNewGameAndNextLevelShowing();
        if (QTest::currentTestFailed())
            return;
        TambloWindow& w = *m_window;
        const ui::Widgets& c = w.widgets();
        const game::Frmtamblo& g = w.game();
        QSignalSpy newClicks(c.Cmdnew, &QPushButton::clicked);
        QSignalSpy nextClicks(c.Cmdnext, &QPushButton::clicked);
        QWindow* window = w.windowHandle();
        QTest::simulateEvent(window, true, Qt::Key_Alt, Qt::AltModifier, {}, false);
        QTest::simulateEvent(window, true, Qt::Key_N, Qt::AltModifier, QStringLiteral("n"), false);
        // As an X server repeats a held key: after 660 ms, 25 times a second.
        QTest::qWait(660);
        for (int repeat = 0; repeat < 20; ++repeat) {
            QTest::simulateEvent(window, true, Qt::Key_N, Qt::AltModifier, QStringLiteral("n"), true);
            QTest::qWait(40);
        }
        QTest::simulateEvent(window, false, Qt::Key_N, Qt::AltModifier, QStringLiteral("n"), false);
        QTest::simulateEvent(window, false, Qt::Key_Alt, {}, {}, false);
        QTest::qWait(300);
        QCOMPARE(nextClicks.count(), 1);
        QCOMPARE(newClicks.count(), 0);
        QCOMPARE(g.level(), 2);

        // Each real press still clicks: now New game, the one button Alt+N finds.
        QTest::keyClick(&w, Qt::Key_N, Qt::AltModifier);
        QTRY_COMPARE(newClicks.count(), 1);
        QCOMPARE(g.level(), 0);
    }

    // New game hides itself with the focus on it; the focus goes on to the first visible button.
    void theFocusNeverStaysOnAHiddenButton()
    {
        TambloWindow& w = open();
        const ui::Widgets& c = w.widgets();
        QTest::keyClick(&w, Qt::Key_Q, Qt::AltModifier);
        QTRY_VERIFY(c.Cmdnew->isVisible());
        c.Cmdnew->setFocus();
        QTest::keyClick(c.Cmdnew, Qt::Key_Space);
        QTRY_VERIFY(c.Cmdquit->isVisible());
        QVERIFY(!c.Cmdnew->isVisible());
        QCOMPARE(QApplication::focusWidget(), c.Cmdquit);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTRY_VERIFY(c.Cmdnew->isVisible());  // Space pressed Quit
        QCOMPARE(enabledCells(), 0);
        QCOMPARE(QApplication::focusWidget(), c.Cmdnew);
    }

    // Without a screen reader, and until an arrow key, the keyboard reaches the buttons alone, as it
    // always did, and no cursor is drawn; an arrow on a button then brings the board into the chain.
    void untilAnArrowKeyOnlyTheButtonsTakeTheFocus()
    {
        TambloWindow& w = open();
        QVERIFY(!QAccessible::isActive());
        const ui::Widgets& c = w.widgets();
        clickCell(45);
        QTest::keyClick(&w, Qt::Key_Q, Qt::AltModifier);
        QTRY_VERIFY(c.Cmdnew->isVisible());
        QTest::keyClick(&w, Qt::Key_N, Qt::AltModifier);
        QTRY_VERIFY(c.Cmdquit->isVisible());
        for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab}) {
            QTest::keyClick(QApplication::focusWidget(), k);
            QCOMPARE(QApplication::focusWidget(), c.Cmdquit);  // the one visible button
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTRY_VERIFY(c.Cmdnew->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), c.Cmdnew);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTRY_VERIFY(c.Cmdquit->isVisible());
        QCOMPARE(QApplication::focusWidget(), c.Cmdquit);
        QCOMPARE(w.board()->focusPolicy(), Qt::NoFocus);
        QCOMPARE(cursorSide().width, 0);
        QCOMPARE(boardPixels(w.grab().toImage()),
                 QImage(QStringLiteral(TAMBLO_TEST_DATA "/board-load-x1.png")).convertToFormat(QImage::Format_RGB32));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QVERIFY(w.board()->hasFocus());
        QCOMPARE(w.board()->currentCell(), 0);  // the arrow only entered the board
        QVERIFY(cursorSide().width >= 2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), c.Cmdquit);
        QCOMPARE(cursorSide().width, 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(w.board()->hasFocus());
        QCOMPARE(w.game().points(20), 0);
        QCOMPARE(enabledCells(), 100);
    }

    // A Tab that the player presses onto a button shows, in a tip under it, that the arrow keys lead onto
    // the board, for as long as the board is not in the Tab chain, and the keyboard's ring. A mouse player
    // sees neither, although a clicked button that hides hands Qt's focus on with a Tab's reason.
    void aTabKeyOntoAButtonTipsTheWayOntoTheBoard()
    {
        TambloWindow& w = open();
        const ui::Widgets& c = w.widgets();
        TipsShown tips;
        // Nor the keyboard's ring: the button that the focus goes on to looks as a mouse's focus leaves it.
        QTest::mouseClick(c.Cmdquit, Qt::LeftButton);
        QTRY_VERIFY(c.Cmdnew->isVisible());
        QCOMPARE(QApplication::focusWidget(), c.Cmdnew);
        const QImage clicked = c.Cmdnew->grab().toImage();
        c.Cmdnew->clearFocus();
        c.Cmdnew->setFocus(Qt::MouseFocusReason);
        QCOMPARE(c.Cmdnew->grab().toImage(), clicked);
        QTest::mouseClick(c.Cmdnew, Qt::LeftButton);
        QTRY_VERIFY(c.Cmdquit->isVisible());
        QCOMPARE(QApplication::focusWidget(), c.Cmdquit);
        QCoreApplication::processEvents();
        QCOMPARE(tips.shown, 0);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QString::fromStdString(game::words::arrowsEnterTheBoard()));
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QVERIFY(w.board()->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), c.Cmdquit);
        QCoreApplication::processEvents();
        QCOMPARE(tips.shown, 1);
        const QImage ringed = c.Cmdquit->grab().toImage();
        c.Cmdquit->clearFocus();
        c.Cmdquit->setFocus(Qt::MouseFocusReason);
        QVERIFY(c.Cmdquit->grab().toImage() != ringed);
    }

    // After an arrow key, a level won by keys alone, Space and Enter by turns; its end goes to Next
    // level, whose Enter brings the next level's first cell.
    void aLevelIsPlayedByKeysAlone()
    {
        TambloWindow& w = open();
        const ui::Widgets& c = w.widgets();
        const game::Frmtamblo& g = w.game();
        c.Cmdquit->setFocus();
        key(Qt::Key_Right);
        QVERIFY(w.board()->hasFocus());
        std::mt19937_64 rng(2026);
        const std::vector<int> tour = testsupport::fullTour(99, rng);
        for (std::size_t i = 0; i < tour.size(); ++i) {
            moveCursorTo(tour[i]);
            key(i % 2 ? Qt::Key_Return : Qt::Key_Space);
            QCOMPARE(g.position(), tour[i]);
            QCOMPARE(w.board()->currentCell(), tour[i]);
        }
        QCOMPARE(g.filled(0), 100);
        QCOMPARE(QApplication::focusWidget(), c.Cmdnext);
        key(Qt::Key_Enter);
        QTRY_COMPARE(g.level(), 1);
        QVERIFY(w.board()->hasFocus());
        QCOMPARE(w.board()->currentCell(), 0);
    }

    // Enter clicks the focused button as Space does, and a held Enter clicks it once.
    void enterClicksTheFocusedButtonOnce()
    {
        TambloWindow& w = open();
        const ui::Widgets& c = w.widgets();
        QSignalSpy quitClicks(c.Cmdquit, &QPushButton::clicked);
        c.Cmdquit->setFocus();
        QTest::keyClick(c.Cmdquit, Qt::Key_Return);
        QTRY_COMPARE(quitClicks.count(), 1);
        QTRY_COMPARE(QApplication::focusWidget(), c.Cmdnew);

        QSignalSpy newClicks(c.Cmdnew, &QPushButton::clicked);
        QTest::simulateEvent(c.Cmdnew, true, Qt::Key_Enter, Qt::KeypadModifier, QString(), false);
        for (int i = 0; i < 3; ++i)
            QTest::simulateEvent(c.Cmdnew, true, Qt::Key_Enter, Qt::KeypadModifier, QString(), true);
        QTest::simulateEvent(c.Cmdnew, false, Qt::Key_Enter, Qt::KeypadModifier, QString(), false);
        QTRY_COMPARE(newClicks.count(), 1);
        QTest::qWait(300);
        QCOMPARE(newClicks.count(), 1);
        QVERIFY(c.Cmdquit->isVisible());
    }

    // The cursor's frame is at least 2 pixels wide and stands out at 3:1 or more on each colour a cell
    // takes: button face, the player's yellow, a reachable green, a filled red.
    void theCursorStandsOutOnEveryCellColour()
    {
        TambloWindow& w = open();
        w.widgets().Cmdquit->setFocus();
        key(Qt::Key_Down);
        struct Stand {
            int cell;
            bool press;
            QColor face;
        };
        for (const Stand& s : {Stand{0, false, buttonFace()}, Stand{0, true, yellow}, Stand{3, false, green},
                               Stand{3, true, yellow}, Stand{0, false, red}}) {
            moveCursorTo(s.cell);
            if (s.press)
                key(Qt::Key_Space);
            const testsupport::CursorSide side = cursorSide();
            QCOMPARE(side.face, s.face);
            QVERIFY2(side.width >= 2, qPrintable(QString::number(side.width)));
            const double ratio = testsupport::contrast(side.frame, side.face);
            QVERIFY2(ratio >= 3.0, qPrintable(QStringLiteral("%1 on %2: %3").arg(side.frame.name(), side.face.name()).arg(ratio)));
        }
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
