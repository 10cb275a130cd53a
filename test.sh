#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test; non-zero when anything fails.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/setup.sh"
"$here/scripts/check-format.sh"
"$here/scripts/build.sh"
cd "$here/build"
ctest -j "$(nproc)" --output-on-failure --timeout 600
