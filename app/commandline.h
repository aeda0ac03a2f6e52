// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The command line: --help and --version, Qt's standard options passed on to Qt, and a usage error for
// anything else, all before Qt sees it or any window opens.
#pragma once

#include <optional>
#include <string>

namespace app {

struct CommandLine {
    // Set where the program is to end at once with this status: 0 after --help or --version, 2 after a
    // usage error. What there was to say has been said.
    std::optional<int> endWith;
    // The X display that -display names, which Qt's X11 platform takes in place of DISPLAY.
    std::optional<std::string> display;
};

CommandLine readCommandLine(int argc, const char* const* argv);

// Where the program's catalogues are: beside it in the build tree (locale/), else where it installs
// them, found from where the program itself is, so that an installed copy moved elsewhere finds its own.
std::string localeDirectory();

}  // namespace app
