#!/usr/bin/env bash
# Builds the game's runtime libraries for the web (emscripten) from Debian's source packages, into a
# cache folder outside the clone. The folder is named after the versions (the toolchain's, this
# recipe's and every source package's), so a second run with nothing changed does nothing.
# Prints the folder to use as the install prefix on its last line of standard output.
# --check: only tells (exit status 0) whether that folder is complete; builds nothing.
#   TT_WEB_DEPS_CACHE   the cache folder (default: ~/.cache/trinket-trove/web-deps)
#   TT_JOBS             build parallelism (default: all cores)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/web-env.sh"

cache="${TT_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/trinket-trove/web-deps}"
jobs="${TT_JOBS:-$(nproc)}"

# Bump when a recipe below changes what gets built: the cache folder is named after it.
recipe=1

# Source package, and the installed desktop package whose version picks the source version, so the
# web build runs the same library versions as the desktop build.
sources=(
  zlib:zlib1g-dev freetype:libfreetype-dev libsdl2:libsdl2-dev libsdl2-image:libsdl2-image-dev
  libsdl2-ttf:libsdl2-ttf-dev libsdl2-mixer:libsdl2-mixer-dev libzip:libzip-dev gmp:libgmp-dev
  nettle:nettle-dev fmtlib:libfmt-dev nlohmann-json3:nlohmann-json3-dev
)

declare -A version
for entry in "${sources[@]}"; do
  pkg="${entry%%:*}" bin="${entry#*:}"
  v="$(dpkg-query -W -f='${source:Version}' "$bin" 2>/dev/null || true)"
  [ -n "$v" ] || { echo "web-deps: $bin is not installed (run scripts/setup.sh)" >&2; exit 1; }
  version[$pkg]="$v"
done

key="$({
  emcc --version | head -1
  echo "recipe $recipe"
  for entry in "${sources[@]}"; do echo "${entry%%:*} ${version[${entry%%:*}]}"; done
} | sha256sum | cut -c1-16)"
prefix="$cache/$key"

all_done=1
for entry in "${sources[@]}"; do [ -f "$prefix/.done/${entry%%:*}" ] || all_done=0; done
if [ $all_done -eq 1 ]; then
  echo "$prefix"
  exit 0
fi
[ "${1:-}" != "--check" ] || exit 1
mkdir -p "$prefix/.done" "$cache/src" "$cache/build" "$cache/logs"

# apt-get source needs deb-src lines: the same mirrors and suites as the binary sources.
ensure_deb_src() {
  if grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return
  fi
  local sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "web-deps: adding deb-src lines for the configured Debian mirrors" >&2
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
    "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/trinket-trove-src.sources >/dev/null
  "${sudo_cmd[@]}" apt-get update -qq
}

# Fetches and unpacks a source package once; prints its source folder.
fetch() {
  local pkg="$1" v="${version[$1]}"
  local dir="$cache/src/$pkg-${v//:/_}"
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get source -qq "$pkg=$v" >/dev/null 2>&1) ||
      { echo "web-deps: apt-get source $pkg=$v failed" >&2; return 1; }
    touch "$dir/.unpacked"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1
}

cmake_build() {
  local pkg="$1" src="$2"
  shift 2
  local build="$cache/build/$pkg"
  rm -rf "$build"
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$build" -j "$jobs"
  cmake --install "$build"
}

# Autotools packages build in a copy of their source, so the unpacked source stays clean.
configure_build() {
  local pkg="$1" src="$2"
  shift 2
  local build="$cache/build/$pkg"
  rm -rf "$build" && cp -a "$src" "$build"
  cd "$build"
  PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" emconfigure ./configure --prefix="$prefix" --libdir="$prefix/lib" "$@"
  emmake make -j "$jobs"
  emmake make install
}

build_zlib() {
  local build="$cache/build/zlib"
  rm -rf "$build" && cp -a "$1" "$build" && cd "$build"
  # zlib's own configure script (its CMake setup fails on Debian's tarball).
  emconfigure ./configure --prefix="$prefix" --static
  emmake make -j "$jobs" libz.a
  emmake make install
}

build_freetype() {
  # With zlib: else its gzip module brings a copy of zlib of its own, which clashes with libzip's.
  cmake_build freetype "$1" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_libsdl2() {
  cmake_build libsdl2 "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
    -DSDL_THREADS=OFF
}

build_libsdl2-image() {
  cmake_build libsdl2-image "$1" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
}

build_libsdl2-ttf() {
  cmake_build libsdl2-ttf "$1" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
}

build_libsdl2-mixer() {
  cmake_build libsdl2-mixer "$1" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_CMD=OFF
}

build_libzip() {
  cmake_build libzip "$1" -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DENABLE_GNUTLS=OFF \
    -DENABLE_OPENSSL=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF -DENABLE_WINDOWS_CRYPTO=OFF \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
}

build_gmp() {
  # Debian's tarball drops the manual, but configure still writes its Makefile.
  [ -f "$1/doc/Makefile.in" ] || { mkdir -p "$1/doc" && printf 'all:\ninstall:\n' >"$1/doc/Makefile.in"; }
  CXXFLAGS="-O2 -fexceptions" configure_build gmp "$1" --host=none --disable-assembly --enable-cxx \
    --disable-shared --enable-static
}

build_nettle() {
  # Keep make from re-running autotools on the unpacked timestamps.
  (cd "$1" && touch aclocal.m4 && touch configure config.h.in stamp-h.in && touch Makefile.in ./*/Makefile.in)
  # With its public-key half (hogweed, over the GMP built here) for the store's signatures.
  CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" configure_build nettle "$1" --disable-assembler \
    --disable-shared --disable-documentation --disable-openssl
}

build_fmtlib() {
  cmake_build fmtlib "$1" -DFMT_TEST=OFF -DFMT_DOC=OFF -DCMAKE_CXX_FLAGS=-fexceptions
}

build_nlohmann-json3() {
  cmake_build nlohmann-json3 "$1" -DJSON_BuildTests=OFF
}

# Builds one library (fetch, build, stamp) with its output in a log, unless already done.
build_one() {
  local pkg="$1"
  [ -f "$prefix/.done/$pkg" ] && return 0
  local log="$cache/logs/$pkg.log" start=$SECONDS src
  src="$(fetch "$pkg")"
  echo "web-deps: building $pkg ${version[$pkg]}" >&2
  if ! ("build_$pkg" "$src") >"$log" 2>&1; then
    echo "web-deps: $pkg failed; the end of $log:" >&2
    tail -30 "$log" >&2
    return 1
  fi
  touch "$prefix/.done/$pkg"
  echo "web-deps: $pkg done in $((SECONDS - start)) s" >&2
}

# Runs builds side by side (their configure steps are mostly serial) and fails if any failed.
build_together() {
  local pids=() failed=0
  for pkg in "$@"; do
    build_one "$pkg" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  return $failed
}

ensure_deb_src
for entry in "${sources[@]}"; do fetch "${entry%%:*}" >/dev/null; done
start=$SECONDS
build_together libsdl2 gmp zlib fmtlib nlohmann-json3
build_together nettle freetype libzip libsdl2-image libsdl2-mixer
build_together libsdl2-ttf
echo "web-deps: built in $((SECONDS - start)) s into $prefix" >&2
echo "$prefix"
