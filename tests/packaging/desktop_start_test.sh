#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamblo II developers
# SPDX-License-Identifier: MIT
# Installs the build into a staging prefix and starts the program by its desktop entry's Exec line on a
# virtual X server: the window must come up with its title, size, icon and the class the entry names.
# Usage: desktop_start_test.sh BUILD_DIR APP_ID BINDIR
set -euo pipefail
build=$1 id=$2 bindir=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
DESTDIR=$work/stage cmake --install "$build" --prefix /usr >/dev/null
desktop=$work/stage/usr/share/applications/$id.desktop
# Field codes such as %U stand for files to open; the program opens none.
exec_line=$(sed -n 's/^Exec=//p' "$desktop" | sed 's/ *%[A-Za-z]//g')
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")

cat >"$work/session.sh" <<'SESSION'
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
sh -c "exec $EXEC_LINE" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tamblo II$' | head -1) || true
[ -n "$wid" ] || fail "no window titled 'Tamblo II' appeared"
kill -0 "$pid" || fail "the program exited"
props=$(xprop -id "$wid")
# Here-strings, not pipes: grep -q stops reading at its match, and the writer of a long pipe then dies of
# SIGPIPE, which pipefail counts as a failure.
grep -qx "WM_CLASS(STRING) = \"$WM_CLASS\", .*" <<<"$props" || fail "$(echo "$props" | grep WM_CLASS)"
for size in 16 32; do
    grep -q "Icon ($size x $size):" <<<"$props" || fail "the window has no $size x $size icon"
done
geometry=$(xwininfo -id "$wid")
grep -q 'Width: 632$' <<<"$geometry" && grep -q 'Height: 494$' <<<"$geometry" \
    || fail "window size: $(echo "$geometry" | grep -E 'Width|Height' | tr -s ' \n' ' ')"
echo "started by '$EXEC_LINE': window $wid, $(echo "$props" | grep WM_CLASS)"
SESSION

mkdir -m 700 "$work/runtime"
env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" \
    PATH="$work/stage/usr/$bindir:$PATH" EXEC_LINE="$exec_line" WM_CLASS="$wm_class" \
    "$(dirname "$0")/../../tools/with-xvfb" bash "$work/session.sh"
