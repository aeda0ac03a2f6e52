#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tamblo II developers
# SPDX-License-Identifier: MIT
"""The real program played through in another language over the accessibility bus: started with
LANGUAGE=LANG, it names its window's objects, its cells and rows, and says each event's news in the
words of po/LANG.po, each filled with the game's numbers here: the tree in reading order, level 1 won by
press actions, a refused press, Next level, Quit and New game by their access keys in that language.

Run inside tests/a11y/session.sh. Usage: language_test.py PROGRAM TOUR PO_DIR LANG LOCPATH LOCALE"""
import os
import pathlib
import re
import subprocess
import sys

from atspi_test import Atspi, Program, Role, check, children, failures, focus_window, states, targets, tour_from, wait_for

PO_DIR, LANGUAGE = pathlib.Path(sys.argv[3]), sys.argv[4]
# A locale that is not C, in which LANGUAGE chooses the language, and where it is.
LOCPATH, LOCALE = sys.argv[5], sys.argv[6]
sys.path.insert(0, str(PO_DIR))
import pofile  # noqa: E402

catalogue = pofile.read(PO_DIR / f'{LANGUAGE}.po')
messages = {(m.context, m.msgid): m for m in catalogue if m.msgid}
# The languages here have plural rules that are Python as they stand in C: "(n != 1)", "(n > 1)".
rule = re.search(r'plural=([^;]+);', pofile.header(catalogue)['Plural-Forms']).group(1)
assert re.fullmatch(r'[n0-9 ()!=<>&|%?:]+', rule), rule


def say(msgid, plural=None, n=None, context=None, **values):
    """The catalogue's translation of the message, its placeholders filled."""
    m = messages[(context, msgid)]
    text = m.strings[int(eval(rule.replace('&&', ' and ').replace('||', ' or '), {'n': n}))] if plural else m.strings[0]
    return re.sub(r'\{(\w+)\}', lambda p: str(values[p.group(1)]), text)


def caption(msgid):
    return say(msgid).replace('&', '')


def key(msgid):
    return re.search(r'&(\w)', say(msgid)).group(1).lower()


def sentence(text):
    return say('{text}.', context='sentence', text=text)


def row(level, state, filled, score):
    return say(f'Level {{level}} {state}: filled {{filled}} %, score {{score}}', level=level, filled=filled, score=score)


def level_start(level, blocked):
    start = (say('Level {level} begins: no cells blocked.', level=level) if blocked == 0 else
             say('Level {level} begins: {blocked} cell blocked.', 'plural', blocked, level=level, blocked=blocked))
    return start + ' ' + say('Any cell can be your first.')


class Level:
    def __init__(self):
        self.filled, self.position = set(), None

    def enter(self, cell):
        self.filled.add(cell)
        self.position = cell

    def name(self, cell):
        where = dict(row=cell // 10 + 1, column=cell % 10 + 1)
        if cell == self.position:
            moves = sum(t not in self.filled for t in targets(cell))
            if moves == 0:
                return say('Row {row}, column {column}: your cell, no moves', **where)
            return say('Row {row}, column {column}: your cell, {moves} move', 'plural', moves, moves=moves, **where)
        if cell in self.filled:
            return say('Row {row}, column {column}: filled', **where)
        if self.position is not None and cell in targets(self.position):
            return say('Row {row}, column {column}: reachable', **where)
        return say('Row {row}, column {column}: free', **where)


def test_tree(program):
    instructions = ' '.join(say('You must\nfill 90% of\narea to get\nnext level.').split('\n'))
    expected = [(Role.LABEL, 'TAMBLO II'), (Role.LABEL, instructions),
                (Role.TOOL_BAR, say('Board', context="the game's board")),
                (Role.PUSH_BUTTON, caption('&New game')), (Role.PUSH_BUTTON, caption('&Next level')),
                (Role.LABEL, caption('No more moves!')), (Role.LABEL, row(1, 'current', 0, 0))]
    expected += [(Role.LABEL, row(n, 'to come', 5 * (n - 1), 0)) for n in range(2, 21)]
    expected += [(Role.LABEL, say('Total score: {score}', score=0)), (Role.LABEL, say('High Score: {score}', score=0)),
                 (Role.PUSH_BUTTON, caption('&Quit')), (Role.LABEL, '\u00a9 2026 Tamblo'),
                 (Role.LABEL, say('By the Tamblo team'))]
    rules = say('Jump to a free cell three cells away along a row or a column, or two along a diagonal; every cell you '
                'enter fills. Arrow keys move, Space or Enter jumps, S tells the score and R the reachable cells.') + \
        ' ' + say('H or F1 says this again.')
    found = [(c.get_role(), c.get_name()) for c in children(program.frame)]
    # The announcer says the rules once the focus has come to the board.
    check(f'the window reads in {LANGUAGE} in its order',
          found[:-1] == expected and program.announcer_read('', rules),
          [(f, e) for f, e in zip(found, expected) if f != e][:3] or found[-1])
    table = program.table
    check('the board says what it is for', table.get_description() == rules, table.get_description())
    labels = [r for r in program.bar.get_relation_set() if r.get_relation_type() == Atspi.RelationType.LABELLED_BY]
    check('the board\'s tool bar is labelled by its rules',
          [r.get_target(0).get_name() for r in labels] == [rules], labels)
    check('the board\'s rows and columns are named', (table.get_row_description(3), table.get_column_description(7))
          == (say('Row {row}', row=4), say('Column {column}', column=8)))
    wrong = [(i, program.cell(i).get_name()) for i in range(100) if program.cell(i).get_name() != Level().name(i)]
    check('every cell is named at load', not wrong, wrong[:3])


def test_game(program, tour):
    level = Level()
    told = program.announcer
    for step, cell in enumerate(tour):
        program.cell(cell).do_action(0)
        level.enter(cell)
        wrong = [(i, program.cell(i).get_name(), level.name(i)) for i in range(100)
                 if program.cell(i).get_name() != level.name(i)]
        if not check(f'every cell named by its state after press {step + 1}', not wrong, wrong[:3]):
            return
        if step == 0:
            far = next(i for i in range(100) if i != cell and i not in targets(cell))
            program.cell(far).do_action(0)
            check('a press on a cell out of reach says why',
                  wait_for(lambda: told().get_name() == say('Not reachable.')), told().get_name())
    won = row(1, 'won', 100, 100)
    check('the won level is told', wait_for(lambda: told().get_name() == sentence(won)), told().get_name())
    check('its row is named', program.named(won) is not None)
    next_level = program.named(caption('&Next level'))
    check('Next level has the focus', wait_for(lambda: 'focused' in states(next_level)), states(next_level))

    focus_window()
    subprocess.run(['xdotool', 'key', f'alt+{key("&Next level")}'], check=True, timeout=20)
    check('Next level by its access key starts level 2 and says so',
          wait_for(lambda: told().get_name() == level_start(2, 5)), told().get_name())
    subprocess.run(['xdotool', 'key', f'alt+{key("&Quit")}'], check=True, timeout=20)
    check('Quit by its access key says the game was abandoned', wait_for(lambda: told().get_name() == say(
        'Game abandoned: its total of {total} does not count.', total=100)), told().get_name())
    new_game = program.named(caption('&New game'))
    check('New game has the focus', wait_for(lambda: 'focused' in states(new_game)), states(new_game))
    subprocess.run(['xdotool', 'key', f'alt+{key("&New game")}'], check=True, timeout=20)
    check('New game by its access key starts a game and says so',
          wait_for(lambda: told().get_name() == say('New game.') + ' ' + level_start(1, 0)), told().get_name())


os.environ.update(LANGUAGE=LANGUAGE, LC_ALL=LOCALE, LOCPATH=LOCPATH)
# The catalogue is no copy of the English: else this would pass on a program that speaks English.
check(f'{LANGUAGE}.po translates the captions', caption('&Quit') != 'Quit' and say('Not reachable.') != 'Not reachable.')
program = Program()
test_tree(program)
test_game(program, tour_from(0))
check('the program ends with status 0', program.stop() == 0)
print(f'{len(failures)} failed' if failures else 'all passed')
sys.exit(1 if failures else 0)
