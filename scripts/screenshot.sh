#!/usr/bin/env bash
# Takes docs/screenshot.png: the real program on a private virtual X server, its
# spin stopped with the torus half-stretched and slightly tilted, the window
# captured alone.
#   scripts/screenshot.sh [FILE]        the screenshot (default docs/screenshot.png)
#   scripts/screenshot.sh --icon [DIR]  the program's icon instead: the torus seen
#                                       as a ring, on transparent ground, one
#                                       torus-N.png per size (default packaging/icons)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
what=screenshot
if [ "${1:-}" = --icon ]; then
    what=icon
    shift
    out=${1:-$root/packaging/icons}
else
    out=${1:-$root/docs/screenshot.png}
fi
# The sizes the packages install into the hicolor theme and the program embeds.
icon_sizes=(16 24 32 48 64 128 256)
export LIBGL_ALWAYS_SOFTWARE=1

# Set up and build, then run the rest again inside its own X server.
if [ -z "${SCREENSHOT_INNER:-}" ]; then
    "$root/scripts/setup.sh"
    if [ $what = icon ]; then mkdir -p "$out"; else mkdir -p "$(dirname "$out")"; fi
    out=$(cd "$(dirname "$out")" && pwd)/$(basename "$out")
    args=("$out")
    [ $what = icon ] && args=(--icon "$out")
    SCREENSHOT_INNER=1 exec "$root/scripts/with-xvfb.sh" "$0" "${args[@]}"
fi

# The icon is taken in a square window large enough for its biggest size.
program=("$root/build/torus")
[ $what = icon ] && program+=(-geometry 320x320)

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
    "${program[@]}" &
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

# Focus follows the pointer without a window manager.
x xdotool mousemove --window "$window" 100 100

# Stops the spin, starting it again until the torus's trimmed size passes the
# test given: "wide MIN MAX" (its width in pixels in range) or "round" (as
# wide as high, give or take 3 pixels).
stop_when() {
    for _ in $(seq 400); do
        x xdotool key space
        capture_still
        read -r width height < <(convert "xwd:$tmp/b.xwd" -trim -format '%w %h\n' info:)
        case $1 in
        wide) [ "$width" -ge "$2" ] && [ "$width" -le "$3" ] && return 0 ;;
        round) [ $((width - height)) -ge -3 ] && [ $((width - height)) -le 3 ] && return 0 ;;
        esac
        x xdotool key space
        sleep 0.0$((RANDOM % 9 + 1))
    done
    echo "the spin never stopped where wanted" >&2
    exit 1
}

if [ $what = screenshot ]; then
    # Half-stretched and mostly from the front (its width in pixels says so),
    # then tilted a little.
    stop_when wide 230 280
    for _ in 1 2; do x xdotool key alt+Down; done
    x xdotool key alt+Page_Up
    capture_still
    convert "xwd:$tmp/b.xwd" "$out"
    echo "wrote $out"
    exit 0
fi

# The icon: the ring seen about face on (as wide as high), tipped back 20
# degrees, the black ground made transparent (every lit or ambient torus pixel
# has some colour), cut to a square.
stop_when round
for _ in 1 2; do x xdotool key alt+Down; done
capture_still
convert "xwd:$tmp/b.xwd" -transparent black -trim +repage "$tmp/ring.png"
side=$(convert "$tmp/ring.png" -format '%[fx:max(w,h)]' info:)
for size in "${icon_sizes[@]}"; do
    convert "$tmp/ring.png" -background none -gravity center -extent "${side}x$side" \
        -resize "${size}x$size" -strip "PNG32:$out/torus-$size.png"
    echo "wrote $out/torus-$size.png"
done
