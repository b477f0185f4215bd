#!/usr/bin/env bash
# Installs what building, running, testing and packaging need on Debian 12 or
# 13 (the names below exist in both), then
# configures and builds into build/. Sourced by demo.sh and test.sh.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  libglut-dev libgl1-mesa-dev libgl1-mesa-dri libglu1-mesa-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libx11-dev libxtst-dev libpng-dev libglfw3-dev libsdl2-dev
  valgrind time
  xvfb xauth xdotool x11-apps x11-utils imagemagick
  dpkg-dev file lintian desktop-file-utils man-db
  openbox icewm weston xwayland
  python3 python3-opengl python3-pyglfw python3-sdl2 python3-venv python3-pip flit
)

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-packages.sh" "${packages[@]}"
werror=OFF
[ -n "${CI:-}" ] && werror=ON
cmake -S "$root" -B "$root/build" -DTORUS_WARNINGS_AS_ERRORS=$werror >/dev/null
cmake --build "$root/build" -j"$(nproc)"
