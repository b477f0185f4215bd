#!/usr/bin/env bash
# Sets up, builds and runs every test on a private virtual X server, the
# Windows build's under Wine among them (-LE windows leaves those out).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build-windows.sh"
"$root/scripts/package-windows.sh"
cmake -S "$root" -B "$root/build" -DTORUS_WINDOWS_TESTS=ON >/dev/null
cmake --build "$root/build" -j"$(nproc)"
"$root/scripts/with-xvfb.sh" ctest --test-dir "$root/build" --output-on-failure "$@"
