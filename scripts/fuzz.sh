#!/usr/bin/env bash
# Fuzzes every target of tests/fuzz for SECONDS each, all at once at low priority: clang's libFuzzer
# with AddressSanitizer and UndefinedBehaviorSanitizer, in build-fuzz/. Each target grows its own
# working corpus (seeded from tests/fuzz/corpus/<target>); crashes land in build-fuzz/findings/<target>/.
# Non-zero when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:?usage: fuzz.sh SECONDS}"
# (clang 14 cannot build coroutines with the function-type check together with the fuzzer's coverage.)
flags="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize=function -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g -O1"
if [ ! -f build-fuzz/build.ninja ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTT_FUZZ=ON \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >/dev/null
fi
targets=()
for source in tests/fuzz/*.cpp; do
  name="$(basename "$source" .cpp)"
  [ "$name" = ReplayMain ] || targets+=("$name")
done
cmake --build build-fuzz -j "${TT_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# The leak checker reports the sound and video drivers' own allocations at exit: only ours count.
export ASAN_OPTIONS="detect_leaks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/fuzz/lsan.supp"
pids=()
for name in "${targets[@]}"; do
  work="build-fuzz/corpus/$name" findings="build-fuzz/findings/$name"
  mkdir -p "$work" "$findings"
  nice -n 10 "build-fuzz/bin/fuzz_$name" "$work" "tests/fuzz/corpus/$name" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$findings/" >"build-fuzz/$name.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz ${targets[$i]}: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "build-fuzz/${targets[$i]}.log" | tail -1)"
  else
    echo "fuzz ${targets[$i]}: FOUND A PROBLEM, see build-fuzz/${targets[$i]}.log and build-fuzz/findings/${targets[$i]}/"
    failed=1
  fi
done
exit $failed
