#!/usr/bin/env bash
# Starts the game: ./run.sh [options]   (./run.sh --help lists them)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

# ./run.sh --web [--host 0.0.0.0] [--port N]: builds the browser version and serves it.
if [ "${1:-}" = "--web" ]; then
  shift
  "$here/scripts/setup.sh" --web
  "$here/scripts/build-web.sh" >/dev/null
  exec node "$here/web/serve.mjs" "$here/build-web/site" "$@"
fi
"$here/scripts/setup.sh"
"$here/scripts/build.sh" >/dev/null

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
