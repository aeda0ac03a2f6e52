#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamblo II developers
# SPDX-License-Identifier: MIT
# Installs the build into a staging prefix and checks the tree, the desktop entry, the icons and the
# software-centre metadata, with the desktop's own validators failing on any complaint.
# Usage: installed_files_test.sh BUILD_DIR SOURCE_DIR VERSION APP_ID BINDIR LOCPATH LOCALE
# (LOCPATH and LOCALE: a locale that is not C, in which LANGUAGE chooses the language)
set -euo pipefail
build=$1 src=$2 version=$3 id=$4 bindir=$5 locpath=$6 locale=$7
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
cd "$stage"

expected=$(LC_ALL=C sort <<EOF
./usr/$bindir/tamblo2
./usr/share/applications/$id.desktop
./usr/share/doc/tamblo2/changelog.gz
./usr/share/doc/tamblo2/copyright
./usr/share/icons/hicolor/16x16/apps/$id.png
./usr/share/icons/hicolor/32x32/apps/$id.png
./usr/share/icons/hicolor/48x48/apps/$id.png
./usr/share/locale/de/LC_MESSAGES/tamblo2.mo
./usr/share/locale/es/LC_MESSAGES/tamblo2.mo
./usr/share/locale/fr/LC_MESSAGES/tamblo2.mo
./usr/share/man/man6/tamblo2.6.gz
./usr/share/metainfo/$id.metainfo.xml
EOF
)
actual=$(find . -type f -o -type l | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "installed files differ from the expected tree:
$(diff <(echo "$expected") <(echo "$actual"))"

desktop=usr/share/applications/$id.desktop
metainfo=usr/share/metainfo/$id.metainfo.xml

# desktop-file-validate exits 0 on warnings: any output at all is a complaint.
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
echo "desktop-file-validate: no errors, no warnings"
# Any complaint at all, pedantic ones too, is one: appstreamcli's exit status counts errors and warnings only.
out=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
! grep -q '^[EWIP]: ' <<<"$out" || fail "appstreamcli validate: $out"
echo "appstreamcli validate --pedantic: no complaint ($(appstreamcli --version))"

key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Name)" = "Tamblo II" ] || fail "Name is '$(key Name)'"
[ "$(key Categories)" = "Game;LogicGame;" ] || fail "Categories is '$(key Categories)'"
[ -n "$(key Comment)" ] || fail "no Comment"
[ "$(key Icon)" = "$id" ] || fail "Icon is '$(key Icon)', not the application id"
exe=$(key Exec | cut -d' ' -f1)
[ -x "usr/$bindir/$exe" ] || fail "Exec names '$exe', which is not an installed program"
[ "$(key StartupWMClass)" = "$exe" ] || fail "StartupWMClass is '$(key StartupWMClass)'"

# The launcher icons are the images built into the program, at the size their folder says.
for size in 16 32 48; do
    icon=usr/share/icons/hicolor/${size}x$size/apps/$id.png
    cmp -s "$icon" "$src/ui/icons/tamblo2-$size.png" || fail "$icon is not ui/icons/tamblo2-$size.png"
    file "$icon" | grep -q "PNG image data, $size x $size," || fail "$icon: $(file -b "$icon")"
done

grep -q "<id>$id</id>" "$metainfo" || fail "metainfo id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "metainfo launchable"
grep -q "<binary>$exe</binary>" "$metainfo" || fail "metainfo does not provide $exe"
grep -q '<content_rating type="oars-1.1"' "$metainfo" || fail "no content rating"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "the metainfo names no MIT licence"
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)
[ "$newest" = "$version" ] || fail "the newest release in the metainfo is '$newest', the project is $version"
echo "installed tree, desktop entry, icons and metadata are right"

# The installed program finds its catalogues from where it stands: its --help in German is the
# catalogue's own translation of the English one.
if [ ! -d "$locpath/$locale" ]; then
    echo "not checked: the German --help, for want of the test locale (package locales, which tools/test installs)"
    exit 0
fi
english=$(LANGUAGE= LC_ALL=C "usr/$bindir/tamblo2" --help; echo .)
german=$(LOCPATH=$locpath LANGUAGE=de LC_ALL=$locale "usr/$bindir/tamblo2" --help; echo .)
catalogue=$(LOCPATH=$locpath TEXTDOMAINDIR=usr/share/locale LANGUAGE=de LC_ALL=$locale gettext -d tamblo2 "${english%.}"; echo .)
[ "$german" != "$english" ] || fail "the installed program's --help is English with LANGUAGE=de"
[ "$german" = "$catalogue" ] || fail "the installed program's German --help is not the catalogue's:
$(diff <(echo "$catalogue") <(echo "$german"))"
echo "the installed program speaks German from share/locale"
