#!/usr/bin/env bash
# Builds the project with AddressSanitizer (leak checking on) and
# UndefinedBehaviorSanitizer into build-asan/, then runs every test there on a
# private virtual X server. Any sanitizer report fails the run.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh" # packages, and the regular build
werror=OFF
[ -n "${CI:-}" ] && werror=ON
cmake -S "$root" -B "$root/build-asan" -DTORUS_SANITIZE=ON -DTORUS_WARNINGS_AS_ERRORS=$werror \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$root/scripts/run-sanitized.sh" >/dev/null
cmake --build "$root/build-asan" -j"$(nproc)"
"$root/scripts/with-xvfb.sh" ctest --test-dir "$root/build-asan" --output-on-failure "$@"
