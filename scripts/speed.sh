#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the portable benchmark zarn_speed (bench/speed) for each platform
# named and runs it there: natively, under qemu-user (aarch64, armhf), under
# Wine (win32, win64) and under Node (wasm32, and wasm32-simd with
# ZARN_WASM_SIMD=ON). Each prints its table: every workload on the plain
# loops and on each vector set of that build, interleaved, medians of
# repetitions, ratios to plain. Under an emulator only the ratios mean
# anything. Installs the Debian packages it lacks when run as root.
#
#   scripts/speed.sh                          native
#   scripts/speed.sh native aarch64 armhf     the platforms named
#   scripts/speed.sh aarch64 -- --reps 3 --filter box    arguments after -- go to zarn_speed
#
# Each builds in build/speed-<platform> (Release, no tests); the tables also
# go to build/speed-<platform>/speed.md.
set -euo pipefail
cd "$(dirname "$0")/.."

# name | Debian packages | CMake arguments
platform_table='
native      | g++                                  |
win32       | g++-mingw-w64-i686 wine wine32:i386  | -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake
win64       | g++-mingw-w64-x86-64 wine64          | -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake
aarch64     | g++-aarch64-linux-gnu qemu-user      | -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux.cmake
armhf       | g++-arm-linux-gnueabihf qemu-user    | -DCMAKE_TOOLCHAIN_FILE=cmake/armhf-linux.cmake
wasm32      | emscripten node-acorn                | -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-emscripten.cmake
wasm32-simd | emscripten node-acorn                | -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-emscripten.cmake -DZARN_WASM_SIMD=ON
'
declare -A packages_of args_of
names=()
# shellcheck source=scripts/common.sh
source scripts/common.sh
read_run_table "$platform_table" names packages_of args_of

platforms=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do platforms+=("$1"); shift; done
[ $# -gt 0 ] && shift
[ ${#platforms[@]} -gt 0 ] || platforms=(native)
packages=(cmake make)
for p in "${platforms[@]}"; do
    [ -n "${args_of[$p]+set}" ] || { echo "unknown platform '$p'; platforms: ${names[*]}" >&2; exit 2; }
    # shellcheck disable=SC2206 # a space-separated list
    packages+=(${packages_of[$p]})
done
bash scripts/ensure-packages.sh $(printf '%s\n' "${packages[@]}" | sort -u)

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
jobs=${ZARN_SPEED_JOBS:-4}
for p in "${platforms[@]}"; do
    dir=build/speed-$p
    echo "== $p: build (log in $dir/build.log)"
    mkdir -p "$dir"
    # shellcheck disable=SC2086 # the table's arguments are space-separated words
    if ! { cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DZARN_BUILD_TESTS=OFF \
        -DZARN_BUILD_EXAMPLES=OFF ${args_of[$p]} && cmake --build "$dir" -j "$jobs" --target zarn_speed; } \
        >"$dir/build.log" 2>&1; then
        tail -n 30 "$dir/build.log" >&2
        echo "== $p: build failed" >&2
        exit 1
    fi
    mapfile -t command <"$dir/speed-command"
    env=()
    case $p in win*) env=(WINEPREFIX="$PWD/$dir/wineprefix" WINEDEBUG=-all) ;; esac
    echo "== $p"
    env "${env[@]}" "${command[@]}" "$@" | tee "$dir/speed.md"
done
