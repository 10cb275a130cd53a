# Sourced by the web scripts: what Debian's emscripten needs on this machine's node.
# emcc's JavaScript parts use Debian's node modules (acorn and friends), which this node does not
# search by itself.
export NODE_PATH=/usr/share/nodejs
# node 20's own fetch makes the generated loader fail to read its .wasm file when run under node
# (the build runs small test programs that way).
export NODE_OPTIONS=--no-experimental-fetch
command -v emcc >/dev/null 2>&1 || { echo "emcc is missing (run scripts/setup.sh)" >&2; exit 1; }
