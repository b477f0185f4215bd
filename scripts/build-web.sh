#!/usr/bin/env bash
# Builds the demo as a web page: build-web/torus.html with torus.js and
# torus.wasm beside it, from the same sources with Debian's Emscripten (which
# works offline). Installs what is missing: Emscripten, and the browsers for
# the page's tests. Open it with: python3 -m http.server -d build-web
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Chromium, Firefox ESR and WebKit (its WebDriver and MiniBrowser) run the
# page's tests; xvfb and xdotool give the headed ones a display and keys.
"$root/scripts/install-packages.sh" emscripten chromium firefox-esr webkit2gtk-driver \
  libwebkit2gtk-4.1-0 xvfb xdotool cmake make
# node and npm run the page's tests; Debian's unless the machine has its own.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  "$root/scripts/install-packages.sh" nodejs npm
fi

# Emscripten's optimiser runs on node and needs the modules Debian installs
# for it, whichever node comes first on PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
werror=OFF
[ -n "${CI:-}" ] && werror=ON
cd "$root"
emcmake cmake --preset web -DTORUS_WARNINGS_AS_ERRORS=$werror >/dev/null
cmake --build --preset web
echo "built $root/build-web/torus.html"
