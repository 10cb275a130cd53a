#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/ and runs
# every test there. Any fault the sanitizers see stops that test with a report; non-zero when a test
# fails. The warnings are the normal build's business, so they do not fail this one.
set -euo pipefail
cd "$(dirname "$0")/.."
# The build runs sanitized tools too (the level icons are drawn by picture-level-maker), so the options
# hold for it.
# No leak check: the graphics driver is loaded and unloaded at run time, so the allocations it keeps
# until exit come from a module the checker can no longer name, and no suppression can tell them from
# ours (the fuzz run, which opens no driver, does check leaks).
# The game's crash reporter owns SIGSEGV (its test crashes the game on purpose and reads the report
# at the next start), so the address checker leaves that signal to it.
export ASAN_OPTIONS="detect_leaks=0:handle_segv=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g -O1"
if [ ! -f build-sanitize/build.ninja ]; then
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTT_WERROR=OFF \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
fi
cmake --build build-sanitize -j "${TT_JOBS:-$(nproc)}"

cd build-sanitize && ctest -j "${TT_JOBS:-$(nproc)}" --output-on-failure --timeout 1200
