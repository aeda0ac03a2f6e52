// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The program: creates the application and its one window, and runs until the window is closed.
#include "app/commandline.h"
#include "app/display.h"
#include "game/catalogue.h"
#include "ui/application.h"
#include "ui/window.h"

#include <QApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <QTimer>

#include <fontconfig/fontconfig.h>

#include <csignal>
#include <malloc.h>
#include <memory>
#include <pthread.h>
#include <sys/signalfd.h>
#include <thread>

#ifdef __SANITIZE_ADDRESS__
// In the sanitizer build: each allocation's stack unwound in full, also through Qt, which is built
// without frame pointers, so that a leak of Qt's names the Qt function that made it, which its
// suppression in tests/lsan.supp can name in turn.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}
#endif

namespace {

// Start-up frees about a megabyte of heap (the font configuration's parse, the first paint's scratch)
// that malloc would keep for the whole run; once the window has painted, it goes back to the system.
class TrimAfterFirstPaint : public QObject {
public:
    explicit TrimAfterFirstPaint(QWidget* window) : m_window(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            m_window->removeEventFilter(this);
            QTimer::singleShot(0, [] { malloc_trim(0); });  // after the paint has been flushed
        }
        return false;
    }

private:
    QWidget* m_window;
};

}  // namespace

int main(int argc, char* argv[])
{
    game::catalogue::open(app::localeDirectory().c_str());
    const app::CommandLine line = app::readCommandLine(argc, argv);
    if (line.endWith)
        return *line.endWith;

    // SIGTERM ends the program as closing the window does. It is blocked before any thread starts, so
    // that every thread inherits the block, and read from a descriptor in the event loop: no handler
    // runs in signal context.
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &term, nullptr);
    const int termFd = signalfd(-1, &term, SFD_NONBLOCK | SFD_CLOEXEC);
    if (termFd < 0)
        pthread_sigmask(SIG_UNBLOCK, &term, nullptr);

    // Reading the font configuration and its caches is a quarter of the start-up, and is done on a
    // thread while the main thread goes on; Qt's font database, built later, finds it read. Fontconfig
    // is thread safe, but it reads the locale (numbers in its files) and the environment, and creating
    // the application sets the locale (setlocale, which no other thread may run alongside) and changes
    // the environment: the thread starts once the application stands.
    const std::unique_ptr<QApplication> application = app::connectToDisplay(argc, argv, line.display);
    std::jthread fontConfiguration([] { FcInit(); });
    QApplication::setApplicationName(QStringLiteral("Tamblo II"));
    // Desktops match the window to its desktop entry, and so to its icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(TAMBLO_APP_ID));
    QApplication::setWindowIcon(ui::applicationIcon());
    fontConfiguration.join();
    ui::installFontSubstitutes();

    std::unique_ptr<QSocketNotifier> onTerm;
    if (termFd >= 0) {
        onTerm = std::make_unique<QSocketNotifier>(termFd, QSocketNotifier::Read);
        QObject::connect(onTerm.get(), &QSocketNotifier::activated, application.get(), [] { QApplication::quit(); });
    }

    ui::TambloWindow window;
    TrimAfterFirstPaint trim(&window);
    window.showCentred();
    return app::disconnectFromDisplay(QApplication::exec());
}
