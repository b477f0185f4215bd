#!/usr/bin/env bash
# Installs the web tests' pinned npm packages (puppeteer-core) with `npm ci`
# from the lock file, with no browser download: the tests drive Debian's
# Chromium. Skipped while node_modules holds the locked puppeteer-core.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
if node -e "
  const locked = require('./package-lock.json').packages['node_modules/puppeteer-core'].version;
  process.exit(require('./node_modules/puppeteer-core/package.json').version === locked ? 0 : 1);
" 2>/dev/null; then
  exit 0
fi
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
