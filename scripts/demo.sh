#!/usr/bin/env bash
# Sets up, builds and opens the demo on this display.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
exec "$root/build/torus" "$@"
