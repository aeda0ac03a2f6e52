#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamblo II developers
# SPDX-License-Identifier: MIT
# The real program on Wayland: under Debian's weston, headless, its window comes up at 632 x 494 as the
# compositor shows it, and the program ends with status 0 when the compositor asks the window to close
# (through CLOSER_MODULE, on SIGUSR1) and on SIGTERM; when the compositor itself dies, it ends after
# Qt's line with status 1, as the manual says (on Qt 6.8 the program's doing, where Qt would give 255).
# Usage: wayland_test.sh PROGRAM CLOSER_MODULE
set -euo pipefail
program=$1 module=$2
fail() { echo "FAIL: $*" >&2; tail -n 5 "$log" >&2; exit 1; }
runtime=$(mktemp -d)  # private, as weston and Wayland clients require
log=$runtime/weston.log
compositor=""
trap '[ -z "$compositor" ] || { kill "$compositor"; wait "$compositor"; } 2>/dev/null; rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=tamblo2-test

# --debug lets weston-debug read the scene graph: what the compositor shows, in its own pixels.
weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --idle-time=0 --no-config --debug \
    --modules="$module" --log="$log" </dev/null >/dev/null 2>&1 &
compositor=$!
ready() { grep -q 'closer: ready' "$log" 2>/dev/null && [ -S "$runtime/$WAYLAND_DISPLAY" ]; }
for _ in $(seq 200); do
    ready || ! kill -0 "$compositor" 2>/dev/null && break
    sleep 0.05
done
ready || fail "weston did not start"

# Starts the program on Wayland alone, without Qt's own title bar (so that the compositor's view is the
# window's client area), and waits until weston shows its window; sets $pid and $view, "X0 Y0 X1 Y1".
start() {
    env -u DISPLAY QT_QPA_PLATFORM=wayland QT_WAYLAND_DISABLE_WINDOWDECORATION=1 "$program" \
        </dev/null >"$runtime/program.out" 2>&1 &
    pid=$!
    view=""
    for _ in $(seq 100); do
        view=$(weston-debug scene-graph 2>/dev/null \
            | grep -A1 "top-level window 'Tamblo II' of org.tamblo.tamblo2" \
            | sed -n 's/.*position: (\(-*[0-9]*\), \(-*[0-9]*\)) -> (\(-*[0-9]*\), \(-*[0-9]*\)).*/\1 \2 \3 \4/p' || true)
        [ -n "$view" ] && return 0
        kill -0 "$pid" 2>/dev/null || fail "the program ended: $(cat "$runtime/program.out")"
        sleep 0.1
    done
    fail "weston shows no window of the program"
}

# Waits up to 5 s for the program to end after $1 and checks its status is 0 and it said nothing.
expectEnd() {
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    kill -0 "$pid" 2>/dev/null && { kill -KILL "$pid"; fail "still running 5 s after $1"; }
    local status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "exit status $status after $1: $(cat "$runtime/program.out")"
    [ ! -s "$runtime/program.out" ] || fail "it said after $1: $(cat "$runtime/program.out")"
    echo "ended with status 0 after $1"
}

start
read -r x0 y0 x1 y1 <<<"$view"
[ "$((x1 - x0))x$((y1 - y0))" = 632x494 ] || fail "weston shows the window at $((x1 - x0))x$((y1 - y0))"
echo "weston shows the window at 632x494"
kill -USR1 "$compositor"
expectEnd "the compositor asked the window to close"
grep -q "closer: closing 'Tamblo II'" "$log" || fail "weston sent no close"

start
kill -TERM "$pid"
expectEnd SIGTERM

start
kill -KILL "$compositor"
wait "$compositor" 2>/dev/null || true
compositor=""
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$pid" 2>/dev/null && { kill -KILL "$pid"; fail "still running 5 s after the compositor died"; }
status=0
wait "$pid" || status=$?
# Qt's event thread and its main thread may each find the connection broken, and each say so.
said=$(sort -u "$runtime/program.out")
[ "$status" -eq 1 ] && [ "$said" = "The Wayland connection broke. Did the Wayland compositor die?" ] \
    || fail "after the compositor died: status $status, '$(cat "$runtime/program.out")'"
echo "the compositor died: status 1, '$said'"
