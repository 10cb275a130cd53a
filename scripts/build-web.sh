#!/usr/bin/env bash
# Builds the game for the browser into build-web/; the site to serve is build-web/site/ (index.html,
# trinket-trove.js, .wasm, .data). Runs scripts/web-deps.sh first (a no-op once its cache is built)
# and the desktop build (it bakes the art that the web build packages).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/web-env.sh
deps="$(scripts/web-deps.sh | tail -n 1)"
scripts/build.sh >/dev/null
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DTT_WERROR=ON \
  -DTT_WEB_DEPS="$deps" -DTT_DESKTOP_ASSETS="$PWD/build/assets" \
  -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node >/dev/null
cmake --build build-web -j "${TT_JOBS:-$(nproc)}"
