#!/usr/bin/env bash
# Builds a sample client in a fresh directory and drives it on $DISPLAY with
# real X input (xdotool, i.e. XTest), measuring the cube it draws after each
# step. The modes are the ways a program takes the viewer in:
#   installed     the C++ client, find_package against the viewer installed into a prefix
#   subdirectory  the C++ client, add_subdirectory of the viewer's folder
#   pkgconfig     the C client, a plain cc line with pkg-config against the installed prefix
#   shared        the viewer built and installed as a shared library; the C++ client
#                 through find_package must load the installed .so.1, which exports the
#                 public API alone, and the C client links with pkg-config too
#   windows       the C++ client cross-built for Windows against the viewer installed
#                 from the Windows build (PROJECT_BUILD_DIR is build-windows/) and run
#                 under Wine (WINEPREFIX set, its wineserver running); with
#                 VIEWER_ARCHIVE set, against that zip of the viewer unpacked instead
#   web           the C++ client built as a web page with Emscripten against the viewer
#                 installed from the web build (PROJECT_BUILD_DIR is build-web/), and
#                 driven in headless Chromium by tests/web/client_page.js, same steps
#   unpacked      the C client built with pkg-config against the Debian packages unpacked
#                 into a scratch root (PROJECT_BUILD_DIR is that root; pkg-config's sysroot),
#                 run on that root's shared library
#   system        the C client built with pkg-config against the viewer installed on this
#                 system from the Debian packages (PROJECT_BUILD_DIR unused)
#   shaders-installed  the shader clients (core-profile GLUT, GLFW) built with find_package
#                 against the installed viewer, with every frame checked for an OpenGL
#                 error; each is driven as the fixed-function C client is, and after each
#                 step its silhouette must be that client's to a pixel
#   shaders-pkgconfig  the same, the shader clients built with plain cc and pkg-config
#   python        the Python clients (teapot.py, glfw_cube.py, and the PySDL2 example
#                 examples/sdl_python/cube.py, whose Alt-drag is measured) on the viewer built shared and
#                 installed into a prefix, which also installs the package glut_viewer where
#                 Debian's python3 reads it for that prefix; then the package installed with
#                 pip into a fresh virtual environment (offline, Debian's flit_core; nothing may be left in the checkout), first
#                 without the library (its error must name it), then with the viewer
#                 installed into the environment as a CMake prefix. Each client is ended with
#                 Escape: status 0 and its atexit handler's line printed.
#   sdl           the SDL2 examples (examples/sdl_fixed with CMake's find_package, and
#                 examples/sdl_shaders, core profile, with pkg-config and its frames
#                 checked) against the installed viewer, each driven as the
#                 fixed-function C client and compared with its silhouette after every step
#   sdl-wayland   under scripts/with-desktop.sh weston with TORUS_WESTON_SCALE=2 and
#                 TORUS_WESTON_SHELL=kiosk-shell.so: examples/sdl_shaders on SDL's
#                 Wayland driver, its picture drawn at twice the window's size (HiDPI), an
#                 Alt-drag followed to the pixel, Escape ending it with status 0
#   python-unpacked  the same clients run by Debian's python3 on the Debian packages
#                 unpacked into a scratch root (PROJECT_BUILD_DIR), python3-glut-viewer among them
#   python-system    the same on the packages installed on this system
# The pkgconfig mode also builds and drives the perspective client ported from
# gluPerspective (its own arrow keys and menu with "Quitter"), and the
# shaders-pkgconfig mode the fixed-function GLFW client in perspective.
#
# usage: check_client.sh MODE WORK_DIR PROJECT_BUILD_DIR VIEWER_SOURCE_DIR
set -euo pipefail
mode=$1
work=$2
project_build=$3
viewer_source=$4
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
examples=$(cd "$here/../../examples" && pwd) # the guide's programs, one folder each
cmake=${CMAKE_COMMAND:-cmake}
cc=${CC:-cc}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ -n "${DISPLAY:-}" ] || fail "no DISPLAY: run under xvfb-run (scripts/test.sh does)"

# docs/viewer.md shows each port as its diff against the original: keep them the same.
guide=$here/../../docs/viewer.md
guide_block() { # guide_block LANGUAGE [N]: the Nth (by default the first) such code block of the guide
    awk -v lang="$1" -v nth="${2:-1}" '/^```/ {
        if (code && ++seen == nth) exit; code = ($0 == "```" lang); next } code && seen == nth - 1' "$guide"
}
n=0
for port in port_glut/port.c port_glfw/port.c port_python/port.py; do
    n=$((n + 1))
    original=$(dirname "$port")/original.${port##*.}
    shown=$(cd "$examples" && diff -u "$original" "$port" | sed '1,2s/\t.*//') || true
    [ "$(guide_block diff $n)" = "$shown" ] || fail "the diff of examples/$port in $guide is not diff -u $original $port"
done

# Changed lines of a port: per hunk of the diff, the larger of the lines
# removed and added (a line rewritten counts once).
changed_lines() { # changed_lines ORIGINAL PORT
    { diff -U0 "$1" "$2" || true; } | tail -n +3 | awk '/^@@/ { total += (r > a ? r : a); r = a = 0; next }
        /^-/ { ++r } /^\+/ { ++a } END { total += (r > a ? r : a); print total + 0 }'
}

rm -rf "$work"
mkdir -p "$work"
# Clients should build warning-free against the header too.
flags=(-DCMAKE_CXX_FLAGS="-Wall -Wextra -Wpedantic -Werror")

client=$work/build/viewer_client
launcher=()
shader_clients=()
prefix_path=$work/prefix
if [ "$mode" = windows ]; then
    # The same client as any Windows project would build it: cross toolchain,
    # freeglut for Windows, the runtime linked in as the demo does.
    flags+=(-DCMAKE_TOOLCHAIN_FILE="$here/../../cmake/mingw-w64-x86_64.cmake"
        -DCMAKE_EXE_LINKER_FLAGS=-static)
    prefix_path="$work/prefix;$project_build/freeglut/install"
    if [ -n "${VIEWER_ARCHIVE:-}" ]; then
        prefix_path="$work/prefix/$(basename "$VIEWER_ARCHIVE" .zip);$project_build/freeglut/install"
    fi
    client=$work/build/viewer_client.exe
    launcher=(wine)
fi

if [ "$mode" = web ]; then
    # As any project becomes a page: Emscripten's toolchain, .html output.
    flags+=(-DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
        -DCMAKE_EXECUTABLE_SUFFIX_CXX=.html -DCMAKE_FIND_ROOT_PATH="$work/prefix")
    client=$work/build/viewer_client.html
    export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
fi

# Installs the project's (static) viewer into $work/prefix: its header, and the
# GLFW library's where that was built; nothing else.
install_project_viewer() {
    "$cmake" --install "$project_build" --prefix "$work/prefix" >"$work/install.log"
    local headers expected="./glut_viewer.h"
    [ ! -e "$work/prefix/lib/libglut_viewer_glfw.a" ] || expected=$(printf '%s\n' $expected ./glut_viewer_glfw.h)
    [ ! -e "$work/prefix/lib/libglut_viewer_sdl.a" ] || expected=$(printf '%s\n' $expected ./glut_viewer_sdl.h)
    headers=$(cd "$work/prefix/include" && find . -type f | sort)
    [ "$headers" = "$expected" ] || fail "installed headers should be $(echo $expected), are: $headers"
}

# The viewer built as shared libraries from its sources and installed into $work/prefix.
build_shared_viewer() {
    "$cmake" -S "$viewer_source" -B "$work/viewer-build" -DBUILD_SHARED_LIBS=ON "${flags[@]}" \
        >"$work/viewer-configure.log" || { cat "$work/viewer-configure.log"; fail "configure the shared viewer"; }
    "$cmake" --build "$work/viewer-build" -j2 >"$work/viewer-build.log" ||
        { cat "$work/viewer-build.log"; fail "build the shared viewer"; }
    "$cmake" --install "$work/viewer-build" --prefix "$work/prefix" >"$work/install.log"
}

# Configures and builds the C++ client against $work/prefix, and checks that
# find_package took the viewer from there.
build_cmake_client_against_prefix() {
    "$cmake" -S "$here" -B "$work/build" -DCMAKE_PREFIX_PATH="$prefix_path" "${flags[@]}" >"$work/configure.log" ||
        { cat "$work/configure.log"; fail "configure against the installed package"; }
    local package_dir
    package_dir=$(sed -n 's/^GlutViewer_DIR:[A-Z]*=//p' "$work/build/CMakeCache.txt")
    case $package_dir in
    "$work/prefix/"*) ;;
    *) fail "find_package took GlutViewer from '$package_dir', not from $work/prefix" ;;
    esac
    "$cmake" --build "$work/build" -j2 >"$work/build.log" || { cat "$work/build.log"; fail "build"; }
}

# A C client with nothing but the pkg-config line, as C99 with warnings as errors.
# usage: build_c_with_pkg_config SOURCE OUTPUT MODULE [EXTRA_ARGUMENT...] [-- NAME=VALUE...]
# (SOURCE under examples/, or a full path; pkg-config's environment after --, by
# default the installed prefix's)
build_c_with_pkg_config() {
    local source=$1 output=$2 module=$3 extra=() environment=() line
    [[ $source == /* ]] || source=$examples/$source
    shift 3
    while [ $# -gt 0 ] && [ "$1" != -- ]; do extra+=("$1"); shift; done
    [ $# -eq 0 ] || { shift; environment=("$@"); }
    [ ${#environment[@]} -gt 0 ] || environment=(PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig")
    mkdir -p "$(dirname "$output")"
    line=$(env "${environment[@]}" pkg-config --cflags --libs "$module") ||
        fail "pkg-config knows no $module with ${environment[*]}"
    echo "$cc -std=c99 -Wall -Wextra -Wpedantic -Werror $(basename "$source") ${extra[*]} $line"
    # shellcheck disable=SC2086 # the line is pkg-config's words
    "$cc" -std=c99 -Wall -Wextra -Wpedantic -Werror "$source" "${extra[@]}" -o "$output" $line \
        2>"$work/build.log" || { cat "$work/build.log"; fail "$(basename "$source") did not build with the pkg-config line"; }
}
build_c_client_with_pkg_config() { # [NAME=VALUE...]: pkg-config's environment
    build_c_with_pkg_config cube_c/main.c "$work/build/viewer_client" glut-viewer -- "$@"
}

# The shader clients as the tests build them: every frame checked for an OpenGL error.
core_check=("$here/frame_check.c" -Wl,--wrap=glutSwapBuffers)
glfw_check=(-DFRAME_CHECK_GLFW "$here/frame_check.c" -Wl,--wrap=glfwSwapBuffers)
sdl_check=(-DFRAME_CHECK_SDL "$here/frame_check.c" -Wl,--wrap=SDL_GL_SwapWindow)
frame_checked=() # the clients built with the frame check

# Exactly the names the headers mark GLUT_VIEWER_API for the library, and no others.
view_api=(colorBlue colorGreen colorRed colorWhite palette viewApplyKeyRotation viewApplyTransform
    viewModelViewMatrix viewProjectionMatrix viewReshape viewResetView viewSetControls viewSetPanFactor
    viewSetPerspective viewSetScene viewSetVolume)
glut_api=(viewCreateMenu viewCreateQuitMenu viewInstallCallbacks viewKeyboard viewKeyboardFunc viewModifierMode
    viewMotionCallback viewMotionFunc viewMouseButton viewMouseFunc viewReshapeFunc viewSpecialFunc
    viewMouseCallback viewMouseMotion viewMouseWheel viewMouseWheelCallback viewQuitMenuHandler
    viewSetQuitFunc viewSpecialCallback viewSpecialKey viewTouch)
glfw_api=(viewGlfwInstall viewGlfwTakeRedraw)
sdl_api=(viewSdlHandleEvent viewSdlInstall viewSdlTakeRedraw)
check_exported_symbols() { # check_exported_symbols LIBRARY NAME...
    local library=$1 expected exported
    shift
    expected=$(printf '%s\n' "$@" | sort)
    # Symbols the linker itself defines in every shared object are not ours.
    exported=$(nm -D --defined-only "$library" | awk '{ print $3 }' | grep -vxE '_edata|_end|__bss_start|_init|_fini' | sort)
    [ "$exported" = "$expected" ] || fail "$library should export the public API alone; diff (expected < > exported):
$(diff <(echo "$expected") <(echo "$exported") || true)"
    echo "ok: $(basename "$library") exports the $(echo "$exported" | wc -l) names of its public API and nothing else"
}

case $mode in
installed | windows | web)
    if [ -n "${VIEWER_ARCHIVE:-}" ]; then
        # The archive's one folder, as a person would unpack it anywhere.
        mkdir -p "$work/prefix"
        unzip -q "$VIEWER_ARCHIVE" -d "$work/prefix" || fail "$VIEWER_ARCHIVE does not unpack"
        unpacked=$(cd "$work/prefix" && find . -type f | sort | tr '\n' ' ')
        echo "unpacked $(basename "$VIEWER_ARCHIVE"): $unpacked"
        [ -f "$work/prefix/$(basename "$VIEWER_ARCHIVE" .zip)/include/glut_viewer.h" ] ||
            fail "$VIEWER_ARCHIVE has no $(basename "$VIEWER_ARCHIVE" .zip)/include/glut_viewer.h"
    else
        install_project_viewer
    fi
    build_cmake_client_against_prefix
    ;;
subdirectory)
    "$cmake" -S "$here" -B "$work/build" -DGLUT_VIEWER_SOURCE_DIR="$viewer_source" "${flags[@]}" \
        >"$work/configure.log" || { cat "$work/configure.log"; fail "configure with add_subdirectory"; }
    "$cmake" --build "$work/build" -j2 >"$work/build.log" || { cat "$work/build.log"; fail "build"; }
    ;;
pkgconfig)
    install_project_viewer
    [ -e "$work/prefix/lib/libglut_viewer.a" ] || fail "expected the static library in $work/prefix/lib"
    build_c_client_with_pkg_config
    ;;
shared)
    build_shared_viewer
    library=$work/prefix/lib/libglut_viewer.so.1
    [ -L "$library" ] && [ -f "$work/prefix/lib/libglut_viewer.so.1.0.0" ] && [ -L "$work/prefix/lib/libglut_viewer.so" ] ||
        fail "expected libglut_viewer.so.1.0.0 with its .so.1 and .so links in $work/prefix/lib: $(ls "$work/prefix/lib")"
    soname=$(objdump -p "$library" | awk '$1 == "SONAME" { print $2 }')
    [ "$soname" = "libglut_viewer.so.1" ] || fail "SONAME is '$soname', expected libglut_viewer.so.1"
    check_exported_symbols "$library" "${view_api[@]}" "${glut_api[@]}"
    # The GLFW library beside it, where GLFW is there: the view's API and its own, no GLUT.
    if [ -e "$work/prefix/lib/libglut_viewer_glfw.so.1" ]; then
        check_exported_symbols "$work/prefix/lib/libglut_viewer_glfw.so.1" "${view_api[@]}" "${glfw_api[@]}"
        needed=$(objdump -p "$work/prefix/lib/libglut_viewer_glfw.so.1" | awk '$1 == "NEEDED" { print $2 }')
        [[ $needed == *libglfw* ]] && [[ $needed != *libglut* ]] ||
            fail "libglut_viewer_glfw.so.1 should need GLFW and not GLUT, needs: $(echo $needed)"
        echo "ok: libglut_viewer_glfw.so.1 needs $(echo $needed)"
    fi
    # And the SDL2 one: the view's API and its own, no GLUT, no GLFW.
    if [ -e "$work/prefix/lib/libglut_viewer_sdl.so.1" ]; then
        check_exported_symbols "$work/prefix/lib/libglut_viewer_sdl.so.1" "${view_api[@]}" "${sdl_api[@]}"
        needed=$(objdump -p "$work/prefix/lib/libglut_viewer_sdl.so.1" | awk '$1 == "NEEDED" { print $2 }')
        [[ $needed == *libSDL2* ]] && [[ $needed != *libglut* ]] && [[ $needed != *libglfw* ]] ||
            fail "libglut_viewer_sdl.so.1 should need SDL2 and neither GLUT nor GLFW, needs: $(echo $needed)"
        echo "ok: libglut_viewer_sdl.so.1 needs $(echo $needed)"
    fi
    # The C client links against the shared library with the same pkg-config line.
    build_c_client_with_pkg_config
    mv "$work/build" "$work/c-client"
    build_cmake_client_against_prefix
    ;;
unpacked)
    unpacked_root=$project_build
    libdir=$unpacked_root/usr/lib/$(gcc -print-multiarch)
    library=$libdir/libglut_viewer.so.1
    [ -L "$library" ] || fail "no $library in the unpacked packages"
    build_c_client_with_pkg_config PKG_CONFIG_SYSROOT_DIR="$unpacked_root" PKG_CONFIG_PATH="$libdir/pkgconfig"
    # Nothing else on this machine holds the library: the client finds it here.
    export LD_LIBRARY_PATH=$libdir
    ;;
system)
    library=/usr/lib/$(gcc -print-multiarch)/libglut_viewer.so.1
    [ -L "$library" ] || fail "no $library: are the packages installed?"
    build_c_client_with_pkg_config PKG_CONFIG_PATH=
    ;;
shaders-installed)
    install_project_viewer
    [ -e "$work/prefix/lib/libglut_viewer_glfw.a" ] || fail "the project's build has no GLFW library"
    flags+=(-DCMAKE_C_FLAGS="-std=c99 -Wall -Wextra -Wpedantic -Werror" -DCLIENT_SHADERS=ON -DCLIENT_FRAME_CHECK=ON)
    build_cmake_client_against_prefix
    build_c_client_with_pkg_config # the reference: the fixed-function C client
    shader_clients=("$work/build/core_profile_client" "$work/build/glfw_client")
    ;;
shaders-pkgconfig)
    install_project_viewer
    build_c_client_with_pkg_config
    build_c_with_pkg_config shaders_glut/core_profile.c "$work/build/core_profile_client" glut-viewer "${core_check[@]}"
    build_c_with_pkg_config shaders_glfw/glfw.c "$work/build/glfw_client" glut-viewer-glfw "${glfw_check[@]}"
    shader_clients=("$work/build/core_profile_client" "$work/build/glfw_client")
    frame_checked=("${shader_clients[@]}")
    ;;
sdl)
    install_project_viewer
    [ -e "$work/prefix/lib/libglut_viewer_sdl.a" ] || fail "the project's build has no SDL2 library"
    build_c_client_with_pkg_config # the reference: the fixed-function C client
    # The fixed-function example as its own CMake project, through find_package.
    "$cmake" -S "$examples/sdl_fixed" -B "$work/sdl-fixed" -DCMAKE_PREFIX_PATH="$work/prefix" \
        -DCMAKE_C_FLAGS="-std=c99 -Wall -Wextra -Wpedantic -Werror" >"$work/configure.log" ||
        { cat "$work/configure.log"; fail "configure examples/sdl_fixed against the installed package"; }
    "$cmake" --build "$work/sdl-fixed" >"$work/build.log" || { cat "$work/build.log"; fail "build examples/sdl_fixed"; }
    build_c_with_pkg_config "$examples/sdl_shaders/main.c" "$work/build/sdl_shaders" glut-viewer-sdl "${sdl_check[@]}"
    shader_clients=("$work/sdl-fixed/sdl_fixed" "$work/build/sdl_shaders")
    frame_checked=("$work/build/sdl_shaders")
    ;;
sdl-wayland)
    [ -n "${WAYLAND_DISPLAY:-}" ] || fail "no WAYLAND_DISPLAY: run under scripts/with-desktop.sh weston"
    install_project_viewer
    build_c_with_pkg_config "$examples/sdl_shaders/main.c" "$work/build/sdl_shaders" glut-viewer-sdl
    client=$work/build/sdl_shaders
    ;;
python)
    build_shared_viewer
    ;;
python-unpacked | python-system) ;;
*)
    fail "unknown mode '$mode'"
    ;;
esac
[[ $mode == python* ]] || echo "built $client ($mode)"
if [ "$mode" = web ]; then
    exec node "$here/../web/client_page.js" "$work/build" viewer_client.html
fi

# An SDL2 program leaves a bare X server's keyboard focus at None when its
# window goes: it is given back to the pointer, for the programs that follow.
focus_follows_pointer() {
    /usr/bin/python3 -c 'import ctypes
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
d = x.XOpenDisplay(None)
if d:
    x.XSetInputFocus(ctypes.c_void_p(d), 1, 1, 0)  # PointerRoot, RevertToPointerRoot, CurrentTime
    x.XCloseDisplay(ctypes.c_void_p(d))' || true
}

# --- run it. The timeout ends a client that hangs; the trap ends one that a
# failed step left running and lets go of anything held on the display.
client_pid=
cleanup() {
    xdotool keyup ctrl keyup alt mouseup 1 2>/dev/null || true
    [ -z "$client_pid" ] || kill "$client_pid" 2>/dev/null || true
    [[ $mode != sdl* ]] && [[ $mode != python* ]] || focus_follows_pointer
}
trap cleanup EXIT

# Bounding box of everything that is not background: "width height centreX centreY".
shot_mask=() # convert's drawing on each shot before it is measured
measure() {
    xwd -silent -id "$window" >"$work/shot.xwd" 2>/dev/null || return 1
    local box
    box=$(convert "xwd:$work/shot.xwd" "${shot_mask[@]}" -fuzz 1% -format '%@' info: 2>/dev/null) || return 1
    [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
    local w=${BASH_REMATCH[1]} h=${BASH_REMATCH[2]} x=${BASH_REMATCH[3]} y=${BASH_REMATCH[4]}
    echo "$w $h $((x + w / 2)) $((y + h / 2))"
}

near() { # near VALUE EXPECTED
    local d=$(($1 - $2))
    [ "${d#-}" -le 3 ]
}

# The last shot's silhouette: white where anything is drawn, black elsewhere.
silhouette() { # silhouette OUTPUT.png
    convert "xwd:$work/shot.xwd" -alpha off -fuzz 1% -fill white +opaque black \
        -fill black -opaque black -colorspace gray "$1"
}
# Pixels of silhouette A farther than one pixel from silhouette B.
pixels_beyond() { # pixels_beyond A.png B.png
    convert "$1" \( "$2" -morphology Dilate Square:1 -negate \) -compose multiply -composite \
        -format '%[fx:int(mean*w*h+0.5)]' info:
}
# 0 when the last shot's silhouette and REFERENCE.png are each within one
# pixel of the other (and the same size); the differences are in $difference.
same_silhouette() { # same_silhouette REFERENCE.png
    silhouette "$work/silhouette.png"
    [ "$(identify -format %wx%h "$work/silhouette.png")" = "$(identify -format %wx%h "$1")" ] ||
        { difference="sizes differ"; return 1; }
    local extra missing
    extra=$(pixels_beyond "$work/silhouette.png" "$1")
    missing=$(pixels_beyond "$1" "$work/silhouette.png")
    difference="$extra pixels beyond the reference's silhouette, $missing of it not reached"
    [ "$extra" -eq 0 ] && [ "$missing" -eq 0 ]
}

# Waits until the cube is drawn W x H pixels centred on (CX, CY), give or take
# 3. The fixed-function client's silhouette at each step is kept in
# $reference_dir; a shader client's must then be the same to a pixel.
step=0
expect_cube() { # expect_cube WHAT W H CX CY
    local what=$1 last="nothing measured" deadline=$((SECONDS + 10)) difference=""
    step=$((step + 1))
    while [ $SECONDS -le $deadline ]; do
        if last=$(measure); then
            read -r w h cx cy <<<"$last"
            if near "$w" "$2" && near "$h" "$3" && near "$cx" "$4" && near "$cy" "$5"; then
                case $role in
                reference) silhouette "$reference_dir/$step.png" ;;
                compare) same_silhouette "$reference_dir/$step.png" || { sleep 0.05; continue; } ;;
                esac
                [ "$role" != compare ] || what="$what, silhouette as the fixed-function client's"
                echo "ok: $what: ${w}x$h at ($cx, $cy)"
                return 0
            fi
        fi
        sleep 0.05
    done
    fail "$what: expected ${2}x$3 at ($4, $5), last measured (w h cx cy): $last${difference:+; silhouette: $difference}"
}

# Starts CLIENT, drives it through the steps and ends it with Escape.
# ROLE: "" (measured only), reference (the fixed-function client, silhouettes
# kept) or compare (silhouettes compared with the reference's).
drive_client() { # drive_client CLIENT ROLE
    role=$2
    step=0
    timeout 60 "${launcher[@]}" "$1" 2>"$work/client-stderr.log" &
    client_pid=$!

    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Un cube$' | head -n 1) ||
        fail "the client's window did not appear"

    case $mode in shared | unpacked | system)
        program=$(pgrep -P "$client_pid" -n) || fail "no client process under timeout"
        loaded=$(awk '$6 ~ /libglut_viewer/ { print $6 }' "/proc/$program/maps" | sort -u)
        [ "$loaded" = "$(readlink -f "$library")" ] ||
            fail "the client should run on $library, has mapped: ${loaded:-no libglut_viewer}"
        echo "ok: the running client mapped $loaded"
        ;;
    esac
    # Wholly on the screen, so that a shot holds every pixel: freeglut puts a
    # window with no position asked at (-1, -1), GLFW at (0, 0).
    if [ -n "$role" ]; then
        xdotool windowmove --sync "$window" 20 20
    fi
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
    # (Wine 10 takes no resize from the X side: there the window keeps its size.)
    centre_x=150
    if [ "${WINE_TAKES_X_RESIZES:-1}" = 1 ] || [ "$mode" != windows ]; then
        xdotool windowsize "$window" 450 300
        centre_x=225
        expect_cube "resized to 450 x 300" 183 183 $centre_x 150
    fi

    # Alt-drag: the picture follows the pointer.
    xdotool mousemove --window "$window" $centre_x 150 keydown alt mousedown 1 mousemove_relative -- 30 -20 \
        mouseup 1 keyup alt
    expect_cube "Alt-drag 30 px right, 20 up" 183 183 $((centre_x + 30)) 130

    # The C client's own key, which the viewer declines: the cube halves, and back.
    case $mode in pkgconfig | unpacked | system | shaders-* | sdl) # the C clients
        xdotool key b
        expect_cube "'b', the client's own key" 92 92 $((centre_x + 30)) 130
        xdotool key b
        expect_cube "'b' again" 183 183 $((centre_x + 30)) 130
        ;;
    esac

    # Escape, through the client's keyboard callback, ends it with status 0 (a
    # GLFW window is asked to close, and its program returns 0).
    xdotool key Escape
    status=0
    wait "$client_pid" || status=$?
    client_pid=
    [ "$status" -eq 0 ] || { cat "$work/client-stderr.log" >&2; fail "Escape: exit status $status (124: it did not end)"; }
    echo "ok: Escape ended the client with status 0"
    [ "$mode" != sdl ] || focus_follows_pointer
}

# Starts a Python client with PYTHON (and the environment after it), checks
# that it runs on LIBRARY and draws, ends it with Escape and expects status 0
# with the line its atexit handler prints last.
# A cube's picture must also follow an Alt-drag to the pixel. SCRIPT is under
# examples/, or a full path.
drive_python_client() { # drive_python_client SCRIPT TITLE LIBRARY PYTHON [NAME=VALUE...]
    local script=$1 title=$2 expected=$3 program loaded said path=$1
    [[ $path == /* ]] || path=$examples/$script
    script=$(basename "$script")
    shift 3
    timeout 60 env "${@:2}" "$1" "$path" >"$work/python-output.log" 2>&1 &
    client_pid=$!
    # By X's own list of windows: xdotool reads no WM_NAME of type UTF8_STRING,
    # which SDL writes in Python's UTF-8 locale.
    local deadline=$((SECONDS + 30))
    until window=$(xwininfo -root -tree | awk -v name="\"$title\":" 'index($0, name) { print $1; exit }') &&
        [ -n "$window" ]; do
        [ $SECONDS -le $deadline ] || { cat "$work/python-output.log" >&2; fail "$script: its window did not appear"; }
        sleep 0.1
    done
    program=$(pgrep -P "$client_pid" -n) || fail "no client process under timeout"
    loaded=$(awk '$6 ~ /libglut_viewer/ { print $6 }' "/proc/$program/maps" | sort -u)
    [ "$loaded" = "$(readlink -f "$expected")" ] ||
        fail "$script should run on $expected, has mapped: ${loaded:-no libglut_viewer}"
    deadline=$((SECONDS + 10))
    until measure >/dev/null; do
        [ $SECONDS -le $deadline ] || fail "$script drew nothing"
        sleep 0.05
    done
    if [ "$title" = "Un cube" ]; then
        role=""
        expect_cube "$script: first frame" 150 150 150 150
        xdotool mousemove --window "$window" 150 150 keydown alt mousedown 1 mousemove_relative -- 30 -20 \
            mouseup 1 keyup alt
        expect_cube "$script: Alt-drag 30 px right, 20 up" 150 150 180 130
    fi
    xdotool mousemove --window "$window" 100 100 key Escape
    status=0
    wait "$client_pid" || status=$?
    client_pid=
    focus_follows_pointer
    said=$(cat "$work/python-output.log")
    [ "$status" -eq 0 ] || { echo "$said" >&2; fail "$script: Escape gave exit status $status (124: it did not end)"; }
    [ "$(tail -n 1 <<<"$said")" = "Au revoir" ] ||
        fail "$script: the atexit handler's line is not the last one printed; output: $said"
    echo "ok: $script on $(basename "$expected") by $(basename "$1") drew, Escape ended it with status 0, atexit printed"
}

python_clients() { # python_clients GLUT_LIBRARY GLFW_LIBRARY PYTHON [NAME=VALUE...]
    local glut_library=$1 glfw_library=$2
    shift 2
    drive_python_client teapot_python/teapot.py "Utah teapot" "$glut_library" "$@"
    drive_python_client cube_pyglfw/glfw_cube.py "Un cube" "$glfw_library" "$@"
    # The SDL2 library beside the GLFW one, where it was built.
    local sdl_library=${glfw_library/libglut_viewer_glfw/libglut_viewer_sdl}
    if [ -e "$sdl_library" ]; then
        drive_python_client sdl_python/cube.py "Un cube" "$sdl_library" "$@"
    fi
}

if [[ $mode == python* ]]; then
    python=/usr/bin/python3 # Debian's, whose python3-opengl and python3-pyglfw are there
    multiarch_lib=usr/lib/$(gcc -print-multiarch)
    case $mode in
    python)
        version=$("$python" -c 'import sys; print("%d.%d" % sys.version_info[:2])')
        package_dir=$work/prefix/lib/python$version/dist-packages
        [ -f "$package_dir/glut_viewer/__init__.py" ] ||
            fail "cmake --install put no glut_viewer into $package_dir: $(cd "$work/prefix" && find . -name '*.py')"
        python_clients "$work/prefix/lib/libglut_viewer.so.1" "$work/prefix/lib/libglut_viewer_glfw.so.1" \
            "$python" PYTHONPATH="$package_dir"
        said=$(PYTHONPATH="$package_dir" "$python" -c 'import sdl2, glut_viewer
try:
    glut_viewer.sdl_install(42)
except TypeError as error:
    print(error)' 2>&1)
        [[ $said == *"expected a PySDL2 window"* ]] || fail "sdl_install(42) should raise a TypeError: $said"
        echo "ok: sdl_install(42): TypeError: $said"

        # pip, offline, into a fresh environment that sees Debian's PyOpenGL and pyGLFW.
        "$python" -m venv --system-site-packages "$work/venv" || fail "python3 -m venv"
        # Straight from the checkout, as a person would: nothing may be left in it.
        python_source=$(cd "$here/../../python" && pwd)
        before=$(cd "$python_source" && find . | sort)
        "$work/venv/bin/pip" install --no-build-isolation --no-index "$python_source" >"$work/pip.log" 2>&1 ||
            { cat "$work/pip.log"; fail "pip install ./python"; }
        after=$(cd "$python_source" && find . | sort)
        [ "$after" = "$before" ] || fail "pip install ./python left files in the checkout:
$(diff <(echo "$before") <(echo "$after") | grep '^>')"
        echo "ok: pip install ./python left nothing in the checkout"
        # help(glut_viewer) is the reference: every public function listed, each with its meaning.
        undocumented=$("$work/venv/bin/python" -c '
import inspect, pydoc, glut_viewer
text = pydoc.render_doc(glut_viewer, renderer=pydoc.plaintext)
for name in glut_viewer.__all__:
    value = getattr(glut_viewer, name) if name != "palette" else None
    if inspect.isfunction(value) and (not (value.__doc__ or "").strip() or name + "(" not in text):
        print(name)') || fail "help(glut_viewer) failed"
        [ -z "$undocumented" ] || fail "help(glut_viewer) lists without a docstring: $(echo $undocumented)"
        echo "ok: help(glut_viewer) lists every public function with its docstring"
        installed=$(cd "$work/venv/lib/python$version/site-packages/glut_viewer" && find . -type f ! -name '*.pyc' | sort | tr '\n' ' ')
        [ "$installed" = "$(cd "$here/../../python/glut_viewer" && find . -name '*.py' | sort | tr '\n' ' ')" ] ||
            fail "pip installed other files than the package's Python sources: $installed"
        echo "ok: pip installed glut_viewer into a fresh environment, nothing compiled: $installed"
        said=$("$work/venv/bin/python" -c 'import glut_viewer; glut_viewer.set_volume(-1, 1, -1, 1, -1, 1)' 2>&1) &&
            fail "without the viewer's library, set_volume should fail"
        [[ $said == *"libglut_viewer.so.1"*"libglut-viewer1"* ]] ||
            fail "the error without the library should name libglut_viewer.so.1 and libglut-viewer1: $said"
        echo "ok: without the library: $(tail -n 1 <<<"$said")"
        # The environment as the viewer's CMake prefix: the libraries beside the package.
        "$cmake" --install "$work/viewer-build" --prefix "$work/venv" >"$work/venv-install.log"
        copies=$(cd "$work/venv" && find . -type d -name glut_viewer | sort)
        [ "$copies" = "./lib/python$version/site-packages/glut_viewer" ] ||
            fail "the environment should hold one copy of the package, where pip put it; holds: $(echo $copies)"
        echo "ok: cmake --install into the environment left one copy of the package: $copies"
        from=$("$work/venv/bin/python" -c 'import glut_viewer; print(glut_viewer.__file__)')
        [[ $from == "$work/venv/lib/python$version/site-packages/"* ]] || fail "the environment imports glut_viewer from $from"
        python_clients "$work/venv/lib/libglut_viewer.so.1" "$work/venv/lib/libglut_viewer_glfw.so.1" \
            "$work/venv/bin/python"
        echo "figures: Python port: $(changed_lines "$examples/port_python/original.py" "$examples/port_python/port.py") changed lines"
        ;;
    python-unpacked)
        python_clients "$project_build/$multiarch_lib/libglut_viewer.so.1" \
            "$project_build/$multiarch_lib/libglut_viewer_glfw.so.1" \
            "$python" PYTHONPATH="$project_build/usr/lib/python3/dist-packages"
        ;;
    python-system)
        python_clients "/$multiarch_lib/libglut_viewer.so.1" "/$multiarch_lib/libglut_viewer_glfw.so.1" "$python"
        ;;
    esac
    trap - EXIT
    exit 0
fi

# A perspective client: the scene's centre in the window's middle, a wheel
# notch 1.02^5 larger about the pointer, an Alt-drag followed to the pixel,
# the program's own key, and, where it has one, its own menu with "Quitter".
# usage: drive_perspective_client CLIENT OWN_KEY RESTORE_KEY MENU(0|1)
drive_perspective_client() {
    role=""
    timeout 60 "$1" 2>"$work/client-stderr.log" &
    client_pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Un cube$' | head -n 1) ||
        fail "the client's window did not appear"
    xdotool windowmove --sync "$window" 20 20
    local w h cx cy
    deadline=$((SECONDS + 10))
    until read -r w h cx cy < <(measure) && near "$cx" 150 && near "$cy" 150; do
        [ $SECONDS -le $deadline ] || fail "first frame: the scene's centre is not in the middle: $(measure)"
        sleep 0.05
    done
    echo "ok: first frame: ${w}x$h at ($cx, $cy), the scene's centre in the middle"
    # The wheel up with the pointer on the middle: 1.02^5 larger about it.
    xdotool mousemove --window "$window" 150 150 click 4
    expect_cube "wheel notch up" $(((w * 1104 + 500) / 1000)) $(((h * 1104 + 500) / 1000)) 150 150
    read -r w h cx cy < <(measure)
    xdotool keydown alt mousedown 1 mousemove_relative -- 30 -20 mouseup 1 keyup alt
    expect_cube "Alt-drag 30 px right, 20 up" "$w" "$h" 180 130
    xdotool key "$2"
    local deadline=$((SECONDS + 10)) small
    until read -r small _ _ _ < <(measure) && [ "$small" -lt $((w * 6 / 10)) ]; do
        [ $SECONDS -le $deadline ] || fail "'$2', the program's own key, did not shrink the cube: $(measure)"
        sleep 0.05
    done
    echo "ok: '$2', the program's own key: ${small} px wide from $w"
    xdotool key "$3"
    expect_cube "'$3', the program's own key" "$w" "$h" 180 130
    if [ "$4" = 1 ]; then
        # freeglut opens the menu at the release; its entries are 26 px high:
        # "Quitter", "Petit", "Grand".
        xdotool mousemove --window "$window" 150 150 mousedown 3 mousemove_relative 10 5 mouseup 3
        sleep 0.3
        xdotool mousemove --window "$window" 175 193 click 1
        deadline=$((SECONDS + 10))
        until read -r small _ _ _ < <(measure) && [ "$small" -lt $((w * 6 / 10)) ]; do
            [ $SECONDS -le $deadline ] || fail "the menu's \"Petit\" did not reach the program: $(measure)"
            sleep 0.05
        done
        echo "ok: the program's menu entry \"Petit\" reached its handler"
        xdotool mousemove --window "$window" 150 150 mousedown 3 mousemove_relative 10 5 mouseup 3
        sleep 0.3
        xdotool mousemove --window "$window" 175 167 click 1
        what="\"Quitter\" in the program's menu"
    else
        xdotool key Escape
        what=Escape
    fi
    status=0
    wait "$client_pid" || status=$?
    client_pid=
    [ "$status" -eq 0 ] || { cat "$work/client-stderr.log" >&2; fail "$what: exit status $status (124: it did not end)"; }
    echo "ok: $what ended the client with status 0"
}

# The bounding box of what is drawn: "left top width height".
box() {
    xwd -silent -id "$window" >"$work/shot.xwd" 2>/dev/null || return 1
    local b
    b=$(convert "xwd:$work/shot.xwd" -fuzz 1% -format '%@' info: 2>/dev/null) || return 1
    [[ $b =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
    echo "${BASH_REMATCH[3]} ${BASH_REMATCH[4]} ${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
}
# Waits until the box differs from "$1" and stays the same for two shots; prints it.
settled_box() { # settled_box PREVIOUS
    local deadline=$((SECONDS + 10)) last="" now
    while [ $SECONDS -le $deadline ]; do
        if now=$(box) && [ "$now" != "$1" ] && [ "$now" = "$last" ]; then
            echo "$now"
            return 0
        fi
        last=${now:-}
        sleep 0.1
    done
    return 1
}
start_cube_client() { # start_cube_client CLIENT
    timeout 60 "$1" 2>"$work/client-stderr.log" &
    client_pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Un cube$' | head -n 1) ||
        fail "$(basename "$1"): its window did not appear"
    xdotool windowmove --sync "$window" 20 20
}
end_with_escape() { # end_with_escape WHAT
    xdotool mousemove --window "$window" 150 150 key Escape
    status=0
    wait "$client_pid" || status=$?
    client_pid=
    [ "$status" -eq 0 ] || { cat "$work/client-stderr.log" >&2; fail "$1: Escape gave exit status $status"; }
}

# The gluPerspective/gluLookAt GLUT program and its port to the viewer: at
# most 10 changed lines; the port's first frame is the original's to 2 px (its
# perspective kept); then its own key, a viewer key, an Alt-drag to the pixel,
# a Ctrl-drag 1.02^5 larger, a wheel notch 1.02^5 about the pointer, Escape.
drive_glut_port() { # drive_glut_port ORIGINAL_CLIENT PORT_CLIENT
    local count added removed first b turned zoomed panned wheeled
    count=$(changed_lines "$examples/port_glut/original.c" "$examples/port_glut/port.c")
    added=$(diff "$examples/port_glut/original.c" "$examples/port_glut/port.c" | grep -c '^>' || true)
    removed=$(diff "$examples/port_glut/original.c" "$examples/port_glut/port.c" | grep -c '^<' || true)
    [ "$count" -le 10 ] || fail "the GLUT port changes $count lines of its original, more than 10"
    echo "ok: the GLUT port changes $count lines of its original ($added added, $removed removed)"

    start_cube_client "$1"
    first=$(settled_box "") || fail "the original drew nothing"
    end_with_escape "the original"
    start_cube_client "$2"
    b=$(settled_box "") || fail "the port drew nothing"
    read -r l t w h <<<"$b"
    read -r ol ot ow oh <<<"$first"
    for d in $((l - ol)) $((t - ot)) $((w - ow)) $((h - oh)); do
        [ "${d#-}" -le 2 ] || fail "the port's first frame ($b) is not the original's ($first): its perspective is not kept"
    done
    echo "ok: first frame $b (left top width height), the original's $first: the perspective kept"

    xdotool mousemove --window "$window" 150 150 key b
    read -r _ _ small _ < <(settled_box "$b") || fail "'b', the program's own key, changed nothing"
    [ "$small" -lt $((w * 6 / 10)) ] || fail "'b', the program's own key, did not halve the cube: $small px from $w"
    xdotool key b
    settled_box "" >/dev/null
    echo "ok: 'b', the program's own key: $small px wide from $w, and back"

    xdotool key --delay 5 y y y y y y y y y y y y y y y
    turned=$(settled_box "$b") || fail "15 x 'y', the viewer's key, turned nothing"
    xdotool key ctrl+Left
    [ "$(settled_box "$turned")" = "$b" ] || fail "Ctrl+Left did not bring the first frame back"
    echo "ok: 15 x 'y' turned the cube ($turned), Ctrl+Left brought the first frame back"

    xdotool mousemove --window "$window" 150 100 keydown ctrl mousedown 1 mousemove_relative -- 0 25 mouseup 1 keyup ctrl
    zoomed=$(settled_box "$b") || fail "the Ctrl-drag zoomed nothing"
    read -r zl zt zw zh <<<"$zoomed"
    local zoom
    zoom=$(awk -v a="$zw" -v b="$w" 'BEGIN { printf "%.4f", a / b }')
    awk -v f="$zoom" 'BEGIN { exit !(f > 1.094 && f < 1.114) }' ||
        fail "Ctrl-drag 25 px down: zoom factor $zoom ($w to $zw px), not 1.02^5 = 1.104"
    echo "ok: Ctrl-drag 25 px down: $w to $zw px wide, zoom factor $zoom for 1.02^5 = 1.1041"

    xdotool mousemove --window "$window" 150 150 keydown alt mousedown 1 mousemove_relative -- 30 -20 mouseup 1 keyup alt
    panned=$(settled_box "$zoomed") || fail "the Alt-drag moved nothing"
    read -r pl pt pw ph <<<"$panned"
    local pan_error=$(((pl - zl - 30) * (pl - zl - 30) + (pt - zt + 20) * (pt - zt + 20)))
    [ "$pw" -eq "$zw" ] && [ "$ph" -eq "$zh" ] && [ "$pan_error" -eq 0 ] ||
        fail "Alt-drag by (30, -20): the picture went from $zoomed to $panned"
    echo "ok: Alt-drag by (30, -20): moved by ($((pl - zl)), $((pt - zt))), pan error 0 px"

    # The wheel up with the pointer off the cube's middle: edges 1.02^5 farther from it.
    local px=$((pl + pw / 4)) py=$((pt + ph / 3))
    xdotool mousemove --window "$window" "$px" "$py" click 4
    wheeled=$(settled_box "$panned") || fail "the wheel zoomed nothing"
    read -r wl wt ww wh <<<"$wheeled"
    local worst
    worst=$(awk -v px="$px.5" -v py="$py.5" -v s=1.1040808 -v l="$pl" -v t="$pt" -v r=$((pl + pw)) -v b=$((pt + ph)) \
        -v L="$wl" -v T="$wt" -v R=$((wl + ww)) -v B=$((wt + wh)) 'function abs(x) { return x < 0 ? -x : x }
        BEGIN { e[1] = abs(px + (l - px) * s - L); e[2] = abs(py + (t - py) * s - T);
                e[3] = abs(px + (r - px) * s - R); e[4] = abs(py + (b - py) * s - B);
                m = 0; for (i = 1; i <= 4; ++i) if (e[i] > m) m = e[i]; printf "%.2f", m }')
    awk -v m="$worst" 'BEGIN { exit !(m <= 1.5) }' ||
        fail "wheel notch at ($px, $py): $panned became $wheeled, an edge $worst px from 1.02^5 about the pointer"
    echo "ok: wheel notch up at ($px, $py): $panned became $wheeled, every edge within $worst px of 1.02^5 about the pointer"
    echo "figures: GLUT port: $count changed lines ($added added, $removed removed); pan error 0 px; Ctrl-drag zoom $zoom; wheel: edges within $worst px of 1.1041 about the pointer (width $(awk -v a="$ww" -v b="$pw" 'BEGIN { printf "%.4f", a / b }'))"
    end_with_escape "the port"
    echo "ok: Escape ended the port with status 0"
}

# The SDL2 client on SDL's Wayland driver, in weston's kiosk shell at a scale
# of 2: the window fills the 400 x 300 output, its drawable 800 x 600 pixels.
# Shots and input go through weston's own window on the host display, in those
# pixels. weston draws its pointer into the output: the shots are taken with
# the pointer parked in a corner, which they leave out.
drive_wayland_client() {
    role=""
    env -u DISPLAY SDL_VIDEODRIVER=wayland timeout 60 "$client" 2>"$work/client-stderr.log" &
    client_pid=$!
    window=$(xwininfo -root -tree | awk '/"Weston Compositor/ { print $1; exit }')
    [ -n "$window" ] || fail "no weston window on $DISPLAY"
    park() { xdotool mousemove --window "$window" 5 5 sleep 0.3; }
    shot_mask=(-fill black -draw "rectangle 0,0,63,63")
    park
    # 20 units in 600 pixels: the cube 300 pixels across in the middle, drawn
    # at the drawable's full size (at the window's it would fill a quarter).
    expect_cube "first frame, drawn at twice the window's size" 300 300 400 300
    # Turned 10 degrees about z (a 20-pixel drag, 10 window units): slanted
    # edges, the face still white. Drawn at the output's own pixels, its edges
    # are steps of one pixel, black or white; a picture drawn at the window's
    # size and blown up by weston has steps of two, blurred grey.
    xdotool mousemove --window "$window" 400 300 keydown shift keydown ctrl mousedown 1 \
        mousemove_relative -- 20 0 mouseup 1 keyup ctrl keyup shift
    park
    local deadline=$((SECONDS + 10)) w h cx cy
    until read -r w h cx cy < <(measure) && [ "$w" -gt 320 ]; do
        [ $SECONDS -le $deadline ] || fail "Shift+Ctrl-drag: the cube did not turn about z: $(measure)"
        sleep 0.05
    done
    local grey
    grey=$(convert "xwd:$work/shot.xwd" "${shot_mask[@]}" -alpha off -colorspace gray -depth 8 -format %c histogram:info:- |
        awk -F'[:(,) ]+' '{ if ($4 > 25 && $4 < 230) n += $2 } END { print n + 0 }')
    [ "$grey" -lt 50 ] ||
        fail "the picture looks drawn at the window's size and blown up: $grey grey pixels on its edges"
    echo "ok: turned ${w}x$h at ($cx, $cy), drawn at the output's pixels ($grey grey pixels)"
    # Alt-drag 60 px right and 40 up on the screen: the picture follows to the pixel.
    local before after
    before=$(convert "xwd:$work/shot.xwd" "${shot_mask[@]}" -fuzz 1% -format '%@' info:)
    xdotool mousemove --window "$window" 400 300 keydown alt mousedown 1 mousemove_relative -- 60 -40 \
        mouseup 1 keyup alt
    park
    expect_cube "Alt-drag 60 px right, 40 up" "$w" "$h" $((cx + 60)) $((cy - 40))
    after=$(convert "xwd:$work/shot.xwd" "${shot_mask[@]}" -fuzz 1% -format '%@' info:)
    local error
    error=$(awk -v b="$before" -v a="$after" 'BEGIN {
        split(b, p, /[x+]/); split(a, q, /[x+]/)
        dx = (q[3] + q[1] / 2) - (p[3] + p[1] / 2) - 60; dy = (q[4] + q[2] / 2) - (p[4] + p[2] / 2) + 40
        printf "%.2f", sqrt(dx * dx + dy * dy) }')
    awk -v e="$error" 'BEGIN { exit !(e <= 1) }' || fail "Alt-drag: the picture moved $error px off the pointer's path"
    # Ctrl-drag 50 px down on the screen, 25 in the window: 1.02^5 larger.
    xdotool mousemove --window "$window" 400 300 keydown ctrl mousedown 1 mousemove_relative -- 0 50 \
        mouseup 1 keyup ctrl
    park
    expect_cube "Ctrl-drag 50 px down" $(((w * 1104 + 500) / 1000)) $(((h * 1104 + 500) / 1000)) "$cx" "$cy"
    local zoomed zoom
    zoomed=$(convert "xwd:$work/shot.xwd" "${shot_mask[@]}" -fuzz 1% -format '%@' info:)
    zoom=$(awk -v a="$after" -v z="$zoomed" 'BEGIN { split(a, p, /[x+]/); split(z, q, /[x+]/)
        printf "%.4f", (q[1] + q[2]) / (p[1] + p[2]) }')
    echo "figures: SDL2 on Wayland at scale 2: pan error $error px for a 60 x 40 px Alt-drag ($before, then $after);" \
        "zoom factor $zoom for 1.02^5 = 1.1041 ($zoomed)"
    xdotool mousemove --window "$window" 400 300 key Escape
    status=0
    wait "$client_pid" || status=$?
    client_pid=
    [ "$status" -eq 0 ] || { cat "$work/client-stderr.log" >&2; fail "Escape: exit status $status (124: it did not end)"; }
    echo "ok: Escape ended the client with status 0"
}

if [ "$mode" = sdl-wayland ]; then
    drive_wayland_client
elif [ ${#shader_clients[@]} -eq 0 ]; then
    drive_client "$client" ""
    if [ "$mode" = pkgconfig ]; then
        echo "--- the perspective client"
        build_c_with_pkg_config perspective_menu/perspective.c "$work/build/perspective_client" glut-viewer
        drive_perspective_client "$work/build/perspective_client" Left Right 1
        echo "--- the gluPerspective/gluLookAt GLUT program and its port"
        build_c_with_pkg_config port_glut/original.c "$work/build/glut_original" glut-viewer -lGLU
        build_c_with_pkg_config port_glut/port.c "$work/build/glut_port" glut-viewer -lGLU
        drive_glut_port "$work/build/glut_original" "$work/build/glut_port"
    fi
else
    reference_dir=$work/reference
    mkdir -p "$reference_dir"
    echo "--- the fixed-function C client, for reference"
    drive_client "$client" reference
    for shader_client in "${shader_clients[@]}"; do
        echo "--- $(basename "$shader_client")"
        drive_client "$shader_client" compare
        # The frame check ran, and found no error in any frame.
        [[ " ${frame_checked[*]} " == *" $shader_client "* ]] || continue
        checked=$(sed -n 's/^frame check: \([0-9]*\) frames without an OpenGL error$/\1/p' "$work/client-stderr.log")
        [ "${checked:-0}" -gt 0 ] || { cat "$work/client-stderr.log" >&2; fail "$(basename "$shader_client"): no frame was checked"; }
        echo "ok: $checked frames, none with an OpenGL error"
    done
    if [ "$mode" = shaders-pkgconfig ]; then
        echo "--- the fixed-function GLFW client in perspective"
        build_c_with_pkg_config glfw_fixed/glfw_fixed.c "$work/build/glfw_fixed_client" glut-viewer-glfw
        drive_perspective_client "$work/build/glfw_fixed_client" b b 0
        echo "--- the glFrustum GLFW program's port, keeping its framebuffer-size callback"
        build_c_with_pkg_config port_glfw/port.c "$work/build/glfw_port" glut-viewer-glfw
        drive_perspective_client "$work/build/glfw_port" b b 0
        echo "figures: GLFW port: $(changed_lines "$examples/port_glfw/original.c" "$examples/port_glfw/port.c") changed lines"
    fi
fi
trap - EXIT
