#!/usr/bin/env bash
# Builds the playground, a static site of Zarn's wasm32 build, into
# build/playground/site and serves it on 127.0.0.1, printing the address to
# open. Installs the Debian packages it lacks when run as root (emscripten
# and the acorn module its JavaScript optimiser needs).
#
#   scripts/playground.sh           build, then serve until Ctrl-C
#   scripts/playground.sh --build   build only (the browser test does this)
set -euo pipefail
cd "$(dirname "$0")/.."

serve=1
case "${1:-}" in
    "") ;;
    --build) serve=0 ;;
    *) echo "usage: scripts/playground.sh [--build]" >&2; exit 2 ;;
esac

bash scripts/ensure-packages.sh cmake emscripten node-acorn python3

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
jobs=$(nproc 2>/dev/null || echo 2)
dir=build/playground

echo "== playground: building the wasm32 site in $dir (the first build on a machine also builds emscripten's system libraries)"
mkdir -p build
cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-emscripten.cmake -DCMAKE_BUILD_TYPE=Release \
    -DZARN_BUILD_TESTS=OFF >"$dir.configure.log" 2>&1 ||
    { cat "$dir.configure.log" >&2; exit 1; }
cmake --build "$dir" -j "$jobs" --target zarn-site >"$dir/build.log" 2>&1 || { cat "$dir/build.log" >&2; exit 1; }
echo "== playground: site in $(pwd)/$dir/site"

[ $serve -eq 1 ] || exit 0
exec python3 scripts/serve_site.py "$dir/site"
