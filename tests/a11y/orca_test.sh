#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamblo II developers
# SPDX-License-Identifier: MIT
# The program with a real screen reader: Orca, whose speech goes to a transcript of the test's own, so
# that no speech synthesiser of the machine is asked. The rules on first coming to the board and by the
# help key, a move made with the keys heard with its result, a lost game with "No more moves!", a won
# level, the next level's start, a new game after a loss with three quarters of the board filled, and
# Quit; each said as it stands, never after the word "notification", and on Orca 48 no move twice. Orca
# starts after the game, which hears of it from the desktop's accessibility status. Run inside
# tests/a11y/session.sh, which ends Orca and all it started.
# Usage: orca_test.sh PROGRAM TOUR (TOUR prints a path through all 100 cells from the cell it is given)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1 tour=$2
work=$SESSION_WORK
# How long Orca may take to say what a key brought about: it waits for the accessibility bus, and the
# bus for the program, each as busy as the machine is.
patience=60

# What a player presses after the focus reached row 1, column 1, and what Orca must then say: KEYS|WORDS.
# A line without keys holds more words that the keys before it bring. The jumps 0, 3, 6, 24, 27, 57, 39
# and 9 leave no move. "@tour" plays a won level 1 from the first cell, "@lose N" a level lost with
# about N % of the board filled, by the cells' press actions (tests/a11y/play.py). A button's role is
# "push button" to Orca 43, "button" to 48.
shopt -s extglob
button='@(push button|button)'
orcaVersion=$(orca --version 2>/dev/null | grep -o '[0-9]\+' | head -n1)
rules="Jump to a free cell three cells away along a row or a column, or two along a diagonal; every cell you \
enter fills. Arrow keys move, Space or Enter jumps, S tells the score and R the reachable cells. H or F1 says \
this again."
# Where Am I (KP_Enter) on a cell gives the rules, on Orca 43 with the tool bar that holds the focus: the
# board's, labelled by them. Orca 48 names no tool bar there, and would read a help text at each focus.
whereAmI=()
((orcaVersion >= 48)) || whereAmI=("KP_Enter|$rules Board tool bar Row 1, column 2: free push button")
play=(
    "|$rules"
    "h|$rules"
    "Right|Row 1, column 2: free $button"
    "${whereAmI[@]}"
    "Left space|Row 1, column 1: your cell, 3 moves"
    "Right Right Right space|Row 1, column 4: your cell, 4 moves"
    "Right Right Right space|Row 1, column 7: your cell"
    "Down Down Left Left space|Row 3, column 5: your cell"
    "Right Right Right space|Row 3, column 8: your cell"
    "Down Down Down space|Row 6, column 8: your cell"
    "Up Up Right Right space|Row 4, column 10: your cell"
    "Up Up Up space|No more moves!"
    "|Level 1 lost: filled 8 %, score 8. Total score: 8. A new high score."
    "|New game $button"
    "Return|New game. Level 1 begins: no cells blocked. Any cell can be your first."
    "@tour|Level 1 won: filled 100 %, score 100."
    "|Next level $button"
    "Return|Level 2 begins: 5 cells blocked. Any cell can be your first."
    "@lose 76|No more moves! Level 2 lost: filled 7"
    "|New game $button"
    "Return|New game. Level 1 begins: no cells blocked. Any cell can be your first."
    "space|Row 1, column 1: your cell, 3 moves"
    "alt+q|Game abandoned: its total of 1 does not count."
    "|New game $button"
)
firstCell="Row 1, column 1: free $button"

# Orca takes its settings from a folder of its own and runs the Python it finds there. Its speech server
# is one that writes each utterance down, a line at once, and speaks nothing; no sound, no braille.
mkdir -p "$work/orca"
cp "$here/transcript.py" "$work/orca/transcript.py"
export TAMBLO_SPEECH_LOG=$work/speech.log
cat >"$work/orca/orca-customizations.py" <<EOF
import orca.settings
orca.settings.speechFactoryModules = ['transcript']
orca.settings.speechServerFactory = 'transcript'
orca.settings.enableSound = False
orca.settings.enableBraille = False
EOF
: >"$work/speech.log"

said=()  # all Orca said so far, an utterance a line
fail() {
    echo "FAIL: $*" >&2
    echo "--- what Orca said:" >&2
    cat "$work/speech.log" >&2
    exit 1
}

# The game starts first, as most often, with no assistive technology on: it joins the accessibility
# bus only when Orca, starting, turns the desktop's status on.
gdbus call --session -d org.a11y.Bus -o /org/a11y/bus -m org.freedesktop.DBus.Properties.Get org.a11y.Status \
    ScreenReaderEnabled | grep -q false || fail "the session's accessibility status was on before Orca started"
env -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_QPA_PLATFORM=xcb "$program" &
window=$(timeout "$patience" xdotool search --sync --onlyvisible --name '^Tamblo II$' | head -n1) || true
[ -n "$window" ] || fail "no window within $patience s"
timeout "$patience" xdotool windowfocus --sync "$window" || fail "the window did not take the focus"

# True once Orca has said WORDS (a pattern) in an utterance from number FROM (counted from 0) on, within $patience s;
# the utterance's number is then in at. Status 2: Orca ended, because another had started before it.
heard() {  # heard FROM WORDS
    local i=$1 line deadline=$((SECONDS + patience))
    while :; do
        for (( ; i < ${#said[@]}; i++)); do [[ ${said[i]} != *$2* ]] || { at=$i; return 0; }; done
        ((SECONDS < deadline)) || return 1
        if ! IFS= read -r -t $((deadline - SECONDS)) -u "${transcript[0]}" line; then
            kill -0 "$orca" 2>/dev/null && continue
            ! grep -q "already running" "$work/orca.out" || return 2
            fail "Orca ended: $(cat "$work/orca.out")"
        fi
        said+=("$line")
    done
}
quiet() {  # until Orca has said nothing for 5 s
    local line deadline=$((SECONDS + patience))
    while ((SECONDS < deadline)) && IFS= read -r -t 5 -u "${transcript[0]}" line; do said+=("$line"); done
}
keys() {  # keys KEY...: what Orca says after them is looked for from here on
    mark=${#said[@]}
    xdotool key --delay 100 "$@"
}

# Orca runs once per user on the whole machine: one that is already there, a person's own or another
# test's, is left alone, and this test waits for it to end; it skips if it does not.
others() { pgrep -u "$(id -u)" -x orca | tr '\n' ' ' || true; }
for attempt in 1 2 3; do
    for _ in $(seq $((patience * 2))); do
        running=$(others)
        [ -n "$running" ] || break
        sleep 0.5
    done
    if [ -n "$running" ]; then
        echo "SKIP: Orca already runs for this user (process $running), only one may, and it did not end within $patience s"
        exit 77
    fi
    # Started apart, so that it is no child of this shell's: when it ends, it is gone at once, not left
    # a zombie for as long as this shell waits for what it says.
    orca=$( (orca --user-prefs="$work/orca" </dev/null >"$work/orca.out" 2>&1 & echo $!) )
    # What Orca says, as it says it; the stream ends when Orca does.
    coproc transcript { exec tail -n +1 -f --pid="$orca" "$work/speech.log"; }
    status=0
    heard 0 "Tamblo II frame" || status=$?
    [ "$status" -eq 2 ] || break
    sleep "0.$RANDOM"  # another test's Orca started at the same moment: not again
done
[ "$status" -ne 2 ] || { echo "SKIP: another Orca started each time this test's did, and only one may run"; exit 77; }
[ "$status" -eq 0 ] || fail "Orca did not present the window within $patience s"

# Into the board: Tab until Orca says the focus is on its first cell, which is one of the two stops of
# the Tab chain (the other is Quit, which has the focus at start). What Orca says of the focus is not
# taken as the answer to a Tab: Orca 48 presents the focus it found at start on its own, and with Qt
# 6.8 says nothing of the first Tab after its start (a second Tab follows after the patience).
for tab in 1 2; do
    keys Tab
    ! heard "$mark" "$firstCell" || break
    ((tab < 2)) || fail "two Tabs did not bring the focus to the board's first cell, as Orca said it"
done

# The rules are said once a run, as the focus first comes to the board: with Qt 6.8 that is at the
# program's start, where Orca 48 presents the board it finds focused with its description, the rules.
mark=0
for step in "${play[@]}"; do
    IFS='|' read -r pressed words <<<"$step"
    case $pressed in
    @*)
        # A whole level by the cells' press actions, faster than Orca could follow the focus: played with
        # the focus on Quit, so that Orca has only names to take in, and once it has caught up the last
        # move by the keys, from the board.
        read -ra how <<<"${pressed#@}"
        [ "${how[0]}" != tour ] || how+=("$tour")
        keys Tab
        heard "$mark" "Quit $button" || fail "Tab did not take the focus from the board to Quit"
        played=$(/usr/bin/python3 "$here/play.py" "${how[@]}") || fail "could not play: ${how[*]}"
        { read -r last; read -r reached; } <<<"$played"
        quiet
        keys Tab
        heard "$mark" "$reached" || fail "Tab did not bring the focus back to the board at \"$reached\""
        read -ra last <<<"$last"
        keys "${last[@]}"
        ;;
    ?*)
        read -ra pressed <<<"$pressed"
        keys "${pressed[@]}"
        ;;
    esac
    heard "$mark" "$words" || fail "after ${pressed[*]:-the same keys}, Orca did not say \"$words\" within $patience s"
done

# What the game announces is said as it stands: Orca says "notification" before a notification's words,
# which a move, a refusal or a key's answer would bring a hundred times a level.
! grep -q '^notification\b' "$work/speech.log" || fail "Orca said \"notification\" $(grep -c '^notification\b' "$work/speech.log") times"

# The rules come once at the first coming to the board and when asked for, never with an arrow or a move.
asked=0
for step in "${play[@]}"; do [[ ${step#*|} != *"$rules"* ]] || asked=$((asked + 1)); done
told=$(grep -c -F "$rules" "$work/speech.log" || true)
((told == asked)) || fail "Orca said the rules $told times, not $asked"

# Each thing is said once: with Qt 6.8, which Orca 48 comes with, a move onto the cell that has the focus
# is said by the change of its name alone, not again by the announcer. (Orca 43, behind the keys, can read
# the name of a focus that came before a quick press once that press has changed it, and then hear it too.)
if ((orcaVersion >= 48)); then
    twice=$(sed -E 's/( push button| button)?\.?$//' "$work/speech.log" | uniq -d | grep -m1 '^Row ' || true)
    [ -z "$twice" ] || fail "Orca said \"$twice\" twice over"
fi

echo "Orca said, among others:"
grep -E "Jump to|your cell, 3|No more moves|Total score|New game|begins|won|abandoned" "$work/speech.log"
