// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The least a Qt Widgets program starts with: an application, a window of the game's client size and
// one label. bench/run times its start-up and counts its instructions beside the game's.
#include <QApplication>
#include <QLabel>
#include <QWidget>

namespace {

// Apart, so that callgrind's figures name the widgets' share.
[[gnu::noinline]] void buildWindow(QWidget& window, QLabel& label)
{
    window.resize(632, 494);
    label.setText(QStringLiteral("Qt floor"));
    label.move(20, 20);
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    QLabel label(&window);
    buildWindow(window, label);
    window.show();
    return QApplication::exec();
}
