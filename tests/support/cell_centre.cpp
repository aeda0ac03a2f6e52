// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// Prints "x y", the centre in window pixels, for each cell index given: where the scripts click.
#include "tests/support/cells.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        char* end = nullptr;
        const long cell = std::strtol(argv[i], &end, 10);
        if (*argv[i] == '\0' || *end != '\0' || cell < 0 || cell > 99) {
            std::fprintf(stderr, "usage: cell_centre CELL... (cells 0 to 99)\n");
            return 2;
        }
        const testsupport::Point p = testsupport::cellCentre(static_cast<int>(cell));
        std::printf("%d %d\n", p.x, p.y);
    }
    return 0;
}
