#!/usr/bin/env bash
# A player's build (./play) configures with no JDK, GoogleTest, Google Benchmark or clang on the
# machine, plans the game and its content only, and its set-up installs none of them.
# Usage: player_build.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

source "$source_dir/tools/deps.sh"
for package in "${stickbrawl_player_packages[@]}"; do
  case $package in
    openjdk*|clang*|libclang*|libgtest*|libgmock*|libbenchmark*) fail "a player's set-up installs $package";;
  esac
done

# As on a machine without them: any lookup of the developer's packages fails the configure.
cmake -S "$source_dir" -B "$scratch/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTICKBRAWL_PLAYER_BUILD=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_JNI=ON -DCMAKE_DISABLE_FIND_PACKAGE_Java=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$scratch/configure.log" 2>&1 ||
  { cat "$scratch/configure.log" >&2; fail "the player's build does not configure without the developer's packages"; }
grep -q -- '-fsanitize=fuzzer\|clang' "$scratch/build/build.ninja" && fail "the player's build uses clang"

targets=$(ninja -C "$scratch/build" -t targets all | cut -d: -f1)
for wanted in stickbrawl resources; do
  grep -qx "$wanted" <<<"$targets" || fail "the player's build does not build $wanted"
done
for unwanted in engine_tests game_tests platform_tests stickbrawl_jni balance_run sprite_bench; do
  grep -qx "$unwanted" <<<"$targets" && fail "the player's build builds $unwanted"
done
echo "the player's build needs no developer packages and builds only the game and its content"
