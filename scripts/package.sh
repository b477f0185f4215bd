#!/usr/bin/env bash
# Builds the Debian packages into build/packages/ (or DIR): the program torus,
# the viewer's shared library libglut-viewer1 and its development files
# libglut-viewer-dev. The build for them goes to build-package/: the viewer
# shared, installed under /usr, with Debian's usual hardening flags.
#   scripts/package.sh [--no-setup] [DIR]   --no-setup: the packages are installed
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
setup=1
if [ "${1:-}" = --no-setup ]; then
    setup=0
    shift
fi
out=${1:-$root/build/packages}
tree=$root/build-package

[ $setup -eq 1 ] && "$root/scripts/setup.sh"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(dpkg-buildflags --export=sh)"
werror=OFF
[ -n "${CI:-}" ] && werror=ON
cmake -S "$root" -B "$tree" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DBUILD_SHARED_LIBS=ON -DTORUS_WARNINGS_AS_ERRORS=$werror >/dev/null
cmake --build "$tree" -j"$(nproc)"
rm -rf "$out"
mkdir -p "$out"
(cd "$tree" && cpack -G DEB -B "$out")
rm -rf "$out/_CPack_Packages"
ls -l "$out"/*.deb
