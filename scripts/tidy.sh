#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy over every source of the project (the compile
# commands of build-tidy/, configured like build/ but with every source compiled alone); non-zero when
# a check finds something. Slow (several seconds a file), so not part of ./test.sh: run it before
# landing code that the checks concern.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build-tidy/compile_commands.json ]; then
  cmake -S . -B build-tidy -G Ninja -DCMAKE_BUILD_TYPE=Release -DTT_UNITY=OFF >/dev/null
fi
run-clang-tidy -quiet -p build-tidy -j "${TT_JOBS:-$(nproc)}" \
  "^$PWD/(engine|sdk|gamecore|screencore|hiddenobject|app|tools|tests|bench)/.*\.cpp$"
