# SPDX-License-Identifier: MIT
# Pieces that several scripts in scripts/ share; sourced, not run. The caller
# has already cd'ed to the repository root.

# Reads a table of "name | Debian packages | CMake arguments" lines (blank
# lines skipped) into the array named by $2 (names, in order) and the
# associative arrays named by $3 (packages by name) and $4 (arguments by name),
# which the caller declares.
read_run_table() {
    local table=$1 name pkgs args
    local -n names_out=$2 packages_out=$3 args_out=$4
    while IFS='|' read -r name pkgs args; do
        name=$(echo "$name" | xargs)
        [ -n "$name" ] || continue
        names_out+=("$name")
        packages_out[$name]=$pkgs
        args_out[$name]=$args
    done <<<"$table"
}

# Configures build/bench (Release, benchmarks, no tests) and builds zarn_bench
# with $1 jobs, first installing what that and the plot need.
build_bench() {
    local jobs=$1
    bash scripts/ensure-packages.sh cmake g++ libbenchmark-dev python3-matplotlib
    local generator=()
    command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
    cmake -S . -B build/bench "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DZARN_BUILD_TESTS=OFF -DZARN_BUILD_BENCH=ON >/dev/null
    cmake --build build/bench -j "$jobs" --target zarn_bench
}

# The interpreter for the plots: the system one, which has the Debian
# python3-matplotlib, where it exists.
plot_python() {
    if [ -x /usr/bin/python3 ]; then echo /usr/bin/python3; else echo python3; fi
}
