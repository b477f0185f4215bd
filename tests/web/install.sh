#!/usr/bin/env bash
# Installs the web tests' pinned npm packages (puppeteer-core, and axe-core and
# html-validate for the page's audits) with `npm ci` from the lock file, with
# no browser download: the tests drive Debian's Chromium. Skipped while
# node_modules holds every package at its locked version.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
if node -e "
  const lock = require('./package-lock.json').packages;
  const wanted = Object.keys(require('./package.json').dependencies);
  process.exit(wanted.every((name) =>
    require('./node_modules/' + name + '/package.json').version === lock['node_modules/' + name].version) ? 0 : 1);
" 2>/dev/null; then
  exit 0
fi
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
