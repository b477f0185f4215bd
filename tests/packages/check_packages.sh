#!/usr/bin/env bash
# Builds the Debian packages with scripts/package.sh and checks them as a
# packager and a user would: the files each holds, the dependencies worked
# out from the binaries, lintian without errors, the desktop entry and the man
# page; then, unpacked into a scratch root, the program started on $DISPLAY
# (its window's class the entry's StartupWMClass, its icon set) and the C client
# built and driven against that root (tests/consumer/check_client.sh), and the
# Python clients run on the unpacked python3-glut-viewer.
#
# usage: check_packages.sh WORK_DIR SOURCE_DIR
set -euo pipefail
work=$1
source=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ -n "${DISPLAY:-}" ] || fail "no DISPLAY: run under xvfb-run (scripts/test.sh does)"
rm -rf "$work"
mkdir -p "$work"

"$source/scripts/package.sh" --no-setup "$work/packages" >"$work/package.log" 2>&1 ||
    { tail -n 40 "$work/package.log"; fail "scripts/package.sh"; }
multiarch=$(gcc -print-multiarch)
lib=usr/lib/$multiarch
version=$(dpkg-deb -f "$(find "$work/packages" -name 'torus_*.deb' | head -n 1)" Version) ||
    fail "no torus package: $(ls "$work/packages")"

deb() { # deb PACKAGE: its file
    local architecture
    architecture=$(dpkg --print-architecture)
    [[ $1 != python3-* ]] || architecture=all
    local file="$work/packages/${1}_${version}_$architecture.deb"
    [ -f "$file" ] || fail "no package $1 $version: $(ls "$work/packages")"
    echo "$file"
}
[ "$(find "$work/packages" -name '*.deb' | wc -l)" -eq 8 ] ||
    fail "expected eight packages, built: $(ls "$work/packages")"

# --- what each package holds
icon_sizes=$(cd "$source/packaging/icons" && ls torus-*.png | sed 's/torus-\([0-9]*\)\.png/\1/' | sort -n)
contents=(
    "torus usr/bin/torus"
    "torus usr/share/man/man1/torus.1.gz"
    "torus usr/share/applications/torus.desktop"
    "torus usr/share/doc/torus/copyright"
    "libglut-viewer1 $lib/libglut_viewer.so.1"
    "libglut-viewer1 $lib/libglut_viewer.so.1.0.0"
    "libglut-viewer1 usr/share/doc/libglut-viewer1/copyright"
    "libglut-viewer-dev usr/include/glut_viewer.h"
    "libglut-viewer-dev $lib/libglut_viewer.so"
    "libglut-viewer-dev $lib/pkgconfig/glut-viewer.pc"
    "libglut-viewer-dev $lib/cmake/GlutViewer/GlutViewerConfig.cmake"
    "libglut-viewer-dev usr/share/doc/libglut-viewer-dev/copyright"
    "libglut-viewer-glfw1 $lib/libglut_viewer_glfw.so.1"
    "libglut-viewer-glfw1 $lib/libglut_viewer_glfw.so.1.0.0"
    "libglut-viewer-glfw1 usr/share/doc/libglut-viewer-glfw1/copyright"
    "libglut-viewer-glfw-dev usr/include/glut_viewer_glfw.h"
    "libglut-viewer-glfw-dev $lib/libglut_viewer_glfw.so"
    "libglut-viewer-glfw-dev $lib/pkgconfig/glut-viewer-glfw.pc"
    "libglut-viewer-glfw-dev $lib/cmake/GlutViewer/GlutViewerGlfwTargets.cmake"
    "libglut-viewer-glfw-dev usr/share/doc/libglut-viewer-glfw-dev/copyright"
    "libglut-viewer-sdl1 $lib/libglut_viewer_sdl.so.1"
    "libglut-viewer-sdl1 $lib/libglut_viewer_sdl.so.1.0.0"
    "libglut-viewer-sdl1 usr/share/doc/libglut-viewer-sdl1/copyright"
    "libglut-viewer-sdl-dev usr/include/glut_viewer_sdl.h"
    "libglut-viewer-sdl-dev $lib/libglut_viewer_sdl.so"
    "libglut-viewer-sdl-dev $lib/pkgconfig/glut-viewer-sdl.pc"
    "libglut-viewer-sdl-dev $lib/cmake/GlutViewer/GlutViewerSdlTargets.cmake"
    "libglut-viewer-sdl-dev usr/share/doc/libglut-viewer-sdl-dev/copyright"
    "python3-glut-viewer usr/lib/python3/dist-packages/glut_viewer/sdl_window.py"
    "python3-glut-viewer usr/lib/python3/dist-packages/glut_viewer/__init__.py"
    "python3-glut-viewer usr/share/doc/python3-glut-viewer/copyright"
)
for size in $icon_sizes; do
    contents+=("torus usr/share/icons/hicolor/${size}x$size/apps/torus.png")
done
for entry in "${contents[@]}"; do
    read -r package path <<<"$entry"
    dpkg-deb -c "$(deb "$package")" | awk '{ print $6 }' | grep -xF "./$path" >/dev/null ||
        fail "$package does not hold /$path"
done
echo "ok: ${#contents[@]} files, each in its package"

# --- dependencies: the program's and the development files' on the library at
# this very version, and what dpkg-shlibdeps found the binaries use.
depends() { dpkg-deb -f "$(deb "$1")" Depends; }
dependencies=(
    "torus libglut-viewer1 (= $version)"
    "torus libglut3.12"
    "torus libx11-6"
    "torus libc6"
    "libglut-viewer1 libglut3.12"
    "libglut-viewer1 libc6"
    "libglut-viewer-dev libglut-viewer1 (= $version)"
    "libglut-viewer-dev libglut-dev"
    "libglut-viewer-glfw1 libglfw3"
    "libglut-viewer-glfw1 libc6"
    "libglut-viewer-glfw-dev libglut-viewer-glfw1 (= $version)"
    "libglut-viewer-glfw-dev libglut-viewer-dev (= $version)"
    "libglut-viewer-glfw-dev libglfw3-dev"
    "libglut-viewer-sdl1 libsdl2-2.0-0"
    "libglut-viewer-sdl1 libc6"
    "libglut-viewer-sdl-dev libglut-viewer-sdl1 (= $version)"
    "libglut-viewer-sdl-dev libglut-viewer-dev (= $version)"
    "libglut-viewer-sdl-dev libsdl2-dev"
    "python3-glut-viewer libglut-viewer1 (= $version)"
    "python3-glut-viewer python3-opengl"
    "python3-glut-viewer python3:any"
)
has_dependency() { # has_dependency PACKAGE NEEDED: NEEDED begins one of its Depends items
    local item
    while read -r item; do
        [[ $item == "$2"* ]] && return 0
    done < <(depends "$1" | tr ',' '\n')
    return 1
}
for entry in "${dependencies[@]}"; do
    read -r package needed <<<"$entry"
    has_dependency "$package" "$needed" || fail "$package should depend on $needed; Depends: $(depends "$package")"
done
# A GLFW program pulls in no GLUT.
! has_dependency libglut-viewer-glfw1 libglut ||
    fail "libglut-viewer-glfw1 should not depend on GLUT; Depends: $(depends libglut-viewer-glfw1)"
# Nor does an SDL2 program, nor GLFW.
! has_dependency libglut-viewer-sdl1 libglut && ! has_dependency libglut-viewer-sdl1 libglfw ||
    fail "libglut-viewer-sdl1 should depend on neither GLUT nor GLFW; Depends: $(depends libglut-viewer-sdl1)"
echo "ok: dependencies (torus: $(depends torus); libglut-viewer-glfw1: $(depends libglut-viewer-glfw1);" \
    "libglut-viewer-sdl1: $(depends libglut-viewer-sdl1))"
[ "$(dpkg-deb -f "$(deb libglut-viewer1)" Section)" = libs ] &&
    [ "$(dpkg-deb -f "$(deb libglut-viewer-dev)" Section)" = libdevel ] &&
    [ "$(dpkg-deb -f "$(deb libglut-viewer-glfw1)" Section)" = libs ] &&
    [ "$(dpkg-deb -f "$(deb libglut-viewer-glfw-dev)" Section)" = libdevel ] &&
    [ "$(dpkg-deb -f "$(deb libglut-viewer-sdl1)" Section)" = libs ] &&
    [ "$(dpkg-deb -f "$(deb libglut-viewer-sdl-dev)" Section)" = libdevel ] &&
    [ "$(dpkg-deb -f "$(deb torus)" Section)" = graphics ] &&
    [ "$(dpkg-deb -f "$(deb python3-glut-viewer)" Section)" = python ] || fail "sections"
# The Python package: its sources alone, for every architecture.
[ "$(dpkg-deb -f "$(deb python3-glut-viewer)" Architecture)" = all ] || fail "python3-glut-viewer is not Architecture: all"
! dpkg-deb -c "$(deb python3-glut-viewer)" | grep -E '\.(so|pyc)' || fail "python3-glut-viewer holds compiled files"

# --- lintian: no error (status 1); the warnings are shown.
status=0
lintian --allow-root "$work/packages"/*.deb >"$work/lintian.log" 2>&1 || status=$?
grep -E '^[EW]: ' "$work/lintian.log" || true
case $status in
0) echo "ok: lintian, no error" ;;
1) fail "lintian reports errors" ;;
*) cat "$work/lintian.log"; fail "lintian did not run (status $status)" ;;
esac

# --- unpacked into a scratch root
root=$work/root
for package in torus libglut-viewer1 libglut-viewer-dev libglut-viewer-glfw1 libglut-viewer-glfw-dev \
    libglut-viewer-sdl1 libglut-viewer-sdl-dev python3-glut-viewer; do
    dpkg-deb -x "$(deb "$package")" "$root"
done

entry=$root/usr/share/applications/torus.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate $entry"
entry_value() { sed -n "s/^$1=//p" "$entry" | head -n 1; }
exec_name=$(entry_value Exec)
wm_class=$(entry_value StartupWMClass)
icon_name=$(entry_value Icon)
[ -x "$root/usr/bin/$exec_name" ] || fail "the entry starts '$exec_name', not in /usr/bin"
[ -n "$wm_class" ] || fail "the entry names no StartupWMClass"
for size in $icon_sizes; do
    icon=$root/usr/share/icons/hicolor/${size}x$size/apps/$icon_name.png
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x$size" ] || fail "$icon is not $size x $size"
done
echo "ok: desktop entry valid, starts $exec_name, icon $icon_name in $(echo $icon_sizes | wc -w) sizes"

# The man page: groff has nothing to warn about, and every row of the README's
# controls table reads the same in it.
man_page=$root/usr/share/man/man1/torus.1.gz
LC_ALL=C.UTF-8 MANWIDTH=1000 man --warnings -l "$man_page" >"$work/man.txt" 2>"$work/man-warnings.txt"
[ ! -s "$work/man-warnings.txt" ] || { cat "$work/man-warnings.txt"; fail "groff warns about the man page"; }
squeeze() { tr -s ' \t\n' '   ' | sed 's/‐/-/g; s/’/'"'"'/g; s/`//g; s/^ //; s/ $//'; }
man_text=" $(squeeze <"$work/man.txt") "
rows=0
while IFS='|' read -r _ input effect _; do
    for cell in "$input" "$effect"; do
        cell=$(printf '%s' "$cell" | squeeze)
        [[ $man_text == *" $cell "* ]] || fail "the man page lacks the README's control '$cell'"
    done
    rows=$((rows + 1))
done < <(awk '/^## / { section = ($0 == "## Controls") } section && /^\|/ && ++row > 2' "$source/README.md")
[ $rows -ge 10 ] || fail "only $rows rows of controls found in the README"
echo "ok: man page renders cleanly and holds the README's $rows controls"

# --- the unpacked program, on the unpacked library
LD_LIBRARY_PATH=$root/$lib timeout 60 "$root/usr/bin/torus" &
torus=$!
trap 'kill "$torus" 2>/dev/null || true' EXIT
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Un tore en rotation$' | head -n 1) ||
    fail "the unpacked program's window did not appear"
program=$(pgrep -P "$torus" -n) || fail "no program under timeout"
loaded=$(awk '$6 ~ /libglut_viewer/ { print $6 }' "/proc/$program/maps" | sort -u)
[ "$loaded" = "$(readlink -f "$root/$lib/libglut_viewer.so.1")" ] ||
    fail "the program should run on the unpacked library, has mapped: ${loaded:-no libglut_viewer}"
class=$(xprop -id "$window" WM_CLASS)
[ "$class" = "WM_CLASS(STRING) = \"$exec_name\", \"$wm_class\"" ] ||
    fail "the window's class should be \"$exec_name\", \"$wm_class\" (the entry's): $class"
icons=$(xprop -id "$window" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x \([0-9]*\)).*/\1x\2/p' | tr '\n' ' ')
[ -n "$icons" ] || fail "the window has no _NET_WM_ICON"
for icon in $icons; do
    [ -f "$root/usr/share/icons/hicolor/$icon/apps/$icon_name.png" ] || fail "window icon $icon has no theme picture"
done
echo "ok: the unpacked program runs on the unpacked library, its window $class, icons $icons"
xdotool mousemove --window "$window" 200 100 key Escape # focus follows the pointer
status=0
wait "$torus" || status=$?
trap - EXIT
[ "$status" -eq 0 ] || fail "Escape: exit status $status (124: it did not end)"
echo "ok: Escape ended it with status 0"

# --- a C client built against the unpacked development files
bash "$source/tests/consumer/check_client.sh" unpacked "$work/client" "$root" "$source/viewer"

# --- the GLFW client too, linked with the unpacked pkg-config file's line: it
# runs on the unpacked GLFW library, and takes nothing from GLUT.
line=$(PKG_CONFIG_SYSROOT_DIR=$root PKG_CONFIG_PATH=$root/$lib/pkgconfig pkg-config --cflags --libs glut-viewer-glfw) ||
    fail "pkg-config knows no glut-viewer-glfw in the unpacked packages"
# shellcheck disable=SC2086 # the line is pkg-config's words
cc -std=c99 -Wall -Wextra -Wpedantic -Werror "$source/examples/shaders_glfw/glfw.c" -o "$work/glfw_client" $line ||
    fail "the GLFW client did not build against the unpacked packages: cc ... $line"
resolved=$(LD_LIBRARY_PATH=$root/$lib ldd "$work/glfw_client")
grep -F "libglut_viewer_glfw.so.1 => $root/$lib/libglut_viewer_glfw.so.1" <<<"$resolved" >/dev/null ||
    fail "the GLFW client should load the unpacked libglut_viewer_glfw.so.1: $resolved"
! grep -E 'libglut\.so|libglut_viewer\.so' <<<"$resolved" || fail "the GLFW client loads GLUT"
echo "ok: the GLFW client built with the unpacked glut-viewer-glfw.pc, runs on the unpacked library, without GLUT"

# --- the SDL2 example the same way, with the unpacked glut-viewer-sdl.pc: on
# the unpacked SDL2 library, without GLUT or GLFW.
line=$(PKG_CONFIG_SYSROOT_DIR=$root PKG_CONFIG_PATH=$root/$lib/pkgconfig pkg-config --cflags --libs glut-viewer-sdl) ||
    fail "pkg-config knows no glut-viewer-sdl in the unpacked packages"
# SDL2 itself is this system's: its header folder as its own pkg-config file
# gives it, outside the sysroot (which pkg-config puts before every -I).
line="$line $(pkg-config --cflags sdl2)"
# shellcheck disable=SC2086 # the line is pkg-config's words
cc -std=c99 -Wall -Wextra -Wpedantic -Werror "$source/examples/sdl_shaders/main.c" -o "$work/sdl_client" $line ||
    fail "the SDL2 example did not build against the unpacked packages: cc ... $line"
resolved=$(LD_LIBRARY_PATH=$root/$lib ldd "$work/sdl_client")
grep -F "libglut_viewer_sdl.so.1 => $root/$lib/libglut_viewer_sdl.so.1" <<<"$resolved" >/dev/null ||
    fail "the SDL2 example should load the unpacked libglut_viewer_sdl.so.1: $resolved"
! grep -E 'libglut\.so|libglut_viewer\.so|libglfw' <<<"$resolved" || fail "the SDL2 example loads GLUT or GLFW"
echo "ok: the SDL2 example built with the unpacked glut-viewer-sdl.pc, runs on the unpacked library, without GLUT or GLFW"

# --- the Python clients by Debian's python3 on the unpacked package and libraries
bash "$source/tests/consumer/check_client.sh" python-unpacked "$work/python-client" "$root" "$source/viewer"
