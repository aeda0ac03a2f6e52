// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// Every caption of the window, in the language the catalogues give it (LANGUAGE, as the program finds
// it), laid out in its control's box with the font the window draws it in, at the scale the command
// line names: a caption whose ink leaves its box is clipped, and one wider than a button's contents
// runs into its frame.
#include "game/catalogue.h"
#include "ui/table.h"
#include "ui/window.h"
#include "ui/application.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>

#include <cmath>

namespace {

double scaleFactor = 1.0;
const char* expectedLanguage = "en";

// Where a single line of text leaves ink, placed in `box` as the window places it: at the top, the
// baseline `drop` pixels lower, and across by the alignment.
QRectF inkIn(const QRectF& box, const QFont& font, const QPaintDevice* device, const QString& text,
             Qt::Alignment align, int drop)
{
    const QFontMetricsF metrics(font, device);
    const double advance = metrics.horizontalAdvance(text);
    double x = box.left();
    if (align & Qt::AlignRight)
        x = box.left() + box.width() - advance;
    else if (align & Qt::AlignHCenter)
        x = box.left() + (box.width() - advance) / 2;
    const QRectF ink = metrics.tightBoundingRect(text).translated(x, box.top() + drop + metrics.ascent());
    // To whole pixels: less than half a pixel of a glyph's edge outside its box is a shade of its
    // smoothing, as the English captions have always had.
    return QRectF(QPointF(std::round(ink.left()), std::round(ink.top())), QPointF(std::round(ink.right()), std::round(ink.bottom())));
}

}  // namespace

class CaptionFit : public QObject {
    Q_OBJECT

    ui::TambloWindow* m_window = nullptr;

private slots:
    void initTestCase()
    {
        QCOMPARE(QString::fromStdString(game::catalogue::language()), QString::fromLatin1(expectedLanguage));
        m_window = new ui::TambloWindow;
    }
    void cleanupTestCase() { delete m_window; }

    void captionFits_data()
    {
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<QRectF>("ink");
        int rows = 0;
        for (QLabel* label : m_window->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (label->text().isEmpty())
                continue;
            // The contents stand below the baseline's drop already.
            const QRectF ink = inkIn(label->contentsRect(), label->font(), label, label->text(), label->alignment(), 0);
            QTest::newRow(qPrintable(label->objectName() + u' ' + label->text())) << QRectF(label->rect()) << ink;
            ++rows;
        }
        auto* table = m_window->findChild<ui::Table*>();
        QVERIFY(table);
        for (int i = 0; i < ui::Table::labelCount; ++i) {
            const QRectF box = table->labelRect(i);
            const QRectF ink = inkIn(box, table->font(), table, table->text(i), table->alignment(i), table->baselineDrop());
            QTest::newRow(qPrintable(QStringLiteral("table ") + table->text(i))) << box << ink;
            ++rows;
        }
        for (QPushButton* button : m_window->findChildren<QPushButton*>()) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRectF contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const QSizeF text = QFontMetricsF(button->font(), button).size(Qt::TextShowMnemonic, button->text());
            const QRectF needed(contents.center().x() - text.width() / 2, contents.center().y() - text.height() / 2,
                                text.width(), text.height());
            QTest::newRow(qPrintable(button->objectName() + u' ' + button->text())) << contents << needed;
            ++rows;
        }
        // The window's words, the table's and the three buttons: a window that lost its controls
        // would pass with nothing to fit.
        QVERIFY(rows >= 10 + ui::Table::labelCount + 3);
    }

    void captionFits()
    {
        QFETCH(QRectF, box);
        QFETCH(QRectF, ink);
        QVERIFY2(box.contains(ink), qPrintable(QStringLiteral("the text needs (%1, %2) to (%3, %4) in the box (%5, %6) to (%7, %8)")
                                                   .arg(ink.left()).arg(ink.top()).arg(ink.right()).arg(ink.bottom())
                                                   .arg(box.left()).arg(box.top()).arg(box.right()).arg(box.bottom())));
    }
};

int main(int argc, char* argv[])
{
    // --scale S --language L: the scale factor, and the language LANGUAGE is to give.
    for (int i = 1; i + 1 < argc;) {
        const QByteArray option = argv[i];
        if (option != "--scale" && option != "--language") {
            ++i;
            continue;
        }
        if (option == "--scale")
            scaleFactor = std::atof(argv[i + 1]);
        else
            expectedLanguage = argv[i + 1];
        for (int k = i; k + 2 <= argc; ++k)
            argv[k] = argv[k + 2];
        argc -= 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scaleFactor));
    game::catalogue::open(TAMBLO_LOCALE_DIR);
    QApplication app(argc, argv);
    ui::installFontSubstitutes();
    CaptionFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "caption_fit_test.moc"
