#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the benchmarks in release mode, runs them and prints the table of
# speed targets. Without arguments every benchmark runs five times in
# interleaved order; arguments go to the benchmark binary instead (for
# example --benchmark_filter=^Box/565/). A filter also runs the references
# (memory limits, peers) that the target rows of the benchmarks it matches
# compare with, and the table shows only the rows that ran. The JSON results
# are in build/bench/results.json, the table in build/bench/table.txt.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/ensure-packages.sh cmake g++ libbenchmark-dev python3
bash scripts/ensure-packages.sh libpixman-1-dev libsdl2-dev libsdl2-gfx-dev liballegro4-dev pkg-config ||
    echo "Running without the missing peer libraries." >&2

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
cmake -S . -B build/bench "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DZARN_BUILD_TESTS=OFF -DZARN_BUILD_BENCH=ON >/dev/null
cmake --build build/bench -j "$(nproc 2>/dev/null || echo 2)"

args=("$@")
if [ ${#args[@]} -eq 0 ]; then
    args=(--benchmark_repetitions=5 --benchmark_enable_random_interleaving=true --benchmark_min_time=0.1
        --benchmark_display_aggregates_only=true)
fi
bench=build/bench/bin/zarn_bench
for i in "${!args[@]}"; do
    case ${args[$i]} in
        --benchmark_filter=*)
            # The benchmark binary says what the filter matches; the table's
            # rows say which references those need. The new filter names them all.
            "$bench" --benchmark_list_tests >build/bench/all.txt
            "$bench" --benchmark_list_tests "${args[$i]}" >build/bench/matched.txt || true
            [ -s build/bench/matched.txt ] || continue
            args[$i]=--benchmark_filter=$(python3 scripts/bench_table.py --with-references build/bench/all.txt \
                build/bench/matched.txt 2>build/bench/references.txt)
            echo "$(wc -l <build/bench/matched.txt) benchmarks match the filter;" \
                "$(wc -l <build/bench/references.txt) references that their rows compare with run beside them" \
                "(build/bench/references.txt)."
            ;;
    esac
done
# Debian builds its Google Benchmark library without NDEBUG, so the
# framework warns "Library was built as DEBUG" about itself. The loops timed
# are Zarn's and the benchmarks' own code, built here in Release; the notice
# is left out and this line says so.
echo "Built in Release (build/bench); Google Benchmark's \"Library was built as DEBUG\" notice, about" \
    "Debian's build of the framework itself, is left out."
results=build/bench/results.json
"$bench" "${args[@]}" --benchmark_out="$results" --benchmark_out_format=json 2> >(grep --line-buffered -v \
    '^\*\*\*WARNING\*\*\* Library was built as DEBUG' >&2)
wait "${!:-}" 2>/dev/null || true  # until the notice filter has printed everything
python3 scripts/bench_table.py "$results" | tee build/bench/table.txt
