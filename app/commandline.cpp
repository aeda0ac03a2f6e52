// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The command line, read before Qt's: Qt passes over what it does not know without a word, so a
// mistyped option would otherwise open the game as if nothing had been asked.
#include "app/commandline.h"

#include "game/catalogue.h"
#include "form/layout.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string_view>

namespace app {
namespace {

namespace catalogue = game::catalogue;
using layout::N_;

// Qt 6.4's standard options, as QCoreApplication, QGuiApplication, QApplication and the X11 platform
// take them: with one dash or two, a value in the next argument, and for three also after "=".
struct QtOption {
    std::string_view name;
    bool value;
    bool joined;
};
constexpr QtOption qtOptions[] = {
    {"platform", true, false}, {"platformpluginpath", true, false}, {"platformtheme", true, false},
    {"plugin", true, false}, {"display", true, false}, {"name", true, false}, {"visual", true, false},
    {"nograb", false, false}, {"dograb", false, false}, {"geometry", true, false},
    {"qwindowgeometry", true, false}, {"title", true, false}, {"qwindowtitle", true, false},
    {"icon", true, false}, {"qwindowicon", true, false}, {"reverse", false, false}, {"session", true, false},
    {"style", true, true}, {"stylesheet", true, true}, {"widgetcount", false, false},
    {"qmljsdebugger", true, true},
};

// TRANSLATORS: the text of --help. The options and the command stay as they are; keep the lines
// within the English ones' width, 84 characters.
constexpr const char* usage = N_(R"(Usage: tamblo2 [OPTION]...
Tamblo II, a one-player puzzle game in one window: jump from cell to cell and fill
nine tenths of the board, over 20 levels.

  -h, --help     show this help and end
      --version  show the name and version and end

Qt's standard options are taken too: -platform, -platformpluginpath, -platformtheme,
-plugin, -display, -name, -visual, -nograb, -dograb, -geometry, -qwindowgeometry,
-title, -qwindowtitle, -icon, -qwindowicon, -reverse, -session, -style, -stylesheet,
-widgetcount and -qmljsdebugger.

The manual: man 6 tamblo2
)");

constexpr char version[] = "tamblo2 (Tamblo II) " TAMBLO_VERSION "\n"
                           "Copyright 2026 The Tamblo II developers; MIT licence.\n";

CommandLine usageError(const char* message, std::string_view argument)
{
    const std::string what = catalogue::fill(message, {{"argument", argument}});
    // TRANSLATORS: the line under a usage error.
    std::fprintf(stderr, "tamblo2: %s\n%s\n", what.c_str(), catalogue::tr("Try 'tamblo2 --help' for more information."));
    return {2, {}};
}

// --help and --version end at once; so does a write to a closed or full output, as a failure.
CommandLine print(const char* text)
{
    std::fputs(text, stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        // TRANSLATORS: before the system's own words for why the help could not be written.
        std::fprintf(stderr, "tamblo2: %s: %s\n", catalogue::tr("writing to the standard output"), std::strerror(errno));
        return {1, {}};
    }
    return {0, {}};
}

}  // namespace

CommandLine readCommandLine(int argc, const char* const* argv)
{
    CommandLine line;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (options && argument == "--") {
            options = false;
            continue;
        }
        if (!options || argument.size() < 2 || argument[0] != '-')
            // TRANSLATORS: the usage errors, {argument} as it was given.
            return usageError(catalogue::tr("unexpected argument '{argument}'"), argument);
        if (argument == "-h" || argument == "--help")
            return print(catalogue::tr(usage));
        if (argument == "--version")
            return print(version);

        const std::string_view name = argument.substr(argument[1] == '-' ? 2 : 1);
        const std::size_t equals = name.find('=');
        const std::string_view key = name.substr(0, equals);
        const auto* option = std::find_if(std::begin(qtOptions), std::end(qtOptions),
                                          [key](const QtOption& o) { return o.name == key; });
        if (option == std::end(qtOptions) || (equals != std::string_view::npos && !option->joined))
            return usageError(catalogue::tr("unknown option '{argument}'"), argument);
        if (option->value && equals == std::string_view::npos) {
            if (++i == argc)
                return usageError(catalogue::tr("option '{argument}' needs a value"), argument);
            if (key == "display")
                line.display = argv[i];
        }
    }
    return line;
}

std::string localeDirectory()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return TAMBLO_LOCALEDIR;
    const std::filesystem::path here = program.parent_path();
    if (std::filesystem::is_directory(here / "locale", error))
        return (here / "locale").string();
    return (here / TAMBLO_LOCALE_FROM_BINDIR).lexically_normal().string();
}

}  // namespace app
