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

missing=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
for pkg in cmake g++ make googletest; do have_pkg "$pkg" || missing+=("$pkg"); done
if wants win32; then
    for pkg in g++-mingw-w64-i686 wine wine32:i386; do have_pkg "$pkg" || missing+=("$pkg"); done
fi
if [ ${#missing[@]} -gt 0 ]; then
    install="dpkg --add-architecture i386 && apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages: ${missing[*]}" >&2
        echo "Install them as root with:" >&2
        echo "  $install" >&2
        exit 1
    fi
    echo "== installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    dpkg --add-architecture i386
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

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
