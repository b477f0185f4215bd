#!/usr/bin/env bash
# start EXE: makes the Wine prefix (WINEPREFIX) once and starts a wineserver that
# stays up between cases; install SETUP: the same in a fresh prefix, once the
# installer SETUP has run there silently; stop: ends that wineserver.
set -euo pipefail
step=$1
file=${2:-}

make_prefix() {
    echo "making the Wine prefix $WINEPREFIX"
    # Off the display: no window may wait for a click while the prefix is made.
    env -u DISPLAY wineboot --init </dev/null
    wineserver --wait
}

start_server() {
    # One left by an interrupted run would keep a new one from starting.
    wineserver --kill 2>/dev/null || true
    # Both leave processes running: they must not hold on to ctest's output.
    log=$WINEPREFIX/session.log
    wineserver --persistent </dev/null >"$log" 2>&1
    # Wine's own services, started now rather than in the first case.
    wineboot </dev/null >>"$log" 2>&1
    # Wine ends its desktop process (explorer.exe) a second after the last
    # program leaves the desktop, so each case would start it again, and the
    # first one RPC's services too: under load, with processes of higher
    # priority (browsers) beside, that put the program's window past the wait.
    # A console program waiting on a pipe that never ends keeps the desktop in
    # use for the session, as a desktop stays up on Windows; rundll32 with no
    # arguments makes a hidden window, which starts the desktop now.
    holder=$WINEPREFIX/desktop-holder
    rm -f "$holder"
    mkfifo "$holder"
    wine cmd.exe /c pause <>"$holder" >>"$log" 2>&1 &
    wine rundll32.exe </dev/null >>"$log" 2>&1
    echo "wineserver running for $WINEPREFIX, its desktop kept up"
}

if [ "$step" != stop ] && [ ! -f "$file" ]; then
    echo "no $file: run scripts/build-windows.sh and scripts/package-windows.sh first" >&2
    exit 1
fi
case $step in
start)
    [ -f "$WINEPREFIX/system.reg" ] || make_prefix
    start_server
    ;;
install)
    wineserver --kill 2>/dev/null || true
    rm -rf "$WINEPREFIX"
    make_prefix
    # The installer's own window, were /S not heeded, would keep it waiting:
    # the timeout says so.
    status=0
    env -u DISPLAY timeout 120 wine "$file" /S </dev/null || status=$?
    wineserver --wait
    [ "$status" -eq 0 ] || { echo "the installer ended with status $status" >&2; exit 1; }
    echo "installed $(basename "$file") silently"
    start_server
    ;;
stop)
    wineserver --kill || true
    ;;
*)
    echo "usage: $0 start EXE | install SETUP | stop" >&2
    exit 2
    ;;
esac
