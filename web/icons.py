#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tamblo II developers
# SPDX-License-Identifier: MIT
"""Puts the game's icons into the site: the desktop's 16, 32 and 48 pixel PNGs as they are, and the
sizes an installed web app asks for, each pixel of a desktop image made a square of pixels, so that
they show the same picture. Usage: icons.py ICON_DIR OUT_DIR"""
import pathlib
import struct
import sys
import zlib

# Each size a whole multiple of a desktop one.
SCALED = {192: 48, 512: 32}


def chunks(data):
    at = 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length


def read(path):
    """The size, bit depth, palette chunk and rows of pixel indexes of a paletted PNG without filters."""
    data = path.read_bytes()
    ihdr = dict(chunks(data))[b"IHDR"]
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", ihdr)
    if colour != 3 or interlace or depth not in (1, 2, 4, 8):
        sys.exit(f"icons.py: {path} is not a plain paletted PNG")
    palette = b"".join(body for kind, body in chunks(data) if kind == b"PLTE")
    raw = zlib.decompress(b"".join(body for kind, body in chunks(data) if kind == b"IDAT"))
    stride = (width * depth + 7) // 8
    rows = []
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        if line[0] != 0:
            sys.exit(f"icons.py: {path} uses a row filter")
        bits = "".join(f"{b:08b}" for b in line[1:])
        rows.append([int(bits[x * depth:(x + 1) * depth], 2) for x in range(width)])
    return width, depth, palette, rows


def write(path, size, depth, palette, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    raw = b""
    for row in rows:
        bits = "".join(f"{v:0{depth}b}" for v in row)
        bits += "0" * (-len(bits) % 8)
        raw += b"\x00" + bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, depth, 3, 0, 0, 0))
                     + chunk(b"PLTE", palette) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    source, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    for size in (16, 32, 48):
        (out / f"tamblo2-{size}.png").write_bytes((source / f"tamblo2-{size}.png").read_bytes())
    for size, base in SCALED.items():
        width, depth, palette, rows = read(source / f"tamblo2-{base}.png")
        k = size // width
        scaled = [[v for v in row for _ in range(k)] for row in rows for _ in range(k)]
        write(out / f"tamblo2-{size}.png", size, depth, palette, scaled)


main()
