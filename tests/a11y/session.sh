#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamblo II developers
# SPDX-License-Identifier: MIT
# Runs a command in a desktop session of its own, as a screen-reader user has one: a private X server
# (tools/with-xvfb), a private session bus whose accessibility bus is up, and fresh runtime and home
# folders. Everything it starts ends with it, however it ends. Usage: session.sh COMMAND...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# The session's processes carry SESSION_WORK=WORK in their environment, daemons too: the buses, the
# accessibility bus's launcher, dconf, a speech server. The reaper ends them, SIGTERM and then SIGKILL
# after a grace (Orca can take SIGTERM without ending), once the session is over: once nobody holds
# the write end of WORK/alive any more, which is so however the session ended, even by SIGKILL. It is
# no child of the session, so that ctest, which kills a test's tree at its TIMEOUT, leaves it to its job.
if [ "${1:-}" = --reaper ]; then
    work=$2 grace=5
    exec 8>"$work/done"
    read -r _ <"$work/alive" || true
    mark=SESSION_WORK=$work
    marked() {
        local p v vars
        for p in /proc/[0-9]*; do
            mapfile -d '' -t vars 2>/dev/null <"$p/environ" || continue
            for v in "${vars[@]}"; do [ "$v" != "$mark" ] || { echo "${p#/proc/}"; break; }; done
        done
    }
    for signal in TERM KILL; do
        mapfile -t pids < <(marked)
        ((${#pids[@]})) || break
        kill -"$signal" "${pids[@]}" 2>/dev/null || true
        for _ in $(seq $((grace * 10))); do
            [ -n "$(marked)" ] || break
            sleep 0.1
        done
    done
    rm -rf "$work"
    exit 0
fi

if [ -z "${TAMBLO_SESSION_X:-}" ]; then
    TAMBLO_SESSION_X=1 exec "$here/../../tools/with-xvfb" "$0" "$@"
fi
work=$(mktemp -d)
mkfifo "$work/alive" "$work/done"
( setsid "$0" --reaper "$work" </dev/null >/dev/null 2>&1 & )
exec 8<"$work/done" 9>"$work/alive"
# Closing alive sets the reaper going; done reads the end of file once it has finished.
trap 'exec 9>&-; read -r -u 8 _ || true' EXIT

export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home SESSION_WORK=$work
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir "$HOME"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
# Nothing but this shell may hold alive open: the commands it starts get neither end of the two.
read -r DBUS_SESSION_BUS_ADDRESS < <(dbus-daemon --session --fork --print-address=1 8<&- 9>&-)
export DBUS_SESSION_BUS_ADDRESS
# The accessibility bus starts when first asked for; Qt only joins one that is already there.
gdbus call --session -d org.a11y.Bus -o /org/a11y/bus -m org.a11y.Bus.GetAddress >/dev/null 8<&- 9>&-
"$@" 8<&- 9>&-
