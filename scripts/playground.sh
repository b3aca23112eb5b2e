#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the playground, a static site of Zarn's wasm32 build, into
# build/playground/site and serves it on 127.0.0.1, printing the address to
# open. Installs the Debian packages it lacks when run as root (emscripten
# and the acorn module its JavaScript optimiser needs). The site holds the
# plain and the SIMD module; ZARN_JOBS sets the build's parallel jobs.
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
jobs=${ZARN_JOBS:-$(nproc 2>/dev/null || echo 2)}
dir=build/playground

# The site from the plain build, and beside its module the SIMD one
# (ZARN_WASM_SIMD=ON), which the page loads where the browser validates SIMD.
echo "== playground: building the wasm32 site in $dir (the first build on a machine also builds emscripten's system libraries)"
mkdir -p build
for flavour in plain simd; do
    fdir=$dir
    simd=OFF
    [ $flavour = simd ] && fdir=$dir-simd && simd=ON
    target=zarn-site
    [ $flavour = simd ] && target=zarn-playground
    cmake -S . -B "$fdir" "${generator[@]}" -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-emscripten.cmake -DCMAKE_BUILD_TYPE=Release \
        -DZARN_BUILD_TESTS=OFF -DZARN_WASM_SIMD=$simd >"$fdir.configure.log" 2>&1 ||
        { cat "$fdir.configure.log" >&2; exit 1; }
    cmake --build "$fdir" -j "$jobs" --target $target >"$fdir.build.log" 2>&1 || { cat "$fdir.build.log" >&2; exit 1; }
done
cp "$dir-simd/site/zarn-playground-simd.mjs" "$dir-simd/site/zarn-playground-simd.wasm" "$dir/site/"
echo "== playground: site in $(pwd)/$dir/site"

[ $serve -eq 1 ] || exit 0
exec python3 scripts/serve_site.py "$dir/site"
