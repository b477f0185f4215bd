#!/usr/bin/env bash
# Builds the demo for 64-bit Windows: build-windows/torus.exe, one console
# program with freeglut and the compiler's runtime linked in. Installs what is
# missing (Debian 12: MinGW-w64, and Wine to run it), and the first time builds
# freeglut for Windows from the source package Debian ships, kept in
# build-windows/freeglut/.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=$root/build-windows
freeglut=$out/freeglut
toolchain=$root/cmake/mingw-w64-x86_64.cmake

"$root/scripts/install-packages.sh" g++-mingw-w64-x86-64 cmake make wine wine64

# Debian's source package, through an apt configuration of our own: deb-src
# entries for the machine's archives, lists and cache under build-windows/, so
# the machine's apt set-up is neither read for sources nor changed.
fetch_freeglut_source() {
  local apt=$freeglut/apt
  rm -rf "$apt" "$freeglut/source"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$freeglut/source"
  # deb822 files (Debian 12's own) and one-line .list files alike.
  mkdir -p "$apt/sources.list.d"
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    if [ -f "$file" ]; then
      sed 's/^Types:.*/Types: deb-src/' "$file" >"$apt/sources.list.d/$(basename "$file")"
    fi
  done
  : >"$apt/sources.list"
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    if [ -f "$file" ]; then
      sed -n 's/^deb /deb-src /p' "$file" >>"$apt/sources.list"
    fi
  done
  local options=(-o Dir::Etc::SourceList="$apt/sources.list"
    -o Dir::Etc::SourceParts="$apt/sources.list.d" -o Dir::State::Lists="$apt/lists"
    -o Dir::Cache="$apt/cache" -o APT::Sandbox::User="$(id -un)")
  apt-get "${options[@]}" update -qq
  # The upstream tarball alone is what the build needs (the archive may lack a
  # revision's other files); checked against the archive's signed index on the way.
  (cd "$freeglut/source" && apt-get "${options[@]}" source --download-only --tar-only -qq freeglut)
}

build_freeglut() {
  fetch_freeglut_source
  local tarballs=("$freeglut"/source/freeglut_3.4*.orig.tar.*)
  if [ ! -f "${tarballs[0]}" ]; then
    echo "Debian's archive offers no freeglut 3.4 source:" "$freeglut"/source/* >&2
    exit 1
  fi
  tar -xf "${tarballs[0]}" -C "$freeglut/source"
  local sources=("$freeglut"/source/freeglut-3.4*/)
  rm -rf "$freeglut/build" "$freeglut/install"
  # Static, and installed as GLUT (GL/glut.h, libglut.a) as on Linux; its own
  # warnings are not ours to read.
  cmake -S "${sources[0]}" -B "$freeglut/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$freeglut/install" \
    -DFREEGLUT_BUILD_SHARED_LIBS=OFF -DFREEGLUT_BUILD_STATIC_LIBS=ON \
    -DFREEGLUT_BUILD_DEMOS=OFF -DFREEGLUT_REPLACE_GLUT=ON -DCMAKE_C_FLAGS=-w >/dev/null
  cmake --build "$freeglut/build" -j2 >/dev/null
  cmake --install "$freeglut/build" >/dev/null
}

if [ ! -f "$freeglut/install/lib/libglut.a" ] || [ ! -f "$freeglut/install/include/GL/glut.h" ]; then
  echo "Building freeglut for Windows (once) in $freeglut"
  build_freeglut
fi

werror=OFF
[ -n "${CI:-}" ] && werror=ON
cd "$root"
cmake --preset windows-mingw -DTORUS_WARNINGS_AS_ERRORS=$werror >/dev/null
cmake --build --preset windows-mingw
echo "built $out/torus.exe"
