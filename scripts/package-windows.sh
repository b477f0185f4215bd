#!/usr/bin/env bash
# Makes the Windows downloads from build-windows/ (scripts/build-windows.sh
# first) into build-windows/packages/:
#   torus-VERSION-win64.zip               torus.exe and controls.txt
#   torus-VERSION-win64-setup.exe         the installer (NSIS, 64-bit)
#   glut-viewer-VERSION-win64-mingw.zip   the viewer for MinGW-w64 projects: header,
#                                         static library, CMake package, pkg-config file
# Installs what is missing (Debian 12 or 13: nsis, zip, and unzip for the tests).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build-windows
out=$build/packages
nsh=$build/packaging/windows/installer.nsh

"$root/scripts/install-packages.sh" nsis zip unzip binutils cmake
if [ ! -f "$build/torus.exe" ] || [ ! -f "$nsh" ]; then
    echo "no Windows build in $build: run scripts/build-windows.sh first" >&2
    exit 1
fi
version=$(sed -n 's/^!define VERSION "\(.*\)"$/\1/p' "$nsh")

rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The controls, as the README lists them, for Notepad (UTF-8 with a byte-order
# mark, CRLF line ends).
controls() {
    printf '\xef\xbb\xbf'
    {
        echo "Un tore en rotation $version"
        echo
        # The section's first table, one line per row (as the web page lists it).
        awk -v section=Controls -v format=text -f "$root/packaging/controls_table.awk" "$root/README.md"
        echo
        echo "The window opens beside a console window, which shows GLUT's messages;"
        echo "closing either ends the program."
    } | sed 's/$/\r/'
}

# The program alone, in a folder of its own once unpacked.
program=$work/torus-$version-win64
mkdir -p "$program"
cp "$build/torus.exe" "$program/"
controls >"$program/controls.txt"
grep -q 'Quitter' "$program/controls.txt" || { echo "no controls found in README.md" >&2; exit 1; }
(cd "$work" && zip -qr -X "$out/torus-$version-win64.zip" "torus-$version-win64")

makensis -V2 -DBUILD_NSH="$nsh" -DSTAGE="$program" \
    -DOUTFILE="$out/torus-$version-win64-setup.exe" "$root/packaging/windows/torus.nsi"

# The viewer as its CMake install gives it, relocatable: the CMake package and
# the pkg-config file find the other files relative to themselves.
viewer=$work/glut-viewer-$version-win64-mingw
cmake --install "$build" --component viewer_development --prefix "$viewer" >/dev/null
# shellcheck disable=SC2016 # pkg-config's own variable, written as it is
sed -i 's|^prefix=.*|prefix=${pcfiledir}/../..|' "$viewer/lib/pkgconfig/glut-viewer.pc"
(cd "$work" && zip -qr -X "$out/glut-viewer-$version-win64-mingw.zip" "glut-viewer-$version-win64-mingw")

ls -l "$out"
