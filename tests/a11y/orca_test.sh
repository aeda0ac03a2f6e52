#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamblo II developers
# SPDX-License-Identifier: MIT
# The program with a real screen reader: Orca, with what it speaks written to a log as it speaks it.
# A move made with the keys is heard with its result, and a lost game with "No more moves!".
# Run inside tests/a11y/session.sh. Usage: orca_test.sh PROGRAM
set -euo pipefail
program=$1
work=$SESSION_WORK
fail() {
    echo "FAIL: $*" >&2
    echo "--- what Orca said:" >&2
    cat "$work/speech.log" >&2 || true
    exit 1
}

# Orca takes its settings from a folder of its own and runs the Python it finds there: a log handler for
# its speech, flushed line by line, where its debug file would be written only at its end.
mkdir -p "$work/orca"
cat >"$work/orca/orca-customizations.py" <<EOF
import logging
_log = logging.FileHandler('$work/speech.log')
_log.setFormatter(logging.Formatter('%(message)s'))
logging.getLogger('speech').addHandler(_log)
EOF
: >"$work/speech.log"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$program" &
game=$!
orca=
# Orca runs once per user on the machine: the next test waits until this one has gone.
trap 'kill "$game" ${orca:+"$orca"} 2>/dev/null; wait 2>/dev/null || true' EXIT
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tamblo II$' | head -n1) || fail "no window"
xdotool windowfocus --sync "$window"

# Orca runs once per user on the whole machine: one that is already there, a person's own, is left
# alone, and then this test cannot run.
for _ in $(seq 100); do pgrep -u "$(id -u)" -x orca >/dev/null || break; sleep 0.2; done
if pgrep -u "$(id -u)" -x orca >/dev/null; then
    echo "SKIP: Orca already runs for this user, and only one may"
    exit 77
fi
orca --user-prefs="$work/orca" >"$work/orca.out" 2>&1 &
orca=$!

# Waits up to 20 s for Orca to have said something that matches, after the line count given.
heard() {  # heard FROM_LINE PATTERN
    for _ in $(seq 200); do
        tail -n "+$1" "$work/speech.log" | grep -qF -- "$2" && return 0
        kill -0 "$orca" 2>/dev/null || fail "Orca ended: $(cat "$work/orca.out")"
        sleep 0.1
    done
    return 1
}
said() { wc -l <"$work/speech.log"; }
keys() {  # keys KEY... : what Orca says after them is looked for from here on
    mark=$(($(said) + 1))
    xdotool key --delay 150 "$@"
}

heard 1 "Tamblo II frame" || fail "Orca did not present the window"

# Into the board: it is the stop of the focus chain besides Quit.
keys Tab
heard "$mark" "Row 1, column 1: free push button" || { keys Tab; heard "$mark" "Row 1, column 1: free push button"; } \
    || fail "Tab did not bring the focus to the board's first cell"

keys Right
heard "$mark" "Row 1, column 2: free push button" || fail "an arrow key did not speak the cell it reached"
keys Left space
heard "$mark" "Row 1, column 1: your cell, 3 moves" || fail "the first move was not heard with its moves"

keys Right Right Right space
heard "$mark" "Row 1, column 4: your cell, 4 moves" || fail "the second move was not heard with its moves"

# Six more jumps that leave no move, each heard before the next, as a player listens: 6, 24, 27, 57, 39
# and 9, the last with no move left.
for jump in "Right Right Right:Row 1, column 7: your cell" "Down Down Left Left:Row 3, column 5: your cell" \
    "Right Right Right:Row 3, column 8: your cell" "Down Down Down:Row 6, column 8: your cell" \
    "Up Up Right Right:Row 4, column 10: your cell"; do
    read -ra arrows <<<"${jump%%:*}"
    keys "${arrows[@]}" space
    heard "$mark" "${jump#*:}" || fail "the move to ${jump#*: } was not heard"
done
keys Up Up Up space
heard "$mark" "No more moves!" || fail "the lost game did not speak \"No more moves!\""
heard "$mark" "Level 1: filled 8 %, score 8, current. Total score: 8. A new high score." \
    || fail "the lost game's score was not heard"
heard "$mark" "New game push button" || fail "the focus did not go to New game"

kill -TERM "$orca"
wait "$orca" || true
orca=
echo "Orca said, among others:"
grep -E "your cell|No more moves|Total score|New game" "$work/speech.log"
