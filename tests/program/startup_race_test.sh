#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamblo II developers
# SPDX-License-Identifier: MIT
# The program's start under helgrind, on a private X server, until its window shows: no possible data
# race that its own code or its own thread (the font configuration's) takes part in, as
# startup_races.py reads the log. In a locale of its own, so that the start sets one, and with
# XDG_RUNTIME_DIR unset, so that it stands one in for Qt's start. Run under tools/with-xvfb.
# Usage: startup_race_test.sh PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
work=$(mktemp -d)
pid=""
trap '[ -z "$pid" ] || { kill -KILL "$pid"; wait "$pid"; } 2>/dev/null; rm -rf "$work"' EXIT
mkdir -m 700 "$work/home"
# Without a session bus: the start's races are those of the locale, the environment and fontconfig.
env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR -u LC_ALL HOME="$work/home" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb \
    valgrind --tool=helgrind --fullpath-after= --num-callers=40 --log-file="$work/helgrind.log" "$program" \
    </dev/null >"$work/program.out" 2>&1 &
pid=$!
timeout 120 xdotool search --sync --onlyvisible --name '^Tamblo II$' >/dev/null \
    || { echo "FAIL: no window within 120 s: $(cat "$work/program.out")" >&2; exit 1; }
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || { echo "FAIL: status $status: $(cat "$work/program.out")" >&2; exit 1; }
python3 "$here/startup_races.py" "$work/helgrind.log"
