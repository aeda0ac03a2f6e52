#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tamblo II developers
# SPDX-License-Identifier: MIT
"""Plays a level of the running program from the board's first cell by its cells' press actions over
AT-SPI, as a screen reader's user can: a won level 1 along a tour of the empty board, or a level lost
with about the share of the board filled that is asked for, on the board the program shows. Faster and
surer than a hundred moves of keys through a screen reader, for a test of what the level's end brings.
The last move is left to the keys, as a player makes it: the keys that make it, from the cell before it,
are printed for xdotool, and on a second line the words that the focus's coming to that cell begins with,
which tell that a screen reader has caught up with the level played.
Usage: play.py tour TOUR | play.py lose PERCENT"""
import sys
import time
import warnings

import gi

gi.require_version('Atspi', '2.0')
from gi.repository import Atspi  # noqa: E402

warnings.filterwarnings('ignore', category=DeprecationWarning)
sys.setrecursionlimit(1000)

OFFSETS = [(-3, 0), (-2, -2), (-2, 2), (0, -3), (0, 3), (2, -2), (2, 2), (3, 0)]


def targets(cell):
    row, column = divmod(cell, 10)
    return [10 * (row + dr) + column + dc for dr, dc in OFFSETS if 0 <= row + dr < 10 and 0 <= column + dc < 10]


def board():
    """The program's board."""
    desktop = Atspi.get_desktop(0)
    for a in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(a)
        frame = app.get_child_at_index(0) if app and app.get_child_count() else None
        if not frame or frame.get_name() != 'Tamblo II':
            continue
        for i in range(frame.get_child_count()):
            bar = frame.get_child_at_index(i)
            if bar.get_role() == Atspi.Role.TOOL_BAR:  # the board's, which holds it alone
                return bar.get_child_at_index(0)
    sys.exit('no board on the accessibility bus')


def losing_path(start, filled, wanted):
    """A path from start that ends with no move left and wanted ± 2 cells of the 100 filled."""
    path, seen, budget = [start], set(filled) | {start}, [200000]

    def onward(cell):
        return [t for t in targets(cell) if t not in seen]

    def search():
        budget[0] -= 1
        here = onward(path[-1])
        total = len(seen)
        if not here:
            return abs(total - wanted) <= 2
        if total >= wanted + 2 or budget[0] < 0:
            return False
        # Fewest onward moves first, and a dead end only once the share is reached.
        for t in sorted(here, key=lambda t: len([u for u in targets(t) if u not in seen and u != t])):
            path.append(t)
            seen.add(t)
            if search():
                return True
            seen.discard(t)
            path.pop()
        return False

    return path if search() else None


def main():
    table = board()
    if sys.argv[1] == 'tour':
        import subprocess
        cells = [int(c) for c in subprocess.run([sys.argv[2], '0'], check=True, capture_output=True,
                                                text=True).stdout.split()]
    else:
        # A level's blocked cells are named filled.
        filled = {c for c in range(100) if table.get_child_at_index(c).get_name().endswith(': filled')}
        cells = losing_path(0, filled, int(sys.argv[2]))
        if cells is None:
            sys.exit(f'no path that loses at {sys.argv[2]} %')
    for cell in cells[:-1]:
        table.get_child_at_index(cell).do_action(0)
        time.sleep(0.15)  # as Orca follows: it drops what comes in a flood
    rows, columns = cells[-1] // 10 - cells[-2] // 10, cells[-1] % 10 - cells[-2] % 10
    print(' '.join(['Down' if rows > 0 else 'Up'] * abs(rows) + ['Right' if columns > 0 else 'Left'] * abs(columns)
                   + ['space']))
    print(f'Row {cells[-2] // 10 + 1}, column {cells[-2] % 10 + 1}: your cell')


main()
