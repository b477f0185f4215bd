#!/usr/bin/env bash
# start EXE: makes the Wine prefix (WINEPREFIX) once and starts a wineserver that
# stays up between cases; stop: ends that wineserver.
set -euo pipefail
step=$1
exe=${2:-}
case $step in
start)
    if [ ! -f "$exe" ]; then
        echo "no Windows build at $exe: run scripts/build-windows.sh first" >&2
        exit 1
    fi
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "making the Wine prefix $WINEPREFIX (once)"
        # Off the display: no window may wait for a click while the prefix is made.
        env -u DISPLAY wineboot --init </dev/null
        wineserver --wait
    fi
    # One left by an interrupted run would keep a new one from starting.
    wineserver --kill 2>/dev/null || true
    # Both leave processes running: they must not hold on to ctest's output.
    log=$WINEPREFIX/session.log
    wineserver --persistent </dev/null >"$log" 2>&1
    # Wine's own services, started now rather than in the first case.
    wineboot </dev/null >>"$log" 2>&1
    echo "wineserver running for $WINEPREFIX"
    ;;
stop)
    wineserver --kill || true
    ;;
*)
    echo "usage: $0 start EXE | stop" >&2
    exit 2
    ;;
esac
