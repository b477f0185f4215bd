#!/usr/bin/env bash
# Sets up, builds and runs every test on a private virtual X server.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/with-xvfb.sh" ctest --test-dir "$root/build" --output-on-failure "$@"
