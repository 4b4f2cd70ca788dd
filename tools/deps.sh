#!/usr/bin/env bash
# Installs the Debian packages the build needs, once. Sourced by ./play and ./check.
# As root it installs what is missing; otherwise it prints the one command to run and stops.
stickbrawl_packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libpng-dev libtinyxml2-dev libgtest-dev libgmock-dev libbenchmark-dev
  openjdk-17-jdk-headless
  libcairo2-dev libfreetype-dev libmp3lame-dev fonts-dejavu-core
  clang libclang-rt-14-dev
  libjpeg62-turbo-dev fonts-bebas-neue fonts-courier-prime fonts-beteckna
  dpkg-dev file desktop-file-utils appstream
  # OpenGL with no display (Mesa), for the test of a window drawn by SDL's OpenGL renderer
  libegl-mesa0 libgl1-mesa-dri
)

stickbrawl_install_deps() {
  local missing=()
  local pkg
  for pkg in "${stickbrawl_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Install them with:"
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
    return 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q && apt-get install -y -q --no-install-recommends "${missing[@]}"
}
