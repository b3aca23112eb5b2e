#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Zarn and its gallery and writes the gallery images, one PNG per pixel
# layout, to docs/gallery/. Installs the Debian packages it lacks when run as
# root.
#
#   scripts/gallery.sh           build and write docs/gallery/zarn-gallery-*.png
#   scripts/gallery.sh --update  the same, then build the Win32 DLL, check that
#                                it renders the native build's bytes under Wine,
#                                and rewrite tests/gallery/golden.txt
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)

update=0
case "${1:-}" in
    "") ;;
    --update) update=1 ;;
    *) echo "usage: scripts/gallery.sh [--update]" >&2; exit 2 ;;
esac

packages=(cmake g++ make libpng-dev pkg-config)
[ $update -eq 0 ] || packages+=(g++-mingw-w64-i686 wine wine32:i386)
bash scripts/ensure-packages.sh "${packages[@]}"

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
jobs=$(nproc 2>/dev/null || echo 2)

build() {
    local dir=$1; shift
    echo "== building the gallery in $dir"
    cmake --no-warn-unused-cli -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DZARN_BUILD_TESTS=OFF "$@" >/dev/null
    if ! cmake --build "$dir" -j "$jobs" --target "${targets[@]}" >"$dir/build.log" 2>&1; then
        cat "$dir/build.log" >&2
        exit 1
    fi
}

targets=(zarn-gallery zarn-gallery-raw)
build build/gallery
mkdir -p docs/gallery
build/gallery/bin/zarn-gallery docs/gallery

if [ $update -eq 1 ]; then
    targets=(zarn-gallery-raw)
    build build/gallery-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake
    rm -rf build/gallery/raw build/gallery-win32/raw
    mkdir -p build/gallery/raw build/gallery-win32/raw
    (cd build/gallery/raw && ../bin/zarn-gallery-raw . >/dev/null)
    (cd build/gallery-win32/raw && WINEPREFIX="$PWD/../wineprefix" WINEDEBUG=-all wine ../bin/zarn-gallery-raw.exe . >/dev/null 2>&1)
    golden=tests/gallery/golden.txt
    {
        echo "# SHA-256 of the gallery buffers that zarn-gallery-raw writes, one per layout."
        echo "# Regenerate (after looking at the images) with: bash scripts/gallery.sh --update"
    } >"$golden.new"
    for layout in rgb565 rgb555 rgb24 rgb32; do
        name=gallery-$layout.raw raw=build/gallery/raw/gallery-$layout.raw
        if ! cmp "$raw" "build/gallery-win32/raw/$name"; then
            rm -f "$golden.new"
            echo "the Win32 build renders $name differently from the native build; golden hashes kept" >&2
            exit 1
        fi
        echo "$layout $(sha256sum "$raw" | cut -d' ' -f1)" >>"$golden.new"
    done
    mv "$golden.new" "$golden"
    echo "$golden: Win32 and native renders are identical"
fi
echo "== done in $(($(date +%s) - start)) s; the images are in $(pwd)/docs/gallery"
