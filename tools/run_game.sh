#!/usr/bin/env bash
# Starts the built game for ./play: in the window when there is a display; without one, a few
# seconds headless with a screenshot (a replay plays to its own end). What only prints (the
# help, the version) and the autoplayer, which runs headless on its own, start as asked.
# Usage: run_game.sh GAME [ARGS...]
set -euo pipefail
game=$1
shift
for arg in "$@"; do
  case "$arg" in
    --autoplay | --help | -h | --version) exec "$game" "$@" ;;
  esac
done
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then exec "$game" "$@"; fi
shot="$PWD/build/release/screenshot.png"
for arg in "$@"; do
  if [ "$arg" = --replay ]; then
    "$game" --headless --screenshot "$shot" "$@"
    echo "No display: played the replay headless. Screenshot: $shot"
    exit 0
  fi
done
"$game" --headless --frames 180 --screenshot "$shot" "$@"
echo "No display: played 3 seconds headless. Screenshot: $shot"
