#!/usr/bin/env bash
# Takes docs/screenshot.png: the real program on a private virtual X server, its
# spin stopped with the torus half-stretched and slightly tilted, the window
# captured alone.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${1:-$root/docs/screenshot.png}
export LIBGL_ALWAYS_SOFTWARE=1

# Set up and build, then run the rest again inside its own X server.
if [ -z "${SCREENSHOT_INNER:-}" ]; then
    "$root/scripts/setup.sh"
    mkdir -p "$(dirname "$out")"
    SCREENSHOT_INNER=1 exec "$root/scripts/with-xvfb.sh" "$0" "$out"
fi

# Xvfb now and then refuses a connection made just after another client left:
# X commands get a few tries.
x() {
    for _ in $(seq 20); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}

window=
torus=
trap 'kill "$torus" 2>/dev/null || true' EXIT
for _ in 1 2 3; do
    "$root/build/torus" &
    torus=$!
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name '^Un tore en rotation$' 2>/dev/null | head -n1 || true)
        [ -n "$window" ] && break
        kill -0 "$torus" 2>/dev/null || break # refused by the server: start again
        sleep 0.1
    done
    [ -n "$window" ] && break
done
[ -n "$window" ] || { echo "no window titled 'Un tore en rotation' appeared" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'kill "$torus" 2>/dev/null || true; rm -rf "$tmp"' EXIT

# Waits until two captures in a row agree (the spin is stopped, the last key
# drawn) and leaves the picture in $tmp/b.xwd.
capture_still() {
    for _ in $(seq 100); do
        x xwd -silent -id "$window" -out "$tmp/a.xwd"
        sleep 0.1
        x xwd -silent -id "$window" -out "$tmp/b.xwd"
        cmp -s "$tmp/a.xwd" "$tmp/b.xwd" && return 0
    done
    echo "the picture never kept still" >&2
    exit 1
}

# Focus follows the pointer without a window manager. The spin stops wherever
# space finds it: start again until the torus is seen half-stretched and mostly
# from the front (its width in pixels says so), then tilt it a little.
x xdotool mousemove --window "$window" 200 100
for _ in $(seq 50); do
    x xdotool key space
    capture_still
    width=$(convert "xwd:$tmp/b.xwd" -trim -format '%w' info:)
    [ "$width" -ge 230 ] && [ "$width" -le 280 ] && break
    x xdotool key space
    sleep 0.0$((RANDOM % 9 + 1))
done
for _ in 1 2; do x xdotool key alt+Down; done
x xdotool key alt+Page_Up
capture_still
convert "xwd:$tmp/b.xwd" "$out"
echo "wrote $out"
