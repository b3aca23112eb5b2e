#!/usr/bin/env bash
# Builds Zarn and runs the whole test suite: native, native under
# AddressSanitizer and UndefinedBehaviorSanitizer, native under
# ThreadSanitizer (threads drawing at once on their own contexts), the Win32
# DLL under Wine, a native build with the plain loops only, and a bounded run
# of the libFuzzer target (built with clang in build/fuzz). Every build's
# suite replays the fuzz corpus against the pinned session hashes; the Win32
# replay's output must also equal the native one byte for byte. Installs the
# Debian packages it lacks when run as root.
#
#   scripts/test.sh               every run
#   scripts/test.sh native asan   only the runs named (native, asan, tsan, win32, plain, fuzz)
#   ZARN_FUZZ_SECONDS=1800 scripts/test.sh fuzz   a longer fuzz run
set -euo pipefail
cd "$(dirname "$0")/.."

runs=("$@")
[ ${#runs[@]} -gt 0 ] || runs=(native asan tsan win32 plain fuzz)
jobs=$(nproc 2>/dev/null || echo 2)

wants() { local r; for r in "${runs[@]}"; do [ "$r" = "$1" ] && return 0; done; return 1; }

packages=(cmake g++ make googletest libpng-dev pkg-config)
wants win32 && packages+=(g++-mingw-w64-i686 wine wine32:i386)
wants fuzz && packages+=(clang libclang-rt-14-dev)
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

# The replay of a cross build (its command given) prints the same session
# hashes as the native build, byte for byte; without a native build, as the
# pinned ones.
same_replay() {
    local name=$1; shift
    local native=build/native/bin/zarn_replay
    echo "== $name: replay output against the native build's"
    if [ -x "$native" ]; then
        cmp <("$@") <("$native") || { echo "== $name: replay output differs from the native build's" >&2; exit 1; }
    else
        cmp <("$@") fuzz/sessions.txt || { echo "== $name: replay output differs from fuzz/sessions.txt" >&2; exit 1; }
    fi
}

wants native && run native
wants asan && run asan -DZARN_SANITIZE=ON
wants tsan && run tsan -DZARN_TSAN=ON
if wants win32; then
    run win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake
    WINEPREFIX=$PWD/build/win32/wineprefix WINEDEBUG=-all same_replay win32 wine build/win32/bin/zarn_replay.exe
fi
wants plain && run plain -DZARN_FAST_PATHS=OFF

# The fuzz target replays the committed corpus in one process (a failing seed
# stops it there: the forked run would only drop it), then mutates it for
# ZARN_FUZZ_SECONDS (default 90) in one worker per core. New inputs go to
# build/fuzz/corpus, a failing input to build/fuzz/crash-*; any such input
# fails the run.
if wants fuzz; then
    dir=build/fuzz
    echo "== fuzz: configure and build"
    cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
        -DCMAKE_CXX_COMPILER=clang++ -DZARN_FUZZ=ON -DZARN_BUILD_TESTS=OFF >/dev/null
    cmake --build "$dir" -j "$jobs" --target zarn_fuzz
    echo "== fuzz: the seeds"
    rm -f "$dir"/crash-* "$dir"/timeout-* "$dir"/oom-* "$dir"/leak-*
    "$dir/bin/zarn_fuzz" -runs=0 -timeout=10 -artifact_prefix="$dir/" fuzz/corpus 2>"$dir/seeds.log" ||
        { tail -n 60 "$dir/seeds.log" >&2; echo "== fuzz: a seed failed, log in $dir/seeds.log" >&2; exit 1; }
    echo "== fuzz: ${ZARN_FUZZ_SECONDS:-90} s"
    mkdir -p "$dir/corpus"
    "$dir/bin/zarn_fuzz" -fork="$jobs" -max_total_time="${ZARN_FUZZ_SECONDS:-90}" -timeout=10 \
        -artifact_prefix="$dir/" "$dir/corpus" fuzz/corpus 2>"$dir/fuzz.log" ||
        { tail -n 60 "$dir/fuzz.log" >&2; echo "== fuzz: failed, log in $dir/fuzz.log" >&2; exit 1; }
    found=$(find "$dir" -maxdepth 1 -name 'crash-*' -o -maxdepth 1 -name 'timeout-*' -o -maxdepth 1 -name 'oom-*' \
        -o -maxdepth 1 -name 'leak-*')
    if [ -n "$found" ]; then
        echo "== fuzz: failing inputs (replay with ZARN_FUZZ_TRACE=1 $dir/bin/zarn_fuzz FILE):" >&2
        echo "$found" >&2
        exit 1
    fi
    grep -E '^#[0-9]+: cov' "$dir/fuzz.log" | tail -n 1 || true
fi
echo "== all requested runs passed: ${runs[*]}"
