#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test; non-zero when anything fails.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/setup.sh"
"$here/scripts/check-format.sh"
"$here/scripts/build.sh"
(cd "$here/build" && ctest -j "$(nproc)" --output-on-failure --timeout 600)

# The browser build and its test in headless Chromium. They run whenever the web libraries are
# built (scripts/web-deps.sh keeps them in a cache outside the clone; building them cold takes long
# on a small machine): TT_WEB=1 builds them first, TT_WEB=0 skips the web.
web="${TT_WEB:-auto}"
if [ "$web" = 1 ] || { [ "$web" = auto ] && "$here/scripts/web-deps.sh" --check >/dev/null 2>&1; }; then
  "$here/scripts/setup.sh" --web
  "$here/scripts/build-web.sh"
  node --experimental-websocket "$here/tests/web/browser-test.mjs" "$here/build-web/site" "$here/build-web/test-output"
else
  echo "web: the browser build and test are skipped: the web libraries are not built (scripts/web-deps.sh, or TT_WEB=1)"
fi
