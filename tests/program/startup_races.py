#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tamblo II developers
# SPDX-License-Identifier: MIT
"""Reads a helgrind log of the program's start and prints every possible data race that the program's
own code or its own thread takes part in: a race with a frame of app/, ui/, game/ or form/ where that
stack leaves the libraries, or with a thread that the program's code started itself (not Qt's). Races
wholly inside Qt and the system's libraries, between their own threads, are theirs. Ends with status 1
if there is any. Usage: startup_races.py LOG"""
import re
import sys

OWN = re.compile(r'\((?:\./|/\S*/)?(?:app|ui|game|form)/[^:)]+:\d+\)')
FRAME = re.compile(r'^\s+(?:at|by) 0x[0-9A-F]+: ')
# Frames that say nothing of whose code it is: the tool's, the thread start, inlined standard headers.
NEUTRAL = re.compile(r'vgpreload_|/nptl/|/misc/|\(below main\)|clone|pthread_create|std::thread|/c\+\+/|libstdc\+\+')


def blocks(lines):
    block = []
    for line in lines:
        if line.startswith(('---Thread-Announcement', '-' * 64, 'Possible data race', 'Lock at ')) and block:
            yield block
            block = []
        block.append(line)
    if block:
        yield block


def stacks(block):
    found, current = [], None
    for line in block:
        if FRAME.match(line):
            if current is None:
                current = []
                found.append(current)
            current.append(line)
        else:
            current = None
    return found


def own(stack):
    """Whether the first frame that tells whose code runs is the program's."""
    return next((bool(OWN.search(f)) for f in stack if not NEUTRAL.search(f)), False)


lines = [re.sub(r'^==\d+== ?', '', line) for line in open(sys.argv[1], errors='replace').read().splitlines()]
reports = list(blocks(lines))
# The threads that the program's code started, as far as reports name them: helgrind announces a
# thread with the first report it takes part in.
threads = set()
for block in reports:
    created = next((re.match(r'Thread #(\d+) was created', line) for line in block if line.startswith('Thread #')), None)
    if block[0].startswith('---Thread-Announcement') and created and stacks(block) and own(stacks(block)[0]):
        threads.add(created.group(1))
races = 0
for block in reports:
    if not block[0].startswith('Possible data race'):
        continue
    text = '\n'.join(block)
    involved = set(re.findall(r'by thread #(\d+)', text))
    # A thread's stack that the system gave to a thread started after one that had ended and been joined:
    # helgrind keeps the ended thread's writes there, with no order to the new owner's accesses.
    reused = re.search(r'is on thread #(\d+)\'s stack', text)
    if reused and reused.group(1) not in involved:
        continue
    if involved & threads or any(own(s) for s in stacks(block)):
        races += 1
        print('\n'.join(line for line in block if line.strip()))
print(f'{races} possible data races with the program\'s code or its thread (its threads: '
      f'{", ".join("#" + t for t in sorted(threads)) or "none"})')
sys.exit(1 if races else 0)
