#!/usr/bin/env bash
# Measures what the viewer costs the demo, against bench/bare_torus (the same
# window, menu, lights, projection and torus with no view control), on a
# private Xvfb display: instructions per frame under callgrind at 400x200 and
# 1600x800, start-up time, frame rate, CPU time, peak memory and heap
# allocations over alternating rounds, and Google Benchmark cases for the
# viewer's per-event and per-frame work. Takes 9 to 13 minutes on 2 cores.
#   BENCH_DISPLAY=N  use display :N (default: the first free one)
#   BENCH_QUICK=1    fewer rounds and frames, to try the script out
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

work=$(mktemp -d /tmp/torus-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
{
  "$root/scripts/setup.sh"
  cmake -S "$root" -B "$root/build" -DTORUS_BUILD_BENCH=ON
  cmake --build "$root/build" -j"$(nproc)"
} >"$work/build.log" 2>&1 || { cat "$work/build.log" >&2; exit 1; }

demo=$root/build/torus
bare=$root/build/bench/bare_torus
preload=$root/build/bench/libframe_counter.so

if [ -n "${BENCH_QUICK:-}" ]; then
  turn=36 cg_runs=1 launches=4 rounds=2 frames=200 big_rounds=2 min_time=0.05
else
  turn=360 cg_runs=2 launches=30 rounds=20 frames=1000 big_rounds=6 min_time=0.3
fi

# A private X server, large enough for the 1600x800 window at (50, 50). Without
# -noreset it resets whenever its last client leaves, i.e. after every launch
# here, and refuses or delays the next launch's connection meanwhile.
xvfb_args=(-noreset -screen 0 1920x1080x24 -nolisten tcp)
if [ -n "${BENCH_DISPLAY:-}" ]; then
  Xvfb ":$BENCH_DISPLAY" "${xvfb_args[@]}" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  trap 'kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT
  display=$BENCH_DISPLAY
  until xdpyinfo -display ":$display" >/dev/null 2>&1; do
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb :$display did not start" >&2; exit 1; }
    sleep 0.1
  done
else
  Xvfb -displayfd 3 "${xvfb_args[@]}" 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  trap 'kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT
  until [ -s "$work/display" ]; do
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.1
  done
  display=$(cat "$work/display")
fi
export DISPLAY=":$display" LIBGL_ALWAYS_SOFTWARE=1

echo "== Machine"
echo "cores: $(nproc); CPU: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //')"
echo "Mesa (libgl1-mesa-dri) $(dpkg-query -W -f='${Version}' libgl1-mesa-dri)," \
  "freeglut (libglut3.12) $(dpkg-query -W -f='${Version}' libglut3.12)," \
  "valgrind $(valgrind --version | sed 's/valgrind-//')"
echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"

# One program under callgrind: instructions counted over $turn frames only
# (a whole turn, so every spin angle and stretch is drawn once, whatever the
# phase), after 10 warm-up frames; start-up runs uninstrumented.
callgrind_run() { # program size output
  BENCH_WINDOW=$2 BENCH_WARMUP=10 BENCH_FRAMES=$turn LD_PRELOAD=$preload \
    valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$3.out" "$1" \
    2>"$3.log" || { cat "$3.log" >&2; exit 1; }
  awk -v frames="$turn" -v exe="$1" -f "$root/bench/callgrind_split.awk" "$3.out" >"$3.split"
  rm -f "$3.out"
}

echo
echo "== Instructions per frame under callgrind ($turn frames each)"
for size in 400x200 1600x800; do
  runs=$cg_runs
  [ "$size" = 400x200 ] || runs=1
  for run in $(seq "$runs"); do
    callgrind_run "$demo" "$size" "$work/cg-$size-demo-$run"
    callgrind_run "$bare" "$size" "$work/cg-$size-bare-$run"
  done
done
# Mean of the runs per group and program, then the table.
awk -F'\t' '
  FNR == 1 {
      n = split(FILENAME, parts, "/"); split(parts[n], f, "-")
      size = f[2]; program = f[3]; runs[size, program]++
  }
  { sum[size, program, $1] += $2
    if ($1 == "total") each[size, program] = each[size, program] sprintf(" %.0f", $2) }
  function mean(s, p, k) { return sum[s, p, k] / runs[s, p] }
  END {
      split("program'"'"'s own code|GL (Mesa llvmpipe, incl. its JIT code)|GLUT (freeglut)|X libraries|C/C++ runtime|frame counter (measurement)|total", order, "|")
      split("400x200 1600x800", sizes, " ")
      for (i = 1; i <= 2; i++) {
          s = sizes[i]
          printf "\n%s, mean of %d run(s) of each\n", s, runs[s, "demo"]
          printf "  %-40s %14s %14s %12s\n", "instructions per frame in", "demo", "bare", "demo - bare"
          for (j = 1; j <= 7; j++) {
              d = mean(s, "demo", order[j]); b = mean(s, "bare", order[j])
              printf "  %-40s %14.0f %14.0f %+12.0f\n", order[j], d, b, d - b
          }
          d = mean(s, "demo", "total"); b = mean(s, "bare", "total"); total[s, "demo"] = d; total[s, "bare"] = b
          printf "  demo / bare - 1: %+.4f %%  (totals per run, demo:%s; bare:%s)\n", (d / b - 1) * 100, each[s, "demo"], each[s, "bare"]
          viewer = mean(s, "demo", "calls:viewApplyTransform()") + mean(s, "demo", "calls:viewApplyKeyRotation()")
          printf "  viewer on the frame path (viewApplyTransform + viewApplyKeyRotation, inclusive): %.0f = %.4f %% of the frame\n", viewer, viewer / d * 100
          printf "  display callback, inclusive (rasterizer threads excluded): demo %.0f, bare %.0f\n", mean(s, "demo", "calls:displayScene()"), mean(s, "bare", "calls:(anonymous namespace)::display()")
          printf "  heap allocations asked for by the program'"'"'s own code per frame: demo %.1f, bare %.1f\n", mean(s, "demo", "allocations by own code"), mean(s, "bare", "allocations by own code")
      }
      printf "\nframe cost growth 400x200 -> 1600x800 (16 times the pixels): demo x%.2f, bare x%.2f\n", total["1600x800", "demo"] / total["400x200", "demo"], total["1600x800", "bare"] / total["400x200", "bare"]
  }' "$work"/cg-*.split

echo
echo "== Start-up and frame rate (wall clock, machine shared with other work)"
"$root/build/bench/frame_rounds" --launches "$launches" --rounds "$rounds" --frames "$frames" \
  "$preload" "$demo" "$bare"
echo
"$root/build/bench/frame_rounds" --launches 0 --rounds "$big_rounds" --frames $((frames / 4)) \
  --window 1600x800 "$preload" "$demo" "$bare"

echo
echo "== Peak memory by /usr/bin/time: maximum resident set, KiB, 5 alternating runs of $frames frames"
for run in 1 2 3 4 5; do
  for program in "$demo" "$bare"; do
    BENCH_FRAMES=$frames BENCH_REPORT=/dev/null LD_PRELOAD=$preload \
      /usr/bin/time -f '%M' -o "$work/rss" "$program"
    printf '%s ' "$(cat "$work/rss")"
  done
  echo
done | awk '{ d = d " " $1; b = b " " $2; diff[NR] = $1 - $2 }
  END {
      for (i = 2; i <= NR; i++)
          for (j = i; j > 1 && diff[j - 1] > diff[j]; j--) { t = diff[j]; diff[j] = diff[j - 1]; diff[j - 1] = t }
      printf "  demo:%s\n  bare:%s\n  median of pairwise differences: %+.0f KiB\n", d, b, diff[int((NR + 1) / 2)]
  }'

echo
echo "== Heap allocations the project's own objects can make (undefined allocator symbols)"
found=$(nm -uC "$root/build/viewer/libglut_viewer.a" "$root/build/libtorus_demo.a" |
  grep -E ' (malloc|calloc|realloc|free|memalign|posix_memalign|aligned_alloc|operator new)' || true)
echo "  ${found:-none in libglut_viewer.a and libtorus_demo.a}"

echo
echo "== Viewer per-event and per-frame work (Google Benchmark, in a real key callback)"
"$root/build/bench/viewer_bench" --benchmark_min_time="$min_time"
echo
echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"
