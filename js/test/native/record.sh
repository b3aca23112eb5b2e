#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the native library and the gallery recorder (build/js/native), then
# records the gallery's calls, one trace per layout, into DIR (default
# build/js/traces). ZARN_JOBS sets the build's parallel jobs (default 4).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
out=${1:-$root/build/js/traces}
native=$root/build/js/native
cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=Release -DZARN_BUILD_TESTS=OFF >"$native.log" 2>&1 ||
    { cat "$native.log" >&2; exit 1; }
cmake --build "$native" -j "${ZARN_JOBS:-4}" --target zarn zarn_gallery_scene >>"$native.log" 2>&1 ||
    { cat "$native.log" >&2; exit 1; }
node "$root/js/scripts/shim.mjs" >"$native/recorder_shim.cpp"
"${CXX:-c++}" -std=c++20 -O1 -Wall -Wextra -I "$here" -I "$root/examples/gallery" "$native/recorder_shim.cpp" \
    "$here/recorder.cpp" "$here/gallery_trace.cpp" "$native/lib/libzarn_gallery_scene.a" -ldl -o "$native/gallery-trace"
mkdir -p "$out"
"$native/gallery-trace" "$native/lib/libzarn.so" "$out"
