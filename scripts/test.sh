#!/usr/bin/env bash
# Builds Zarn and runs the whole test suite: native, native under
# AddressSanitizer and UndefinedBehaviorSanitizer, the Win32 DLL under Wine,
# and a native build with the plain loops only. Installs the Debian packages
# it lacks when run as root.
#
#   scripts/test.sh               every run
#   scripts/test.sh native asan   only the runs named (native, asan, win32, plain)
set -euo pipefail
cd "$(dirname "$0")/.."

runs=("$@")
[ ${#runs[@]} -gt 0 ] || runs=(native asan win32 plain)
jobs=$(nproc 2>/dev/null || echo 2)

wants() { local r; for r in "${runs[@]}"; do [ "$r" = "$1" ] && return 0; done; return 1; }

packages=(cmake g++ make googletest libpng-dev pkg-config)
wants win32 && packages+=(g++-mingw-w64-i686 wine wine32:i386)
bash scripts/ensure-packages.sh "${packages[@]}"

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)

run() {
    local name=$1; shift
    local dir=build/$name
    echo "== $name: configure and build"
    cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
    echo "== $name: test"
    (cd "$dir" && ctest --output-on-failure -j "$jobs")
}

wants native && run native
wants asan && run asan -DZARN_SANITIZE=ON
wants win32 && run win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake
wants plain && run plain -DZARN_FAST_PATHS=OFF
echo "== all requested runs passed: ${runs[*]}"
