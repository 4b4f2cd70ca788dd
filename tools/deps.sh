#!/usr/bin/env bash
# Installs the Debian packages a build needs, once. Sourced by ./play and ./check.
# As root it installs what is missing; otherwise it prints the one command to run and stops.

# What a player's build needs: the compiler, the game's libraries, and what the content
# generator draws, sets and encodes with. Nothing else goes here.
stickbrawl_player_packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libpng-dev libtinyxml2-dev
  libcairo2-dev libfreetype-dev libmp3lame-dev libjpeg62-turbo-dev
  fonts-dejavu-core fonts-bebas-neue
  # the online leaderboard's client in the game: HTTP and JSON
  libcpp-httplib-dev nlohmann-json3-dev
)

# What ./check needs on top: the test and benchmark libraries, the JDK the JNI library is
# tested against, clang for the fuzzers, and the tools the package and its files are checked with.
stickbrawl_check_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  openjdk-17-jdk-headless
  clang libclang-rt-14-dev
  dpkg-dev file desktop-file-utils appstream lintian
  # OpenGL with no display (Mesa), for the test of a window drawn by SDL's OpenGL renderer
  libegl-mesa0 libgl1-mesa-dri
  # the online leaderboard's server (server/), and for its tests a throwaway PostgreSQL and a
  # headless browser
  libpqxx-dev
  postgresql chromium
)

# stickbrawl_install_deps player|check
stickbrawl_install_deps() {
  local wanted=("${stickbrawl_player_packages[@]}")
  [ "${1:-check}" = check ] && wanted+=("${stickbrawl_check_packages[@]}")
  local missing=()
  local pkg
  for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Install them with:"
    echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}"
    return 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q && apt-get install -y -q --no-install-recommends "${missing[@]}"
}
