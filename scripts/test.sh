#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Zarn and runs the whole test suite (with the gallery's golden hashes
# and the fuzz corpus replayed against its pinned session hashes) once per run
# of the table below, warnings as errors; checks that every run's replay
# prints the native run's output byte for byte; then a bounded run of the
# libFuzzer target (built with clang in build/fuzz), and last the playground
# in headless Chromium; `format` checks the layout of src/ and include/
# (scripts/format.sh --check, no build). Installs the Debian packages it lacks
# when run as root.
#
#   scripts/test.sh                 every run
#   scripts/test.sh native aarch64  only the runs named (a name of the table or of extra_runs below)
#   scripts/test.sh lint            only the cheap checks of the sources (no build): the licence tags
#   scripts/test.sh docs            only the check that docs/api matches include/zarn.h (no build)
#   scripts/test.sh readme          the README's just-the-DLL recipe and filtered benchmark, as written
#   ZARN_TEST_PARALLEL=1 scripts/test.sh    one run at a time (default: a few at once)
#   ZARN_FUZZ_SECONDS=1800 scripts/test.sh fuzz   a longer fuzz run
#   ZARN_SCREENSHOT=1 scripts/test.sh browser     also copy the live scene's screenshot to docs/
#   scripts/test.sh js              the npm package (js/scripts/check.sh)
#   ZARN_JOBS=4 scripts/test.sh native js    build jobs per run (default: a share of the cores; js: 4)
#
# Each run builds in build/<run> and logs to build/<run>/test.log; a failing
# run's log tail is printed, and a table of times at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

# One line per run: name | Debian packages it needs | CMake arguments.
# Runs without a CMAKE_BUILD_TYPE are RelWithDebInfo.
run_table='
native  | g++                                  | -DCMAKE_BUILD_TYPE=Release
clang   | clang                                | -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
asan    | g++                                  | -DZARN_SANITIZE=ON
tsan    | g++                                  | -DZARN_TSAN=ON
plain   | g++                                  | -DZARN_FAST_PATHS=OFF
win32   | g++-mingw-w64-i686 wine wine32:i386  | -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake
win64   | g++-mingw-w64-x86-64 wine64          | -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake
aarch64 | g++-aarch64-linux-gnu qemu-user      | -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux.cmake
armhf   | g++-arm-linux-gnueabihf qemu-user    | -DCMAKE_TOOLCHAIN_FILE=cmake/armhf-linux.cmake
wasm32  | emscripten node-acorn                | -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-emscripten.cmake
wasm32simd | emscripten node-acorn             | -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-emscripten.cmake -DZARN_WASM_SIMD=ON
'

table_names=()
declare -A run_packages run_args
# shellcheck source=scripts/common.sh
source scripts/common.sh
read_run_table "$run_table" table_names run_packages run_args

runs=("$@")
# Steps beside the table's builds, each its own name: the cheap checks (no
# build) first, the long ones last.
extra_runs=(lint format docs readme fuzz browser js python)
[ ${#runs[@]} -gt 0 ] || runs=(lint format "${table_names[@]}" docs readme fuzz browser js python)
table_runs=()
for r in "${runs[@]}"; do
    case " ${extra_runs[*]} " in
        *" $r "*) ;;
        *)
            [ -n "${run_args[$r]+set}" ] || { echo "unknown run '$r'; runs: ${table_names[*]} ${extra_runs[*]}" >&2; exit 2; }
            table_runs+=("$r")
            ;;
    esac
done
wants() { local r; for r in "${runs[@]}"; do [ "$r" = "$1" ] && return 0; done; return 1; }

packages=(cmake make googletest libpng-dev pkg-config)
for r in "${runs[@]}"; do
    # shellcheck disable=SC2206 # a space-separated list
    case $r in
        format) packages+=(clang-format) ;;
        docs) packages+=(python3) ;;
        fuzz) packages+=(clang libclang-rt-14-dev) ;;
        browser) packages+=(g++ emscripten node-acorn chromium chromium-driver python3) ;;
        lint) ;;
        readme) packages+=(g++ g++-mingw-w64-i686 wine wine32:i386 libbenchmark-dev python3) ;;
        js) packages+=(g++ emscripten node-acorn chromium chromium-driver python3) ;;
        python) packages+=(g++ python3 python3-venv python3-numpy python3-pytest python3-setuptools python3-wheel python3-pil python3-cairo) ;;
        *) packages+=(${run_packages[$r]}) ;;
    esac
done
bash scripts/ensure-packages.sh $(printf '%s\n' "${packages[@]}" | sort -u)

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
cores=$(nproc 2>/dev/null || echo 2)
# The runs are independent (own build folder, own Wine prefix), so a few go
# at once; each builds with its share of the cores.
parallel=${ZARN_TEST_PARALLEL:-4}
[ ${#table_runs[@]} -ge "$parallel" ] || parallel=${#table_runs[@]}
[ "$parallel" -ge 1 ] || parallel=1
jobs=${ZARN_JOBS:-$(( (cores + parallel - 1) / parallel ))}

# Runs whose suite runs a second time in another environment. armhf: under a
# processor without NEON (qemu's Cortex-R5F has VFPv3-D16 only, Debian armhf's
# baseline), where the NEON set is not chosen and the whole suite takes the
# plain loops; an instruction of the NEON unit outside its kernels would stop
# it there.
declare -A second_pass=([armhf]="QEMU_CPU=cortex-r5f")

# configure, build, test; all output to build/<run>/test.log
one_run() {
    local name=$1 dir=build/$1
    mkdir -p "$dir"
    # shellcheck disable=SC2086 # the table's arguments are space-separated words
    {
        echo "== $name: configure"
        cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARN_WERROR=ON ${run_args[$name]} &&
        echo "== $name: build" && cmake --build "$dir" -j "$jobs" &&
        echo "== $name: test" && (cd "$dir" && ctest --output-on-failure -j "$jobs") &&
        if [ -n "${second_pass[$name]:-}" ]; then
            echo "== $name: test with ${second_pass[$name]}" &&
            (cd "$dir" && env ${second_pass[$name]} ctest --output-on-failure -j "$jobs")
        fi
    } >"$dir/test.log" 2>&1
}

declare -A took result
start_run() {
    local name=$1
    echo "== $name: started (log in build/$name/test.log)"
    (
        t0=$(date +%s)
        if one_run "$name"; then rc=0; else rc=1; fi
        echo "$rc $(( $(date +%s) - t0 ))" >"build/$name/test.result"
    ) &
}
finish_run() {
    local name=$1 rc secs
    read -r rc secs <"build/$name/test.result"
    took[$name]=$secs
    if [ "$rc" -eq 0 ]; then
        result[$name]=passed
        echo "== $name: passed in ${secs} s ($(grep -E 'tests passed' "build/$name/test.log" | tail -n 1))"
    else
        result[$name]=FAILED
        echo "== $name: FAILED in ${secs} s; the end of build/$name/test.log:" >&2
        tail -n 60 "build/$name/test.log" | sed "s/^/   $name| /" >&2
    fi
}

t_all=$(date +%s)
# The result and time of a step outside the table (name, log, start time,
# then the step's command); a failure prints the end of its log (step_tail
# lines, default 40).
step() {
    local name=$1 log=$2 t0=$3
    shift 3
    if "$@" >"$log" 2>&1; then
        result[$name]=passed
    else
        result[$name]=FAILED
        tail -n "${step_tail:-40}" "$log" >&2
        echo "== $name: failed, log in $log" >&2
    fi
    took[$name]=$(( $(date +%s) - t0 ))
}

# The cheap checks of the sources, before anything builds.
if wants lint; then
    echo "== lint: licence tags (bash scripts/spdx.sh --check)"
    mkdir -p build
    step lint build/lint.log "$(date +%s)" bash scripts/spdx.sh --check
fi

# The layout check first: it builds nothing.
if wants format; then
    t0=$(date +%s)
    mkdir -p build
    if bash scripts/format.sh --check >build/format.log 2>&1; then
        result[format]=passed
        echo "== format: passed"
    else
        result[format]=FAILED
        grep -E 'error:' build/format.log | head -n 20 >&2 || true
        echo "== format: clang-format reports $(grep -cE 'error:' build/format.log) places (log in build/format.log;" \
            "scripts/format.sh formats in place)" >&2
    fi
    took[format]=$(( $(date +%s) - t0 ))
fi

pending=("${table_runs[@]}")
running=()
while [ ${#pending[@]} -gt 0 ] || [ ${#running[@]} -gt 0 ]; do
    while [ ${#pending[@]} -gt 0 ] && [ ${#running[@]} -lt "$parallel" ]; do
        rm -f "build/${pending[0]}/test.result"
        start_run "${pending[0]}"
        running+=("${pending[0]}")
        pending=("${pending[@]:1}")
    done
    wait -n || true
    still=()
    for r in "${running[@]}"; do
        if [ -f "build/$r/test.result" ]; then finish_run "$r"; else still+=("$r"); fi
    done
    running=("${still[@]+"${still[@]}"}")
done

# Every run's replay of the fuzz corpus (the command its build wrote, under
# its emulator) prints the native run's session hashes byte for byte; without
# a native run, the pinned ones.
native_replay=fuzz/sessions.txt
if [ "${result[native]:-}" = passed ]; then
    native_replay=build/native/replay.txt
    mapfile -t command <build/native/replay-command
    "${command[@]}" >"$native_replay"
fi
for r in "${table_runs[@]}"; do
    [ "$r" != native ] && [ "${result[$r]}" = passed ] || continue
    mapfile -t command <"build/$r/replay-command"
    if "${command[@]}" >"build/$r/replay.txt" && cmp -s "build/$r/replay.txt" "$native_replay"; then
        echo "== $r: replay output equals $native_replay"
    else
        result[$r]=FAILED
        echo "== $r: replay output build/$r/replay.txt differs from $native_replay:" >&2
        diff "build/$r/replay.txt" "$native_replay" | head -n 5 >&2 || true
    fi
done

# The API reference (docs/api) is what scripts/api_reference.py makes from
# the export list of include/zarn.h; no build needed.
if wants docs; then
    t0=$(date +%s)
    if python3 scripts/api_reference.py --check; then result[docs]=passed; else result[docs]=FAILED; fi
    took[docs]=$(( $(date +%s) - t0 ))
fi

# The README's commands that no suite runs, as written (scripts/readme_block.sh
# reads the blocks it marks): the just-the-DLL build in build/dll, its two
# hosts built and run under Wine in a scratch folder, the DLL's size against
# the README's figure, and the filtered benchmark run. nproc in the commands
# gives this run's share of the cores.
readme_commands() {
    local dir=$1
    (
        export OMP_NUM_THREADS=$jobs
        bash scripts/run_readme_block.sh dll.sh &&
        size=$(stat -c %s "build/dll/bin/Zarn Library.dll") &&
        stated=$(sed -n 's/.* \([0-9.]*\) MB<!-- checked: dll-size -->.*/\1/p' README.md) &&
        echo "== the DLL: $size bytes; the README says $stated MB" &&
        awk -v b="$size" -v mb="$stated" 'BEGIN { r = b / (mb * 1e6); exit !(r > 0.9 && r < 1.1) }' &&
        bash scripts/readme_block.sh host.c >"$dir/hosts/host.c" &&
        bash scripts/readme_block.sh quick.c >"$dir/hosts/quick.c" &&
        ln -s "$PWD/include" "$dir/hosts/include" && ln -s "$PWD/build/dll" "$dir/hosts/build/dll" &&
        (root=$PWD && cd "$dir/hosts" &&
            WINEPREFIX="$PWD/../wineprefix" WINEDEBUG=-all bash "$root/scripts/run_readme_block.sh" dll-hosts.sh) &&
        bash scripts/run_readme_block.sh bench-filter.sh &&
        grep -q '^All targets shown' build/bench/table.txt
    )
}
if wants readme; then
    t0=$(date +%s)
    dir=build/readme
    rm -rf "$dir"
    mkdir -p "$dir/hosts/build"
    echo "== readme: the DLL recipe, its hosts and a filtered benchmark (log in $dir/test.log)"
    step readme "$dir/test.log" "$t0" readme_commands "$dir"
fi

# The fuzz target replays the committed corpus in one process (a failing seed
# stops it there: the forked run would only drop it), then mutates it for
# ZARN_FUZZ_SECONDS (default 90) in one worker per core. New inputs go to
# build/fuzz/corpus, a failing input to build/fuzz/crash-*; any such input
# fails the run. It runs alone, after the others, as it takes every core.
if wants fuzz; then
    t0=$(date +%s)
    dir=build/fuzz
    mkdir -p "$dir/corpus"
    result[fuzz]=FAILED
    echo "== fuzz: configure and build (log in $dir/test.log)"
    if { cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
        -DCMAKE_CXX_COMPILER=clang++ -DZARN_WERROR=ON -DZARN_FUZZ=ON -DZARN_BUILD_TESTS=OFF &&
        cmake --build "$dir" -j "$cores" --target zarn_fuzz; } >"$dir/test.log" 2>&1; then
        rm -f "$dir"/crash-* "$dir"/timeout-* "$dir"/oom-* "$dir"/leak-*
        echo "== fuzz: the seeds"
        if ! "$dir/bin/zarn_fuzz" -runs=0 -timeout=10 -artifact_prefix="$dir/" fuzz/corpus 2>"$dir/seeds.log"; then
            tail -n 60 "$dir/seeds.log" >&2
            echo "== fuzz: a seed failed, log in $dir/seeds.log" >&2
        else
            echo "== fuzz: ${ZARN_FUZZ_SECONDS:-90} s"
            if "$dir/bin/zarn_fuzz" -fork="$cores" -max_total_time="${ZARN_FUZZ_SECONDS:-90}" -timeout=10 \
                -artifact_prefix="$dir/" "$dir/corpus" fuzz/corpus 2>"$dir/fuzz.log"; then
                result[fuzz]=passed
                grep -E '^#[0-9]+: cov' "$dir/fuzz.log" | tail -n 1 || true
            else
                tail -n 60 "$dir/fuzz.log" >&2
                echo "== fuzz: failed, log in $dir/fuzz.log" >&2
            fi
            found=$(find "$dir" -maxdepth 1 \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'leak-*' \))
            if [ -n "$found" ]; then
                result[fuzz]=FAILED
                echo "== fuzz: failing inputs (replay with ZARN_FUZZ_TRACE=1 $dir/bin/zarn_fuzz FILE):" >&2
                echo "$found" >&2
            fi
        fi
    else
        tail -n 60 "$dir/test.log" >&2
        echo "== fuzz: build failed, log in $dir/test.log" >&2
    fi
    took[fuzz]=$(( $(date +%s) - t0 ))
fi

# The playground (its wasm32 site) in headless Chromium, served on
# 127.0.0.1; the C programs the page prints are built against a native
# library. The screenshot of the live scene stays in build/browser.
if wants browser; then
    t0=$(date +%s)
    dir=build/browser
    mkdir -p "$dir"
    docs=()
    [ "${ZARN_SCREENSHOT:-0}" = 1 ] && docs=(--docs docs/playground.png)
    echo "== browser: build the site and a native library (log in $dir/test.log)"
    if bash scripts/playground.sh --build >"$dir/test.log" 2>&1 &&
        cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DZARN_WERROR=ON -DZARN_BUILD_TESTS=OFF \
            -DZARN_BUILD_EXAMPLES=OFF >>"$dir/test.log" 2>&1 &&
        cmake --build "$dir" -j "${ZARN_JOBS:-$cores}" --target zarn >>"$dir/test.log" 2>&1 &&
        echo "== browser: headless Chromium" &&
        python3 tests/browser/check_site.py --site build/playground/site --native "$dir" \
            --golden tests/gallery/golden.txt --out "$dir" "${docs[@]}"; then
        result[browser]=passed
    else
        result[browser]=FAILED
        tail -n 40 "$dir/test.log" >&2
        echo "== browser: failed, log in $dir/test.log" >&2
    fi
    took[browser]=$(( $(date +%s) - t0 ))
fi

# The npm package: both wasm flavours, node --test, tsc, the tarball
# installed into a scratch project offline, its examples in Node (against
# the native build) and in headless Chromium with the gallery.
if wants js; then
    t0=$(date +%s)
    mkdir -p build/js
    echo "== js: the npm package (log in build/js/test.log)"
    step_tail=60 step js build/js/test.log "$t0" bash js/scripts/check.sh build/js
    if [ "${result[js]}" = passed ]; then
        grep -E '^(# (pass|fail) |browser package: the)' build/js/test.log | sed 's/^/   /' || true
    fi
fi

# The Python package: the library built and installed into build/python,
# the package installed into a fresh virtual environment, pytest.
if wants python; then
    t0=$(date +%s)
    mkdir -p build/python
    echo "== python: build, install, pytest (log in build/python/test.log)"
    step_tail=60 step python build/python/test.log "$t0" env ZARN_JOBS="$jobs" bash scripts/python-test.sh build/python
    if [ "${result[python]}" = passed ]; then tail -n 1 build/python/test.log; fi
fi

echo "== times (s), $parallel runs at a time, $jobs build jobs each:"
failed=()
for r in "${runs[@]}"; do
    printf '   %-8s %5s  %s\n' "$r" "${took[$r]}" "${result[$r]}"
    [ "${result[$r]}" = passed ] || failed+=("$r")
done
printf '   %-8s %5s\n' total $(( $(date +%s) - t_all ))
if [ ${#failed[@]} -gt 0 ]; then
    echo "== failed runs: ${failed[*]}" >&2
    exit 1
fi
echo "== all requested runs passed: ${runs[*]}"
