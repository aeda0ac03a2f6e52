#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamblo II developers
# SPDX-License-Identifier: MIT
# Drives the real program from outside, as a person and a desktop would: on a private virtual X server
# with xdotool, closing it as a window manager does, and under strace to see every file and socket it
# touches; where no display can be had or the display dies; and with options on its command line.
# writes and closing run under tools/with-xvfb, placed, displaygone and commandline start X servers of
# their own, nodisplay needs none.
# Usage: program_test.sh writes|closing|placed|nodisplay|displaygone BUILD_DIR
#        program_test.sh commandline BUILD_DIR VERSION
set -euo pipefail
mode=$1 build=$(realpath "$2")
program=$build/tamblo2 closer=$build/tests/close_window
withXvfb=$(dirname "$0")/../../tools/with-xvfb
case $mode in writes | closing | placedAt | commandlineOnX)
    [ -n "${DISPLAY:-}" ] || { echo "FAIL: no DISPLAY: run under tools/with-xvfb" >&2; exit 1; } ;;
esac
work=$(mktemp -d)
# Whatever ends the test, what it started in the background (the program, an X server) ends with it.
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Fresh, empty home, config, data, cache and temporary folders, and an empty working folder. The home
# folder is private, as Debian makes them.
mkdir -p "$work"/{home,config,data,cache,tmp,cwd,runtime}
chmod 700 "$work/home" "$work/runtime"
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
export XDG_RUNTIME_DIR=$work/runtime
unset SESSION_MANAGER

# Cell i's centre in the window, "x y", is centres[i].
mapfile -t centres < <("$build/tests/cell_centre" $(seq 0 99))
[ ${#centres[@]} -eq 100 ] || fail "cell_centre gave ${#centres[@]} cells"
click() {
    local c
    for c in "$@"; do
        # shellcheck disable=SC2086 # "x y" splits into the two coordinates
        xdotool mousemove --window "$window" ${centres[c]} click 1
    done
    sleep 0.2
}
key() { xdotool windowfocus --sync "$window" key "$1"; sleep 0.4; }  # an access key clicks after ~100 ms
colour() { import -window "$window" -crop "1x1+${centres[$1]/ /+}" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}'; }
# Polls for up to 5 s until cell $1 shows colour $2 or, when $2 starts with "!", any other colour.
waitCell() {
    local got
    for _ in $(seq 50); do
        got=$(colour "$1")
        if [[ $2 == !* ]]; then [ "$got" != "${2#!}" ] && return 0; else [ "$got" = "$2" ] && return 0; fi
        sleep 0.1
    done
    return 1
}
expectCell() { waitCell "$1" "$2" || fail "cell $1 shows $(colour "$1"), not $2 ($3)"; }

# The leak check of a sanitizer build cannot run under ptrace; the runs without strace keep it.
traced() { ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 strace -f -qq -y -e trace=%file,%network,ftruncate,fchmod,fchown "$@"; }

# Starts the program (optionally under strace) on the X server and waits for its window.
start() {  # start [TRACE_FILE]
    if [ -n "${1:-}" ]; then
        (cd "$work/cwd" && traced -o "$1" "$program") &
    else
        (cd "$work/cwd" && exec "$program") &
    fi
    runner=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tamblo II$' | head -n1) || fail "no window"
    pid=$(xdotool getwindowpid "$window")
    sleep 0.3
}

# Waits for the program to end by itself after $1, and checks that it ended at once with status 0.
expectEnd() {
    local asked=$(date +%s%N)
    for _ in $(seq 500); do kill -0 "$pid" 2>/dev/null || break; sleep 0.01; done
    if kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; fail "still running 5 s after $1"; fi
    local status=0
    wait "$runner" || status=$?
    [ "$status" -eq 0 ] || fail "exit status $status after $1"
    echo "ended with status 0 within $((($(date +%s%N) - asked) / 1000000)) ms after $1"
}

deadEnd=(0 3 6 24 27 57 39 9)  # eight jumps from an empty board that leave no move: game over

# Everything file- or network-related in a trace that is more than reading.
checkTrace() {  # checkTrace FILE WHAT
    local bad
    # A call that another thread's call interrupted is split in two lines, its result on the second:
    # joined again, each call is one line with its result.
    bad=$(awk '/ <unfinished \.\.\.>$/ { sub(/ <unfinished \.\.\.>$/, ""); held[$1] = $0; next }
               /^[0-9]+ +<\.\.\. [a-z0-9_]+ resumed>/ { pid = $1; sub(/^[0-9]+ +<\.\.\. [a-z0-9_]+ resumed>/, ""); print held[pid] $0; delete held[pid]; next }
               { print }' "$1" \
        | grep -E '^[0-9]+ +((open|openat|creat)\(.*(O_WRONLY|O_RDWR|O_CREAT|O_TRUNC)|(mkdir|mkdirat|rename|renameat2?|unlink|unlinkat|link|linkat|symlink|symlinkat|truncate|ftruncate|chmod|fchmod|fchmodat|chown|fchown|fchownat|utimensat|mknod|mknodat)\()' \
        | grep -v ' = -1 E' \
        | grep -vE "\"$XDG_CACHE_HOME/fontconfig(/|\")|\"/dev/(null|tty|dri/[^\"]*)\"|<(/dev/(null|tty|pts/[0-9]+)|/memfd:[^>]*|socket:[^>]*|pipe:[^>]*|anon_inode:[^>]*)>" || true)
    [ -z "$bad" ] || fail "$2 wrote to the file system:
$bad"
    if grep -E 'socket\((AF_INET|AF_INET6|PF_INET|PF_INET6),' "$1"; then fail "$2 opened an internet socket"; fi
    # The icon comes from the program's own pixels: no image decoder is loaded for it, or for anything.
    if grep -E '^[0-9]+ +(open|openat)\(.*/imageformats/[^"/]+\.so"' "$1" | grep -v ' = -1 E'; then
        fail "$2 loaded an image format plugin"
    fi
    [ -z "$(find "$work"/{cwd,home,config,data,tmp,runtime} -mindepth 1)" ] \
        || fail "$2 left files: $(find "$work"/{cwd,home,config,data,tmp,runtime} -mindepth 1)"
    [ -z "$(find "$work/cache" -mindepth 1 -not -path "$work/cache/fontconfig*")" ] \
        || fail "$2 left files in the cache: $(find "$work/cache" -mindepth 1)"
    echo "$2: $(wc -l <"$1") traced calls, nothing written, no internet socket, no image plugin"
}

case $mode in
writes)
    # On the offscreen platform: started, left to run, ended by SIGTERM.
    (cd "$work/cwd" && QT_QPA_PLATFORM=offscreen traced -o "$work/offscreen.trace" "$program") &
    runner=$!
    sleep 2
    # The trace's first line is the program's own first call, and begins with its process id.
    pid=$(head -n1 "$work/offscreen.trace" | cut -d' ' -f1)
    [ -n "$pid" ] && kill -0 "$pid" || fail "the program did not start under strace"
    kill -TERM "$pid"
    expectEnd "SIGTERM on the offscreen platform"
    checkTrace "$work/offscreen.trace" "the offscreen run"

    # On X: a game lost, a new game by Alt+N, a game quit by Alt+Q, another started, then the close box.
    export QT_QPA_PLATFORM=xcb
    start "$work/x11.trace"
    click 0
    expectCell 0 '#FFFF00' "the first click"
    click "${deadEnd[@]:1}"
    expectCell 0 '#FF0000' "a cell entered before"
    expectCell 9 '#FFFF00' "the last cell of a lost game"
    key alt+n
    waitCell 0 '!#FF0000' || fail "Alt+N after the lost game did not clear the board"
    click 99
    expectCell 99 '#FFFF00' "the first click of a new game"
    key alt+q
    key alt+n
    waitCell 99 '!#FFFF00' || fail "Alt+Q then Alt+N left the board as it was"
    click 45 75
    "$closer" "$window"
    expectEnd "closing the window mid-level"
    checkTrace "$work/x11.trace" "the played run on X"

    # As root outside a login session: no XDG_RUNTIME_DIR, and no word about it either.
    (
        unset XDG_RUNTIME_DIR
        export TMPDIR=$work/tmp
        start "$work/noruntime.trace" 2>"$work/noruntime.err"
        "$closer" "$window"
        expectEnd "closing the window started without XDG_RUNTIME_DIR"
        checkTrace "$work/noruntime.trace" "the run without XDG_RUNTIME_DIR"
        [ ! -s "$work/noruntime.err" ] || fail "the run without XDG_RUNTIME_DIR said: $(cat "$work/noruntime.err")"
    )
    ;;
closing)
    export QT_QPA_PLATFORM=xcb
    start; click 0 3 33
    "$closer" "$window"; expectEnd "closing mid-level"
    start; click "${deadEnd[@]}"
    expectCell 9 '#FFFF00' "the last cell of a lost game"
    "$closer" "$window"; expectEnd "closing after game over"
    start; click 0; key alt+q
    "$closer" "$window"; expectEnd "closing after Quit"
    start; click 0 3
    kill -TERM "$pid"; expectEnd "SIGTERM mid-level"
    start; click "${deadEnd[@]}"
    kill -TERM "$pid"; expectEnd "SIGTERM after game over"
    ;;
placed)
    # Centred where the window fits; on a smaller screen its top left stays on the screen. SCREEN X Y
    # (the window is 632 x 494):
    for placement in "1280x1024 324 265" "640x480 4 0" "320x240 0 0"; do
        read -r screen x y <<<"$placement"
        "$withXvfb" --screen "$screen" bash "$0" placedAt "$build" "$x" "$y" || fail "on a $screen screen"
    done
    ;;
placedAt)
    export QT_QPA_PLATFORM=xcb
    start
    at=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left [XY]: *//p' | tr '\n' ' ')
    [ "$at" = "$3 $4 " ] || fail "the window opened at $at, not at $3 $4"
    echo "opened at $3 $4"
    kill -TERM "$pid"
    expectEnd SIGTERM
    ;;
nodisplay)
    # No usable display: the program's one line, naming the display refused, status 1 and no core.
    # VARIABLES|ARGUMENTS|REASON, where the variables are set on an environment without DISPLAY,
    # WAYLAND_DISPLAY and QT_QPA_PLATFORM, and with an empty runtime folder.
    x=50
    while [ -e "/tmp/.X11-unix/X$x" ]; do x=$((x + 1)); done
    y=$((x + 1))
    while [ -e "/tmp/.X11-unix/X$y" ]; do y=$((y + 1)); done
    for case in "||no display (DISPLAY and WAYLAND_DISPLAY are unset)" \
        "QT_QPA_PLATFORM=xcb||no display (DISPLAY and WAYLAND_DISPLAY are unset)" \
        "DISPLAY=:$x||no connection to the X display :$x" \
        "DISPLAY=:$x|-display :$y|no connection to the X display :$y" \
        "|-platform xcb -display :$y|no connection to the X display :$y" \
        "DISPLAY=:$x|-platform wayland|no connection to the Wayland display wayland-0 (WAYLAND_DISPLAY is unset)" \
        "QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=tamblo2-none||no connection to the Wayland display tamblo2-none" \
        "WAYLAND_DISPLAY=tamblo2-none||no connection to the Wayland display tamblo2-none; DISPLAY is unset" \
        "QT_QPA_PLATFORM=linuxfb:fb=$work/none||the platform \"linuxfb\" has no screen" \
        "DISPLAY=:$x|-platform linuxfb:fb=$work/none|the platform \"linuxfb\" has no screen"; do
        IFS='|' read -r variables arguments reason <<<"$case"
        status=0
        # shellcheck disable=SC2086 # the variables and arguments split into words
        (cd "$work/cwd" && ulimit -c unlimited && exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
            $variables "$program" $arguments >"$work/out" 2>"$work/err") || status=$?
        said=$(cat "$work/out" "$work/err")
        [ "$said" = "tamblo2: cannot open a window: $reason" ] || fail "with '$variables' '$arguments' it said: $said"
        [ "$status" -eq 1 ] || fail "with '$variables' '$arguments' it ended with status $status"
        [ -z "$(ls -A "$work/cwd")" ] || fail "with '$variables' '$arguments' it left $(ls -A "$work/cwd")"
        echo "with '$variables' '$arguments': status 1, '$said'"
    done
    ;;
displaygone)
    # The X server dies under the program: Qt's line and status 1, as the manual says.
    fifo=$work/displayfd
    mkfifo "$fifo"
    Xvfb -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp 4>"$fifo" >/dev/null 2>&1 &
    server=$!
    read -r -t 20 number <"$fifo" || fail "Xvfb did not start"
    export DISPLAY=:$number QT_QPA_PLATFORM=xcb
    (cd "$work/cwd" && exec "$program" 2>"$work/err") &
    runner=$!
    timeout 20 xdotool search --sync --onlyvisible --name '^Tamblo II$' >/dev/null || fail "no window"
    kill -KILL "$server"
    wait "$server" 2>/dev/null || true
    status=0
    timeout 5 tail --pid="$runner" -f /dev/null || fail "still running 5 s after the X server died"
    wait "$runner" || status=$?
    said=$(cat "$work/err")
    [ "$status" -eq 1 ] && [ "$said" = "The X11 connection broke (error 1). Did the X11 server die?" ] \
        || fail "after the X server died: status $status, '$said'"
    echo "the X server died: status 1, '$said'"
    ;;
commandline)
    # The program's own options and usage errors, on a platform where a window would open: had the
    # program gone on to open it, it would still run at the timeout. ARGUMENTS|STATUS|STDERR, where an
    # error is its line and the hint, and nothing goes to stdout.
    export QT_QPA_PLATFORM=offscreen
    run() {  # run ARGUMENT...: sets status, out and err
        status=0
        (cd "$work/cwd" && exec timeout 20 "$program" "$@" >"$work/out" 2>"$work/err") || status=$?
        out=$(cat "$work/out") err=$(cat "$work/err")
    }
    hint="Try 'tamblo2 --help' for more information."
    for case in "--bogus|tamblo2: unknown option '--bogus'" "foo bar|tamblo2: unexpected argument 'foo'" \
        "-platform|tamblo2: option '-platform' needs a value" \
        "-platform=offscreen|tamblo2: unknown option '-platform=offscreen'" \
        "-reverse stray|tamblo2: unexpected argument 'stray'" "-- -reverse|tamblo2: unexpected argument '-reverse'" \
        "--bogus --help|tamblo2: unknown option '--bogus'"; do
        IFS='|' read -r arguments expected <<<"$case"
        # shellcheck disable=SC2086 # the arguments split into words
        run $arguments
        [ "$status" -eq 2 ] || fail "'$arguments' ended with status $status"
        [ -z "$out" ] && [ "$err" = "$expected"$'\n'"$hint" ] || fail "'$arguments' said: $out$err"
        echo "'$arguments': status 2, '$expected'"
    done

    run --version
    [ "$status" -eq 0 ] && [ -z "$err" ] || fail "--version: status $status, '$err'"
    [ "$(head -n1 <<<"$out")" = "tamblo2 (Tamblo II) $3" ] || fail "--version said: $out"
    version=$(head -n1 <<<"$out")
    run -h
    short=$out
    run --help
    [ "$status" -eq 0 ] && [ -z "$err" ] && [ "$out" = "$short" ] || fail "--help: status $status, '$err', or not as -h"
    [[ $out == "Usage: tamblo2 [OPTION]..."* && $out == *"man 6 tamblo2"* ]] || fail "--help said: $out"
    # The manual's OPTIONS name exactly the options that --help names.
    options() { grep -oE -- '(^|[ ,])--?[a-z][a-z-]*' | tr -d ' ,' | sort -u; }
    manual=$(MANWIDTH=200 man -l "$(dirname "$0")/../../packaging/tamblo2.6" 2>/dev/null \
        | sed -n '/^OPTIONS/,/^[A-Z]/p')
    diff <(options <<<"$out") <(options <<<"$manual") || fail "--help and the manual's OPTIONS name other options"
    echo "--help and -h: status 0, the same $(wc -l <<<"$out") lines, naming the $(options <<<"$out" | wc -l) options of the manual"
    echo "--version: status 0, '$version'"

    # Qt's own options reach Qt: the window opens on the display that -display names, with the instance
    # name that -name gives, although DISPLAY is unset and the platform variable names another.
    "$withXvfb" bash "$0" commandlineOnX "$build"
    ;;
commandlineOnX)
    export QT_QPA_PLATFORM=offscreen
    display=$DISPLAY
    (cd "$work/cwd" && exec env -u DISPLAY "$program" -platform xcb -display "$display" -name tamblo2-named \
        -style=fusion -reverse) &
    runner=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tamblo II$' | head -n1) || fail "no window"
    pid=$(xdotool getwindowpid "$window")
    class=$(xprop -id "$window" WM_CLASS)
    [ "$class" = 'WM_CLASS(STRING) = "tamblo2-named", "Tamblo II"' ] || fail "$class"
    echo "-platform xcb -display $display -name tamblo2-named -style=fusion -reverse: the window, $class"
    kill -TERM "$pid"
    expectEnd SIGTERM
    ;;
*) fail "unknown mode $mode" ;;
esac
