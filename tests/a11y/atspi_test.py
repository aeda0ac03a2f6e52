#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tamblo II developers
# SPDX-License-Identifier: MIT
"""The real program through the real accessibility stack, as a screen reader sees it: the tree over
AT-SPI, a level won by press actions alone, a level won with the keyboard alone, and the program
brought onto the bus by the accessibility status turning on after it started, as a screen reader
started late turns it on.

Run inside tests/a11y/session.sh. Usage: atspi_test.py PROGRAM TOUR
(TOUR prints a path through all 100 cells from the cell it is given.)
"""
import atexit
import os
import subprocess
import sys
import time
import warnings

import gi

gi.require_version('Atspi', '2.0')
from gi.repository import Atspi, Gio, GLib  # noqa: E402

# get_action_name and the like are deprecated in libatspi 2.46, but Python has nothing in their place.
warnings.filterwarnings('ignore', category=DeprecationWarning)

PROGRAM, TOUR = sys.argv[1], sys.argv[2]
QT = None  # the Qt the program runs on, (major, minor), as its application object on the bus says

# The move rule, written out here: three along a row or column, two along a diagonal.
OFFSETS = [(-3, 0), (-2, -2), (-2, 2), (0, -3), (0, 3), (2, -2), (2, 2), (3, 0)]


def targets(cell):
    row, column = divmod(cell, 10)
    return [10 * (row + dr) + column + dc for dr, dc in OFFSETS if 0 <= row + dr < 10 and 0 <= column + dc < 10]


class Level:
    """What each cell must be called, worked out from the cells entered so far."""

    def __init__(self):
        self.filled = set()
        self.position = None

    def enter(self, cell):
        self.filled.add(cell)
        self.position = cell

    def name(self, cell):
        row, column = divmod(cell, 10)
        if cell == self.position:
            moves = sum(t not in self.filled for t in targets(cell))
            state = 'your cell, ' + ('no moves' if moves == 0 else '1 move' if moves == 1 else f'{moves} moves')
        elif cell in self.filled:
            state = 'filled'
        elif self.position is not None and cell in targets(self.position):
            state = 'reachable'
        else:
            state = 'free'
        return f'Row {row + 1}, column {column + 1}: {state}'


failures = []


def check(what, ok, detail=''):
    print(('PASS ' if ok else 'FAIL ') + what + ('' if ok else f': {detail}'), flush=True)
    if not ok:
        failures.append(what)
    return ok


def wait_for(predicate, timeout=10.0):
    """Runs the event loop until predicate() gives something true, or None after the timeout."""
    context, end = GLib.MainContext.default(), time.monotonic() + timeout
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        value = predicate()
        if value:
            return value
        time.sleep(0.01)
    return None


Role = Atspi.Role


def roles_named(accessibles):
    """The objects whose role name is not what libatspi calls their role: Qt 6.4 and at-spi2-core 2.46 say
    "push button", Qt 6.8 and at-spi2-core 2.56 "button"."""
    return [(a.get_role_name(), a.get_role()) for a in accessibles if a.get_role_name() != Atspi.role_get_name(a.get_role())]


def states(accessible):
    return {Atspi.StateType(s).value_nick for s in accessible.get_state_set().get_states()}


def children(accessible):
    return [accessible.get_child_at_index(i) for i in range(accessible.get_child_count())]


started = []  # every program the tests started, ended whatever happens
atexit.register(lambda: [p.kill() for p in started if p.poll() is None])


class Program:
    def __init__(self, always_on=True):
        """Started with QT_LINUX_ACCESSIBILITY_ALWAYS_ON, the program is on the bus whatever the status;
        without it, only once the status is on."""
        env = dict(os.environ, QT_QPA_PLATFORM='xcb')
        env.pop('QT_LINUX_ACCESSIBILITY_ALWAYS_ON', None)
        if always_on:
            env['QT_LINUX_ACCESSIBILITY_ALWAYS_ON'] = '1'
        self.process = subprocess.Popen([PROGRAM], env=env)
        started.append(self.process)
        if always_on:
            assert self.reach(), 'the program did not come up on the accessibility bus'

    def on_bus(self):
        desktop = Atspi.get_desktop(0)
        return next((a for a in children(desktop) if a and a.get_process_id() == self.process.pid), None)

    def reach(self, timeout=10.0):
        """Waits for the program on the bus, its window, its board and the board's keys."""
        global QT
        self.app = wait_for(self.on_bus, timeout)
        if not self.app:
            return False
        QT = QT or tuple(int(n) for n in self.app.get_toolkit_version().split('.')[:2])
        self.frame = wait_for(lambda: self.app.get_child_count() and self.app.get_child_at_index(0))
        self.bar = wait_for(lambda: next((c for c in children(self.frame) if c.get_role() == Role.TOOL_BAR), None))
        self.table = self.bar.get_child_at_index(0)
        # The program takes keys on the board once it knows an assistive technology is there.
        return bool(wait_for(lambda: 'focusable' in states(self.cell(0))))

    def cell(self, index):
        return self.table.get_accessible_at(index // 10, index % 10)

    def announcer(self):
        return children(self.frame)[-1].get_child_at_index(0)

    def announcer_read(self, *texts):
        """Whether the frame ends in its status bar, whose announcer holds one of texts: a notification,
        or a label beside Qt 6.8's announcement events."""
        role = Role.LABEL if QT >= (6, 8) else Role.NOTIFICATION
        last = children(self.frame)[-1]
        return (last.get_role(), last.get_name()) == (Role.STATUS_BAR, '') \
            and (self.announcer().get_role(), self.announcer().get_name()) in [(role, t) for t in texts]

    def named(self, name):
        return next((c for c in children(self.frame) if c.get_name() == name), None)

    def focused(self):
        """'board' while a cell has the focus, or the name of the focused object."""
        if any('focused' in states(self.cell(i)) for i in range(100)):
            return 'board'
        return next((c.get_name() for c in children(self.frame) if 'focused' in states(c)), None)

    def stop(self):
        self.process.terminate()
        return self.process.wait(10)


def check_names(program, level, after):
    wrong = [(i, program.cell(i).get_name(), level.name(i)) for i in range(100)
             if program.cell(i).get_name() != level.name(i)]
    return check(f'every cell named by its state {after}', not wrong, wrong[:3])


RULES = ('Jump to a free cell three cells away along a row or a column, or two along a diagonal; every cell you '
         'enter fills. Arrow keys move, Space or Enter jumps, S tells the score and R the reachable cells. '
         'H or F1 says this again.')


def test_tree():
    program = Program()
    frame = program.frame
    check('the window is a frame named by its title',
          (frame.get_role(), frame.get_name()) == (Role.FRAME, 'Tamblo II'))
    found = [(c.get_role(), c.get_name()) for c in children(frame)]
    expected = [(Role.LABEL, 'TAMBLO II'), (Role.LABEL, 'You must fill 90% of area to get next level.'),
                (Role.TOOL_BAR, 'Board'), (Role.PUSH_BUTTON, 'New game'), (Role.PUSH_BUTTON, 'Next level'),
                (Role.LABEL, 'No more moves!'), (Role.LABEL, 'Level 1 current: filled 0 %, score 0')]
    expected += [(Role.LABEL, f'Level {n} to come: filled {5 * (n - 1)} %, score 0') for n in range(2, 21)]
    expected += [(Role.LABEL, 'Total score: 0'), (Role.LABEL, 'High Score: 0'), (Role.PUSH_BUTTON, 'Quit'),
                 (Role.LABEL, '\u00a9 2026 Tamblo'), (Role.LABEL, 'By the Tamblo team')]
    # The announcer says the rules once the focus has come to the board.
    check('the window holds its objects in reading order and no lines',
          found[:-1] == expected and program.announcer_read('', RULES), found)

    # The board's tool bar holds the board alone, named as it is, and is labelled by the rules, which
    # Orca's Where Am I says on a cell.
    bar, table = program.bar, program.table
    labels = [r for r in bar.get_relation_set() if r.get_relation_type() == Atspi.RelationType.LABELLED_BY]
    check('the board\'s tool bar holds the board alone and is labelled by the rules',
          (bar.get_child_count(), table.get_role(), table.get_name(), table.get_parent() == bar,
           [labels[0].get_target(i).get_name() for i in range(labels[0].get_n_targets())] if labels else None)
          == (1, Role.TABLE, 'Board', True, [RULES]))
    check('the board is a table of 10 x 10', (table.get_n_rows(), table.get_n_columns()) == (10, 10))
    wrong = []
    for i in range(100):
        cell = program.cell(i)
        ok, row, column, _, _, _ = table.get_row_column_extents_at_index(cell.get_index_in_parent())
        got = (cell.get_role(), cell.get_name(), (row, column), cell.get_n_actions(), cell.get_action_name(0))
        want = (Role.PUSH_BUTTON, Level().name(i), divmod(i, 10), 1, 'Press')
        if not ok or got != want:
            wrong.append((i, got))
    check('each cell is a button at its row and column, with a press action', not wrong, wrong[:3])
    misnamed = roles_named([frame, *children(frame), *(program.cell(i) for i in range(100))])
    check('every role is named as libatspi names it', not misnamed, misnamed[:3])
    check('the program ends with status 0', program.stop() == 0)


def test_level_by_press_actions(tour):
    program = Program()
    level = Level()
    for step, cell in enumerate(tour):
        if step == 1:
            # Only the reachable cells take a press: one on the player's own cell is no move.
            before = [program.cell(i).get_name() for i in range(100)]
            program.cell(tour[0]).do_action(0)
            check('a press on a cell that is not reachable changes nothing',
                  [program.cell(i).get_name() for i in range(100)] == before)
        program.cell(cell).do_action(0)
        level.enter(cell)
        if not check_names(program, level, f'after press {step + 1}'):
            break
        if step == 0:
            told = program.announcer().get_name()
            # With Qt 6.8 a focused cell's new name, which its change carries, tells it without the announcer.
            by_name = QT >= (6, 8) and 'focused' in states(program.cell(cell))
            check('the first press is told as the player\'s cell', told == ('' if by_name else level.name(cell)), told)
    check('level 1 played by presses is won',
          program.named('Level 1 won: filled 100 %, score 100') is not None)
    told = program.announcer().get_name()
    check('the won level is told', told == 'Level 1 won: filled 100 %, score 100.', told)
    next_level = program.named('Next level')
    check('Next level shows and has the focus', {'showing', 'focused'} <= states(next_level), states(next_level))
    check('the program ends with status 0', program.stop() == 0)


def focus_window():
    window = subprocess.run(['xdotool', 'search', '--sync', '--onlyvisible', '--name', '^Tamblo II$'],
                            check=True, capture_output=True, text=True).stdout.split()[0]
    subprocess.run(['xdotool', 'windowfocus', '--sync', window], check=True)


def test_level_changes(tour):
    """Enter on Next level, Quit and Enter on New game, each told, the focus where the next key goes."""
    program = Program()
    focus_window()
    for cell in tour:
        program.cell(cell).do_action(0)
    next_level = program.named('Next level')
    check('the focus is on Next level', wait_for(lambda: 'focused' in states(next_level)), states(next_level))
    subprocess.run(['xdotool', 'key', 'Return'], check=True)
    start = 'Level 2 begins: 5 cells blocked. Any cell can be your first.'
    check('Enter on Next level starts level 2 and says so', wait_for(lambda: program.announcer().get_name() == start),
          program.announcer().get_name())
    check('after Next level the focus is on the board\'s first cell',
          wait_for(lambda: 'focused' in states(program.cell(0))), states(program.cell(0)))
    # A move of level 2, so that some cells are reachable, then Quit.
    first = next(i for i in range(99, -1, -1) if program.cell(i).get_name().endswith(': free'))
    program.cell(first).do_action(0)
    check('a move leaves reachable cells', wait_for(lambda: any(
        program.cell(i).get_name().endswith('reachable') for i in range(100))))
    subprocess.run(['xdotool', 'key', 'alt+q'], check=True)
    abandoned = 'Game abandoned: its total of 101 does not count.'
    check('Quit says the game was abandoned', wait_for(lambda: program.announcer().get_name() == abandoned),
          program.announcer().get_name())
    names = [program.cell(i).get_name() for i in range(100)]
    check('after Quit no cell is reachable or has moves',
          not [n for n in names if 'reachable' in n or 'move' in n], [n for n in names if 'reachable' in n][:3])
    new_game = program.named('New game')
    check('after Quit the focus is on New game', wait_for(lambda: 'focused' in states(new_game)), states(new_game))
    subprocess.run(['xdotool', 'key', 'Return'], check=True)
    check('Enter on New game starts a new game',
          wait_for(lambda: program.announcer().get_name().startswith('New game. Level 1 begins')),
          program.announcer().get_name())
    check('the program ends with status 0', program.stop() == 0)


def arrows(source, target):
    rows, columns = target // 10 - source // 10, target % 10 - source % 10
    return ['Down' if rows > 0 else 'Up'] * abs(rows) + ['Right' if columns > 0 else 'Left'] * abs(columns)


def test_level_by_keys(tour):
    program = Program()
    focus_window()
    focused = program.focused
    # The board is one stop of the focus chain, beside Quit, the one visible button.
    stops = []
    for _ in range(4):
        subprocess.run(['xdotool', 'key', 'Tab'], check=True)
        previous = stops[-1] if stops else None
        stops.append(wait_for(lambda: (f := focused()) != previous and f))
    check('Tab goes between the board and Quit', stops in (['board', 'Quit'] * 2, ['Quit', 'board'] * 2), stops)
    if stops[-1] != 'board':
        subprocess.run(['xdotool', 'key', 'Tab'], check=True)
    check('on the board the focus is on its first cell', wait_for(lambda: 'focused' in states(program.cell(0))))
    level, current = Level(), 0
    # The keys stop at the board's edges.
    subprocess.run(['xdotool', 'key', 'Up', 'Left'], check=True)
    subprocess.run(['xdotool', 'key', 'Right'], check=True)
    check('the arrows stop at the edges', wait_for(lambda: 'focused' in states(program.cell(1))))
    current = 1
    for step, cell in enumerate(tour):
        subprocess.run(['xdotool', 'key', '--delay', '5', *arrows(current, cell), 'space'], check=True)
        level.enter(cell)
        current = cell
        last = step == len(tour) - 1  # then the focus goes on to Next level
        spoken = wait_for(lambda: (last or 'focused' in states(program.cell(cell)))
                          and program.cell(cell).get_name() == level.name(cell))
        if not check(f'move {step + 1} by keys leaves the focus on the new cell, named with its moves', spoken,
                     (program.cell(cell).get_name(), states(program.cell(cell)))):
            break
    next_level = program.named('Next level')
    check('after the last move the focus is on Next level',
          wait_for(lambda: {'showing', 'focused'} <= states(next_level)), states(next_level))
    check('the program ends with status 0', program.stop() == 0)


def bus_pids(address):
    """The processes connected to the D-Bus daemon at address."""
    flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
    bus = Gio.DBusConnection.new_for_address_sync(address, flags, None, None)

    def call(method, *arguments):
        return bus.call_sync('org.freedesktop.DBus', '/org/freedesktop/DBus', 'org.freedesktop.DBus', method,
                             GLib.Variant('(s)', arguments) if arguments else None, None,
                             Gio.DBusCallFlags.NONE, 20000, None).unpack()[0]
    try:
        return {call('GetConnectionUnixProcessID', name) for name in call('ListNames') if name.startswith(':')}
    finally:
        bus.close_sync(None)


def joined(program):
    """What the program is on: the session bus, the accessibility bus, and the accessibility tree that
    screen readers read (the registry's desktop)."""
    a11y = subprocess.run(['gdbus', 'call', '--session', '-d', 'org.a11y.Bus', '-o', '/org/a11y/bus', '-m',
                           'org.a11y.Bus.GetAddress'], check=True, capture_output=True, text=True,
                          timeout=20).stdout.split("'")[1]
    pid = program.process.pid
    found = {name for name, on in (('session bus', pid in bus_pids(os.environ['DBUS_SESSION_BUS_ADDRESS'])),
                                   ('accessibility bus', pid in bus_pids(a11y)),
                                   ('tree', program.on_bus() is not None)) if on}
    # The board in the focus chain, as the program has it once it takes an assistive technology to be on.
    if 'tree' in found and program.reach(timeout=5):
        found.add('board keys')
    return found


# What the program joins at start while the status is off, by the bus's address on the root window. It
# reads the status on the session bus. Qt takes an address it finds there at start: Qt 6.4 connects to
# that bus and stays silent on it; Qt 6.8 puts the window on it too, whatever the status, and the program
# then takes the board's keys as for an assistive technology.
def at_start(on_root_window):
    if not on_root_window:
        return {'session bus'}
    return {'session bus', 'accessibility bus'} | ({'tree', 'board keys'} if QT >= (6, 8) else set())


def a11y_status(method, *arguments):
    return subprocess.run(['gdbus', 'call', '--session', '-d', 'org.a11y.Bus', '-o', '/org/a11y/bus',
                           '-m', 'org.freedesktop.DBus.Properties.' + method, 'org.a11y.Status', *arguments],
                          check=True, capture_output=True, text=True, timeout=20).stdout


def set_status(name, on):
    a11y_status('Set', name, '<true>' if on else '<false>')


def test_status_turned_on_later():
    # On X11 the accessibility bus's address is on the root window, and Qt joins that bus at start
    # whatever the status; on Wayland, or without the address, it does not join it at all.
    address = subprocess.run(['xprop', '-root', '-notype', 'AT_SPI_BUS'], check=True, capture_output=True,
                             text=True, timeout=20).stdout.split(' = ', 1)[1].strip().strip('"')
    for case, on_root_window in (('address on the root window', True), ('no address on the root window', False)):
        if not on_root_window:
            subprocess.run(['xprop', '-root', '-remove', 'AT_SPI_BUS'], check=True, timeout=20)
        check(f'{case}: the status is off at start', a11y_status('GetAll') ==
              "({'IsEnabled': <false>, 'ScreenReaderEnabled': <false>},)\n")
        program = Program(always_on=False)
        try:
            focus_window()
            joined_at_start = joined(program)
            expected = at_start(on_root_window)
            check(f'{case}: at start it is on what Qt {QT[0]}.{QT[1]} joins, {sorted(expected)}',
                  joined_at_start == expected, sorted(joined_at_start))
            # A change that leaves the status off brings nothing more.
            subprocess.run(['gdbus', 'emit', '--session', '-o', '/org/a11y/bus', '-s',
                            'org.freedesktop.DBus.Properties.PropertiesChanged', "'org.a11y.Status'",
                            "{'IsEnabled': <false>}", '@as []'], check=True, timeout=20)
            time.sleep(2)
            check(f'{case}: while the status stays off it joins nothing more', joined(program) <= joined_at_start,
                  sorted(joined(program)))

            set_status('ScreenReaderEnabled', True)
            if not check(f'{case}: once the status is on, the program, its window, its board and the board\'s '
                         'keys are on the bus', program.reach(timeout=20)):
                continue
            check(f'{case}: once the status is on, it is on both buses and in the tree, the board taking keys',
                  joined(program) == {'session bus', 'accessibility bus', 'tree', 'board keys'},
                  sorted(joined(program)))
            check(f'{case}: the window is a frame holding the board', (program.frame.get_name(),
                  program.table.get_n_rows(), program.table.get_n_columns()) == ('Tamblo II', 10, 10))
            level = Level()
            check_names(program, level, f'({case}) on joining')
            program.cell(0).do_action(0)
            level.enter(0)
            check_names(program, level, f'({case}) after a press action')
            # Tab brings the board into the focus chain, and the keys move and press on it.
            for _ in range(3):
                if program.focused() == 'board':
                    break
                previous = program.focused()
                subprocess.run(['xdotool', 'key', 'Tab'], check=True, timeout=20)
                wait_for(lambda: program.focused() != previous)
            if check(f'{case}: Tab reaches the board', program.focused() == 'board', program.focused()):
                subprocess.run(['xdotool', 'key', '--delay', '5', 'Right', 'Right', 'Right', 'space'], check=True,
                               timeout=20)
                level.enter(3)
                check(f'{case}: the keys play on the board',
                      wait_for(lambda: program.cell(3).get_name() == level.name(3)), program.cell(3).get_name())
            check(f'{case}: the program ends with status 0', program.stop() == 0)
        finally:
            program.process.kill()
            program.process.wait()
            set_status('ScreenReaderEnabled', False)
            set_status('IsEnabled', False)
            if not on_root_window:
                subprocess.run(['xprop', '-root', '-f', 'AT_SPI_BUS', '8s', '-set', 'AT_SPI_BUS', address],
                               check=True, timeout=20)


def tour_from(first):
    tour = [int(c) for c in subprocess.run([TOUR, str(first)], check=True, capture_output=True, text=True).stdout.split()]
    assert len(tour) == 100 and tour[0] == first
    return tour


if __name__ == '__main__':
    tour = tour_from(0)
    test_tree()
    test_level_by_press_actions(tour)
    test_level_by_keys(tour)
    test_level_changes(tour)
    test_status_turned_on_later()
    print(f'{len(failures)} failed' if failures else 'all passed')
    sys.exit(1 if failures else 0)
