#!/usr/bin/env bash
# The time per frame a Python program pays over C with the viewer: the guide's
# PyOpenGL teapot (examples/teapot_python/teapot.py, through the package glut_viewer)
# against the same client in C (bench/teapot.c), both on the viewer built
# shared from these sources, on a private Xvfb display with Mesa's software
# renderer, alternating rounds; then the package's own share: the two viewer
# calls of each frame through glut_viewer against bare ctypes calls.
#   scripts/bench-python.sh     BENCH_ROUNDS=N (default 10), BENCH_DISPLAY=N (default 53)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh" >/dev/null
work=$root/build/bench-python
rounds=${BENCH_ROUNDS:-10}
frames=1000
python=/usr/bin/python3
preload=$root/build/bench/libframe_counter.so
[ -e "$preload" ] || { echo "no $preload: the benchmarks are not built (libbenchmark-dev?)" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
cmake -S "$root/viewer" -B "$work/viewer-build" -DBUILD_SHARED_LIBS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$work/viewer-build" -j"$(nproc)" >/dev/null
cmake --install "$work/viewer-build" --prefix "$work/prefix" >/dev/null
package_dir=$(echo "$work"/prefix/lib/python3*/dist-packages)
# shellcheck disable=SC2046 # pkg-config's words
cc -std=c99 -O2 "$root/bench/teapot.c" -o "$work/teapot_c" -Wl,-rpath,"$work/prefix/lib" \
    $(PKG_CONFIG_PATH=$work/prefix/lib/pkgconfig pkg-config --cflags --libs glut-viewer)

display=:${BENCH_DISPLAY:-53}
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
export DISPLAY=$display LIBGL_ALWAYS_SOFTWARE=1
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

echo "== Machine"
echo "cores: $(nproc); CPU: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //')"
echo "Python $("$python" -c 'import sys; print(sys.version.split()[0])')," \
    "PyOpenGL (python3-opengl) $(dpkg-query -W -f='${Version}' python3-opengl)," \
    "Mesa $(dpkg-query -W -f='${Version}' libgl1-mesa-dri), freeglut $(dpkg-query -W -f='${Version}' libglut3.12)"
echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"

run_c() { # run_c REPORT
    BENCH_WARMUP=20 BENCH_FRAMES=$frames BENCH_REPORT=$1 LD_PRELOAD=$preload "$work/teapot_c"
}
run_python() { # run_python REPORT [NAME=VALUE...]
    env BENCH_WARMUP=20 BENCH_FRAMES=$frames BENCH_REPORT="$1" PYTHONPATH="$package_dir" "${@:2}" \
        "$python" "$root/bench/python_frames.py" >/dev/null
}
field() { sed -n "s/.*\\b$1=\\([0-9.]*\\).*/\\1/p" "$2"; }

echo
echo "== Time per frame, 400 x 300, turning teapot ($rounds alternating rounds of $frames frames)"
: >"$work/pairs"
for round in $(seq "$rounds"); do
    run_c "$work/c-$round"
    run_python "$work/python-$round"
    echo "$(field wall_ns "$work/c-$round") $(field wall_ns "$work/python-$round")" \
        "$(field cpu_ns "$work/c-$round") $(field cpu_ns "$work/python-$round")" >>"$work/pairs"
done
# Medians over the rounds, in microseconds per frame.
awk -v frames=$frames '
function median(values, n,   i, j, t) {
    for (i = 2; i <= n; ++i) for (j = i; j > 1 && values[j - 1] > values[j]; --j) { t = values[j]; values[j] = values[j - 1]; values[j - 1] = t }
    return n % 2 ? values[(n + 1) / 2] : (values[n / 2] + values[n / 2 + 1]) / 2
}
{ ++n; cw[n] = $1 / frames / 1000; pw[n] = $2 / frames / 1000; dw[n] = pw[n] - cw[n]
  cc[n] = $3 / frames / 1000; pc[n] = $4 / frames / 1000; dc[n] = pc[n] - cc[n] }
END {
    printf "| figure | C | Python | Python - C |\n|---|---|---|---|\n"
    printf "| wall time per frame | %.1f us | %.1f us | %+.1f us (median of the pairs) |\n", median(cw, n), median(pw, n), median(dw, n)
    printf "| CPU time per frame (all threads) | %.1f us | %.1f us | %+.1f us |\n", median(cc, n), median(pc, n), median(dc, n)
}' "$work/pairs"

echo
echo "== The package's share: the frame's two viewer calls (apply_transform, apply_key_rotation)"
run_python "$work/calls" BENCH_CALLS=200000
package=$(field package_ns "$work/calls")
bare=$(field ctypes_ns "$work/calls")
echo "through glut_viewer: $package ns per frame; through bare ctypes functions: $bare ns;" \
    "the package's own Python: $(awk -v a="$package" -v b="$bare" 'BEGIN { printf "%.0f", a - b }') ns"
