#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tamblo II developers
# SPDX-License-Identifier: MIT
"""Fails where the parts of a floor include each other in a ring. A part is a file's stem (board.h and
board.cpp are the part board); it depends on another where one of its files includes that one's
header. Usage: include_cycles.py ROOT FLOOR...
"""
import pathlib
import re
import sys

root, floors = pathlib.Path(sys.argv[1]), sys.argv[2:]
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
rings = []
for floor in floors:
    parts = {}
    for f in sorted((root / floor).glob('*.[ch]*')):
        here = parts.setdefault(f.stem, set())
        for target in include.findall(f.read_text(encoding='utf-8')):
            path = pathlib.PurePosixPath(target)
            if str(path.parent) == floor and path.stem != f.stem:
                here.add(path.stem)
    # Depth-first, with the path walked so far: a part met again on it closes a ring.
    done = set()

    def walk(part, path):
        if part in path:
            rings.append(f'{floor}/: ' + ' -> '.join(path[path.index(part):] + [part]))
            return
        if part in done:
            return
        for needed in sorted(parts.get(part, ())):
            walk(needed, path + [part])
        done.add(part)

    for part in sorted(parts):
        walk(part, [])
for ring in rings:
    print('include ring in', ring)
print(f'no include ring in {", ".join(floors)}' if not rings else f'{len(rings)} rings')
sys.exit(1 if rings else 0)
