// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The application's connection to the window system, made so that a start without a usable display
// ends with one line that says why, and a start without a runtime directory writes nothing.
#pragma once

#include <QApplication>

#include <memory>
#include <optional>
#include <string>

namespace app {

// Creates the application, which connects to the display: XDISPLAY where -display named one. Where Qt
// finds no display it can use, the program ends here with status 1 and one line on stderr, instead of
// Qt's lines and abort; so it does where the platform that started has no screen.
std::unique_ptr<QApplication> connectToDisplay(int& argc, char** argv, const std::optional<std::string>& xDisplay);

// The status to end the program with once its event loop has returned STATUS. On Wayland the program
// ends right here instead: Qt 6.4's Wayland platform can hang as it disconnects (its event thread left
// waiting in wl_display_read_events), and nothing of the program needs tearing down before it ends.
int disconnectFromDisplay(int status);

}  // namespace app
