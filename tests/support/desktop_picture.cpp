// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// Saves the desktop window's picture after the given clicks, for the page's tests to hold the page's
// pixels against: `desktop_picture OUT.png [--scale S] [CLICK...]`, each click a cell index or new, next
// or quit. No tick is counted, so the blocked cells are those the page draws with its clock held still.
#include "tests/support/cells.h"
#include "ui/application.h"
#include "ui/window.h"

#include <QApplication>
#include <QImage>
#include <QtTest>

#include <cstdio>

namespace {

class StillWindow : public ui::TambloWindow {
protected:
    std::int64_t elapsedNs() const override { return 0; }
};

}  // namespace

int main(int argc, char* argv[])
{
    QByteArray scale = "1";
    QStringList clicks;
    QString out;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg = argv[i];
        if (arg == "--scale" && i + 1 < argc)
            scale = argv[++i];
        else if (out.isEmpty())
            out = QString::fromLocal8Bit(arg);
        else
            clicks << QString::fromLocal8Bit(arg);
    }
    if (out.isEmpty()) {
        std::fprintf(stderr, "usage: desktop_picture OUT.png [--scale S] [CELL|new|next|quit...]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");  // the same pixels on every machine, with or without a display
    qputenv("QT_SCALE_FACTOR", scale);
    QApplication app(argc, argv);
    ui::installFontSubstitutes();
    StillWindow window;
    window.showCentred();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    for (const QString& click : clicks) {
        QPushButton* button = click == QLatin1String("new")    ? window.widgets().Cmdnew
                              : click == QLatin1String("next") ? window.widgets().Cmdnext
                              : click == QLatin1String("quit") ? window.widgets().Cmdquit
                                                               : nullptr;
        bool isCell = false;
        const int cell = click.toInt(&isCell);
        if (button && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else if (isCell && cell >= 0 && cell < 100) {
            const testsupport::Point p = testsupport::cellCentre(cell);
            QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(p.x, p.y));
        } else {
            std::fprintf(stderr, "desktop_picture: cannot click %s\n", qPrintable(click));
            return 2;
        }
    }
    // The focus frame belongs to the keyboard: a picture of clicks has none.
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    if (!window.grab().toImage().save(out)) {
        std::fprintf(stderr, "desktop_picture: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
