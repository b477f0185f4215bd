#!/usr/bin/env bash
# Runs one program of the sanitizer build (build-asan/) with the Mesa driver
# kept resident. Mesa unloads its DRI driver at exit, before LeakSanitizer
# looks; the driver's own allocations would then be reported from an
# "<unknown module>" that no suppression can name. Preloading the driver
# keeps it mapped so lsan-suppressions.txt can name it. The sanitizer
# runtime must come first in the preload list.
# CMake runs every test through this (CMAKE_CROSSCOMPILING_EMULATOR, set by
# check-sanitizers.sh).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
program=$1
asan=$(ldd "$program" | awk '/libasan\.so/ { print $3 }')
libdir=/usr/lib/$(gcc -print-multiarch)
preload="$asan $libdir/libGLX_mesa.so.0"
[ -e "$libdir/dri/swrast_dri.so" ] && preload="$preload $libdir/dri/swrast_dri.so"
export LD_PRELOAD="$preload${LD_PRELOAD:+ $LD_PRELOAD}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/lsan-suppressions.txt:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
exec "$@"
