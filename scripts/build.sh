#!/usr/bin/env bash
# Configures (once) and builds everything into build/; programs land in build/bin/.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTT_WERROR=ON >/dev/null
fi
cmake --build build -j "${TT_JOBS:-$(nproc)}"
