#!/usr/bin/env bash
# Runs a command on a private virtual X server with Mesa's software renderer.
# -noreset: without it the server resets whenever its last client leaves (after
# every test process) and briefly refuses new connections.
set -euo pipefail
export LIBGL_ALWAYS_SOFTWARE=1
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" "$@"
