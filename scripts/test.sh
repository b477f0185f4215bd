#!/usr/bin/env bash
# Sets up, builds and runs every test on a private virtual X server, kept from
# resetting between test processes (a reset briefly refuses new connections).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
export LIBGL_ALWAYS_SOFTWARE=1
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" \
  ctest --test-dir "$root/build" --output-on-failure "$@"
