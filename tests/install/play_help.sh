#!/usr/bin/env bash
# ./play with only a question for the game (--help, -h, --version) and no display prints the
# answer and nothing else: no headless run, no screenshot.
# Usage: play_help.sh GAME
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$here/tools/run_game.sh" "$game" --help)
grep -q '^Usage: stickbrawl' <<<"$out" || { echo "FAIL: no help printed:" >&2; echo "$out" >&2; exit 1; }
if grep -q 'No display' <<<"$out"; then echo "FAIL: played after the help:" >&2; echo "$out" >&2; exit 1; fi
[ ! -e build ] || { echo "FAIL: wrote a screenshot" >&2; exit 1; }
