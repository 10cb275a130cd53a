#!/usr/bin/env bash
# Installs what the build needs, once: Debian packages and the npm art package. Quick when all is there.
# --web: also the web build's toolchain, a browser for its test, and what apt-get source needs.
set -euo pipefail
cd "$(dirname "$0")/.."
web=0
[ "${1:-}" = "--web" ] && web=1

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev zlib1g-dev libzip-dev nettle-dev libgmp-dev libfmt-dev libstb-dev libicu-dev
  libcurl4-openssl-dev libcpp-httplib-dev openssl ca-certificates
  librsvg2-dev libcairo2-dev
  libfluidsynth-dev libvorbis-dev fluid-soundfont-gm
  libsystemd-dev dbus-daemon
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-core sound-theme-freedesktop xvfb xauth
)
[ $web -eq 0 ] || packages+=(emscripten chromium dpkg-dev)
# Node.js may come from elsewhere with npm bundled; only ask Debian for it when npm is absent.
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)

missing=()
while read -r name status; do
  [ "$status" = "installed" ] || missing+=("$name")
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)
# dpkg-query prints nothing for packages it has never heard of.
for p in "${packages[@]}"; do
  dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null | grep -q '^installed$' || missing+=("$p")
done
mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u | sed '/^$/d')

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The art package, pinned by package-lock.json.
if [ -f package-lock.json ]; then
  if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    echo "setup: installing the art package"
    npm ci --no-audit --no-fund --loglevel=error
  fi
fi
