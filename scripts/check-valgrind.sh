#!/usr/bin/env bash
# Runs the real program under valgrind memcheck on a private virtual X server
# with random input for a few hundred frames, then quits it with Escape.
# Fails on any invalid read or write, on any leak that valgrind.supp does not
# put down to a system library, and on any leak allocated by the project's
# own code.
#
#   scripts/check-valgrind.sh [SECONDS]   default 60 s of input; seed: TORUS_RANDOM_SEED
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-60}
min_frames=300

if [ -z "${TORUS_VALGRIND_DISPLAY:-}" ]; then
    "$root/scripts/setup.sh"
    exec "$root/scripts/with-xvfb.sh" env TORUS_VALGRIND_DISPLAY=1 "$0" "$seconds"
fi

seed=${TORUS_RANDOM_SEED:-$(od -An -N2 -tu2 /dev/urandom | tr -d ' ')}
log=$root/build/valgrind.log
hud=$(mktemp -d)
trap 'rm -rf "$hud"' EXIT

# Mesa's heads-up display, hidden, writes the frame rate once a second: the
# sum is the number of frames drawn. One rendering thread: valgrind runs one
# thread at a time anyway.
GALLIUM_HUD=fps GALLIUM_HUD_VISIBLE=false GALLIUM_HUD_PERIOD=1 GALLIUM_HUD_DUMP_DIR="$hud" \
    LP_NUM_THREADS=0 \
    valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect,possible \
    --errors-for-leak-kinds=definite,indirect,possible --keep-debuginfo=yes --num-callers=40 \
    --suppressions="$root/scripts/valgrind.supp" --error-exitcode=99 --show-error-list=yes --log-file="$log" \
    "$root/build/torus" &
pid=$!
window=$(xdotool search --sync --onlyvisible --name '^Un tore en rotation$' | head -1)

frames() { awk '{ s += $1 } END { printf "%d", s }' "$hud/fps" 2>/dev/null || echo 0; }

"$root/scripts/random-input.sh" "$pid" "$window" "$seed" "$seconds"
deadline=$((SECONDS + 300))
while (($(frames) < min_frames && SECONDS < deadline)); do
    sleep 1
done
drawn=$(frames)

xdotool mousemove --window "$window" 10 10 key Escape
status=0
wait "$pid" || status=$?

invalid=$(grep -cE '== Invalid (read|write)' "$log" || true)
# Loss records whose allocation was made by the project's own code: the first
# frame past the allocator is in app/ or viewer/.
ours=$(awk '
    / are (definitely|indirectly|possibly) lost in loss record / { record = 1; first = 1; next }
    record && /^==[0-9]+== *$/ { record = 0; next }
    record && /(at|by) 0x/ {
        if ($0 ~ /(malloc|calloc|realloc|memalign|operator new)/ && first) next
        first = 0
        if ($0 ~ /\((main|torus_demo|view_state|keyboard|mouse|quit_menu|palette)\.cpp:/) count++
        record = 0
    }
    END { print count + 0 }' "$log")
errors=$(sed -n 's/.*ERROR SUMMARY: \([0-9]*\) errors.*/\1/p' "$log" | tail -1)

echo "valgrind: seed $seed, about $drawn frames, exit status $status"
grep -E '^==[0-9]+== +((definitely|indirectly|possibly) lost|still reachable|suppressed):|ERROR SUMMARY' "$log" |
    sed 's/^==[0-9]*== */  /' | awk '!seen[$0]++'
echo "  invalid reads or writes: $invalid; leaks allocated by the project's code: $ours"
echo "  suppressions used (count name):"
sed -n 's/^--[0-9]*-- used_suppression: *\([0-9]*\) \([^ ]*\).*/    \1 \2/p' "$log"
echo "  full log: $log"
((status == 0 && invalid == 0 && ours == 0 && ${errors:-1} == 0 && drawn >= min_frames))
