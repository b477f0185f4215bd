#!/usr/bin/env bash
# Runs the demo on a private virtual X server for ten minutes (or SECONDS)
# under random input, samples its resident memory from /proc every few
# seconds once warmed up, then quits it with Escape. Fails if the program
# dies, does not quit with status 0, or its memory grows after warm-up.
#
#   scripts/long-run.sh [SECONDS]       default 600; seed: TORUS_RANDOM_SEED
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-600}

if [ -z "${TORUS_LONG_RUN_DISPLAY:-}" ]; then
    "$root/scripts/setup.sh"
    exec "$root/scripts/with-xvfb.sh" env TORUS_LONG_RUN_DISPLAY=1 "$0" "$seconds"
fi

seed=${TORUS_RANDOM_SEED:-$(od -An -N2 -tu2 /dev/urandom | tr -d ' ')}
warmup=$((seconds / 10))
interval=5
# Allocator slack and buffers that follow the window's size; a leak of a few
# bytes per frame at hundreds of frames per second is far above it.
tolerance_kib=1024

"$root/build/torus" &
pid=$!
window=$(xdotool search --sync --onlyvisible --name '^Un tore en rotation$' | head -1)
"$root/scripts/random-input.sh" "$pid" "$window" "$seed" "$seconds" &
input=$!

rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status"; }
samples=()
start=$SECONDS
while kill -0 "$input" 2>/dev/null; do
    sleep "$interval"
    kill -0 "$pid" 2>/dev/null || break
    if ((SECONDS - start >= warmup)); then
        samples+=("$(rss)")
    fi
done
wait "$input" || {
    echo "long run: the random input stopped early (seed $seed)" >&2
    exit 1
}

xdotool mousemove --window "$window" 10 10 key Escape
status=0
wait "$pid" || status=$?
if ((status != 0)); then
    echo "long run: the program ended with status $status (seed $seed)" >&2
    exit 1
fi

printf '%s\n' "${samples[@]}" >"$root/build/long-run-rss.txt"
count=${#samples[@]}
if ((count < 6)); then
    echo "long run: too short to judge ($count samples)" >&2
    exit 1
fi
# The resident size swings with the window's size (its buffers follow it) and
# with the menu; a leak lifts the floor. Compare the lowest value of the first
# and last thirds, and fit a straight line through all samples.
printf '%s\n' "${samples[@]}" | awk -v tol="$tolerance_kib" -v seed="$seed" -v warmup="$warmup" \
    -v interval="$interval" '
    { rss[NR] = $1 }
    END {
        n = NR; third = int(n / 3)
        min = max = rss[1]; early = late = rss[1] * 10
        for (i = 1; i <= n; i++) {
            if (rss[i] < min) min = rss[i]
            if (rss[i] > max) max = rss[i]
            if (i <= third && rss[i] < early) early = rss[i]
            if (i > n - third && rss[i] < late) late = rss[i]
            sx += i; sy += rss[i]; sxx += i * i; sxy += i * rss[i]
        }
        slope = (n * sxy - sx * sy) / (n * sxx - sx * sx) * 60 / interval
        printf "long run: seed %s, %d samples of VmRSS every %d s after %d s of warm-up\n", seed, n, interval, warmup
        printf "  VmRSS KiB, one sample a minute:"
        for (i = 1; i <= n; i += 60 / interval) printf " %d", rss[i]
        printf "\n  first %d KiB, last %d KiB, min %d KiB, max %d KiB\n", rss[1], rss[n], min, max
        printf "  lowest in the first third %d KiB, in the last third %d KiB: growth %+d KiB (allowed %d)\n", early, late, late - early, tol
        printf "  straight-line trend %+.1f KiB per minute\n", slope
        exit (late - early > tol) ? 1 : 0
    }'
