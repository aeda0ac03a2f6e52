#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamblo II developers
# SPDX-License-Identifier: MIT
# Builds the Debian package twice, from two copies of the source into two build folders with different
# paths, time zones and locales, and checks that both packages are the same byte for byte; then checks
# the package's fields, that what dpkg unpacks is what the install puts, and what Debian's own tools
# say of it: lintian, hardening-check and man. Usage: deb_test.sh SOURCE_DIR
set -euo pipefail
src=$1

# Run on a private X server by the test itself: the program EXE under strace into TRACE, until the
# first frame of its window is on the screen, that is until the title's yellow is.
if [ "$src" = --faces ]; then
    exe=$2 trace=$3
    strace -f -qq -e trace=open,openat -o "$trace" "$exe" &
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tamblo II$' | head -n1) || true
    [ -n "$window" ] || { echo "FAIL: the packaged program showed no window" >&2; exit 1; }
    for _ in $(seq 100); do
        import -window "$window" -crop 632x80+0+0 -depth 8 txt:- | grep -q '#FFFF00' && break
        sleep 0.1
    done
    kill -TERM "$(xdotool getwindowpid "$window")"
    wait
    exit 0
fi

for tool in lintian hardening-check man strace xdotool import; do
    command -v "$tool" >/dev/null || { echo "SKIP: no $tool here (tools/test installs it)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# dpkg-buildpackage builds under this umask too; CPack takes the modes of its own folders from it.
umask 022
export SOURCE_DATE_EPOCH=1766016000

# The second copy holds the tracked files at another, deeper path.
copy=$work/elsewhere/deeper/source
mkdir -p "$copy"
if git -C "$src" rev-parse --git-dir >/dev/null 2>&1; then
    git -C "$src" ls-files -z | tar -C "$src" --null -T - -cf - | tar -C "$copy" -xf -
else
    copy=$src
fi

package() {  # package SOURCE BUILD
    mkdir -p "$(dirname "$2")"
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >"$2.log"
    cmake --build "$2" >>"$2.log"
    (cd "$2" && cpack -G DEB >>"$2.log" 2>&1)
}
TZ=UTC LC_ALL=C.UTF-8 package "$src" "$work/a"
TZ=XYZ-13 LC_ALL=C package "$copy" "$work/b/build"
debs=("$work"/a/*.deb)
[ ${#debs[@]} -eq 1 ] || fail "cpack made ${#debs[@]} packages"
deb=${debs[0]}
other=$work/b/build/$(basename "$deb")
if ! cmp "$deb" "$other"; then
    for d in "$deb" "$other"; do mkdir -p "$d.x" && (cd "$d.x" && ar x "$d"); done
    for m in $(ar t "$deb"); do cmp "$deb.x/$m" "$other.x/$m" || true; done
    fail "two builds of the same source gave different packages"
fi
echo "reproducible: two builds give the same $(basename "$deb"), sha256 $(sha256sum "$deb" | cut -c1-16)…"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tamblo2 ] || fail "Package is $(field Package)"
[ "$(field Section)" = games ] || fail "Section is $(field Section)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is $(field Architecture)"
depends=$(field Depends)
echo "Depends: $depends"
# Versioned library dependencies come only from dpkg-shlibdeps reading the binary: each library it
# links, by the name of the package that this release has it in (libqt6core6, or libqt6core6t64).
built=$work/a/tamblo2
# The package of the library that the program loads by the name LIB. dpkg knows each file by the path
# its package gave, /lib or /usr/lib, which the other reaches too on a merged /usr.
owner() {
    local path p
    path=$(ldd "$built" | awk -v lib="$1" '$1 == lib { print $3 }')
    for p in "$path" "$(realpath "$path")" "${path#/usr}" "/usr${path#/usr}"; do
        dpkg -S "$p" 2>/dev/null | cut -d: -f1 && return
    done
    fail "no package has $1 ($path)"
}
for lib in $(readelf -d "$built" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    package=$(owner "$lib")
    [[ ", $depends" == *", $package (>= "* ]] || fail "Depends lacks a versioned $package, whose $lib the program links"
done
# Qt's private API holds only for the Qt it was built with: the package pins that Qt where the build
# took the private path (Qt's symbols files give its private symbols the pin), and nowhere else.
pin=$(grep -o 'qt6-base-abi ([^)]*)' <<<"$depends" || true)
if grep -Eqi '^TAMBLO_WAKE_QT_BRIDGE:[A-Z]+=(1|on|true|yes|y)$' "$work/a/CMakeCache.txt"; then
    qt=$(dpkg-query -W -f='${Version}' "$(owner libQt6Core.so.6)")
    [ "$pin" = "qt6-base-abi (= ${qt%%[-+]*})" ] || fail "built on Qt's private API, yet the pin is '$pin', not to Qt ${qt%%[-+]*}"
    echo "pinned to the Qt it was built with, whose private API it reads: $pin"
else
    [ -z "$pin" ] || fail "built on Qt's public API alone, yet pinned: $pin"
    echo "no pin to one Qt: the program reads none of Qt's private API"
fi
# The fonts and the Wayland plugin, which no linked library names, as tools/packages lists them.
listed() { bash "$src/tools/install-packages" --list "$1"; }
for package in $(listed deb); do
    # Where the release keeps the name only for a transitional package, the package it brings in.
    if dpkg-query -W -f='${binary:Summary}' "$package" | grep -q transitional; then
        package=$(dpkg-query -W -f='${Depends}' "$package" | sed 's/[ ,].*//')
    fi
    [[ ", $depends," == *", $package,"* ]] || fail "Depends lacks $package, which tools/packages lists for it"
done
recommends=$(listed deb-recommends | paste -sd, | sed 's/,/, /g')
[ "$(field Recommends)" = "$recommends" ] || fail "Recommends is '$(field Recommends)', not '$recommends'"

dpkg-deb -c "$deb" | awk '$2 != "root/root" { bad = 1; print } END { exit bad }' || fail "files not owned by root"
dpkg -x "$deb" "$work/root"
dpkg-deb -e "$deb" "$work/control"
(cd "$work/root" && md5sum --quiet -c "$work/control/md5sums") || fail "md5sums do not match the files"

# The package holds exactly the stripped install, with the same modes.
DESTDIR=$work/install cmake --install "$work/a" --prefix /usr --strip >/dev/null
tree() { (cd "$1" && find . -mindepth 1 -printf '%M %p\n' | LC_ALL=C sort); }
diff <(tree "$work/install") <(tree "$work/root") || fail "the package's tree differs from the install's"
diff -r "$work/install" "$work/root" || fail "the package's files differ from the install's"
exe=$work/root/usr/games/tamblo2
file -b "$exe" | grep -q 'ELF.*, BuildID\[sha1\]=.*, stripped$' || fail "$(file -b "$exe")"
if readelf -d "$exe" | grep -Eq 'RPATH|RUNPATH'; then fail "the program carries a library search path"; fi
if ldd "$exe" | grep -q 'not found'; then fail "$(ldd "$exe" | grep 'not found')"; fi
echo "the package unpacks to the install's $(find "$work/root" -type f | wc -l) files"

# A clean install draws what this machine draws: every face the window draws with is a file of a
# package that the .deb depends on. The packaged program shows its window, and the font files it opens
# are, through fontconfig, the faces it draws with.
mkdir -m 700 "$work/home" "$work/runtime"
env -u WAYLAND_DISPLAY HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb \
    "$src/tools/with-xvfb" bash "$0" --faces "$exe" "$work/faces.trace"
mapfile -t faces < <(grep -v ' = -1 ' "$work/faces.trace" | grep -oE '"[^"]+\.(ttf|otf|ttc|pfb|pcf(\.gz)?)"' \
    | tr -d '"' | sort -u)
((${#faces[@]})) || fail "the program opened no font file"
for face in "${faces[@]}"; do
    owner=$(dpkg -S "$(realpath "$face")" | cut -d: -f1)
    [[ ", $depends," == *", $owner"[\ ,]* ]] || fail "$face, of $owner, which the package does not depend on"
    echo "the window draws with $face, of $owner"
done

lintian -I --pedantic --fail-on error,warning "$deb" 2>&1 | tee "$work/lintian" \
    || fail "lintian found errors or warnings"
echo "lintian --pedantic: no error, no warning, $(grep -c '^[IPX]:' "$work/lintian" || true) other tags"
# The control-flow marks come with the release's start files, not with the program's build: Debian
# 12's glibc start files carry no CET note, so nothing linked on it is marked for control-flow
# protection; Debian 13's hardening-check also looks for branch protection, which its own programs do
# not pass on amd64. Where the release's own /usr/bin/ls fails one of them, no program linked here can
# pass it, and it is not asked. That the code has the control-flow protection shows at main's entry in
# the unstripped build.
declare -A option=([Control flow integrity]=--nocfprotection [Branch Protection]=--nobranchprotection)
skip=()
while IFS=: read -r check result; do
    check=${check# }
    if [ -n "${option[$check]:-}" ] && [[ $result == " no"* ]]; then
        skip+=("${option[$check]}")
        echo "hardening-check: not asked for '$check', which /usr/bin/ls fails too"
    fi
done < <(hardening-check /usr/bin/ls || true)
hardening-check "${skip[@]}" "$exe" || fail "hardening-check"
objdump -d --disassemble=main "$work/a/tamblo2" | grep -A1 '<main>:' | grep -q endbr64 \
    || fail "main does not start with endbr64: not built with -fcf-protection"
warnings=$(MANWIDTH=80 man --warnings -l "$work/root/usr/share/man/man6/tamblo2.6.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man --warnings: $warnings"
echo "man renders tamblo2(6) without warnings"
