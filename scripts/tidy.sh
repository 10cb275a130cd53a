#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy over every source of the project (the compile
# commands of build/, made by scripts/build.sh); non-zero when a check finds something. Slow (several
# seconds a file), so not part of ./test.sh: run it before landing code that the checks concern.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/compile_commands.json ] || scripts/build.sh
run-clang-tidy -quiet -p build -j "${TT_JOBS:-$(nproc)}" \
  "^$PWD/(engine|sdk|gamecore|screencore|hiddenobject|app|tools|tests|bench)/.*\.cpp$"
