#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12, then
# configures and builds into build/. Sourced by demo.sh and test.sh.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  freeglut3-dev libgl1-mesa-dev libgl1-mesa-dri libglu1-mesa-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libx11-dev libxtst-dev
  valgrind time
  xvfb xauth xdotool x11-apps x11-utils imagemagick
  openbox icewm weston xwayland
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
werror=OFF
[ -n "${CI:-}" ] && werror=ON
cmake -S "$root" -B "$root/build" -DTORUS_WARNINGS_AS_ERRORS=$werror >/dev/null
cmake --build "$root/build" -j"$(nproc)"
