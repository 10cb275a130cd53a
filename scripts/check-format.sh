#!/usr/bin/env bash
# Fails when a tracked C++ file differs from .clang-format, naming each file and the command that mends it.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null 2>&1 || { echo "check-format: clang-format is missing" >&2; exit 1; }
list() { git ls-files -z '*.cpp' '*.h' '*.hpp' '*.cc'; }
if ! out=$(list | xargs -0 -P "$(nproc)" -n 40 clang-format --dry-run --Werror 2>&1); then
  bad=$(printf '%s\n' "$out" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/\1/p' | sort -u)
  echo "check-format: these files differ from .clang-format:" >&2
  printf '  %s\n' $bad >&2
  echo "mend with: clang-format -i" $bad >&2
  exit 1
fi
echo "check-format: $(list | tr -cd '\0' | wc -c) files match .clang-format"
