#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamblo II developers
# SPDX-License-Identifier: MIT
# Runs tools/play and tools/test in a fresh copy of the source on a machine without the packages, with
# apt-get, apt-cache, dpkg-query, dpkg-deb, sudo, id, cmake, emcmake, npm and ctest standing in for the real ones,
# and checks what each asks apt-get to install and how it configures: play installs what the game needs
# (tools/packages' group play) and builds it alone, test adds the tools of the tests and the page's; a
# versioned name is the newest that the release has; a second run installs nothing; a user goes
# through sudo.
# Usage: setup_test.sh SOURCE_DIR
set -euo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/source" "$work/bin"
git -C "$src" ls-files -z | tar -C "$src" --null -T - -cf - | tar -C "$work/source" -xf -
stub() {  # stub NAME BODY: a command that logs its arguments to $work/calls, then runs BODY
    printf '#!/bin/bash\necho "%s $*" >>"%s/calls"\n%s\n' "$1" "$work" "$2" >"$work/bin/$1"
    chmod +x "$work/bin/$1"
}
# A download leaves a package file, as apt-get's would, for the unpacking that follows.
stub apt-get '[ "$1" = download ] && touch "${@: -1}_1_all.deb"; true'
stub dpkg-deb ''
# apt knows the names in APT_NAMES (libweston-10-dev and libweston-14-dev unless set), each with a candidate.
stub apt-cache 'names=${APT_NAMES:-libweston-10-dev libweston-10-0 libweston-14-dev}
case $1 in
pkgnames) tr " " "\n" <<<"$names" | grep "^$2" ;;
policy) printf "%s:\n  Installed: (none)\n  Candidate: 1.0-1\n" "$2" ;;
esac'
stub sudo '"$@"'
stub ctest ''
stub emcmake '"$@"'
stub npm 'mkdir -p node_modules'
stub id '[ "$1" = -u ] && echo "${AS_UID:-0}"'
# Every package is missing unless INSTALLED is set; a build folder gets a program that says it ran.
stub dpkg-query '[ -n "${INSTALLED:-}" ] && echo installed'
stub cmake 'if [ "$1" = --build ]; then mkdir -p "$2"; printf "#!/bin/sh\necho started >>%s/calls\n" '"'$work'"' >"$2/tamblo2"; chmod +x "$2/tamblo2"; fi'
run() {  # run COMMAND [VARIABLE=VALUE...]: runs tools/COMMAND; $calls is what it called
    rm -f "$work/calls"
    (cd "$work/source" && env "${@:2}" PATH="$work/bin:$PATH" "tools/$1" >/dev/null) || fail "tools/$1 failed"
    calls=$(cat "$work/calls")
}
installs() { grep '^apt-get install' <<<"$calls" | tr ' ' '\n' | grep -v '^-' | tail -n +3; }

group() { bash "$work/source/tools/install-packages" --list "$1" | grep -v '\*' | tr '\n' ' '; }
# COMMAND|packages it asks for|packages it must not ask for|its configure option
for case in \
    "play|$(group play) qt6-base-private-dev fonts-dejavu-core|$(group test) libweston-14-dev emscripten chromium firefox-esr|-DBUILD_TESTING=OFF" \
    "test|$(group play) $(group test) $(group web) $(group web-tests) libweston-14-dev libgtest-dev weston orca emscripten firefox-esr|libweston-10-dev sgt-puzzles|-DBUILD_TESTING=ON"; do
    IFS='|' read -r command wanted unwanted option <<<"$case"
    run "$command"
    for p in $wanted; do installs | grep -qx "$p" || fail "tools/$command does not install $p"; done
    for p in $unwanted; do ! installs | grep -qx "$p" || fail "tools/$command installs $p, which it does not need"; done
    grep -q "^cmake -S \. -B build .*$option" <<<"$calls" || fail "tools/$command does not configure with $option"
    echo "tools/$command installs $(installs | wc -l) packages and configures with $option"
done
# The newest by the version in the name, not by the letters: 10 after 9.
run test APT_NAMES="libweston-9-dev libweston-10-dev"
installs | grep -qx libweston-10-dev || fail "with libweston 9 and 10 to be had, tools/test installs $(installs | grep weston)"
echo "of libweston-9-dev and libweston-10-dev, tools/test installs libweston-10-dev"
run play
grep -qx started <<<"$calls" || fail "tools/play does not start the game"

run play INSTALLED=1
! grep -q '^apt-get' <<<"$calls" || fail "tools/play runs apt-get again with everything installed"
run play AS_UID=1000
grep -q '^sudo apt-get install' <<<"$calls" || fail "tools/play as a user installs without sudo"
echo "a second run installs nothing; a user installs through sudo"
