#!/usr/bin/env bash
# Sets up, builds and runs every test on a private virtual X server, the
# Windows build's under Wine among them (-LE windows leaves those out) and the
# web page's in headless Chromium (-LE web).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build-windows.sh"
"$root/scripts/package-windows.sh"
"$root/scripts/build-web.sh"
cmake -S "$root" -B "$root/build" -DTORUS_WINDOWS_TESTS=ON -DTORUS_WEB_TESTS=ON >/dev/null
cmake --build "$root/build" -j"$(nproc)"
"$root/scripts/with-xvfb.sh" ctest --test-dir "$root/build" --output-on-failure "$@"
