#!/usr/bin/env bash
# The web page's figures (bench/README.md, "Web page"): builds build-web/ with
# scripts/build-web.sh, then in headless Chromium the time from navigation to
# the first frame and the frame rate, the gzipped sizes of what a browser
# downloads, and Lighthouse's performance figures with its mobile and desktop
# presets (bench/lighthouse, pinned, installed with `npm ci`; run with Debian's
# Chromium, no browser download). BENCH_QUICK=1: fewer pages, shorter counts,
# one Lighthouse run a preset.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
{ "$root/scripts/build-web.sh" && "$root/tests/web/install.sh" &&
  if [ "$(node -p "require('$root/bench/lighthouse/package-lock.json').packages['node_modules/lighthouse'].version")" != \
       "$(node -p "require('$root/bench/lighthouse/node_modules/lighthouse/package.json').version" 2>/dev/null)" ]; then
    (cd "$root/bench/lighthouse" && npm ci --no-audit --no-fund --loglevel=error)
  fi; } >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
out=$root/build-web
if [ -n "${BENCH_QUICK:-}" ]; then
  launches=5 seconds=2 audits=1
else
  launches=30 seconds=10 audits=5
fi

echo "emcc: $(emcc --version | head -1)"
echo "chromium: $(chromium --version 2>/dev/null)"
echo "link flags: $(grep -o -- ' -O[0-3sz] ' "$out/CMakeFiles/torus.dir/link.txt" | tr -d ' ')"
for file in torus.html torus.js torus.wasm; do
  printf '%-11s %8d bytes, %7d gzipped (gzip -9)\n' "$file" \
    "$(stat -c %s "$out/$file")" "$(gzip -9 -c "$out/$file" | wc -c)"
done
node "$root/bench/web_page_bench.js" "$out" "$launches" "$seconds"
node "$root/bench/web_lighthouse.mjs" "$out" "$audits"
