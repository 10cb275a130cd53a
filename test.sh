#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test; non-zero when anything fails.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# --fuzz SECONDS: fuzz every target of tests/fuzz that long (clang, its own build folder), nothing else.
if [ "${1:-}" = "--fuzz" ]; then
  "$here/scripts/setup.sh"
  exec "$here/scripts/fuzz.sh" "${2:?--fuzz takes SECONDS}"
fi
"$here/scripts/setup.sh"
"$here/scripts/check-format.sh"
"$here/scripts/build.sh"
(cd "$here/build" && ctest -j "$(nproc)" --output-on-failure --timeout 600)

# The browser build and its test in headless Chromium, with TT_WEB=1 (scripts/web-deps.sh builds the
# web libraries into a cache outside the clone first; long the first time). Off by default while the
# other layers change fast: a change that breaks only the browser build should not stop theirs.
if [ "${TT_WEB:-0}" = 1 ]; then
  "$here/scripts/setup.sh" --web
  "$here/scripts/build-web.sh"
  node --experimental-websocket "$here/tests/web/browser-test.mjs" "$here/build-web/site" "$here/build-web/test-output"
else
  echo "web: the browser build and test are skipped (TT_WEB=1 runs them)"
fi
