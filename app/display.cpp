// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The application's start on the window system: Qt's messages held back while it connects, and one
// clear line in place of its abort when no display can be used.
#include "app/display.h"

#include "game/catalogue.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
// Qt tells of its Wayland connection from 6.5 on, where it was built with Wayland.
#if defined(QT_FEATURE_wayland) && QT_FEATURE_wayland > 0
#define TAMBLO_WAYLAND_CONNECTION 1
#include <QtGui/qguiapplication_platform.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace app {
namespace {

// A message of Qt's from while the application was being created, passed on once it stands.
struct Held {
    QtMsgType type;
    QByteArray category, file, function;
    int line;
    QString text;
};

std::mutex heldLock;
std::vector<Held> held;
bool holding = false;
QtMessageHandler passOn = nullptr;

// The variables that say where the display is, as the program found them.
QByteArray display, waylandDisplay, runtimeDirectory;

QByteArray variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? QByteArray(value) : QByteArray();
}

// A message with its placeholder, if it has one, filled.
QString text(const char* message, std::string_view name = {}, const QString& value = {})
{
    return QString::fromStdString(game::catalogue::fill(message, {{name, value.toStdString()}}));
}

// Why a platform Qt tried could not open a window.
QString whyNot(const QString& platform, bool installed)
{
    using game::catalogue::tr;
    // TRANSLATORS: why the program could not open a window, after "cannot open a window: "; {platform}
    // and {display} are names, such as xcb and wayland-0.
    if (!installed && platform.startsWith(QLatin1String("wayland")))
        return text(tr("Qt's Wayland platform plugin is not installed (package qt6-wayland)"));
    if (!installed)
        return text(tr("Qt has no platform plugin \"{platform}\""), "platform", platform);
    if (platform == QLatin1String("xcb")) {
        if (display.isEmpty())
            return text(tr("DISPLAY is unset"));
        return text(tr("no connection to the X display {display}"), "display", QString::fromLocal8Bit(display));
    }
    if (platform.startsWith(QLatin1String("wayland"))) {
        // Without WAYLAND_DISPLAY, the Wayland client library takes the display wayland-0.
        const QString name = waylandDisplay.isEmpty() ? QStringLiteral("wayland-0") : QString::fromLocal8Bit(waylandDisplay);
        const bool noDisplay = waylandDisplay.isEmpty(), noDirectory = runtimeDirectory.isEmpty() && !name.startsWith(u'/');
        const char* why = noDisplay && noDirectory
                              ? tr("no connection to the Wayland display {display} (WAYLAND_DISPLAY and XDG_RUNTIME_DIR are unset)")
                          : noDisplay   ? tr("no connection to the Wayland display {display} (WAYLAND_DISPLAY is unset)")
                          : noDirectory ? tr("no connection to the Wayland display {display} (XDG_RUNTIME_DIR is unset)")
                                        : tr("no connection to the Wayland display {display}");
        return text(why, "display", name);
    }
    return text(tr("the platform \"{platform}\" did not start"), "platform", platform);
}

void cannotOpen(const QString& why)
{
    // TRANSLATORS: the one line of a start without a window; {reason} says why.
    const std::string line = game::catalogue::fill(game::catalogue::tr("cannot open a window: {reason}"),
                                                   {{"reason", why.toStdString()}});
    std::fprintf(stderr, "tamblo2: %s\n", line.c_str());
}

// Qt names each platform it tried in a message of its category qt.qpa.plugin: "Could not find the
// Qt platform plugin "NAME"" when it is not installed, "Could not load ..." when it failed to start.
// Where it tried none, a platform that did start ended the start itself, with the message FATAL.
[[noreturn]] void endForWantOfADisplay(const QString& fatal)
{
    QStringList tried, reasons;
    bool onlyWindowSystems = true;
    for (const Held& message : held) {
        const QString marker = QStringLiteral("platform plugin \"");
        const qsizetype start = message.text.indexOf(marker) + marker.size();
        const qsizetype end = message.text.indexOf(u'"', start);
        if (message.category != "qt.qpa.plugin" || start < marker.size() || end < 0)
            continue;
        const QString platform = message.text.mid(start, end - start);
        const bool installed = !message.text.startsWith(QLatin1String("Could not find"));
        if (tried.contains(platform))
            continue;
        tried += platform;
        reasons += whyNot(platform, installed);
        onlyWindowSystems = onlyWindowSystems && installed
            && (platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland")));
    }
    QString why = reasons.join(QLatin1String("; "));
    if (tried.isEmpty() && QGuiApplication::platformName().isEmpty())
        why = fatal;
    else if (tried.isEmpty())
        // TRANSLATORS: {reason} is Qt's own message, in English.
        why = QString::fromStdString(game::catalogue::fill(game::catalogue::tr("the platform \"{platform}\" did not start: {reason}"),
                                                           {{"platform", QGuiApplication::platformName().toStdString()},
                                                            {"reason", fatal.toStdString()}}));
    else if (onlyWindowSystems && display.isEmpty() && waylandDisplay.isEmpty())
        why = text(game::catalogue::tr("no display (DISPLAY and WAYLAND_DISPLAY are unset)"));
    cannotOpen(why);
    // Qt is half set up: nothing of it is to run on the way out.
    _exit(1);
}

void hold(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    std::unique_lock lock(heldLock);
    if (!holding) {
        lock.unlock();
        passOn(type, context, text);
        return;
    }
    held.push_back({type, context.category, context.file, context.function, context.line, text});
    // A fatal message while Qt sets up its platform is the one it aborts on when no platform started, or
    // when the one that started found nothing to show a window on.
    if (type == QtFatalMsg)
        endForWantOfADisplay(text);
}

void release()
{
    std::vector<Held> messages;
    {
        std::lock_guard lock(heldLock);
        holding = false;
        messages.swap(held);
    }
    qInstallMessageHandler(passOn);
    for (const Held& message : messages) {
        const QMessageLogContext context(message.file.constData(), message.line, message.function.constData(),
                                         message.category.constData());
        passOn(message.type, context, message.text);
    }
}

// When the compositor goes away, Qt's Wayland platform says so in a warning and ends the program: Qt 6.4
// with status 1, Qt 6.8 with 255. A warning while the connection is broken is that last word, and where
// Qt tells of its connection the program ends with 1 itself, as it does when the X server goes.
#ifdef TAMBLO_WAYLAND_CONNECTION
wl_display* waylandConnection = nullptr;
int (*waylandError)(wl_display*) = nullptr;

void endIfTheCompositorIsGone(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    passOn(type, context, text);
    if (type == QtWarningMsg && waylandError(waylandConnection) != 0) {
        std::fflush(nullptr);
        _exit(1);
    }
}

void endWithTheCompositor(const QGuiApplication& application)
{
    const auto* wayland = application.nativeInterface<QNativeInterface::QWaylandApplication>();
    // Qt, asked to, connects again instead of ending.
    if (!wayland || qEnvironmentVariableIsSet("QT_WAYLAND_RECONNECT"))
        return;
    // The Wayland client library, which Qt's platform plugin loaded.
    void* const library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
    waylandError = library ? reinterpret_cast<int (*)(wl_display*)>(dlsym(library, "wl_display_get_error")) : nullptr;
    waylandConnection = wayland->display();
    if (waylandError && waylandConnection)
        qInstallMessageHandler(endIfTheCompositorIsGone);
}
#endif

// Private to the user, as a runtime directory must be: Qt takes no other without a warning.
bool isPrivateDirectory(const QByteArray& path)
{
    struct stat info {};
    return path.startsWith('/') && stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode)
        && info.st_uid == geteuid() && (info.st_mode & 07777) == 0700;
}

}  // namespace

std::unique_ptr<QApplication> connectToDisplay(int& argc, char** argv, const std::optional<std::string>& xDisplay)
{
    // An empty -display leaves the X11 platform to DISPLAY, as no -display does.
    display = xDisplay && !xDisplay->empty() ? QByteArray::fromStdString(*xDisplay) : variable("DISPLAY");
    waylandDisplay = variable("WAYLAND_DISPLAY");
    runtimeDirectory = variable("XDG_RUNTIME_DIR");

    // Qt's start looks for a sandbox's marker file in the runtime directory, and where XDG_RUNTIME_DIR
    // is unset it creates a directory in /tmp to look in, and warns. The login manager's /run/user/UID
    // is the directory the variable would name when it was lost on the way (su, sudo); where there is
    // none, as for root in a container, a private home folder holds no marker either. Qt looks there
    // while it starts, and the variable is unset again after.
    bool standIn = false;
    if (runtimeDirectory.isEmpty()) {
        for (const QByteArray& candidate : {"/run/user/" + QByteArray::number(geteuid()), variable("HOME")}) {
            if (isPrivateDirectory(candidate)) {
                standIn = setenv("XDG_RUNTIME_DIR", candidate.constData(), 1) == 0;
                break;
            }
        }
    }

    holding = true;
    passOn = qInstallMessageHandler(hold);
    auto application = std::make_unique<QApplication>(argc, argv);
    if (standIn)
        qunsetenv("XDG_RUNTIME_DIR");
    // A platform without a screen (a framebuffer platform without a framebuffer device) starts, and
    // has nowhere to put a window.
    if (!QGuiApplication::primaryScreen()) {
        cannotOpen(text(game::catalogue::tr("the platform \"{platform}\" has no screen"),
                        "platform", QGuiApplication::platformName()));
        // As where no platform started: what Qt set up is not to be torn down (linuxfb's input handlers
        // would leave their allocations to the leak check).
        _exit(1);
    }
    release();
#ifdef TAMBLO_WAYLAND_CONNECTION
    endWithTheCompositor(*application);
#endif
    return application;
}

int disconnectFromDisplay(int status)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return status;
    std::fflush(nullptr);
#ifdef __SANITIZE_ADDRESS__
    __lsan_do_leak_check();  // which the sanitizer build would otherwise do at exit()
#endif
    _exit(status);
}

}  // namespace app
