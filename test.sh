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
cd "$here/build"
ctest -j "$(nproc)" --output-on-failure --timeout 600
