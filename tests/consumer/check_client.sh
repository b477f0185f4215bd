#!/usr/bin/env bash
# Builds the sample client in a fresh directory, either against the viewer
# installed into a prefix there or through add_subdirectory of the viewer's
# folder, then drives it on $DISPLAY with real X input (xdotool, i.e. XTest)
# and measures the cube it draws after each step. "windows": against the viewer
# installed from the Windows build (PROJECT_BUILD_DIR is build-windows/), built
# for Windows and run under Wine (WINEPREFIX set, its wineserver running).
#
# usage: check_client.sh installed|subdirectory|windows WORK_DIR PROJECT_BUILD_DIR VIEWER_SOURCE_DIR
set -euo pipefail
mode=$1
work=$2
project_build=$3
viewer_source=$4
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cmake=${CMAKE_COMMAND:-cmake}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ -n "${DISPLAY:-}" ] || fail "no DISPLAY: run under xvfb-run (scripts/test.sh does)"

# The README shows this very client: keep the two the same.
readme_client=$(awk '/^## Using the viewer/ { section = 1 } section && /^```/ { if (code) exit; code = /^```cpp/; next } code' \
    "$here/../../README.md")
[ "$readme_client" = "$(cat "$here/main.cpp")" ] || fail "the README's client differs from $here/main.cpp"

rm -rf "$work"
mkdir -p "$work"
# Clients should build warning-free against the header too.
flags=(-DCMAKE_CXX_FLAGS="-Wall -Wextra -Wpedantic -Werror")

client=$work/build/viewer_client
launcher=()
prefix_path=$work/prefix
case $mode in
windows)
    # The same client as any Windows project would build it: cross toolchain,
    # freeglut for Windows, the runtime linked in as the demo does.
    flags+=(-DCMAKE_TOOLCHAIN_FILE="$here/../../cmake/mingw-w64-x86_64.cmake"
        -DCMAKE_EXE_LINKER_FLAGS=-static)
    prefix_path="$work/prefix;$project_build/freeglut/install"
    client=$work/build/viewer_client.exe
    launcher=(wine)
    ;;
esac

case $mode in
installed | windows)
    "$cmake" --install "$project_build" --prefix "$work/prefix" >"$work/install.log"
    headers=$(cd "$work/prefix/include" && find . -type f | sort)
    [ "$headers" = "./glut_viewer.h" ] || fail "installed headers should be glut_viewer.h alone, are: $headers"
    "$cmake" -S "$here" -B "$work/build" -DCMAKE_PREFIX_PATH="$prefix_path" "${flags[@]}" >"$work/configure.log" ||
        { cat "$work/configure.log"; fail "configure against the installed package"; }
    package_dir=$(sed -n 's/^GlutViewer_DIR:[A-Z]*=//p' "$work/build/CMakeCache.txt")
    case $package_dir in
    "$work/prefix/"*) ;;
    *) fail "find_package took GlutViewer from '$package_dir', not from $work/prefix" ;;
    esac
    ;;
subdirectory)
    "$cmake" -S "$here" -B "$work/build" -DGLUT_VIEWER_SOURCE_DIR="$viewer_source" "${flags[@]}" \
        >"$work/configure.log" || { cat "$work/configure.log"; fail "configure with add_subdirectory"; }
    ;;
*)
    fail "unknown mode '$mode'"
    ;;
esac
"$cmake" --build "$work/build" -j2 >"$work/build.log" || { cat "$work/build.log"; fail "build"; }
echo "built $client ($mode)"

# --- run it. The timeout ends a client that hangs; the trap ends one that a
# failed step left running and lets go of anything held on the display.
timeout 60 "${launcher[@]}" "$client" &
client=$!
cleanup() {
    xdotool keyup ctrl keyup alt mouseup 1 2>/dev/null || true
    kill "$client" 2>/dev/null || true
}
trap cleanup EXIT

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Un cube$' | head -n 1) ||
    fail "the client's window did not appear"

# Bounding box of everything that is not background: "width height centreX centreY".
measure() {
    xwd -silent -id "$window" >"$work/shot.xwd" 2>/dev/null || return 1
    local box
    box=$(convert "xwd:$work/shot.xwd" -fuzz 1% -format '%@' info: 2>/dev/null) || return 1
    [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
    local w=${BASH_REMATCH[1]} h=${BASH_REMATCH[2]} x=${BASH_REMATCH[3]} y=${BASH_REMATCH[4]}
    echo "$w $h $((x + w / 2)) $((y + h / 2))"
}

near() { # near VALUE EXPECTED
    local d=$(($1 - $2))
    [ "${d#-}" -le 3 ]
}

# Waits until the cube is drawn W x H pixels centred on (CX, CY), give or take 3.
expect_cube() { # expect_cube WHAT W H CX CY
    local what=$1 last="nothing measured" deadline=$((SECONDS + 10))
    while [ $SECONDS -le $deadline ]; do
        if last=$(measure); then
            read -r w h cx cy <<<"$last"
            if near "$w" "$2" && near "$h" "$3" && near "$cx" "$4" && near "$cy" "$5"; then
                echo "ok: $what: ${w}x$h at ($cx, $cy)"
                return 0
            fi
        fi
        sleep 0.05
    done
    fail "$what: expected ${2}x$3 at ($4, $5), last measured (w h cx cy): $last"
}

# 300 x 300 window, base volume 20 units across: 15 pixels per unit, so the
# 10-unit cube covers 150 pixels in the middle.
expect_cube "first frame" 150 150 150 150

xdotool mousemove --window "$window" 150 150 # focus follows the pointer
# Windows gives the keyboard to a window once clicked; a plain click changes nothing.
[ "$mode" != windows ] || xdotool click 1
# Through the client's keyboard callback: 15 x 'y' turn it 30 degrees about y,
# so it spans 150 * (cos 30 + sin 30) = 205 pixels across.
xdotool key --delay 5 y y y y y y y y y y y y y y y
expect_cube "15 x 'y'" 205 150 150 150

# Ctrl-drag 50 pixels down: zoom 1.02^10 = 1.219.
xdotool keydown ctrl mousedown 1 mousemove_relative -- 0 50 mouseup 1 keyup ctrl
expect_cube "Ctrl-drag down 50 px" 250 183 150 150

# Ctrl+Left: front view again, the zoom kept.
xdotool mousemove --window "$window" 150 150 key ctrl+Left
expect_cube "Ctrl+Left" 183 183 150 150

# A wider window widens the volume: same scale, still centred.
xdotool windowsize "$window" 450 300
expect_cube "resized to 450 x 300" 183 183 225 150

# Alt-drag: the picture follows the pointer.
xdotool mousemove --window "$window" 225 150 keydown alt mousedown 1 mousemove_relative -- 30 -20 \
    mouseup 1 keyup alt
expect_cube "Alt-drag 30 px right, 20 up" 183 183 255 130

# Escape, through the client's keyboard callback, ends it with status 0.
xdotool key Escape
status=0
wait "$client" || status=$?
trap - EXIT
[ "$status" -eq 0 ] || fail "Escape: exit status $status (124: it did not end)"
echo "ok: Escape ended the client with status 0"
