#!/usr/bin/env bash
# Starts the game: ./run.sh [options]   (./run.sh --help lists them)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/setup.sh"

# The build's output goes to build/run-build.log; the terminal gets one line of progress.
if [ ! -x "$here/build/bin/trinket-trove" ]; then
  echo "run.sh: first build of the game; it takes several minutes (later builds only redo what changed)." >&2
fi
mkdir -p "$here/build"
buildlog="$here/build/run-build.log"
progress() {
  # Ninja's lines start with [done/total]: on a terminal they overwrite one line, elsewhere every tenth shows.
  awk -v tty="$1" '
    match($0, /^\[[0-9]+\/[0-9]+\]/) {
      split(substr($0, 2, RLENGTH - 2), n, "/")
      pct = int(100 * n[1] / n[2])
      if (tty) { printf "\rrun.sh: building %d/%d (%d%%)", n[1], n[2], pct > "/dev/stderr" }
      else if (pct >= shown + 10 || n[1] == n[2]) { printf "run.sh: building %d/%d (%d%%)\n", n[1], n[2], pct > "/dev/stderr"; shown = pct }
      building = 1
    }
    END { if (tty && building) printf "\n" > "/dev/stderr" }'
}
if [ -t 2 ]; then tty=1; else tty=0; fi
if ! "$here/scripts/build.sh" 2>&1 | tee "$buildlog" | progress $tty; then
  echo "run.sh: the build failed; its last lines (the whole output is in $buildlog):" >&2
  tail -n 30 "$buildlog" >&2
  exit 1
fi

headless=0
for arg in "$@"; do
  case "$arg" in --headless|--help|-h|--version) headless=1 ;; esac
done
if [ $headless -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display found (DISPLAY and WAYLAND_DISPLAY are empty)." >&2
  echo "  Run without a window:   ./run.sh --headless --frames 600 --screenshot shot.png" >&2
  echo "  Or in a virtual screen: xvfb-run -s '-screen 0 1280x1400x24' ./run.sh" >&2
  exit 2
fi
exec "$here/build/bin/trinket-trove" "$@"
