#!/usr/bin/env bash
# Installs the game into a scratch folder, as a package would, builds the Debian package, and
# starts each installed copy headless for a few frames: they must find their own content, not
# the build's.
# Usage: installed_game.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs an installed program headless; its log must name its own resource folder.
play() {
  local program=$1 resources=$2
  local log="$scratch/log.txt"
  "$program" --headless --frames 10 --data-dir "$scratch/data" --screenshot "$scratch/shot.png" 2>"$log" ||
    { cat "$log" >&2; fail "$program exited $?"; }
  grep -qF "resources from $resources" "$log" || { cat "$log" >&2; fail "$program did not use $resources"; }
  [ -s "$scratch/shot.png" ] || fail "$program wrote no screenshot"
}

expect_files() {
  local root=$1
  for file in usr/bin/stickbrawl \
              usr/share/applications/org.stickbrawl.Stickbrawl.desktop \
              usr/share/metainfo/org.stickbrawl.Stickbrawl.metainfo.xml \
              usr/share/icons/hicolor/16x16/apps/stickbrawl.png \
              usr/share/icons/hicolor/256x256/apps/stickbrawl.png \
              usr/share/stickbrawl/resources/images/main/bg.jpg; do
    [ -e "$root/$file" ] || fail "$file is not installed"
  done
}

DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >/dev/null
expect_files "$scratch/root"
desktop-file-validate "$scratch/root/usr/share/applications/org.stickbrawl.Stickbrawl.desktop" ||
  fail "the desktop entry does not validate"
appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/org.stickbrawl.Stickbrawl.metainfo.xml" >/dev/null ||
  fail "the metainfo does not validate"
play "$scratch/root/usr/bin/stickbrawl" "$scratch/root/usr/share/stickbrawl/resources"

(cd "$build" && cpack -G DEB -B "$scratch/package" >/dev/null)
deb=$(ls "$scratch"/package/stickbrawl_*.deb)
[ "$(dpkg-deb -f "$deb" Package)" = stickbrawl ] || fail "the package is not named stickbrawl"
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || fail "the package does not depend on SDL"
dpkg-deb -x "$deb" "$scratch/unpacked"
expect_files "$scratch/unpacked"
play "$scratch/unpacked/usr/bin/stickbrawl" "$scratch/unpacked/usr/share/stickbrawl/resources"
echo "installed and packaged game both start"
