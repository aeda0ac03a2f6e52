#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tamblo II developers
# SPDX-License-Identifier: MIT
"""Draws the game's icon, a corner of a board in play, into ui/icons/: as 16-colour PNGs for the desktop,
and as the same pixels in a C++ header, from which the program builds its window icon without an image
decoder."""
import pathlib
import struct
import zlib

PALETTE = [
    (0, 0, 0),        # 0 background
    (64, 64, 64),     # 1 grid
    (239, 239, 239),  # 2 free cell
    (255, 0, 0),      # 3 filled
    (255, 255, 0),    # 4 the player's cell
    (0, 255, 0),      # 5 reachable
]
# F free, R filled, Y player, G reachable
BOARDS = {
    16: ["RGF", "FYR", "GFR"],
    32: ["RRGF", "FYFG", "RFRF", "GFFR"],
    48: ["RRFGF", "FRYFF", "GFFRG", "FRFFR", "RFGRF"],
}
CODE = {"F": 2, "R": 3, "Y": 4, "G": 5}


def draw(size, board):
    n = len(board)
    cell = (size - (n + 1)) // n
    span = n * cell + n + 1
    start = (size - span) // 2
    pixels = [[0] * size for _ in range(size)]
    for r in range(span):
        for c in range(span):
            pixels[start + r][start + c] = 1
    for i, row in enumerate(board):
        for j, ch in enumerate(row):
            top = start + 1 + i * (cell + 1)
            left = start + 1 + j * (cell + 1)
            for y in range(top, top + cell):
                for x in range(left, left + cell):
                    pixels[y][x] = CODE[ch]
    return pixels


def png(size, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    rows = b""
    for row in pixels:  # 4 bits per pixel, two to a byte
        packed = bytes((row[x] << 4) | row[x + 1] for x in range(0, size, 2))
        rows += b"\x00" + packed
    palette = b"".join(bytes(rgb) for rgb in PALETTE) + bytes(3 * (16 - len(PALETTE)))
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 4, 3, 0, 0, 0))
            + chunk(b"PLTE", palette)
            + chunk(b"IDAT", zlib.compress(rows, 9))
            + chunk(b"IEND", b""))


def header(images):
    argb = ", ".join(f"0xff{r:02x}{g:02x}{b:02x}" for r, g, b in PALETTE)
    entries = []
    for size, pixels in images.items():
        rows = "\n".join(f'     "{"".join(f"{p:x}" for p in row)}"' for row in pixels)
        entries.append(f"    {{{size},\n{rows}}},")
    return f"""\
// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The window icon's pixels, written by tools/make-icons.py with the PNGs beside it: edit the drawing
// there, not this file.
#pragma once

namespace ui::icons {{

inline constexpr unsigned palette[] = {{{argb}}};  // 0xAARRGGBB

// A square image: one hexadecimal digit per pixel, its index in the palette, row by row from the top.
struct Image {{
    int size;
    const char* pixels;
}};

inline constexpr Image images[] = {{
{chr(10).join(entries)}
}};

}}  // namespace ui::icons
"""


out = pathlib.Path(__file__).resolve().parent.parent / "ui" / "icons"
images = {size: draw(size, board) for size, board in BOARDS.items()}
for size, pixels in images.items():
    (out / f"tamblo2-{size}.png").write_bytes(png(size, pixels))
(out / "pixels.h").write_text(header(images))
