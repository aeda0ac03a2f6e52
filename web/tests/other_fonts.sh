#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamblo II developers
# SPDX-License-Identifier: MIT
# The page's fonts made on a machine that has Liberation 1.x too, whose files have the names of
# liberation2's in a folder that sorts first: they must still be the desktop's faces with their licence,
# the same files as the site's. Liberation 1.x is laid over /usr/share/fonts in a mount namespace of
# this test's own, as installing it would put it, from the package that tools/web --tests unpacks.
# Usage: other_fonts.sh PYTHON FONTS_PY WEB_BUILD
set -euo pipefail
python=$1 fonts_py=$2 build=$3
other=$build/fixtures/fonts-liberation/usr/share/fonts
if [ ! -f "$build/web/work/fonts.tsv" ] || [ ! -d "$other" ]; then
    echo "SKIP: no site or no Liberation 1.x fixture in $build (tools/web --tests makes both)"
    exit 77
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mkdir "$out/site"

make_fonts='ls /usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf >/dev/null && exec "$@"'
if dpkg-query -W -f='${db:Status-Status}' fonts-liberation 2>/dev/null | grep -qx installed; then
    run=(sh -c "$make_fonts" sh)
elif unshare --mount true 2>/dev/null; then
    run=(unshare --mount -- sh -c "mount -t overlay overlay -o lowerdir=$other:/usr/share/fonts /usr/share/fonts && $make_fonts" sh)
elif unshare --user --map-root-user --mount true 2>/dev/null; then
    run=(unshare --user --map-root-user --mount -- sh -c "mount -t overlay overlay -o lowerdir=$other:/usr/share/fonts /usr/share/fonts && $make_fonts" sh)
else
    echo "SKIP: no mount namespace can be made here to lay Liberation 1.x over /usr/share/fonts"
    exit 77
fi
"${run[@]}" "$python" "$fonts_py" "$build/web/work/fonts.tsv" "$out/site" "$out/fonts.css"

diff -r "$build/site/fonts" "$out/site/fonts"
diff "$build/web/work/fonts.css" "$out/fonts.css"
for licence in "$out"/site/fonts/*.txt; do
    grep -q "The goals of the Open Font License (OFL)" "$licence" || { echo "no OFL in $licence"; exit 1; }
done
echo "with Liberation 1.x present, the same fonts and licences as the site's"
