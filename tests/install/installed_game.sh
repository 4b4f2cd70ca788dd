#!/usr/bin/env bash
# Installs the game into a scratch folder, as a package would, builds the Debian package, and
# starts each installed copy headless for a few frames: they must find their own content, not
# the build's. The desktop entry, the metainfo and the package must pass their validators
# (desktop-file-validate, appstreamcli --pedantic, lintian) without an error or a warning.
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
  "$program" --verbose --headless --frames 10 --data-dir "$scratch/data" --screenshot "$scratch/shot.png" 2>"$log" ||
    { cat "$log" >&2; fail "$program exited $?"; }
  grep -qF "resources from $resources" "$log" || { cat "$log" >&2; fail "$program did not use $resources"; }
  [ -s "$scratch/shot.png" ] || fail "$program wrote no screenshot"
}

expect_files() {
  local root=$1
  for file in usr/games/stickbrawl \
              usr/share/applications/org.stickbrawl.Stickbrawl.desktop \
              usr/share/metainfo/org.stickbrawl.Stickbrawl.metainfo.xml \
              usr/share/icons/hicolor/16x16/apps/stickbrawl.png \
              usr/share/icons/hicolor/256x256/apps/stickbrawl.png \
              usr/share/man/man6/stickbrawl.6.gz \
              usr/share/doc/stickbrawl/copyright \
              usr/share/doc/stickbrawl/changelog.gz \
              usr/share/stickbrawl/resources/images/main/bg.jpg; do
    [ -e "$root/$file" ] || fail "$file is not installed"
  done
  # The system's fonts are where the package expects them, beside the unpacked files.
  [ -e "$root/usr/share/fonts" ] || ln -s /usr/share/fonts "$root/usr/share/fonts"
  # The fonts are the system's own: links that reach the very faces the build copied.
  local font
  for font in "$build"/resources/fonts/*.ttf "$build"/resources/fonts/*.otf; do
    local installed="$root/usr/share/stickbrawl/resources/fonts/$(basename "$font")"
    [ -L "$installed" ] || fail "$installed is no link to the system's font"
    # Relative: resolved from where the package puts it.
    local face
    face=$(realpath -m "/usr/share/stickbrawl/resources/fonts/$(readlink "$installed")")
    cmp -s "$face" "$font" || fail "$installed links to $face, not the face the build copied"
  done
}

# Every option --help lists is in the manual page.
expect_manual_lists_every_option() {
  local manual=$1 option text options
  # Read whole first: grep -q leaving a pipe early would fail the pipeline under pipefail.
  text=$(zcat "$manual" | sed 's/\\-/-/g')
  options=$("$build/stickbrawl" --help)
  for option in $(grep -o -- '--[a-z][a-z-]*' <<<"$options" | sort -u); do
    grep -q -- "$option" <<<"$text" || fail "the manual page does not describe $option"
  done
}

DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >/dev/null
expect_files "$scratch/root"
desktop-file-validate "$scratch/root/usr/share/applications/org.stickbrawl.Stickbrawl.desktop" ||
  fail "the desktop entry does not validate"
grep -qx "StartupWMClass=org.stickbrawl.Stickbrawl" "$scratch/root/usr/share/applications/org.stickbrawl.Stickbrawl.desktop" ||
  fail "the desktop entry does not name the window's class"
appstreamcli validate --pedantic --no-net "$scratch/root/usr/share/metainfo/org.stickbrawl.Stickbrawl.metainfo.xml" ||
  fail "the metainfo does not validate"
expect_manual_lists_every_option "$scratch/root/usr/share/man/man6/stickbrawl.6.gz"
play "$scratch/root/usr/games/stickbrawl" "$scratch/root/usr/share/stickbrawl/resources"

(cd "$build" && cpack -G DEB -B "$scratch/package" >/dev/null)
deb=$(ls "$scratch"/package/stickbrawl_*.deb)
[ "$(dpkg-deb -f "$deb" Package)" = stickbrawl ] || fail "the package is not named stickbrawl"
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || fail "the package does not depend on SDL"
dpkg-deb -x "$deb" "$scratch/unpacked"
expect_files "$scratch/unpacked"
lintian --fail-on error,warning "$deb" || fail "lintian finds fault with the package"
play "$scratch/unpacked/usr/games/stickbrawl" "$scratch/unpacked/usr/share/stickbrawl/resources"
echo "installed and packaged game both start"
