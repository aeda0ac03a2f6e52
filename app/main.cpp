// The program: creates the application and its one window, and runs until the window is closed.
#include "window.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tamblo II"));
    // Desktops match the window to its desktop entry, and so to its icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(TAMBLO_APP_ID));
    QApplication::setWindowIcon(ui::applicationIcon());
    ui::installFontSubstitutes();

    ui::TambloWindow window;
    window.showCentred();
    return QApplication::exec();
}
