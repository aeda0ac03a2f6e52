#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamblo II developers
# SPDX-License-Identifier: MIT
# Runs a command in a desktop session of its own, as a screen-reader user has one: a private X server
# (tools/with-xvfb), a private session bus whose accessibility bus is up, and fresh runtime and home
# folders. Everything it starts ends with it. Usage: session.sh COMMAND...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${TAMBLO_SESSION_X:-}" ]; then
    TAMBLO_SESSION_X=1 exec "$here/../../tools/with-xvfb" "$0" "$@"
fi
work=$(mktemp -d)
bus=
cleanup() {
    [ -z "$bus" ] || kill "$bus" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home SESSION_WORK=$work
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir "$HOME"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
{ read -r DBUS_SESSION_BUS_ADDRESS; read -r bus; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS
# The accessibility bus starts when first asked for; Qt only joins one that is already there.
gdbus call --session -d org.a11y.Bus -o /org/a11y/bus -m org.a11y.Bus.GetAddress >/dev/null
"$@"
