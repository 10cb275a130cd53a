#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test; non-zero when anything fails.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# --fuzz SECONDS: fuzz every target of tests/fuzz that long (clang, its own build folder), nothing else.
if [ "${1:-}" = "--fuzz" ]; then
  "$here/scripts/setup.sh"
  exec "$here/scripts/fuzz.sh" "${2:?--fuzz takes SECONDS}"
fi
# --sanitize: build with AddressSanitizer and UndefinedBehaviorSanitizer (build-sanitize/) and run
# every test there, nothing else.
if [ "${1:-}" = "--sanitize" ]; then
  "$here/scripts/setup.sh"
  exec "$here/scripts/sanitize.sh"
fi
"$here/scripts/setup.sh"
"$here/scripts/check-format.sh"
"$here/scripts/build.sh"
(cd "$here/build" && ctest -j "$(nproc)" --output-on-failure --timeout 600)

# The browser build and its test in headless Chromium: run whenever the web libraries are already in
# their cache outside the clone (scripts/web-deps.sh builds them; that takes long the first time, so a
# fresh machine skips the test). TT_WEB=1 builds the cache if needed and runs it; TT_WEB=0 skips it.
web="${TT_WEB:-auto}"
if [ "$web" = auto ]; then
  if "$here/scripts/web-deps.sh" --check >/dev/null 2>&1; then web=1; else web=0; fi
fi
if [ "$web" = 1 ]; then
  "$here/scripts/setup.sh" --web
  "$here/scripts/build-web.sh"
  node --experimental-websocket "$here/tests/web/browser-test.mjs" "$here/build-web/site" "$here/build-web/test-output"
else
  echo "web: the browser build and test are skipped (no web library cache; TT_WEB=1 builds it and runs them)"
fi
