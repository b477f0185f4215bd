#!/usr/bin/env bash
# The web page's figures (bench/README.md, "Web page"): builds build-web/ with
# scripts/build-web.sh, then in headless Chromium the time from navigation to
# the first frame and the frame rate, and the gzipped sizes of what a browser
# downloads. BENCH_QUICK=1: fewer pages and shorter counts.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
{ "$root/scripts/build-web.sh" && "$root/tests/web/install.sh"; } >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
out=$root/build-web
if [ -n "${BENCH_QUICK:-}" ]; then
  launches=5 seconds=2
else
  launches=30 seconds=10
fi

echo "emcc: $(emcc --version | head -1)"
echo "chromium: $(chromium --version 2>/dev/null)"
echo "link flags: $(grep -o -- ' -O[0-3sz] ' "$out/CMakeFiles/torus.dir/link.txt" | tr -d ' ')"
for file in torus.html torus.js torus.wasm; do
  printf '%-11s %8d bytes, %7d gzipped (gzip -9)\n' "$file" \
    "$(stat -c %s "$out/$file")" "$(gzip -9 -c "$out/$file" | wc -c)"
done
node "$root/bench/web_page_bench.js" "$out" "$launches" "$seconds"
