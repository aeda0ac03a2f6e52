// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// Prints a jump path through all 100 cells of an empty board from the cell given, one cell a line:
// a won level 1 for the tests that drive the program from outside.
#include "tests/support/search.h"

#include <cstdio>
#include <cstdlib>
#include <random>

int main(int argc, char** argv)
{
    const int start = argc == 2 ? std::atoi(argv[1]) : -1;
    if (start < 0 || start > 99) {
        std::fprintf(stderr, "usage: tour START (a cell 0 to 99)\n");
        return 2;
    }
    std::mt19937_64 rng(2026);
    for (int cell : testsupport::fullTour(start, rng))
        std::printf("%d\n", cell);
    return 0;
}
